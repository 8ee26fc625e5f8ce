// The logs the elevated installer appends to lie in folders any user of the workstation may
// write (the program folder) or that a technician names (--log): a link, a second name or a
// pipe planted under a log's name, or a link on the way to it, is never written through.
#include "Desassistido.Saida.h"
#include "Helper.Configuracao.h"
#include "LogTestSupport.h"
#include "Service.Logger.h"
#include "UFactoryLogAcessoDadosLibClass.h"

#include <QFileInfo>

#include <functional>
#include <stdexcept>

#include <sys/stat.h>
#include <unistd.h>

using logtest::ReadBytes;

namespace {

const QByteArray KOriginal = "conteúdo de outra pessoa\n";

class LogLinksPosix : public logtest::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FFora.isValid());
        QFile alvo(Alvo());
        ASSERT_TRUE(alvo.open(QIODevice::WriteOnly));
        ASSERT_EQ(alvo.write(KOriginal), KOriginal.size());
        TConfiguracao::ResetCache();
    }
    void TearDown() override { TConfiguracao::ResetCache(); }

    void SwitchOn()
    {
        Fake().commandLine = QStringLiteral("\"C:\\Instalador\\instalador.exe\" <Log>");
        TConfiguracao::ResetCache();
    }
    // A file of someone else's that an elevated write must never reach.
    QString Alvo() const { return FFora.filePath(QStringLiteral("alvo.txt")); }
    QString Ausente() const { return FFora.filePath(QStringLiteral("novo.txt")); }
    // What lies outside the program folder is as it was.
    void EsperarForaIntacto() const
    {
        EXPECT_EQ(ReadBytes(Alvo()), KOriginal);
        EXPECT_FALSE(QFileInfo::exists(Ausente()));
        EXPECT_EQ(QDir(FFora.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
                  QStringList{QStringLiteral("alvo.txt")});
    }

    QTemporaryDir FFora;
};

TEST_F(LogLinksPosix, LogTxtIsNeverWrittenThroughWhatIsPlantedUnderItsName)
{
    SwitchOn();
    const QString log = ProgramDir() + QStringLiteral("Log.txt");
    const struct {
        const char* nome;
        std::function<bool()> plantar;
    } casos[] = {
        {"a link to a file", [&] { return QFile::link(Alvo(), log); }},
        {"a link to a file yet to be made", [&] { return QFile::link(Ausente(), log); }},
        {"a second name of a file", [&] { return ::link(QFile::encodeName(Alvo()).constData(), QFile::encodeName(log).constData()) == 0; }},
        {"a pipe nobody reads", [&] { return ::mkfifo(QFile::encodeName(log).constData(), 0666) == 0; }},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        ASSERT_TRUE(caso.plantar());
        EXPECT_NO_THROW(LoggerService::Add(QStringLiteral("linha")));
        EXPECT_NO_THROW(LoggerService::AddError(QStringLiteral("M"), std::runtime_error("x")));
        EsperarForaIntacto();
        ASSERT_TRUE(QFile::remove(log));
    }
}

TEST_F(LogLinksPosix, AProgramFolderReachedThroughALinkGetsNoLog)
{
    SwitchOn();
    const QString ligacao = FTemp.filePath(QStringLiteral("ligacao"));
    ASSERT_TRUE(QFile::link(FFora.path(), ligacao));
    Fake().programDir = ligacao + QLatin1Char('/');
    LoggerService::Add(QStringLiteral("linha"));
    EsperarForaIntacto();
}

// The trace stays open between lines; a Log.txt removed meanwhile (a technician starting a
// fresh trace) is made again, not written on unseen. (Wine, unlike Windows, keeps the name of
// a file removed while open until its last handle goes, so this is tried here only.)
TEST_F(LogLinksPosix, ALogRemovedWhileOpenIsMadeAgain)
{
    SwitchOn();
    const QString log = ProgramDir() + QStringLiteral("Log.txt");
    LoggerService::Add(QStringLiteral("primeira"));
    ASSERT_TRUE(QFile::remove(log));
    LoggerService::Add(QStringLiteral("segunda"));
    EXPECT_EQ(ReadBytes(log), QByteArray("segunda\r\n"));
}

// The rotation moves and removes the names, links included, and never what they lead to.
TEST_F(LogLinksPosix, RotationMovesAndDropsLinksAsLinks)
{
    const QString log = ProgramDir() + QStringLiteral("Log.txt");
    TArquivoLogLimitado arquivo(log, 10, 2);
    ASSERT_TRUE(arquivo.Append("0123456789"));
    ASSERT_TRUE(QFile::link(Alvo(), ProgramDir() + QStringLiteral("Log.1.txt")));
    ASSERT_TRUE(QFile::link(Alvo(), ProgramDir() + QStringLiteral("Log.2.txt")));

    EXPECT_TRUE(arquivo.Append("nova"));

    EXPECT_EQ(ReadBytes(log), QByteArray("nova"));
    EXPECT_EQ(ReadBytes(ProgramDir() + QStringLiteral("Log.1.txt")), QByteArray("0123456789"));
    EXPECT_EQ(QFileInfo(ProgramDir() + QStringLiteral("Log.2.txt")).symLinkTarget(), Alvo());
    EsperarForaIntacto();
}

TEST_F(LogLinksPosix, TheDataAccessLogNeitherFollowsALinkNorMakesFoldersThroughOne)
{
    const QDate dia(2026, 12, 14);
    {
        SCOPED_TRACE("the log file is a link");
        const QString pasta = ProgramDir() + QStringLiteral("LogAcessoDados/202612/14/");
        ASSERT_TRUE(QDir().mkpath(pasta));
        ASSERT_TRUE(QFile::link(Alvo(), pasta + QStringLiteral("AcessoDadosDao.LogLib")));
        TFactoryLogAcessoDadosLib::CreateLogAcessoDados(dia)->AddLog(QStringLiteral("Conectado"));
        EsperarForaIntacto();
        ASSERT_TRUE(QDir(ProgramDir() + QStringLiteral("LogAcessoDados")).removeRecursively());
    }
    {
        SCOPED_TRACE("the log's folder is a link");
        ASSERT_TRUE(QFile::link(FFora.path(), ProgramDir() + QStringLiteral("LogAcessoDados")));
        TFactoryLogAcessoDadosLib::CreateLogAcessoDados(dia)->AddLog(QStringLiteral("Conectado"));
        EsperarForaIntacto();
    }
}

TEST_F(LogLinksPosix, TheUnattendedLogRefusesALinkAndTakesADevice)
{
    const QString log = ProgramDir() + QStringLiteral("instalacao.log");
    ASSERT_TRUE(QFile::link(Alvo(), log));
    TSaidaDesassistida saida(stdout, stderr);
    QString erro;
    EXPECT_FALSE(saida.AbrirLog(log, erro));
    EXPECT_EQ(erro, QStringLiteral("Não foi possível abrir o arquivo de log %1: O arquivo %1 é um link.").arg(log));
    saida.Linha(QStringLiteral("linha"));
    EsperarForaIntacto();

    // A technician's device is not a link: /dev/full is how a full drive is tried.
    TSaidaDesassistida cheia(stdout, stderr);
    ASSERT_TRUE(cheia.AbrirLog(QStringLiteral("/dev/full"), erro)) << erro.toStdString();
    cheia.Erro(QStringLiteral("linha"));
    EXPECT_TRUE(cheia.FalhaDeEscrita().startsWith(QStringLiteral("Não foi possível escrever no arquivo de log /dev/full: ")))
        << cheia.FalhaDeEscrita().toStdString();
}

}  // namespace
