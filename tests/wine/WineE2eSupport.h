#pragma once
// The Windows executable under Wine, in the Wine stage (tests/wine/wine-stage): started from a
// copy of its installed folder, against the stage's fixture server, with the prefix's C: drive,
// desktop, system and fonts folders as the workstation. The Linux build, run with a workstation
// sandbox that describes the same workstation, is the reference for what it writes.

#include "E2eSupport.h"

#include <QDirIterator>
#include <QRegularExpression>

namespace wine {

using e2e::Arquivo;
using e2e::Relato;
using e2e::TResultado;

// The stage's folder (INSTALADOR_WINE_STAGE is "ID:DIR"); empty outside the stage.
inline QString Estagio()
{
    const QString stage = qEnvironmentVariable("INSTALADOR_WINE_STAGE");
    const qsizetype sep = stage.indexOf(QLatin1Char(':'));
    return sep < 0 ? QString() : stage.mid(sep + 1);
}

inline QString Prefixo()
{
    return Estagio() + QStringLiteral("/prefix");
}

// A path of the prefix's C: drive, "/"-separated and relative to it.
inline QString DriveC(const QString& relativo)
{
    return Prefixo() + QStringLiteral("/drive_c/") + relativo;
}

// The desktop of the prefix's user (Wine names the user as this machine's user).
inline QString Desktop()
{
    for (const QString& usuario : QDir(DriveC(QStringLiteral("users"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (usuario != QStringLiteral("Public"))
            return DriveC(QStringLiteral("users/%1/Desktop").arg(usuario));
    }
    return {};
}

inline QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable: ") + path.toUtf8() + '>';
}

// Lines of a Windows program's output: its text-mode "\r\n" ends each line.
inline QStringList Linhas(const QString& texto)
{
    QStringList linhas = texto.split(QStringLiteral("\r\n"));
    if (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast();
    return linhas;
}

// The failure lines of every install under Wine: the fixture's grFingerX.dll and midas.dll are
// no PE files, so Windows' regsvr32 cannot load them and ends with 3, which the installer
// waits for and reports.
inline QStringList FalhasDasDllsDoFixture(const QString& saida)
{
    return Linhas(saida).filter(QRegularExpression(QStringLiteral("^Falha: ")));
}
inline const QStringList KFalhasDasDllsDoFixture{QStringLiteral("Falha: Erro ao registrar a DLL grFinger.dll"),
                                                 QStringLiteral("Falha: Erro ao registrar a DLL midas.dll")};

// Wine's own diagnostics (WINEDEBUG channels) among a process's standard error.
inline bool LinhaDoWine(const QString& linha)
{
    static const QRegularExpression forma(QStringLiteral("^[0-9a-f]{4}:(trace|fixme|err|warn):"));
    return forma.match(linha).hasMatch();
}

// What the workstation holds of an earlier installation: the install folder and the
// installer's own folder beside it, the desktop's shortcuts, the fonts and midas.dll in the
// system folders. Removed before each test, since the stage's prefix serves every test of a run.
inline void LimparEstacao()
{
    QDir(DriveC(QStringLiteral("SistemaVOQ"))).removeRecursively();
    QDir(DriveC(QStringLiteral("SistemaVOQ.Instalador"))).removeRecursively();
    QDir desktop(Desktop());
    for (const QString& atalho : desktop.entryList({QStringLiteral("*.lnk"), QStringLiteral("*.URL")}, QDir::Files))
        desktop.remove(atalho);
    for (const QString& arquivo : {QStringLiteral("windows/Fonts/ORATOR10.TTF"), QStringLiteral("windows/Fonts/ORATOR15.TTF"),
                                   QStringLiteral("windows/system32/midas.dll"), QStringLiteral("windows/syswow64/midas.dll")})
        QFile::remove(DriveC(arquivo));
}

inline void Wineserver(const QString& opcao)
{
    QProcess servidor;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("WINEPREFIX"), Prefixo());
    servidor.setProcessEnvironment(env);
    servidor.start(QStringLiteral("wineserver"), {opcao});
    servidor.waitForFinished(60000);
}

// One wineserver for the prefix while a test runs, kept alive between the programs it starts
// (and then ended with whatever they left running). A wineserver ends a few seconds after its
// last process, and a program started while it is ending can hang in Wine for good: seen as a
// run killed after minutes with no output.
class ServidorDoPrefixo {
public:
    ServidorDoPrefixo()
    {
        if (!Estagio().isEmpty())
            Wineserver(QStringLiteral("-p"));
    }
    ~ServidorDoPrefixo()
    {
        if (!Estagio().isEmpty()) {
            Wineserver(QStringLiteral("-k"));
            Wineserver(QStringLiteral("-w"));
        }
    }
    ServidorDoPrefixo(const ServidorDoPrefixo&) = delete;
    ServidorDoPrefixo& operator=(const ServidorDoPrefixo&) = delete;
};

// A value of the prefix's registry as Windows programs read it (reg.exe), "" when absent.
inline QString ValorDoRegistro(const QString& chave, const QString& nome)
{
    QProcess reg;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("WINEPREFIX"), Prefixo());
    reg.setProcessEnvironment(env);
    reg.start(QStringLiteral("wine"), {QStringLiteral("reg"), QStringLiteral("query"), chave, QStringLiteral("/v"), nome});
    reg.closeWriteChannel();
    const TResultado r = e2e::Concluir(reg);
    static const QRegularExpression forma(QStringLiteral("^\\s+(\\S+)\\s+REG_SZ\\s+(.*)$"));
    for (const QString& linha : Linhas(r.Saida)) {
        const QRegularExpressionMatch m = forma.match(linha);
        if (m.hasMatch() && m.captured(1) == nome)
            return m.captured(2);
    }
    return {};
}

// The exit code of the prefix's regsvr32 (a Windows path) run silently on a DLL (a Windows
// path), as the installer starts it: 0 registered, 3 not loadable, 4 no DllRegisterServer.
inline int Regsvr32(const QString& regsvr32, const QString& dll)
{
    QProcess processo;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("WINEPREFIX"), Prefixo());
    processo.setProcessEnvironment(env);
    processo.start(QStringLiteral("wine"), {regsvr32, QStringLiteral("/s"), dll});
    return e2e::Concluir(processo).Codigo;
}

// The installed folder of the Windows build, copied afresh: a DLL the installation forgot is
// missing here too, and nothing but this folder gives the program its DLLs.
class Programa {
public:
    Programa()
    {
        const QString origem = QStringLiteral(INSTALADOR_WINDOWS_FOLDER);
        QDirIterator it(origem, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString arquivo = it.next();
            const QString destino = FPasta.filePath(QDir(origem).relativeFilePath(arquivo));
            QDir().mkpath(QFileInfo(destino).path());
            FCopiados += QFile::copy(arquivo, destino) ? 1 : 0;
        }
    }
    // False when the folder was not installed (cmake --install build/windows-mingw).
    bool Pronto() const { return FCopiados > 0 && QFile::exists(Exe()); }
    QString Exe() const { return FPasta.filePath(QStringLiteral("instalador.exe")); }
    QString Pasta() const { return FPasta.path(); }

