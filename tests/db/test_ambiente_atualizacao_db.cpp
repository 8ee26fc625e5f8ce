// Updating a terminal in place: what crosses the network (the server's own count of the bytes
// it sent), which files are written again, and what a run killed at any point leaves for the
// next one.
#include "AmbienteDbTestSupport.h"
#include "PacoteDbTestSupport.h"
#include "Service.Ambiente.Confirmacao.h"
#include "Service.Ambiente.Versao.h"
#include "UIniFile.h"

#include <QCoreApplication>
#include <QProcessEnvironment>
#include <QRegularExpression>

#include <sys/stat.h>

namespace {

using namespace ambientetest;

constexpr qint64 KParte = 256 * 1024;
constexpr int KArquivos = 4;
constexpr int KPartes = 8;
constexpr qint64 KPacote = KArquivos * KPartes * KParte;

// Bytes that differ for every file, part and version.
QByteArray Parte(int Arquivo, int Numero, int Versao)
{
    QByteArray bytes(KParte, Qt::Uninitialized);
    quint64 x = 0x9E3779B97F4A7C15ull ^ (quint64(Arquivo) << 40) ^ (quint64(Numero) << 20) ^ quint64(Versao);
    for (qint64 i = 0; i < KParte; ++i) {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        bytes.data()[i] = static_cast<char>(x);
    }
    return bytes;
}

// The package's program files: KArquivos files of KPartes parts, each part in the version
// VersaoDaParte gives, and a zip archive whose entries are in the version of its own.
QList<TLinha> Linhas(const std::function<int(int Arquivo, int Numero)>& VersaoDaParte, int VersaoZip)
{
    QList<TLinha> linhas;
    for (int arquivo = 1; arquivo <= KArquivos; ++arquivo) {
        QList<QVariant> partes;
        for (int numero = 1; numero <= KPartes; ++numero)
            partes << Parte(arquivo, numero, VersaoDaParte(arquivo, numero));
        linhas.append({600 + arquivo, QStringLiteral("Programa%1.dll").arg(arquivo), KPartes, partes});
    }
    // Made once per version: an archive records when its entries were added, so one made a
    // second later would be another archive.
    static QMap<int, QByteArray> zips;
    if (!zips.contains(VersaoZip))
        zips.insert(VersaoZip, Zip({{QStringLiteral("Relatorios/Caixa.rtm"), "caixa " + QByteArray::number(VersaoZip)},
                                    {QStringLiteral("Leiame.txt"), "leia-me " + QByteArray::number(VersaoZip)}}));
    linhas.append({610, QStringLiteral("relatorios.zip"), 1, {zips.value(VersaoZip)}});
    return linhas;
}

// Files of the subfolder that the package puts there: configuration and version files apart,
// and what a killed run left in the staging folder or of a file it was writing whole (the next
// run removes both).
QStringList Programas(const QString& Pasta)
{
    static const QRegularExpression proprios(
        QStringLiteral("^(conf_vendas\\.ini|sistema_voq\\.ini|connection\\.conf|version\\.upd|instalacao\\.incompleta)"
                       "(\\.[A-Za-z0-9]{6})?$"));
    QStringList programas;
    for (const QString& arquivo : Arvore(Pasta)) {
        if (!proprios.match(arquivo).hasMatch() && !arquivo.startsWith(QStringLiteral("UpdateTemp/")))
            programas << arquivo;
    }
    return programas;
}

// A file's identity on the disk: replaced or written again, it changes.
QMap<QString, QString> Identidades(const QString& Pasta)
{
    QMap<QString, QString> identidades;
    for (const QString& arquivo : Programas(Pasta)) {
        struct stat info {};
        EXPECT_EQ(::stat(QFile::encodeName(Pasta + arquivo).constData(), &info), 0) << arquivo.toStdString();
        identidades.insert(arquivo, QStringLiteral("%1:%2.%3").arg(info.st_ino).arg(info.st_mtim.tv_sec).arg(info.st_mtim.tv_nsec));
    }
    return identidades;
}

QMap<QString, QString> Md5s(const QString& Pasta)
{
    QMap<QString, QString> md5s;
    for (const QString& arquivo : Programas(Pasta))
        md5s.insert(arquivo, Md5(Bytes(Pasta + arquivo)));
    return md5s;
}

QString VersaoInstalada(const QString& Pasta)
{
    return TIniFile(Pasta + TVersaoTerminal::KArquivoVersao).ReadString(QStringLiteral("Pacote"), QStringLiteral("Versao"), {});
}

class AtualizacaoDb : public AmbienteDbTest {
public:
    void SetUp() override
    {
        AmbienteDbTest::SetUp();
        FAtualizador = ScratchSchema::CopyOf(QStringLiteral("atualizador"));
        FUsuario = std::make_unique<ScratchUser>(QStringList{QStringLiteral("ALL PRIVILEGES ON `%1`.*").arg(FAtualizador->Name()),
                                                             QStringLiteral("ALL PRIVILEGES ON `%1`.*").arg(FLoja->Name())});
        // The server counts the bytes it sent to each account.
        TDatabase::ExecuteSql(*TestDatabase::Connect(), QStringLiteral("SET GLOBAL userstat = 1"));
    }

