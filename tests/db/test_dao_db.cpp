// The data-access object against the fixture server: connections, the service start and the
// retry with the local host name, result sets, and a connection lost under a statement.
#include "BuildSettings.h"
#include "DaoDbTestSupport.h"
#include "UCrypt.h"
#include "UDao.h"
#include "UIniFile.h"
#include "UMensagemPerdaConexaoServidorLib.h"
#include "UtilDB.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using daodbtest::Senha;
using daodbtest::Servidor;

// A host that refuses at once: nothing listens on port 1 of the loopback.
const QString KRecusado = QStringLiteral("127.0.0.1:1");

// The database service of that host, as the fake platform keys it: the service start asks
// the refusing server's own host.
QString NoHostRecusado(const char* servico)
{
    return FakePlatform::ServiceKey(QStringLiteral("127.0.0.1"), QString::fromLatin1(servico));
}

class DaoDbTest : public daodbtest::ProgramFolderDbTest {
protected:
    // The [ip] section of the default ini file, read by the retry.
    void IniDeRetentativa(const QString& host, const QString& database, const QString& senha)
    {
        TIniFile ini(TDao::GetIniFile(QString()));
        ini.WriteString(QStringLiteral("ip"), QStringLiteral("hostname_local"), host);
        ini.WriteString(QStringLiteral("ip"), QStringLiteral("database"), database);
        ini.WriteString(QStringLiteral("ip"), QStringLiteral("usuario"), QStringLiteral("root"));
        ini.WriteString(QStringLiteral("ip"), QStringLiteral("senha"),
                        Crypt(QStringLiteral("E"), senha, QString::fromLatin1(build_settings::kPasswordKey)));
    }

    // The error that a connection to the refusing host raises by itself.
    static std::pair<int, QString> ErroRecusado()
    {
        int codigo = 0;
        QString mensagem;
        EXPECT_FALSE(TDatabase::TryConnection(
            TConnectionParam::Get(KRecusado, QStringLiteral("loja_centro"), QStringLiteral("root"), Senha()), codigo,
            mensagem));
        return {codigo, mensagem};
    }

    static QString Banco(TConnection& conexao)
    {
        return TDatabase::GetValue(conexao, QStringLiteral("select database()")).toString();
    }
};

TEST_F(DaoDbTest, GetConnectionOpensTheGivenSchema)
{
    const TConnectionPtr conexao =
        TDao::GetConnection(Servidor(), QStringLiteral("loja_centro"), QStringLiteral("root"), Senha());
    ASSERT_TRUE(conexao->Connected());
    EXPECT_EQ(Banco(*conexao), QStringLiteral("loja_centro"));
    EXPECT_TRUE(Fake().actions.isEmpty());  // no service was touched
}

TEST_F(DaoDbTest, FailureRaisesTheFirstErrorAfterTheServiceStart)
{
    Fake().services[NoHostRecusado("MariaDB")] = platform::ServiceState::Stopped;
    IniDeRetentativa(Servidor(), QStringLiteral("loja_centro"), QStringLiteral("senha errada"));  // refused: 1045
    const auto [codigo, mensagem] = ErroRecusado();
    ASSERT_NE(codigo, 1045);
    try {
        TDao::GetConnection(KRecusado, QStringLiteral("loja_centro"), QStringLiteral("root"), Senha());
        FAIL() << "connected to a closed port";
    } catch (const EDatabaseError& e) {
        // The first error, not the retry's 1045.
        EXPECT_EQ(e.ErrorCode(), codigo) << e.what();
        EXPECT_EQ(e.Message(), mensagem);
    }
    EXPECT_EQ(Fake().actions, QStringList{QStringLiteral("start-service ") + NoHostRecusado("MariaDB")});
}

TEST_F(DaoDbTest, RetryConnectsWithTheLocalHostNameOfTheIniFile)
{
    Fake().services[NoHostRecusado("MySql")] = platform::ServiceState::Stopped;
    IniDeRetentativa(Servidor(), QStringLiteral("escritorio_matriz"), Senha());
    const TConnectionPtr conexao =
        TDao::GetConnection(KRecusado, QStringLiteral("loja_centro"), QStringLiteral("root"), Senha());
    ASSERT_TRUE(conexao->Connected());
    // The retry keeps the schema and credentials of the file, not those asked for.
    EXPECT_EQ(Banco(*conexao), QStringLiteral("escritorio_matriz"));
    EXPECT_EQ(Fake().actions, QStringList{QStringLiteral("start-service ") + NoHostRecusado("MySql")});
}

