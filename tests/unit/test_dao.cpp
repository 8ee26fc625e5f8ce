// The data-access object without a server: the ini file, the error classification, the
// program-name rule of the connection-loss dialog and the lines of the data-access log.
#include "BuildSettings.h"
#include "LogTestSupport.h"
#include "UCrypt.h"
#include "UDao.h"
#include "UIniFile.h"
#include "ULogLibClass.h"
#include "UMensagemPerdaConexaoServidorLib.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

namespace {

const QString KKey = QString::fromLatin1(build_settings::kPasswordKey);
const QString KPlain = QString::fromLatin1(build_settings::kDbPasswordPlain);

class DaoTest : public logtest::ProgramFolderTest {
protected:
    DaoTest()
    {
        FLog = TLogLib::Create();
        FLog->SetArquivo(FTemp.filePath(QStringLiteral("AcessoDadosDao.LogLib")));
        TDao::SetLogAcessoDados(FLog);
    }
    ~DaoTest() override
    {
        TDao::SetLogAcessoDados(nullptr);
        TFMensagemPerdaConexaoServidorLib::SetHook({});
    }

    // The log's entries without their time stamps; the continuation line of an entry of
    // several lines has none to take off.
    QStringList LogLines() const
    {
        QStringList out;
        for (const QString& line : logtest::ReadLines(FLog->GetArquivo())) {
            const QString payload = logtest::Payload(line);
            out << (payload.isNull() ? line : payload);
        }
        return out;
    }

