// Cancelling the server search: work that has not started by the cancel never opens a
// connection, and a search of a network of sixteen million addresses, probed from its first
// address, ends on the cancel. Loopback addresses only.
#include "Service.Network.h"
#include "Service.Server.h"

#include "ServerGate.h"
#include "ServerTestSupport.h"
#include "TestDatabase.h"

#include <gtest/gtest.h>

namespace {

using servertest::MisbehavingHost;
using servertest::ServerGate;

class ServerCancelDb : public servertest::LoggedTest {
protected:
    void SetUp() override { REQUIRE_TESTDB(); }

    // A thread that cancels Token once Reached holds for the gate's counts (waiting at most a
    // minute), then lets the held connections go; Held tells whether Reached ever held.
    static std::thread CancelWhen(ServerGate& Gate, const std::function<bool(const ServerGate::TCounts&)>& Reached,
                                  const std::shared_ptr<ICancelToken>& Token, bool& Held)
    {
        return std::thread([&Gate, Reached, Token, &Held] {
            Held = Gate.WaitUntil(Reached, std::chrono::minutes(1));
            Token->Cancel();
            Gate.Release();
        });
    }
};

TEST_F(ServerCancelDb, CancelledHostSearchOpensNoConnection)
{
    MisbehavingHost host(MisbehavingHost::HangUp, "127.0.0.21");
    auto token = TCancelToken::Create();
    token->Cancel();
    EXPECT_TRUE(ServerService::Get(host.Host(), TestDatabase::RootUser(), TestDatabase::RootPassword(), token).isEmpty());
    EXPECT_EQ(host.Accepted(), 0);
    EXPECT_FALSE(LogText().contains(QStringLiteral("GetDatabases")));
}

// More answering hosts than examinations run at once: the first ones wait at the gate in
// their first connection while the rest are queued; then the search is cancelled. The queued
// examinations must not connect when their turn comes.
TEST_F(ServerCancelDb, QueuedExaminationsNeverConnectOnceCancelled)
{
    const int workers = ServerService::kHostWorkers;
    const int hosts = workers + 4;
    QStringList addresses;
    for (int i = 1; i <= hosts; ++i)
        addresses << QStringLiteral("127.0.1.%1").arg(i);
    ServerGate gate(addresses, 0, TestDatabase::Host(), TestDatabase::Port());
    ASSERT_TRUE(gate.Unavailable().isEmpty()) << gate.Unavailable().toStdString();

    auto token = TCancelToken::Create();
    bool reached = false;
    // Every probe has ended and every worker waits in an examination: the others are queued.
    std::thread canceller = CancelWhen(
        gate, [&](const ServerGate::TCounts& c) { return c.Ended == hosts && c.Held == workers; }, token, reached);
    const TServidores servers =
        ServerService::GetAll(gate.Hosts(), TestDatabase::RootUser(), TestDatabase::RootPassword(), token);
    canceller.join();

    ASSERT_TRUE(reached) << "probes ended: " << gate.Counts().Ended << ", examinations held: " << gate.Counts().Held;
    EXPECT_EQ(LogLines().filter(QStringLiteral(" = True")).size(), hosts);
    EXPECT_TRUE(servers.isEmpty());
    // Only the examinations that had started before the cancel ever connected.
    EXPECT_EQ(gate.Counts().Held, workers);
}

// The workstation 127.0.0.2 on a /8: 16,777,214 addresses of loopback. The search starts at
// 127.0.0.1; a listener on 127.0.0.3 that never greets tells the test the search is under way.
TEST_F(ServerCancelDb, WideNetworkIsProbedFromItsStartAndEndsOnCancel)
{
    ServerGate third({QStringLiteral("127.0.0.3")}, 3306);
    if (!third.Unavailable().isEmpty())
        CANNOT_RUN_HERE("port 3306 of 127.0.0.3 is taken here: " << third.Unavailable().toStdString());
    Fake().resolver[Fake().host] = QStringList{QStringLiteral("127.0.0.2")};
    Fake().interfaces = QList<platform::InterfaceRecord>{
        {Types::Network::IFF_UP, QStringLiteral("127.0.0.2"), QStringLiteral("127.255.255.255"), QStringLiteral("255.0.0.0")}};
    ASSERT_EQ(NetworkService::GetIPRange().size(), 16777214);

    auto token = TCancelToken::Create();
    bool reached = false;
    std::thread canceller = CancelWhen(third, [](const ServerGate::TCounts& c) { return c.Held >= 1; }, token, reached);
    ServerService::GetAllNetwork(token);
    canceller.join();

    ASSERT_TRUE(reached) << "the search never reached 127.0.0.3";
    const QStringList lines = LogLines();
    for (const char* address : {"127.0.0.1", "127.0.0.2", "127.0.0.3"})
        EXPECT_EQ(lines.filter(QStringLiteral("EstablishConnection: %1 ").arg(QString::fromLatin1(address))).size(), 1)
            << address;
    EXPECT_TRUE(lines.filter(QStringLiteral("127.255.255.254")).isEmpty());
}

}  // namespace
