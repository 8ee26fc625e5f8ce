// Opening connections: the client's error numbers, the connect time-out, and connections on
// several threads at once.
#include "QtPrinters.h"
#include "BuildSettings.h"
#include "Database.Client.h"
#include "FakePlatform.h"
#include "Helper.Configuracao.h"
#include "TestDatabase.h"
#include "UConfiguraConexao.h"

#include <QElapsedTimer>
#include <QTcpServer>

#include <gtest/gtest.h>

#include <thread>

namespace {

// A loopback port on which nothing listens: bind one, note it, close it.
int ClosedPort()
{
    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost, 0))
        return 1;
    const int port = server.serverPort();
    server.close();
    return port;
}

struct FailureCase {
    const char* name;
    IConnectionParamPtr param;
    std::vector<int> codes;  // any of these
    bool authentication;
};

std::vector<FailureCase> FailureCases()
{
    const QString closed = QStringLiteral("127.0.0.1:%1").arg(ClosedPort());
    return {
        {"wrong password", TestDatabase::Param(QStringLiteral("loja_centro"), QStringLiteral("root"), QStringLiteral("errada")),
         {1045}, true},
        {"unknown user", TestDatabase::Param(QStringLiteral("loja_centro"), QStringLiteral("ninguem"), QStringLiteral("x")),
         {1045}, true},
        {"unknown database", TestDatabase::Param(QStringLiteral("nao_existe_banco")), {1049}, false},
        {"no privilege on the schema",
         TestDatabase::Param(QStringLiteral("loja_desativada"), QStringLiteral("instalador"), QStringLiteral("Instala#2024")),
         {1044}, false},
        {"nothing listening", TConnectionParam::Get(closed, QStringLiteral("atualizador"), QStringLiteral("root"),
                                                    TestDatabase::RootPassword(), 1),
         {2002, 2003}, false},
    };
}

TEST(DatabaseConnection, FailuresCarryTheClientsNumber)
{
    REQUIRE_TESTDB();
    for (const FailureCase& c : FailureCases()) {
        SCOPED_TRACE(c.name);
        try {
            TDatabase::GetConnection(c.param);
            ADD_FAILURE() << "connected";
        } catch (const EDatabaseError& e) {
            EXPECT_NE(std::find(c.codes.begin(), c.codes.end(), e.ErrorCode()), c.codes.end()) << e.ErrorCode();
            EXPECT_FALSE(e.Message().isEmpty());
            EXPECT_FALSE(TDatabase::IsTableNotExists(e));
        }

        int code = -1;
        QString message = QStringLiteral("old");
        EXPECT_FALSE(TDatabase::TryConnection(c.param, code, message));
        EXPECT_NE(std::find(c.codes.begin(), c.codes.end(), code), c.codes.end()) << code;
        EXPECT_FALSE(message.isEmpty());
        EXPECT_NE(message, QStringLiteral("old"));
        EXPECT_EQ(TDatabase::IsAutenticationError(code), c.authentication);
    }
}

TEST(DatabaseConnection, TryConnectionClearsTheOutValuesOnSuccess)
{
    REQUIRE_TESTDB();
    int code = 1045;
    QString message = QStringLiteral("old");
    EXPECT_TRUE(TDatabase::TryConnection(TestDatabase::Param(QStringLiteral("atualizador")), code, message));
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(message.isEmpty());
}

TEST(DatabaseConnection, OpensTheNamedSchemaInUtf8mb4)
{
    REQUIRE_TESTDB();
    const auto conn = TestDatabase::Connect(QStringLiteral("escritorio_matriz"));
    ASSERT_TRUE(conn->Connected());
    EXPECT_EQ(TDatabase::GetValue(*conn, QStringLiteral("SELECT DATABASE()")).toString(), QStringLiteral("escritorio_matriz"));
    EXPECT_EQ(TDatabase::GetValue(*conn, QStringLiteral("SELECT @@character_set_client")).toString(), QStringLiteral("utf8mb4"));
    EXPECT_EQ(TDatabase::GetValue(*conn, QStringLiteral("SELECT psi_nomest FROM filial WHERE filial_id = 1")).toString(),
              QStringLiteral("Escritório Matriz"));
}