TEST_F(DaoDbTest, WorkerThreadStartsTheServiceButDoesNotRetry)
{
    Fake().services[NoHostRecusado("MariaDB")] = platform::ServiceState::Stopped;
    IniDeRetentativa(Servidor(), QStringLiteral("loja_centro"), Senha());  // would succeed on the main thread
    const int esperado = ErroRecusado().first;
    int codigo = 0;
    std::thread worker([&codigo] {
        try {
            TDao::GetConnection(KRecusado, QStringLiteral("loja_centro"), QStringLiteral("root"), Senha());
        } catch (const EDatabaseError& e) {
            codigo = e.ErrorCode();
        }
    });
    worker.join();
    EXPECT_EQ(codigo, esperado);
    EXPECT_EQ(Fake().actions, QStringList{QStringLiteral("start-service ") + NoHostRecusado("MariaDB")});
}

TEST_F(DaoDbTest, GetDataSetOpensOrRaisesOrGivesNothing)
{
    const TConnectionPtr conexao =
        TDao::GetConnection(Servidor(), QStringLiteral("loja_centro"), QStringLiteral("root"), Senha());

    const TResultSetPtr dados =
        TDao::GetDataSet(*conexao, QStringLiteral("select filial_id, cgc from filial order by filial_id"));
    ASSERT_TRUE(dados);
    ASSERT_FALSE(dados->Eof());
    EXPECT_EQ(dados->Field(0).toInt(), 1);
    EXPECT_EQ(dados->FieldByName(QStringLiteral("cgc")).toString(), QStringLiteral("11222333000181"));

    const QString falha = QStringLiteral("select * from tabela_que_nao_existe");
    EXPECT_EQ(TDao::GetDataSet(*conexao, falha, false), nullptr);
    try {
        TDao::GetDataSet(*conexao, falha, true);
        FAIL() << "a missing table was read";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.ErrorCode(), 1146);
    }
    // The connection is still usable after both failures.
    EXPECT_EQ(Banco(*conexao), QStringLiteral("loja_centro"));
}

// Kills the connection's server thread from a second connection, so its next statement
// finds the connection lost.
void Derrubar(TConnection& conexao)
{
    const qint64 id = TDatabase::GetValue(conexao, QStringLiteral("select connection_id()")).toLongLong();
    const TConnectionPtr outra = TDao::GetConnection(Servidor(), QString(), QStringLiteral("root"), Senha());
    TDatabase::ExecuteSql(*outra, QStringLiteral("kill connection ") + QString::number(id));
}

class DaoLostConnectionTest : public DaoDbTest {
protected:
    DaoLostConnectionTest()
    {
        Fake().programFile = QStringLiteral("C:\\SistemaVOQ\\SistemaVOQ.exe");  // a program with the dialog
        TFMensagemPerdaConexaoServidorLib::SetHook([this](std::shared_ptr<ILogLib>, TConnection& conexao) {
            ++FDialogos;
            conexao.Disconnect();  // the broken link goes, the settings stay
            conexao.Connect();
            return true;
        });
    }
    ~DaoLostConnectionTest() override { TFMensagemPerdaConexaoServidorLib::SetHook({}); }

    int FDialogos = 0;
};

TEST_F(DaoLostConnectionTest, OnAWorkerThreadTheErrorIsRaisedWithoutDialog)
{
    QString mensagem;
    bool resultado = false;
    std::thread worker([&] {
        const TConnectionPtr conexao =
            TDao::GetConnection(Servidor(), QStringLiteral("loja_centro"), QStringLiteral("root"), Senha());
        Derrubar(*conexao);
        try {
            resultado = TDao::GetDataSet(*conexao, QStringLiteral("select 1")) != nullptr;
        } catch (const EDatabaseError& e) {
            mensagem = e.Message();
        }
    });
    worker.join();
    EXPECT_FALSE(resultado);
    EXPECT_TRUE(TDao::IsLostConnectionError(mensagem)) << mensagem.toStdString();
    EXPECT_EQ(FDialogos, 0);
}

TEST_F(DaoLostConnectionTest, OnTheMainThreadTheDialogReconnectsAndTheStatementRunsAgain)
{
    const TConnectionPtr conexao =
        TDao::GetConnection(Servidor(), QStringLiteral("loja_centro"), QStringLiteral("root"), Senha());
    Derrubar(*conexao);
    const TResultSetPtr dados = TDao::GetDataSet(*conexao, QStringLiteral("select count(*) from filial"));
    ASSERT_TRUE(dados);
    EXPECT_EQ(dados->Field(0).toInt(), 2);
    EXPECT_EQ(FDialogos, 1);
}

TEST_F(DaoLostConnectionTest, TheInstallerRaisesAtOnce)
{
    Fake().programFile = QStringLiteral("C:\\Instalador\\instalador.exe");
    const TConnectionPtr conexao =
        TDao::GetConnection(Servidor(), QStringLiteral("loja_centro"), QStringLiteral("root"), Senha());
    Derrubar(*conexao);
    try {
        TDao::GetDataSet(*conexao, QStringLiteral("select 1"));
        FAIL() << "the lost connection went unnoticed";
    } catch (const EDatabaseError& e) {
        EXPECT_TRUE(TDao::IsLostConnectionError(e.Message())) << e.what();
    }
    EXPECT_EQ(FDialogos, 0);
}

}  // namespace