    void WriteIni(const QString& name, const QByteArray& bytes)
    {
        QFile file(ProgramDir() + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    std::shared_ptr<TLogLib> FLog;
};

const QString KSeparador(60, QLatin1Char('-'));
const QString KConsulta = QStringLiteral(
    "TDao.RealizarNovaTentativaConsulta(Connection: TGlobalConnection; DescricaoErro: string): Boolean;");
const QString KReconectar =
    QStringLiteral("TDao.ReconectarServidorFilialComMensagem(Connection: TGlobalConnection): Boolean");

TEST_F(DaoTest, GetIniFileForms)
{
    struct Case {
        QString name;
        QString expected;
    } cases[] = {
        {QString(), ProgramDir() + QStringLiteral("sistema_voq.ini")},
        {QStringLiteral("conf_vendas.ini"), ProgramDir() + QStringLiteral("conf_vendas.ini")},
        {QStringLiteral("/srv/voq/sistema_voq.ini"), QStringLiteral("/srv/voq/sistema_voq.ini")},
        {QStringLiteral("C:\\SistemaVOQ\\sistema_voq.ini"), QStringLiteral("C:\\SistemaVOQ\\sistema_voq.ini")},
        {QStringLiteral("config/sistema_voq.ini"), QStringLiteral("config/sistema_voq.ini")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(TDao::GetIniFile(c.name), c.expected);
    }
}

TEST_F(DaoTest, LoadIniFileDefaultsAndPasswordFallback)
{
    const QString outra = Crypt(QStringLiteral("E"), QStringLiteral("Outra#Senha"), KKey, 17);
    struct Case {
        const char* name;
        QByteArray ipSection;  // the file's [ip] section; empty: no file at all
        QString host, hostSecundario, database, usuario, senha;
    } cases[] = {
        {"no file", {}, {}, {}, {}, QStringLiteral("root"), KPlain},
        {"every key", "[IP]\r\nLocal=10.0.0.5:3307\r\nhostname_local=servidor\r\ndatabase=loja\r\nusuario=voq\r\nsenha="
                          + outra.toLatin1() + "\r\n",
         QStringLiteral("10.0.0.5:3307"), QStringLiteral("servidor"), QStringLiteral("loja"), QStringLiteral("voq"),
         QStringLiteral("Outra#Senha")},
        {"senha not enciphered", "[ip]\r\nsenha=VoqPdv\r\n", {}, {}, {}, QStringLiteral("root"), KPlain},
        {"senha present but empty", "[ip]\r\nsenha=\r\n", {}, {}, {}, QStringLiteral("root"), QString()},
        {"keys of another section", "[central]\r\nlocal=10.0.0.1\r\nusuario=x\r\n", {}, {}, {},
         QStringLiteral("root"), KPlain},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(ProgramDir() + QStringLiteral("sistema_voq.ini"));
        if (!c.ipSection.isEmpty())
            WriteIni(QStringLiteral("sistema_voq.ini"), c.ipSection);
        QString host = QStringLiteral("x"), hostSecundario = QStringLiteral("x"), database = QStringLiteral("x"),
                usuario = QStringLiteral("x"), senha = QStringLiteral("x");
        TDao::LoadIniFile(QString(), QStringLiteral("ip"), host, hostSecundario, database, usuario, senha);
        EXPECT_EQ(host, c.host);
        EXPECT_EQ(hostSecundario, c.hostSecundario);
        EXPECT_EQ(database, c.database);
        EXPECT_EQ(usuario, c.usuario);
        EXPECT_EQ(senha, c.senha);
    }
}

TEST(DaoSettings, BuiltInCipherIsTheBuiltInPassword)
{
    EXPECT_EQ(QString::fromLatin1(build_settings::kDbPasswordCipher).size(), 20);
    EXPECT_EQ(Decrypt(QString::fromLatin1(build_settings::kDbPasswordCipher), KKey), KPlain);
}

TEST(DaoLostConnection, IsLostConnectionError)
{
    struct Case {
        const char* message;
        bool expected;
    } cases[] = {
        {"Lost connection to server during query", true},
        {"Lost connection to MySQL server at 'reading initial communication packet'", true},
        {"LOST CONNECTION", true},
        {"Can't connect to server on '10.0.0.5' (111)", false},
        {"Cannot connect to server", true},
        {"Unknown MySQL server host 'servidor' (-2)", true},
        {"Unknown server host 'servidor' (-2)", false},
        {"MySQL server has gone away", false},
        {"Table 'loja.usuario' doesn't exist", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(TDao::IsLostConnectionError(QString::fromLatin1(c.message)), c.expected);
    }
}

TEST_F(DaoTest, OnlyTheMainAndSalesProgramsShowTheDialog)
{
    struct Case {
        const char* program;
        bool dialog;
    } cases[] = {
        {"C:\\SistemaVOQ\\SistemaVOQ.exe", true},  {"C:\\SistemaVOQ\\Vendas.exe", true},
        {"C:\\SistemaVOQ\\VendasBalcao.exe", true}, {"C:\\SistemaVOQ\\PDVVENDAS.EXE", true},
        {"C:\\Instalador\\instalador.exe", false},  {"C:\\SistemaVOQ\\SistemaVOQ2.exe", false},
        {"C:\\Vendas\\instalador.exe", false},      // the folder does not count
    };
    int chamadas = 0;
    TFMensagemPerdaConexaoServidorLib::SetHook([&chamadas](std::shared_ptr<ILogLib>, TConnection&) {
        ++chamadas;
        EXPECT_TRUE(TDao::GetRecuperandoConexao());
        return true;
    });
    TConnection conexao;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        Fake().programFile = QString::fromLatin1(c.program);
        chamadas = 0;
        EXPECT_EQ(TDao::ReconectarServidorFilialComMensagem(conexao), c.dialog);
        EXPECT_EQ(chamadas, c.dialog ? 1 : 0);
        EXPECT_FALSE(TDao::GetRecuperandoConexao());
    }
}

TEST_F(DaoTest, DialogThatRaisesClearsTheRecoveryFlag)
{
    Fake().programFile = QStringLiteral("C:\\SistemaVOQ\\sistemavoq.exe");
    TFMensagemPerdaConexaoServidorLib::SetHook([](std::shared_ptr<ILogLib>, TConnection&) -> bool {
        throw std::runtime_error("janela");
    });
    TConnection conexao;
    EXPECT_THROW(TDao::ReconectarServidorFilialComMensagem(conexao), std::runtime_error);
    EXPECT_FALSE(TDao::GetRecuperandoConexao());
}

TEST_F(DaoTest, WithoutAnInstalledDialogTheConnectionIsNotRecovered)
{
    Fake().programFile = QStringLiteral("C:\\SistemaVOQ\\sistemavoq.exe");
    TConnection conexao;
    EXPECT_FALSE(TDao::ReconectarServidorFilialComMensagem(conexao));
}

TEST_F(DaoTest, LostConnectionRetryLogLines)
{
    Fake().programFile = QStringLiteral("C:\\SistemaVOQ\\SistemaVOQ.exe");
    std::shared_ptr<ILogLib> logDoDialogo;
    TFMensagemPerdaConexaoServidorLib::SetHook([&logDoDialogo](std::shared_ptr<ILogLib> log, TConnection&) {
        logDoDialogo = log;
        return true;
    });
    TConnection conexao;
    EXPECT_TRUE(TDao::RealizarNovaTentativaConsulta(conexao, QStringLiteral("Lost connection to server during query"),
                                                    QStringLiteral("select 1")));
    EXPECT_EQ(logDoDialogo, FLog);  // the dialog writes its failures to the same log
    EXPECT_EQ(LogLines(), (QStringList{KSeparador, QStringLiteral("Inicio: function ") + KConsulta,
                                       QStringLiteral("LostConnectionError = True"),
                                       QStringLiteral("ComandoSql = select 1"), KSeparador,
                                       QStringLiteral("Inicio: function ") + KReconectar, KSeparador,
                                       QStringLiteral("Inicio: RecuperandoConexao := True"),
                                       QStringLiteral("Retorno: True"), QStringLiteral("Fim: function ") + KReconectar,
                                       QStringLiteral("Retorno: True"), QStringLiteral("Fim: function ") + KConsulta}));
}

TEST_F(DaoTest, OtherErrorsAreNotRetried)
{
    Fake().programFile = QStringLiteral("C:\\SistemaVOQ\\SistemaVOQ.exe");
    bool chamado = false;
    TFMensagemPerdaConexaoServidorLib::SetHook([&chamado](std::shared_ptr<ILogLib>, TConnection&) {
        chamado = true;
        return true;
    });
    TConnection conexao;
    EXPECT_FALSE(TDao::RealizarNovaTentativaConsulta(conexao, QStringLiteral("Table 'loja.x' doesn't exist"),
                                                     QStringLiteral("select * from x")));
    EXPECT_FALSE(chamado);
    EXPECT_EQ(LogLines(), (QStringList{KSeparador, QStringLiteral("Inicio: function ") + KConsulta,
                                       QStringLiteral("Retorno: False"), QStringLiteral("Fim: function ") + KConsulta}));
}

TEST_F(DaoTest, WorkerThreadsGetNoRetryAndNoDialog)
{
    Fake().programFile = QStringLiteral("C:\\SistemaVOQ\\SistemaVOQ.exe");
    bool chamado = false;
    TFMensagemPerdaConexaoServidorLib::SetHook([&chamado](std::shared_ptr<ILogLib>, TConnection&) {
        chamado = true;
        return true;
    });
    bool consulta = true, reconexao = true, principal = true;
    std::thread worker([&] {
        TConnection conexao;
        principal = TDao::IsMainThread();
        consulta = TDao::RealizarNovaTentativaConsulta(conexao, QStringLiteral("Lost connection"), QStringLiteral("select 1"));
        reconexao = TDao::ReconectarServidorFilialComMensagem(conexao);
    });
    worker.join();
    EXPECT_TRUE(TDao::IsMainThread());
    EXPECT_FALSE(principal);
    EXPECT_FALSE(consulta);
    EXPECT_FALSE(reconexao);
    EXPECT_FALSE(chamado);
}

}  // namespace