    TAmbienteParametros ParametrosDoUsuario() const
    {
        TAmbienteParametros parametros = Parametros();
        parametros.Servidor.Usuario = FUsuario->Name();
        parametros.Servidor.Senha = FUsuario->Password();
        parametros.EsquemaAtualizacao = FAtualizador->Name();
        return parametros;
    }

    qint64 BytesEnviados() const
    {
        const QVariant valor = TDatabase::GetValue(
            *TestDatabase::Connect(),
            QStringLiteral("SELECT BYTES_SENT FROM information_schema.USER_STATISTICS WHERE USER = :usuario"), {FUsuario->Name()});
        return valor.isNull() ? 0 : valor.toLongLong();
    }

    // Installs and answers the bytes the server sent for it.
    qint64 Instalar(std::shared_ptr<TObservador>* Observador = nullptr)
    {
        const qint64 antes = BytesEnviados();
        const auto observador = Executar(ParametrosDoUsuario());
        EXPECT_TRUE(observador->Erros().isEmpty()) << observador->Titulos().join(QLatin1Char('|')).toStdString();
        if (Observador)
            *Observador = observador;
        return BytesEnviados() - antes;
    }

    QString Terminal() const { return Local() + QStringLiteral("SistemaVOQ_ret/"); }

    // The whole step run by a child process on the workstation in Estacao, killed at the
    // rename numbered Renomeacao (none when 0). True when it was killed; a child that ends
    // must end well.
    bool RodarFilha(const QString& Estacao, int Renomeacao) const
    {
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(INSTALADOR_MATAR_AO_RENOMEAR));
        ambiente.insert(QStringLiteral("ASAN_OPTIONS"),
                        ambiente.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":verify_asan_link_order=0"));
        ambiente.insert(QStringLiteral("INSTALADOR_TESTE_MATAR_NO_RENOMEAR"), QString::number(Renomeacao));
        ambiente.insert(QStringLiteral("INSTALADOR_TESTE_ESTACAO"), Estacao);
        ambiente.insert(QStringLiteral("INSTALADOR_TESTE_ATUALIZADOR"), FAtualizador->Name());
        ambiente.insert(QStringLiteral("INSTALADOR_TESTE_LOJA"), FLoja->Name());
        QProcess filha;
        filha.setProcessEnvironment(ambiente);
        filha.setProcessChannelMode(QProcess::MergedChannels);
        filha.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_also_run_disabled_tests"),
                     QStringLiteral("--gtest_filter=AtualizacaoFilha.DISABLED_InstalaNaEstacaoDada")});
        EXPECT_TRUE(filha.waitForFinished(300000));
        const QByteArray saida = filha.readAll();
        if (filha.exitStatus() == QProcess::CrashExit)
            return true;
        EXPECT_EQ(filha.exitCode(), 0) << saida.toStdString();
        return false;
    }

    std::unique_ptr<ScratchSchema> FAtualizador;
    std::unique_ptr<ScratchUser> FUsuario;
};

// The same version again fetches nothing and writes no program file; a version in which one
// part of one file changed fetches about that part and replaces only that file.
TEST_F(AtualizacaoDb, OnlyWhatChangedCrossesTheNetworkAndIsWritten)
{
    AcrescentarPacote(*FAtualizador, 5, 300, Linhas([](int, int) { return 1; }, 1));
    const qint64 primeira = Instalar();
    EXPECT_GE(primeira, KPacote);
    const QMap<QString, QString> antes = Identidades(Terminal());
    // The files, the archive's two entries, and the fixture's DLLs and fonts: the cached archive
    // is kept in the installer's own folder.
    ASSERT_EQ(antes.size(), KArquivos + 2 + 4);

    std::shared_ptr<TObservador> observador;
    const qint64 mesma = Instalar(&observador);
    EXPECT_LT(mesma, KPacote / 100);
    EXPECT_EQ(Identidades(Terminal()), antes);
    EXPECT_TRUE(observador->UltimoProgresso().Texto().startsWith(QStringLiteral("nada mudou: 0 bytes de ")))
        << observador->UltimoProgresso().Texto().toStdString();
    EXPECT_EQ(VersaoInstalada(Terminal()), QStringLiteral("300"));

    AcrescentarPacote(*FAtualizador, 6, 301, Linhas([](int arquivo, int numero) { return arquivo == 2 && numero == 3 ? 2 : 1; }, 1));
    const qint64 umaParte = Instalar();
    EXPECT_GE(umaParte, KParte);
    EXPECT_LE(umaParte, KParte + mesma + KParte / 4);
    QByteArray esperado;
    for (int numero = 1; numero <= KPartes; ++numero)
        esperado += Parte(2, numero, numero == 3 ? 2 : 1);
    EXPECT_EQ(Bytes(Terminal() + QStringLiteral("Programa2.dll")), esperado);
    QMap<QString, QString> depois = Identidades(Terminal());
    EXPECT_NE(depois.take(QStringLiteral("Programa2.dll")), antes.value(QStringLiteral("Programa2.dll")));
    QMap<QString, QString> outros = antes;
    outros.remove(QStringLiteral("Programa2.dll"));
    EXPECT_EQ(depois, outros);
    EXPECT_EQ(VersaoInstalada(Terminal()), QStringLiteral("301"));
    EXPECT_FALSE(TVersaoTerminal::Incompleta(Terminal()));
}

