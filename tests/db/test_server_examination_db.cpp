// The examinations of the hosts that answered the search end whatever the hosts do: one that
// trickles ends at the host's budget, a cancel ends those in flight, and a host that lists
// more schemas than are examined has the rest reported. Loopback addresses only.
#include "Service.Server.h"

#include "HangGuard.h"
#include "ServerGate.h"
#include "ServerTestSupport.h"
#include "TestDatabase.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
using servertest::HangGuard;
using servertest::kHang;
using servertest::ServerGate;


class ServerExaminationDb : public servertest::LoggedTest {
protected:
    void SetUp() override { REQUIRE_TESTDB(); }
};

// Hosts that pass the probe, then trickle to every examination: the cancel, given once every
// host's first examination connection is held, ends them; they end as cancelled, which
// is not logged as a failure of the host (the budget would have logged one).
TEST_F(ServerExaminationDb, CancelEndsTheExaminationsThatTrickle)
{
    const QStringList addresses{QStringLiteral("127.0.2.1"), QStringLiteral("127.0.2.2"), QStringLiteral("127.0.2.3")};
    ServerGate gate(addresses, 0, TestDatabase::Host(), TestDatabase::Port());
    ASSERT_TRUE(gate.Unavailable().isEmpty()) << gate.Unavailable().toStdString();
    gate.TrickleHeld(200ms);

    auto token = TCancelToken::Create();
    bool held = false;
    std::thread canceller([&] {
        held = gate.WaitUntil([&](const ServerGate::TCounts& c) { return c.Held == addresses.size(); }, kHang);
        token->Cancel();
    });
    HangGuard guard(kHang, [&] { gate.Release(); });
    const TServidores servers =
        ServerService::GetAll(gate.Hosts(), TestDatabase::RootUser(), TestDatabase::RootPassword(), token);
    const bool ended = guard.Ended();
    canceller.join();

    ASSERT_TRUE(held) << "examinations held: " << gate.Counts().Held;
    ASSERT_TRUE(ended) << "the cancelled search waited for its examinations until the test let them go";
    EXPECT_TRUE(servers.isEmpty());
    EXPECT_TRUE(LogText().contains(QStringLiteral(" = True")));
    EXPECT_FALSE(LogText().contains(QStringLiteral("GetDatabases"))) << LogText().toStdString();
}

// No cancel: an examination whose host trickles ends at the host's budget, logged as the
// host's failure, and the search ends with it.
TEST_F(ServerExaminationDb, TricklingExaminationEndsAtTheHostsBudget)
{
    ServerGate gate({QStringLiteral("127.0.2.9")}, 0, TestDatabase::Host(), TestDatabase::Port());
    ASSERT_TRUE(gate.Unavailable().isEmpty()) << gate.Unavailable().toStdString();
    gate.TrickleHeld(200ms);

    HangGuard guard(kHang, [&] { gate.Release(); });
    const TServidores servers = ServerService::GetAll(gate.Hosts(), TestDatabase::RootUser(),
                                                      TestDatabase::RootPassword(), TCancelToken::Create());
    ASSERT_TRUE(guard.Ended()) << "the examination outlived its budget until the test let it go";

    EXPECT_TRUE(servers.isEmpty());
    EXPECT_EQ(gate.Counts().Held, 1);
    EXPECT_TRUE(LogText().contains(QStringLiteral("GetDatabases: ") + gate.Hosts().first())) << LogText().toStdString();
}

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
