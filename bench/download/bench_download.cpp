// The file-copy task of the environment step against a large package, for bench/download/run.
//
//   bench_download preparar HOST:PORT SCHEMA FILES MIB_PER_FILE MIB_PER_PART
//       makes SCHEMA an update schema whose only released package holds FILES files of
//       MIB_PER_FILE MiB each, stored in parts of MIB_PER_PART MiB
//   bench_download copiar HOST:PORT SCHEMA SANDBOX
//       runs the folder and file-copy tasks into drive C of the sandbox and prints
//       "bytes=<n> seconds=<s> mib_per_s=<r> failures=<n>"
//
// The root password of the throwaway server comes from INSTALADOR_BENCH_PASSWORD.

#include "Helper.Configuracao.h"
#include "Platform.h"
#include "Service.Ambiente.Contexto.h"
#include "Service.Ambiente.Copia.h"
#include "Service.Ambiente.Diretorios.h"
#include "Service.Database.h"
#include "posix/PosixPlatform.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcessEnvironment>

#include <cstdio>

namespace {

constexpr qint64 KMiB = 1024 * 1024;

QString Senha()
{
    return QProcessEnvironment::systemEnvironment().value(QStringLiteral("INSTALADOR_BENCH_PASSWORD"));
}

// Bytes that do not repeat within a part, different for every file and part.
QByteArray Parte(int arquivo, int parte, qint64 tamanho)
{
    QByteArray bytes(tamanho, Qt::Uninitialized);
    quint64 x = 0x9E3779B97F4A7C15ull ^ (static_cast<quint64>(arquivo) << 32) ^ static_cast<quint64>(parte);
    for (qint64 i = 0; i < tamanho; i += 8) {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        for (int b = 0; b < 8 && i + b < tamanho; ++b)
            bytes[i + b] = static_cast<char>(x >> (8 * b));
    }
    return bytes;
}

int Preparar(const QString& servidor, const QString& schema, int arquivos, int mibArquivo, int mibParte)
{
    const TConnectionPtr conn = TDatabase::GetConnection(TConnectionParam::Get(servidor, {}, QStringLiteral("root"), Senha()));
    const QString nome = QLatin1Char('`') + schema + QLatin1Char('`');
    TDatabase::ExecuteSql(*conn, QStringLiteral("DROP DATABASE IF EXISTS ") + nome);
    TDatabase::ExecuteSql(*conn, QStringLiteral("CREATE DATABASE ") + nome);
    for (const char* tabela : {"pacote", "pacote_det", "executavel_cab", "executavel_det"})
        TDatabase::ExecuteSql(*conn, QStringLiteral("CREATE TABLE %1.%2 LIKE atualizador.%2").arg(nome, QString::fromLatin1(tabela)));
    TDatabase::ExecuteSql(*conn, QStringLiteral("INSERT INTO %1.pacote (pacote_id, versao, apagado, liberado) VALUES (1, 100, 'N', 'S')").arg(nome));

    const int partes = mibArquivo / mibParte;
    for (int arquivo = 1; arquivo <= arquivos; ++arquivo) {
        QCryptographicHash md5(QCryptographicHash::Md5);
        for (int parte = 1; parte <= partes; ++parte) {
            const QByteArray bytes = Parte(arquivo, parte, mibParte * KMiB);
            md5.addData(bytes);
            TDatabase::ExecuteSql(*conn, QStringLiteral("INSERT INTO %1.executavel_det (executavel_id, parte_id, binario) "
                                                        "VALUES (:id, :parte, :binario)").arg(nome),
                                  {arquivo, parte, bytes});
        }
        TDatabase::ExecuteSql(*conn, QStringLiteral("INSERT INTO %1.executavel_cab (executavel_id, nome_arquivo, partes, "
                                                    "md5_executavel, tamanho) VALUES (:id, :nome, :partes, :md5, :tamanho)").arg(nome),
                              {arquivo, QStringLiteral("Programa%1.dll").arg(arquivo, 3, 10, QLatin1Char('0')), partes,
                               QString::fromLatin1(md5.result().toHex()), qint64(mibArquivo) * KMiB});
        TDatabase::ExecuteSql(*conn, QStringLiteral("INSERT INTO %1.pacote_det (pacote_id, executavel_id) VALUES (1, :id)").arg(nome),
                              {arquivo});
    }
    std::printf("prepared %s: %d files x %d MiB in %d MiB parts\n", qPrintable(schema), arquivos, mibArquivo, mibParte);
    return 0;
}

qint64 Tamanho(const QString& pasta)
{
    qint64 total = 0;
    QDirIterator it(pasta, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        total += QFileInfo(it.next()).size();
    return total;
}

int Copiar(const QString& servidor, const QString& schema, const QString& sandbox)
{
    platform::install(std::make_unique<platform::PosixPlatform>(sandbox, QCoreApplication::arguments().mid(0, 1)));
    TConfiguracao::ResetCache();
    const QString local = sandbox + QStringLiteral("/drives/C/SistemaVOQ/");
    QDir().mkpath(local);

    TAmbienteParametros parametros;
    parametros.Servidor = {servidor, QStringLiteral("root"), Senha(), QStringLiteral("loja_centro"),
                           Types::Servidores::TTipoServidor::tsLoja, {2, QStringLiteral("Loja Centro"), QString()}};
    parametros.Atalhos = TAtalhos::All();
    parametros.Local = local;
    parametros.EsquemaAtualizacao = schema;
    parametros.Estacao = {QStringLiteral("10.0.0.1"), QStringLiteral("BENCH"), QStringLiteral("00155D0A1B2C")};
    TContextoAmbiente contexto(parametros, nullptr, nullptr);

    TAmbienteDiretorios::CriarDiretorios(contexto);
    QElapsedTimer relogio;
    relogio.start();
    TAmbienteCopia::CopiarArquivos(contexto);
    const double segundos = static_cast<double>(relogio.nsecsElapsed()) / 1e9;

    const qint64 bytes = Tamanho(local);
    for (const TerroInstalacao& erro : contexto.Erros())
        std::fprintf(stderr, "failure: %s %s\n", qPrintable(erro.Titulo), qPrintable(erro.Descricao));
    std::printf("bytes=%lld seconds=%.3f mib_per_s=%.1f failures=%lld\n", static_cast<long long>(bytes), segundos,
                static_cast<double>(bytes) / KMiB / segundos, static_cast<long long>(contexto.Erros().size()));
    return contexto.Erros().isEmpty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    try {
        if (args.size() == 7 && args[1] == QLatin1String("preparar"))
            return Preparar(args[2], args[3], args[4].toInt(), args[5].toInt(), args[6].toInt());
        if (args.size() == 5 && args[1] == QLatin1String("copiar"))
            return Copiar(args[2], args[3], args[4]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_download: %s\n", e.what());
        return 1;
    }
    std::fprintf(stderr, "usage: bench_download preparar HOST:PORT SCHEMA FILES MIB_PER_FILE MIB_PER_PART\n"
                         "       bench_download copiar HOST:PORT SCHEMA SANDBOX\n");
    return 2;
}
