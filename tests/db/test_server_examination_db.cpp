// The examinations of the hosts that answered the search: a host that lists more schemas
// than are examined has the rest reported. Loopback addresses only.
#include "Service.Server.h"

#include "ServerTestSupport.h"
#include "TestDatabase.h"

#include <gtest/gtest.h>

namespace {

class ServerExaminationDb : public servertest::LoggedTest {
protected:
    void SetUp() override { REQUIRE_TESTDB(); }
};

// A host that lists more schemas than are examined per host: the first ones in its order are
// examined, the rest are counted in one log line. The test's schemas sort before the server's
// own, so the examined ones are known.
TEST_F(ServerExaminationDb, SchemasBeyondTheCapAreReportedNotExamined)
{
    const int cap = ServerService::kMaxSchemasPerHost;
    servertest::ThrowawayServer server(QStringLiteral("127.0.2.17"), 0);
    server.SetFixtures({QStringLiteral("01_atualizador.sql")});
    ASSERT_TRUE(server.Start()) << server.Error().toStdString();
    QString create;
    for (int i = 0; i < cap + 40; ++i)
        create += QStringLiteral("CREATE DATABASE aa_vazio_%1;").arg(i, 3, 10, QLatin1Char('0'));
    ASSERT_TRUE(server.Sql(create)) << server.Error().toStdString();
    qsizetype listed = 0;
    {
        const TConnectionPtr connection = TDatabase::GetConnection(TConnectionParam::Get(
            server.Host(), QStringLiteral("atualizador"), TestDatabase::RootUser(), TestDatabase::RootPassword()));
        for (const TResultSetPtr rows = TDatabase::Get(*connection, QStringLiteral("SHOW DATABASES")); !rows->Eof(); rows->Next())
            listed += ServerService::BancosDesconsiderados().contains(rows->Field(0).toString(), Qt::CaseInsensitive) ? 0 : 1;
    }
    ASSERT_GT(listed, cap + 39);

    const TServidores servers =
        ServerService::Get(server.Host(), TestDatabase::RootUser(), TestDatabase::RootPassword(), TCancelToken::Create());

    EXPECT_TRUE(servers.isEmpty());
    const QStringList lines = LogLines();
    // Each empty schema examined leaves one line: it lacks the server's tables.
    EXPECT_EQ(lines.filter(QStringLiteral("ERROR=ESTRUTURA")).size(), cap);
    const auto examined = [&](int i) {
        return lines.filter(QStringLiteral("GetDatabaseServidor: aa_vazio_%1|").arg(i, 3, 10, QLatin1Char('0'))).size();
    };
    EXPECT_EQ(examined(0), 1);
    EXPECT_EQ(examined(cap - 1), 1);
    EXPECT_EQ(examined(cap), 0);
    EXPECT_EQ(lines.count(QStringLiteral("GetDatabases: ") + ServerService::TextoNaoExaminados(server.Host(), listed - cap)), 1)
        << LogText().toStdString();
}

}  // namespace