    // Runs it under Wine with these arguments; extra environment (WINEDEBUG among it) on top of
    // the stage's. Standard error goes through a file: Wine's diagnostics are many lines.
    TResultado Executar(const QStringList& argumentos, const QMap<QString, QString>& ambiente = {}) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* nome : {"WINEPATH", "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "QT_PLUGIN_PATH",
                                 "INSTALADOR_SANDBOX", "INSTALADOR_PASSWORD", "INSTALADOR_DB_PASSWORD",
                                 "INSTALADOR_SUPPORT_PASSWORD"})
            env.remove(QString::fromLatin1(nome));
        env.insert(QStringLiteral("WINEPREFIX"), Prefixo());
        // The loader's errors name a DLL the folder lacks (a run that ends with code 53).
        env.insert(QStringLiteral("WINEDEBUG"), QStringLiteral("-all,err+module"));
        for (auto it = ambiente.cbegin(); it != ambiente.cend(); ++it)
            env.insert(it.key(), it.value());
        QFile::remove(ErrosArquivo());
        QProcess processo;
        processo.setProcessEnvironment(env);
        processo.setStandardErrorFile(ErrosArquivo());
        processo.start(QStringLiteral("wine"), QStringList{Exe()} + argumentos);
        processo.closeWriteChannel();
        TResultado r = e2e::Concluir(processo);
        r.Erros = Arquivo(ErrosArquivo());
        return r;
    }
    // Standard error of the last run as it is now, without Wine's diagnostics or with only them.
    QString ErrosDoPrograma() const { return Filtrar(false); }
    QStringList DiagnosticosDoWine() const { return Filtrar(true).split(QLatin1Char('\n'), Qt::SkipEmptyParts); }