// A file that cannot be put in place leaves the version marked incomplete, with the version
// the folder had before still in "version.upd"; the next good run completes it.
TEST_F(AtualizacaoDb, FailedFileLeavesTheVersionIncompleteUntilAGoodRun)
{
    AcrescentarPacote(*FAtualizador, 5, 300, Linhas([](int, int) { return 1; }, 1));
    Instalar();
    AcrescentarPacote(*FAtualizador, 6, 301, Linhas([](int, int) { return 2; }, 2));
    // A folder where the new file must go: the rename cannot replace it.
    ASSERT_TRUE(QFile::remove(Terminal() + QStringLiteral("Programa3.dll")));
    ASSERT_TRUE(QDir().mkpath(Terminal() + QStringLiteral("Programa3.dll/ocupado")));
    const auto observador = Executar(ParametrosDoUsuario());
    EXPECT_EQ(observador->Titulos(), QStringList{QStringLiteral("Não foi possível copiar o arquivo \"Programa3.dll\".")});
    EXPECT_EQ(VersaoInstalada(Terminal()), QStringLiteral("300"));
    ASSERT_TRUE(TVersaoTerminal::Incompleta(Terminal()));
    EXPECT_TRUE(TVersaoTerminal::Incompleta(Terminal())->contains(QStringLiteral("Programa3.dll")));

    ASSERT_TRUE(QDir(Terminal() + QStringLiteral("Programa3.dll")).removeRecursively());
    Instalar();
    EXPECT_EQ(VersaoInstalada(Terminal()), QStringLiteral("301"));
    EXPECT_FALSE(TVersaoTerminal::Incompleta(Terminal()));
}

// Whatever lies in the staging folder or claims to be a journal is not installed: the folder is
// made new by each run, and a journal's files go in only with the MD5 it names.
TEST_F(AtualizacaoDb, WhatLiesInTheStagingFolderIsNeverInstalled)
{
    AcrescentarPacote(*FAtualizador, 5, 300, Linhas([](int, int) { return 1; }, 1));
    Instalar();
    const QMap<QString, QString> instalados = Md5s(Terminal());
    const QString temporaria = Terminal() + QStringLiteral("UpdateTemp/");
    for (const QString& sub : {QStringLiteral("Arquivos"), QStringLiteral("Extraidos")})
        ASSERT_TRUE(QDir().mkpath(temporaria + sub));
    WriteText(temporaria + QStringLiteral("Arquivos/Intruso.exe"), "MZ intruso");
    WriteText(temporaria + QStringLiteral("Extraidos/Programa1.dll"), "trocado");
    WriteText(temporaria + QStringLiteral("Arquivos/Programa2.dll"), "trocado");
    WriteText(Terminal() + TConfirmacaoPacote::KDiario,
              "versao=300\ncompleta=1\nmotivo=\n" + Md5(QByteArray("outro")).toLatin1()
                  + "\tArquivos/Programa2.dll\tPrograma2.dll\n" + Md5(QByteArray("MZ intruso")).toLatin1()
                  + "\tArquivos/Intruso.exe\t../../Fora.exe\n");
    Instalar();
    EXPECT_EQ(Md5s(Terminal()), instalados);
    EXPECT_FALSE(QFileInfo::exists(temporaria));
    EXPECT_FALSE(QFileInfo::exists(Terminal() + TConfirmacaoPacote::KDiario));
    EXPECT_FALSE(QFileInfo::exists(Local() + QStringLiteral("Fora.exe")));
}