TEST(DatabaseConnection, ConfiguredConnectionConnectsOnlyWhenAsked)
{
    REQUIRE_TESTDB();
    TConnection db;
    TConfiguraConexaoUniDAC::Configurar(db, TestDatabase::Servidor(), QStringLiteral("loja_centro"),
                                        TestDatabase::RootUser(), TestDatabase::RootPassword());
    EXPECT_FALSE(db.Connected());
    db.Connect();
    ASSERT_TRUE(db.Connected());
    EXPECT_EQ(TDatabase::GetValue(db, QStringLiteral("SELECT DATABASE()")).toString(), QStringLiteral("loja_centro"));
    db.Disconnect();
    EXPECT_FALSE(db.Connected());
    // A statement on a closed connection opens it again, as the old data-access library did.
    EXPECT_EQ(TDatabase::GetValue(db, QStringLiteral("SELECT 7")).toInt(), 7);
    EXPECT_TRUE(db.Connected());
}

TEST(DatabaseConnection, DefaultCredentialsOfTheCommandLine)
{
    REQUIRE_TESTDB();
    ScopedPlatform platform(std::make_unique<FakePlatform>());  // a command line without tags
    TConfiguracao::ResetCache();
    const auto param = TConnectionParam::Get(TestDatabase::Servidor(), QStringLiteral("atualizador"),
                                             TConfiguracao::DatabaseUsuario(), TConfiguracao::DatabaseSenha());
    TConfiguracao::ResetCache();
    EXPECT_EQ(param->GetUsuario(), QStringLiteral("root"));
    EXPECT_EQ(param->GetSenha(), TestDatabase::RootPassword());
    EXPECT_EQ(param->GetTimeOut(), 15);
    EXPECT_EQ(param->GetPorta(), TestDatabase::Port());
    EXPECT_TRUE(TDatabase::GetConnection(param)->Connected());
}

// A listener that never accepts still completes the TCP handshake, then never sends the
// server's greeting: only the connect time-out ends the wait.
TEST(DatabaseConnection, TimeOutOfOneSecondAgainstASilentListener)
{
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
    silent.pauseAccepting();
    const QString host = QStringLiteral("127.0.0.1:%1").arg(silent.serverPort());

    QElapsedTimer timer;
    timer.start();
    int code = 0;
    QString message;
    const bool connected = TDatabase::TryConnection(
        TConnectionParam::Get(host, QStringLiteral("atualizador"), QStringLiteral("root"), QStringLiteral("x"), 1),
        code, message);
    const qint64 elapsed = timer.elapsed();

    EXPECT_FALSE(connected);
    EXPECT_NE(code, 0) << message.toStdString();
    EXPECT_FALSE(TDatabase::IsAutenticationError(code));
    EXPECT_LT(elapsed, 10000) << "the default time-out is 15 s; 1 s was asked";
}

TEST(DatabaseConnection, SeveralThreadsAtOnce)
{
    REQUIRE_TESTDB();
    constexpr int kThreads = 8;
    std::vector<qint64> ids(kThreads, 0);
    std::vector<QString> names(kThreads);
    std::vector<QString> errors(kThreads);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        threads.emplace_back([i, &ids, &names, &errors] {
            try {
                const QString schema = i % 2 ? QStringLiteral("loja_centro") : QStringLiteral("escritorio_matriz");
                const auto conn = TDatabase::GetConnection(TestDatabase::Param(schema));
                ids[i] = TDatabase::GetValue(*conn, QStringLiteral("SELECT CONNECTION_ID()")).toLongLong();
                names[i] = TDatabase::GetValue(*conn, QStringLiteral("SELECT nome FROM usuario WHERE usuario_id = :id"),
                                               {2}).toString();
            } catch (const std::exception& e) {
                errors[i] = QString::fromUtf8(e.what());
            }
        });
    }
    for (auto& t : threads)
        t.join();
    for (int i = 0; i < kThreads; ++i) {
        EXPECT_TRUE(errors[i].isEmpty()) << errors[i].toStdString();
        EXPECT_EQ(names[i], QStringLiteral("João Caixa"));
        EXPECT_GT(ids[i], 0);
    }
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::unique(ids.begin(), ids.end()), ids.end()) << "each thread had a connection of its own";
}

}  // namespace