private:
    QString ErrosArquivo() const { return FSaidas.filePath(QStringLiteral("stderr.txt")); }
    QString Filtrar(bool doWine) const
    {
        QString texto;
        for (const QString& linha : Arquivo(ErrosArquivo()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            if (LinhaDoWine(linha) == doWine)
                texto += linha + QLatin1Char('\n');
        }
        return texto;
    }

    QTemporaryDir FPasta;
    QTemporaryDir FSaidas;
    int FCopiados = 0;
};

// The Linux build's workstation sandbox made to describe the stage's workstation as Windows
// showed it to the Windows program (its name, network card and address), with drive C only.
class EstacaoLinux {
public:
    // extra: more of workstation.ini (such as [programs], for what Windows' regsvr32 answered).
    EstacaoLinux(const QString& nome, const QString& mac, const QString& endereco, const QString& mascara,
                 const QByteArray& extra = {})
    {
        QFile ini(FDir.filePath(QStringLiteral("workstation.ini")));
        EXPECT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[os]\nplatform=2\nmajor=10\nminor=0\n[drives]\nC=fixed\n[computer]\nname=%1\n"
                                 "[adapters]\n1=Ethernet|%2\n[network]\naddress=%3\nnetmask=%4\n")
                      .arg(nome, mac, endereco, mascara)
                      .toUtf8()
                  + extra);
    }
    QString Raiz() const { return FDir.path(); }
    QString Caminho(const QString& relativo) const { return FDir.filePath(relativo); }

    TResultado Executar(const QStringList& argumentos) const
    {
        QProcess processo;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* nome : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "INSTALADOR_SANDBOX"})
            env.remove(QString::fromLatin1(nome));
        processo.setProcessEnvironment(env);
        processo.start(QStringLiteral(INSTALADOR_EXE), QStringList{QStringLiteral("--sandbox"), Raiz()} + argumentos);
        processo.closeWriteChannel();
        return e2e::Concluir(processo);
    }

private:
    QTemporaryDir FDir;
};

inline QStringList Tabelas(const QString& schema)
{
    QStringList tabelas;
    const TConnectionPtr conn = TestDatabase::Connect(schema);
    for (auto rows = TDatabase::Get(*conn, QStringLiteral("SHOW TABLES")); !rows->Eof(); rows->Next())
        tabelas << rows->Field(0).toString();
    return tabelas;
}

// Puts a scratch schema back as a fresh copy of Source would be: every table dropped (those
// an installation created too, such as its log table) and Source's copied again, rows and
// auto-increment counters included, so that a second installation meets the state the first
// one met, under the same schema name.
inline void RestaurarCopia(const QString& schema, const QString& origem)
{
    const TConnectionPtr conn = TestDatabase::Connect(origem);
    for (const QString& tabela : Tabelas(schema))
        TDatabase::ExecuteSql(*conn, QStringLiteral("DROP TABLE `%1`.`%2`").arg(schema, tabela));
    for (const QString& tabela : Tabelas(origem)) {
        const QString alvo = QStringLiteral("`%1`.`%2`").arg(schema, tabela);
        const QString fonte = QStringLiteral("`%1`.`%2`").arg(origem, tabela);
        TDatabase::ExecuteSql(*conn, QStringLiteral("CREATE TABLE %1 LIKE %2").arg(alvo, fonte));
        TDatabase::ExecuteSql(*conn, QStringLiteral("INSERT INTO %1 SELECT * FROM %2").arg(alvo, fonte));
    }
}

// Test set-up shared by the Wine tests: the stage, the fixture server and the program's copy.
#define REQUIRE_WINE_STAGE(programa)                                                                    \
    do {                                                                                                \
        if (wine::Estagio().isEmpty())                                                                  \
            CANNOT_RUN_HERE("not in the Wine stage (INSTALADOR_WINE_STAGE unset): run through ctest");  \
        REQUIRE_TESTDB();                                                                               \
        ASSERT_TRUE((programa).Pronto()) << "no installed Windows folder at " INSTALADOR_WINDOWS_FOLDER \
                                            ": cmake --install build/windows-mingw";                    \
    } while (0)

// The fixture of the Wine tests: the prefix's wineserver for the test's length, the program's
// copy, and a workstation left as no installation found it (with a clean one, when asked).
class TesteWine : public ::testing::Test {
protected:
    explicit TesteWine(bool limpar = true) : FLimpar(limpar) {}
    void SetUp() override
    {
        REQUIRE_WINE_STAGE(FPrograma);
        if (FLimpar)
            LimparEstacao();
    }
    ServidorDoPrefixo FServidor;
    Programa FPrograma;

private:
    bool FLimpar;
};

}  // namespace wine