// Killed at every rename of an update in which every file changed (while staging, unpacking,
// switching, writing the version), the folder holds one version or the other whenever no
// journal is left, and the next run always ends with the new version whole.
TEST_F(AtualizacaoDb, KilledAtAnyPointTheNextRunFinishesTheUpdate)
{
    AcrescentarPacote(*FAtualizador, 5, 300, Linhas([](int, int) { return 1; }, 1));
    Instalar();
    const QMap<QString, QString> antiga = Md5s(Terminal());
    QTemporaryDir copiaModelo;
    ASSERT_EQ(QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-a"), FSandbox->path() + QStringLiteral("/."), copiaModelo.path()}), 0);
    const QString modelo = copiaModelo.path();
    AcrescentarPacote(*FAtualizador, 6, 301, Linhas([](int, int) { return 2; }, 2));

    // The new version's files, from a clean install of it.
    NovaEstacao();
    Instalar();
    const QMap<QString, QString> nova = Md5s(Terminal());
    ASSERT_EQ(nova.keys(), antiga.keys());

    int mortes = 0;
    int pendentes = 0;
    for (int renomeacao = 1; renomeacao < 500; ++renomeacao) {
        SCOPED_TRACE(renomeacao);
        QTemporaryDir estacao;
        ASSERT_EQ(QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-a"), modelo + QStringLiteral("/."), estacao.path()}), 0);
        const QString pasta = estacao.filePath(QStringLiteral("drives/C/SistemaVOQ/SistemaVOQ_ret/"));
        if (!RodarFilha(estacao.path(), renomeacao))
            break;
        ++mortes;
        if (TConfirmacaoPacote::Pendente(pasta)) {
            ++pendentes;
        } else {
            const QMap<QString, QString> agora = Md5s(pasta);
            EXPECT_TRUE(agora == antiga || agora == nova) << "a mixed folder with no journal";
        }
        ASSERT_FALSE(RodarFilha(estacao.path(), 0)) << "the next run was killed";
        EXPECT_EQ(Md5s(pasta), nova);
        EXPECT_EQ(Arvore(pasta).filter(QRegularExpression(QStringLiteral("\\.[A-Za-z0-9]{6}$"))), QStringList{})
            << "a temporary file of the killed run is left";
        EXPECT_EQ(VersaoInstalada(pasta), QStringLiteral("301"));
        EXPECT_FALSE(TVersaoTerminal::Incompleta(pasta));
        EXPECT_FALSE(TConfirmacaoPacote::Pendente(pasta));
        EXPECT_FALSE(QFileInfo::exists(pasta + QStringLiteral("UpdateTemp")));
    }
    EXPECT_GT(mortes, 20);
    EXPECT_GT(pendentes, 5) << "no kill fell among the switch's renames";
}

// The child of the test above: the whole step on the workstation and servers its parent names.
TEST(AtualizacaoFilha, DISABLED_InstalaNaEstacaoDada)
{
    const QString estacao = qEnvironmentVariable("INSTALADOR_TESTE_ESTACAO");
    ASSERT_FALSE(estacao.isEmpty());
    ScopedPlatform plataforma(std::make_unique<platform::PosixPlatform>(
        estacao, QStringList{QStringLiteral("/opt/instalador/instalador")}));
    TConfiguracao::ResetCache();
    TAmbienteParametros parametros;
    parametros.Servidor.IP = TestDatabase::Servidor();
    parametros.Servidor.Usuario = TestDatabase::RootUser();
    parametros.Servidor.Senha = TestDatabase::RootPassword();
    parametros.Servidor.Database = qEnvironmentVariable("INSTALADOR_TESTE_LOJA");
    parametros.Servidor.Tipo = TTipoServidor::tsLoja;
    parametros.Servidor.Filial = {2, QStringLiteral("Loja Centro"), QStringLiteral("00345678000190")};
    parametros.Usuario = {1, QStringLiteral("Maria Gerente"), QString(), false};
    parametros.Atalhos = TAtalhos::All();
    parametros.Local = estacao + QStringLiteral("/drives/C/SistemaVOQ/");
    parametros.EsquemaAtualizacao = qEnvironmentVariable("INSTALADOR_TESTE_ATUALIZADOR");
    parametros.Estacao = {QStringLiteral("10.1.2.3"), QStringLiteral("CAIXA01"), QStringLiteral("00155D0A1B2C")};
    auto observador = std::make_shared<TObservador>();
    TCriarAmbiente ambiente(parametros, observador);
    ambiente.CriarAmbiente();
    ASSERT_TRUE(ambiente.Aguardar());
    EXPECT_TRUE(observador->Erros().isEmpty()) << observador->Titulos().join(QLatin1Char('|')).toStdString();
}

}  // namespace
