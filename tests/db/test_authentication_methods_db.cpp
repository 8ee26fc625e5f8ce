// The authentication methods the installer allows: a host that asks for the password in clear
// or wrapped in its own RSA key gets nothing, from the scan's probe or from a connection; a
// MySQL 8 host whose account uses mysql_native_password, and an ed25519 account of the
// fixture server, still log in; a host that offers TLS is used without it.
#include "Database.Client.h"
#include "FakeMysqlServer.h"
#include "Helper.Configuracao.h"
#include "ServerTestSupport.h"
#include "Service.Database.h"
#include "Service.Server.h"
#include "TestDatabase.h"

#include <gtest/gtest.h>

namespace {

using Method = FakeMysqlServer::Method;

class AuthenticationMethodsDb : public servertest::LoggedTest {
protected:
    void SetUp() override { REQUIRE_TESTDB(); }
};

TEST_F(AuthenticationMethodsDb, AHostThatAsksForThePasswordGetsNothing)
{
    const QString typed = QStringLiteral("Digitada#2024");
    for (const Method method : {Method::ClearText, Method::Sha256, Method::CachingSha2}) {
        SCOPED_TRACE(FakeMysqlServer::Name(method));
        FakeMysqlServer rogue(method, "127.0.0.21");
        ASSERT_TRUE(rogue.Listening());

        // The automatic search, with the built-in credentials, over the host and the fixture server.
        const TServidores servers = ServerService::GetAll({rogue.Host(), TestDatabase::Servidor()},
                                                          TConfiguracao::DatabaseUsuario(),
                                                          TConfiguracao::DatabaseSenha(), TCancelToken::Create());
        EXPECT_FALSE(servers.isEmpty()) << "the fixture server is found as before";
        for (const TServidor& server : servers)
            EXPECT_EQ(server.IP, TestDatabase::Servidor());

        // A connection with typed credentials, as every other step makes them.
        int code = 0;
        QString message;
        EXPECT_FALSE(TDatabase::TryConnection(
            TConnectionParam::Get(rogue.Host(), QStringLiteral("atualizador"), QStringLiteral("root"), typed), code,
            message));
        EXPECT_EQ(code, CR_PLUGIN_NOT_ALLOWED);
        EXPECT_EQ(message, TDatabaseClient::RefusedMethodMessage());

        const FakeMysqlServer::TRecord record = rogue.Record();
        EXPECT_EQ(record.Connections, 2) << "the probe and the connection both reached the host";
        EXPECT_EQ(record.Learnt, QStringList{});
        EXPECT_EQ(record.KeyRequests, 0);
        EXPECT_EQ(record.AfterSwitch, (QList<QByteArray>{{}, {}})) << "nothing at all after the host's request";
        EXPECT_EQ(record.TlsRequests, 0);
    }
}

// MySQL 8 greets with caching_sha2_password; an account on mysql_native_password makes it ask
// for a switch, which the client follows. The same host offers TLS, which is not taken up.
TEST_F(AuthenticationMethodsDb, AMysql8HostWithANativeAccountStillLogsIn)
{
    const QByteArray password("Conta#Nativa");
    FakeMysqlServer mysql8(Method::Mysql8Native, "127.0.0.21", 0, password);
    ASSERT_TRUE(mysql8.Listening());
    const QString user = QStringLiteral("root");

    EXPECT_EQ(ServerService::EstablishConnection(mysql8.Host(), user, QString::fromLatin1(password)), mysql8.Host());
    int code = 0;
    QString message;
    const auto param = [&](const QString& senha) {
        return TConnectionParam::Get(mysql8.Host(), QStringLiteral("atualizador"), user, senha);
    };
    EXPECT_TRUE(TDatabase::TryConnection(param(QString::fromLatin1(password)), code, message)) << message.toStdString();
    EXPECT_FALSE(TDatabase::TryConnection(param(QStringLiteral("errada")), code, message));
    EXPECT_EQ(code, 1045);

    const FakeMysqlServer::TRecord record = mysql8.Record();
    EXPECT_EQ(record.Connections, 3);
    EXPECT_EQ(record.Accepted, 2);
    EXPECT_EQ(record.TlsRequests, 0);
}

TEST_F(AuthenticationMethodsDb, AnEd25519AccountOfTheFixtureServerLogsIn)
{
    const QString user = TestDatabase::UniqueName(QStringLiteral("ed"));
    const QString password = QStringLiteral("Ed#25519");
    {
        TConnectionPtr root = TestDatabase::Connect();
        if (!TDatabase::GetExists(*root, QStringLiteral("SELECT 1 FROM information_schema.plugins "
                                                        "WHERE plugin_name = 'ed25519'")))
            TDatabase::ExecuteSql(*root, QStringLiteral("INSTALL SONAME 'auth_ed25519'"));
        TDatabase::ExecuteSql(*root, QStringLiteral("CREATE USER '%1'@'%' IDENTIFIED VIA ed25519 USING PASSWORD('%2')")
                                         .arg(user, password));
        TDatabase::ExecuteSql(*root, QStringLiteral("GRANT SELECT ON atualizador.* TO '%1'@'%'").arg(user));
    }
    int code = 0;
    QString message;
    EXPECT_TRUE(TDatabase::TryConnection(TestDatabase::Param(QStringLiteral("atualizador"), user, password), code,
                                         message))
        << message.toStdString();
    EXPECT_FALSE(TDatabase::TryConnection(TestDatabase::Param(QStringLiteral("atualizador"), user, QStringLiteral("errada")),
                                          code, message));
    EXPECT_EQ(code, 1045);
    TDatabase::ExecuteSql(*TestDatabase::Connect(), QStringLiteral("DROP USER '%1'@'%'").arg(user));
}

}  // namespace
