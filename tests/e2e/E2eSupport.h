#pragma once
// The built installer run as a script would run it: its own process, no display, a fresh
// workstation sandbox, the fixture server. Each test installs into a scratch copy of a shop
// schema, named with --database, so that tests running at once never share rows.

#include "ArvoreArquivos.h"
#include "QtPrinters.h"
#include "Service.Database.h"
#include "TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace e2e {

struct TResultado {
    int Codigo = -1;
    QString Saida;
    QString Erros;
};

inline QString Arquivo(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// A workstation with drives C (fixed), D (cdrom) and E (fixed) whose own address is a
// loopback one, so that nothing it does reaches a real network.
class Estacao {
public:
    explicit Estacao(const QByteArray& endereco = "127.0.0.1", const QByteArray& mascara = "255.0.0.0")
    {
        EXPECT_TRUE(FDir.isValid());
        QFile ini(FDir.filePath(QStringLiteral("workstation.ini")));
        EXPECT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[os]\nplatform=2\nmajor=10\nminor=0\n[drives]\nC=fixed\nD=cdrom\nE=fixed\n"
                  "[computer]\nname=CAIXA07\n[adapters]\n1=Intel(R) Ethernet|00155D0A1B2C\n"
                  "[network]\naddress=" + endereco + "\nnetmask=" + mascara + "\n");
    }
    QString Raiz() const { return FDir.path(); }
    QString Caminho(const QString& relativo) const { return FDir.filePath(relativo); }
    QStringList Journal() const
    {
        return Arquivo(Caminho(QStringLiteral("journal.log"))).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    QStringList Desktop() const { return QDir(Caminho(QStringLiteral("Desktop"))).entryList(QDir::Files, QDir::Name); }

private:
    QTemporaryDir FDir;
};

// Starts the installer with these arguments (after --sandbox), the extra environment and the
// input; Concluir waits for its end. A test may act on the world in between.
inline void Iniciar(QProcess& processo, const Estacao& estacao, const QStringList& argumentos,
                    const QMap<QString, QString>& ambiente = {}, const QByteArray& entrada = {})
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Without a display and without a Qt platform: the unattended run needs neither.
    for (const char* nome : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "INSTALADOR_SANDBOX", "INSTALADOR_PASSWORD",
                             "INSTALADOR_DB_PASSWORD", "INSTALADOR_SUPPORT_PASSWORD"})
        env.remove(QString::fromLatin1(nome));
    for (auto it = ambiente.cbegin(); it != ambiente.cend(); ++it)
        env.insert(it.key(), it.value());
    processo.setProcessEnvironment(env);
    processo.start(QStringLiteral(INSTALADOR_EXE), QStringList{QStringLiteral("--sandbox"), estacao.Raiz()} + argumentos);
    if (!processo.waitForStarted())
        return;
    processo.write(entrada);
    processo.closeWriteChannel();
}

inline TResultado Concluir(QProcess& processo)
{
    TResultado resultado;
    if (processo.state() == QProcess::NotRunning && processo.error() == QProcess::FailedToStart)
        return resultado;
    // A guard against a hung run only, not a measure of speed.
    if (!processo.waitForFinished(300000)) {
        processo.kill();
        processo.waitForFinished();
    }
    resultado.Codigo = processo.exitStatus() == QProcess::NormalExit ? processo.exitCode() : -1;
    resultado.Saida = QString::fromUtf8(processo.readAllStandardOutput());
    resultado.Erros = QString::fromUtf8(processo.readAllStandardError());
    return resultado;
}

inline TResultado Executar(const Estacao& estacao, const QStringList& argumentos,
                           const QMap<QString, QString>& ambiente = {}, const QByteArray& entrada = {})
{
    QProcess processo;
    Iniciar(processo, estacao, argumentos, ambiente, entrada);
    return Concluir(processo);
}

inline std::string Relato(const TResultado& r)
{
    return QStringLiteral("exit %1\n--- stdout\n%2--- stderr\n%3").arg(r.Codigo).arg(r.Saida, r.Erros).toStdString();
}

inline qint64 Contar(const QString& schema, const QString& sql)
{
    return TDatabase::GetValue(*TestDatabase::Connect(schema), sql).toLongLong();
}

inline bool TemTabelaLog(const QString& schema)
{
    return TDatabase::GetExists(*TestDatabase::Connect(schema), QStringLiteral("SHOW TABLES LIKE \"instalador_terminal_log\""));
}

inline QStringList ArgsServidor(const QString& schema)
{
    return {QStringLiteral("--unattended"), QStringLiteral("--server"), TestDatabase::Servidor(), QStringLiteral("--database"),
            schema};
}

}  // namespace e2e
