// The probes of the automatic search: peers that are no MySQL server end as "False" without
// holding up the others, many probes run at once, and no probe starts once the search stops.
#include "Service.Server.Connect.h"
#include "Service.Server.Relay.h"
#include "Service.Server.h"
#include "Service.Server.Probe.h"

#include "HangGuard.h"
#include "ServerTestSupport.h"
#include "TestDatabase.h"

#include <gtest/gtest.h>

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>

#include <sys/resource.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

// One address many times over: the same host in every slot of a scan.
QStringList Repetido(int vezes, const QString& host)
{
    QStringList lista;
    lista.reserve(vezes);
    for (int i = 0; i < vezes; ++i)
        lista << host;
    return lista;
}

using servertest::MisbehavingHost;

// A loopback listener whose accept queue is full: the kernel drops every further SYN, so a
// connect to it gets no answer at all, as from a switched-off machine.
class UnansweringHost {
public:
    explicit UnansweringHost(const char* address)
    {
        sockaddr_in sa{};
        sa.sin_family = AF_INET;
        ::inet_pton(AF_INET, address, &sa.sin_addr);
        socklen_t len = sizeof sa;
        // A backlog of 0 holds one connection; the filler's blocking connect takes that place.
        if (::bind(FListener, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0 || ::listen(FListener, 0) != 0
            || ::getsockname(FListener, reinterpret_cast<sockaddr*>(&sa), &len) != 0
            || ::connect(FFiller, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0)
            ADD_FAILURE() << "cannot fill the accept queue of " << address;
        FHost = QStringLiteral("%1:%2").arg(QString::fromLatin1(address)).arg(ntohs(sa.sin_port));
    }
    ~UnansweringHost()
    {
        ::close(FFiller);
        ::close(FListener);
    }
    UnansweringHost(const UnansweringHost&) = delete;
    UnansweringHost& operator=(const UnansweringHost&) = delete;

    QString Host() const { return FHost; }

private:
    int FListener = ::socket(AF_INET, SOCK_STREAM, 0);
    int FFiller = ::socket(AF_INET, SOCK_STREAM, 0);
    QString FHost;
};

class ServerProbeDb : public servertest::LoggedTest {
protected:
    void SetUp() override { REQUIRE_TESTDB(); }
    static QString ProbeLine(const QString& host, bool connected)
    {
        return QStringLiteral("EstablishConnection: ") + host.leftJustified(15) + (connected ? QStringLiteral(" = True")
                                                                                           : QStringLiteral(" = False"));
    }
};

TEST_F(ServerProbeDb, PeersThatAreNoServerEndFalseAndTheServerIsStillFound)
{
    MisbehavingHost silent(MisbehavingHost::Silent, "127.0.0.2");
    MisbehavingHost hangUp(MisbehavingHost::HangUp, "127.0.0.3");
    MisbehavingHost garbage(MisbehavingHost::Garbage, "127.0.0.4");
    const servertest::ReservedPort closed("127.0.0.5");
    const QString refused = closed.Host();
    const QStringList scan{silent.Host(), hangUp.Host(), garbage.Host(), refused, TestDatabase::Servidor()};

    const TServidores servers = ServerService::GetAll(scan, TestDatabase::RootUser(), TestDatabase::RootPassword(),
                                                      TCancelToken::Create());

    bool lojaCentro = false;
    for (const TServidor& s : servers) {
        EXPECT_EQ(s.IP, TestDatabase::Servidor());
        lojaCentro = lojaCentro || s.Database == QStringLiteral("loja_centro");
    }
    EXPECT_TRUE(lojaCentro);
    const QStringList lines = LogLines();
    for (const QString& host : {silent.Host(), hangUp.Host(), garbage.Host(), refused})
        EXPECT_EQ(lines.count(ProbeLine(host, false)), 1) << host.toStdString();
    EXPECT_EQ(lines.count(ProbeLine(TestDatabase::Servidor(), true)), 1);
    // The peers were really reached.
    EXPECT_GE(silent.Accepted() + hangUp.Accepted() + garbage.Accepted(), 2);
    EXPECT_GE(hangUp.Accepted(), 1);
}

// One probe at a time against each kind of peer: each ends on its own, and only the server
// connects, whether given by address or by name. Then the same peers in one search with a
// single probe in flight, so that each probe takes over the handle of a failed one.
TEST_F(ServerProbeDb, EachKindOfPeerEndsWithItsOwnAnswer)
{
    MisbehavingHost garbage(MisbehavingHost::Garbage, "127.0.0.10");
    MisbehavingHost hangUp(MisbehavingHost::HangUp, "127.0.0.11");
    UnansweringHost unanswering("127.0.0.12");
    const servertest::ReservedPort closed("127.0.0.13");
    const servertest::ReservedPort closedOnTheFirstLoopback("127.0.0.1");
    const struct {
        QString Host;
        bool Connected;
    } cases[] = {
        {closed.Host(), false},
        {unanswering.Host(), false},  // ends on the probe's time-out
        {garbage.Host(), false},
        {hangUp.Host(), false},
        {TestDatabase::Servidor(), true},
        {QStringLiteral("localhost:%1").arg(TestDatabase::Port()), true},
        {QStringLiteral("localhost:%1").arg(closedOnTheFirstLoopback.Number()), false},
    };
    QStringList hosts;
    QList<bool> expected;
    for (const auto& c : cases) {
        QList<bool> results;
        TServerProbe::Run({c.Host}, {TestDatabase::RootUser(), TestDatabase::RootPassword(), 1, 0}, {},
                          [&](int, bool connected) { results << connected; });
        EXPECT_EQ(results, QList<bool>{c.Connected}) << c.Host.toStdString();
        hosts << c.Host;
        expected << c.Connected;
    }
    EXPECT_EQ(garbage.Accepted(), 1);
    EXPECT_EQ(hangUp.Accepted(), 1);

    QList<bool> inTurn;
    TServerProbe::Run(hosts + hosts, {TestDatabase::RootUser(), TestDatabase::RootPassword(), 1, 1}, {},
                      [&](qint64 index, bool connected) {
                          EXPECT_EQ(index, inTurn.size());
                          inTurn << connected;
                      });
    EXPECT_EQ(inTurn, expected + expected);
    EXPECT_EQ(garbage.Accepted(), 3);
    EXPECT_EQ(hangUp.Accepted(), 3);
}

TEST_F(ServerProbeDb, ThousandSilentPeersAllEndFalse)
{
    MisbehavingHost silent(MisbehavingHost::Silent, "127.0.0.6");
    const QStringList scan = Repetido(1000, silent.Host());
    int reported = 0;
    int connected = 0;
    TServerProbe::Run(scan, {TestDatabase::RootUser(), TestDatabase::RootPassword(), 1, 0}, {},
                      [&](int, bool ok) {
                          ++reported;
                          connected += ok ? 1 : 0;
                      });
    EXPECT_EQ(reported, 1000);
    EXPECT_EQ(connected, 0);
}

TEST(ServerProbe, OpenFileLimitIsRaisedAsFarAsAllowed)
{
    const int limit = TServerProbe::InFlightLimit();
    rlimit files{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &files), 0);
    EXPECT_TRUE(files.rlim_cur == files.rlim_max || files.rlim_cur >= rlim_t(TServerProbe::kMaxInFlight + 256))
        << files.rlim_cur << " of " << files.rlim_max;
    EXPECT_GE(limit, 16);
    EXPECT_LE(limit, TServerProbe::kMaxInFlight);
    EXPECT_LT(rlim_t(limit), files.rlim_cur);
}

TEST_F(ServerProbeDb, NoProbeStartsOnceStopped)
{
    MisbehavingHost hangUp(MisbehavingHost::HangUp, "127.0.0.7");
    const QStringList scan = Repetido(10, hangUp.Host());
    bool stop = false;
    QList<int> reported;
    // Two in flight; the first result stops the search, so only the other one still reports.
    TServerProbe::Run(scan, {TestDatabase::RootUser(), TestDatabase::RootPassword(), 1, 2}, [&] { return stop; },
                      [&](int index, bool) {
                          reported << index;
                          stop = true;
                      });
    std::sort(reported.begin(), reported.end());
    EXPECT_EQ(reported, (QList<int>{0, 1}));
}

// Another local process connects to the relay's port the moment it listens, before the probe:
// once, or in a flood. The relay closes each of those connections without a byte of the server,
// keeps no more than TRelay::kMaxUnclaimed of them while it waits for the probe's claim, and
// takes the probe's own: the server is found and its schemas listed. The two stages are wired
// as the search wires them (ServerService::GetAll), where only the hand-over tells the relay's
// port.
TEST_F(ServerProbeDb, ForeignConnectionsToTheRelayDoNotKeepTheServerFromTheSearch)
{
    const struct {
        const char* Name;
        std::size_t Foreign;
    } cases[] = {
        {"one connection before the probe's", 1},
        {"a flood of them", 4 * TRelay::kMaxUnclaimed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        asio::io_context io;
        std::vector<asio::ip::tcp::socket> foreign;
        foreign.reserve(c.Foreign);
        // What the relay did with a connection of the other process: true when it closed it
        // without passing a byte of the server. Waits for the first thing it does.
        const auto closedEmpty = [](asio::ip::tcp::socket& socket) {
            char byte = 0;
            asio::error_code ended;
            const std::size_t got = socket.read_some(asio::buffer(&byte, 1), ended);
            return got == 0 && (ended == asio::error::eof || ended == asio::error::connection_reset);
        };
        std::size_t closedWhileWaiting = 0;
        std::atomic<bool> hung{false};
        servertest::HangGuard guard(servertest::kHang, [&] { hung = true; });
        const auto stopped = [&] { return hung.load(); };

        TServerProbe::TFeed answered;
        QList<bool> probed;
        std::thread handshakes([&] {
            TServerProbe::Run(answered, {TestDatabase::RootUser(), TestDatabase::RootPassword(), 5, 0}, stopped,
                              [&](qint64, bool connected) { probed << connected; });
        });
        std::thread intruder;
        TConnectSweep::TOptions options;
        options.HandOverBoundMs = 10 * 60 * 1000;  // the relay ends with its connections, not at its bound
        options.HandOver = [&](qint64, quint16 port, TConnectSweep::TClaim claim) {
            if (port == 0)
                return;
            intruder = std::thread([&, port, claim] {
                for (std::size_t i = 0; i < c.Foreign; ++i) {
                    asio::error_code error;
                    foreign.emplace_back(io);
                    foreign.back().connect({asio::ip::address_v4::loopback(), port}, error);
                    EXPECT_FALSE(error) << error.message();
                }
                // The oldest go while the relay waits for the claim; the newest stay till it comes.
                for (std::size_t i = 0; i + TRelay::kMaxUnclaimed < c.Foreign; ++i)
                    closedWhileWaiting += closedEmpty(foreign[i]) ? 1 : 0;
                answered.Add(TestDatabase::Servidor(), QStringLiteral("127.0.0.1:%1").arg(port), claim);
                answered.Close();
            });
        };
        TConnectSweep::Run({TestDatabase::Servidor()}, options, stopped, {});
        if (intruder.joinable())
            intruder.join();
        answered.Close();
        handshakes.join();

        EXPECT_TRUE(guard.Ended());
        EXPECT_EQ(probed, QList<bool>{true});
        EXPECT_EQ(closedWhileWaiting, c.Foreign > TRelay::kMaxUnclaimed ? c.Foreign - TRelay::kMaxUnclaimed : 0);
        ASSERT_EQ(foreign.size(), c.Foreign);
        for (std::size_t i = 0; i < foreign.size(); ++i)
            EXPECT_TRUE(closedEmpty(foreign[i])) << "connection " << i;
        bool lojaCentro = false;
        for (const TServidor& server : ServerService::Get(TestDatabase::Servidor(), TestDatabase::RootUser(),
                                                          TestDatabase::RootPassword(), TCancelToken::Create()))
            lojaCentro = lojaCentro || server.Database == QStringLiteral("loja_centro");
        EXPECT_TRUE(lojaCentro);
    }
}

TEST_F(ServerProbeDb, SearchWithCancelledTokenProbesNothing)
{
    MisbehavingHost hangUp(MisbehavingHost::HangUp, "127.0.0.8");
    auto token = TCancelToken::Create();
    token->Cancel();
    EXPECT_TRUE(ServerService::GetAll({hangUp.Host(), TestDatabase::Servidor()}, TestDatabase::RootUser(),
                                      TestDatabase::RootPassword(), token)
                    .isEmpty());
    EXPECT_FALSE(LogText().contains(QStringLiteral("EstablishConnection")));
    EXPECT_EQ(hangUp.Accepted(), 0);
}

}  // namespace
