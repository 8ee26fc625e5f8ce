// The connect stage of the search against peers on loopback: what each kind of address comes
// to, that an accepted connection is reset and never closed in order or else handed over whole, that a silent address
// ends at its own time-out, the stop, the in-flight cap, the pacing of addresses on the
// workstation's link, and a relayed handshake that keeps pace while thousands of answers come.
// The same on Linux and under Wine.
#include "Service.Server.Connect.h"

#include "LoopbackPeers.h"

#include <gtest/gtest.h>

#include <asio/read.hpp>

#include <atomic>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

using connecttest::LoopbackPeers;
using connecttest::Seen;
using TOutcome = TConnectSweep::TOutcome;

const char* OutcomeName(TOutcome outcome)
{
    switch (outcome) {
    case TOutcome::Answered: return "answered";
    case TOutcome::Refused: return "refused";
    case TOutcome::Silent: return "silent";
    }
    return "";
}

// Every report of one run, in the order they came.
struct Reports {
    std::vector<std::pair<qint64, TOutcome>> List;
    TConnectSweep::TOnResult Recorder()
    {
        return [this](qint64 index, TOutcome outcome) { List.emplace_back(index, outcome); };
    }
    // The outcome of each index; an index reported twice fails the test.
    std::map<qint64, TOutcome> ByIndex() const
    {
        std::map<qint64, TOutcome> byIndex;
        for (const auto& [index, outcome] : List)
            EXPECT_TRUE(byIndex.emplace(index, outcome).second) << "index " << index << " reported twice";
        return byIndex;
    }
};

std::string Describe(const std::map<qint64, TOutcome>& outcomes)
{
    std::string text;
    for (const auto& [index, outcome] : outcomes)
        text += std::to_string(index) + "=" + OutcomeName(outcome) + " ";
    return text;
}

// A run that a stop ends if it would otherwise never end, so that a hang shows as a failure
// (Guard.Ended() is false then).
struct GuardedRun {
    std::atomic<bool> Released{false};
    servertest::HangGuard Guard{servertest::kHang, [this] { Released = true; }};
    bool Hung() const { return Released.load(); }
};

// Each kind of address, alone and all in one list, with as many attempts at once as it
// takes and with one at a time: every index is reported exactly once, with its own outcome.
TEST(ConnectSweep, EveryAddressEndsOnceWithWhatItsPeerDid)
{
    LoopbackPeers peers;
    const QString answering = peers.Answering().Address();
    const QString refusing = peers.Refusing().Address();
    const QString silent = peers.Silent().Address();
    const QString trickling = peers.Trickling().Address();
    struct Case {
        const char* name;
        QString address;
        TOutcome outcome;
    };
    const std::vector<Case> cases = {
        {"an answering port", answering, TOutcome::Answered},
        {"a port nobody listens on", refusing, TOutcome::Refused},
        {"a silent address", silent, TOutcome::Silent},
        {"a port that trickles bytes", trickling, TOutcome::Answered},
        {"a host name, left to the handshake", QStringLiteral("servidor-da-loja"), TOutcome::Answered},
        {"a name with a port", QStringLiteral("localhost:3306"), TOutcome::Answered},
        {"a second refusal", refusing, TOutcome::Refused},
        {"a second answer", answering, TOutcome::Answered},
    };
    QStringList all;
    for (const Case& c : cases)
        all << c.address;

    for (int maxInFlight : {0, 1}) {
        SCOPED_TRACE("MaxInFlight " + std::to_string(maxInFlight));
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            Reports reports;
            GuardedRun run;
            TConnectSweep::TOptions options;
            options.MaxInFlight = maxInFlight;
            TConnectSweep::Run({c.address}, options, [&] { return run.Hung(); }, reports.Recorder());
            EXPECT_TRUE(run.Guard.Ended());
            EXPECT_EQ(Describe(reports.ByIndex()), Describe({{0, c.outcome}}));
        }

        Reports reports;
        GuardedRun run;
        TConnectSweep::TOptions options;
        options.MaxInFlight = maxInFlight;
        const TConnectSweep::TStats stats =
            TConnectSweep::Run(all, options, [&] { return run.Hung(); }, reports.Recorder());
        EXPECT_TRUE(run.Guard.Ended());
        std::map<qint64, TOutcome> expected;
        for (std::size_t i = 0; i < cases.size(); ++i)
            expected[static_cast<qint64>(i)] = cases[i].outcome;
        EXPECT_EQ(Describe(reports.ByIndex()), Describe(expected));
        EXPECT_EQ(reports.List.size(), cases.size());
        EXPECT_EQ(stats.Attempts, 6);  // the names are not connected to
        EXPECT_EQ(stats.Retries, 0);
        if (maxInFlight == 1) {
            EXPECT_EQ(stats.PeakInFlight, 1);
        } else {
            EXPECT_GT(stats.PeakInFlight, 1);
        }
    }
}

// The port that accepted sees its connection reset, never closed in order: a server counts a
// connection closed during its greeting against the workstation.
TEST(ConnectSweep, AnAcceptedConnectionIsResetNotClosed)
{
    LoopbackPeers peers;
    connecttest::AnsweringPort& answering = peers.Answering();
    connecttest::AnsweringPort& trickling = peers.Trickling();
    Reports reports;
    TConnectSweep::Run({answering.Address(), trickling.Address(), answering.Address()}, {}, {}, reports.Recorder());
    ASSERT_EQ(reports.List.size(), 3u);

    for (const auto& [port, count] : {std::pair{&answering, std::size_t(2)}, std::pair{&trickling, std::size_t(1)}}) {
        const std::vector<Seen> seen = port->WaitForSeen(count);
        ASSERT_EQ(seen.size(), count);
        for (Seen s : seen)
            EXPECT_TRUE(s == Seen::Reset || s == Seen::GoneBeforeAccepted) << connecttest::SeenName(s);
    }
}

// A silent address ends at its own time-out while other attempts keep starting and ending:
// its deadline waits for nothing else. The rest of the list (all of 127.0.0.0/8, refusing)
// would take hours; the run is stopped once the silent address has been reported.
TEST(ConnectSweep, ASilentAddressEndsAtItsOwnTimeOut)
{
    LoopbackPeers peers;
    connecttest::SilentPort& silent = peers.Silent();
    const TIPRange loopback = TIPRange::ByNetwork(0x7F000000u, (qint64(1) << 24) - 2);  // 127.0.0.1 first
    Reports reports;
    bool silentSeen = false;
    GuardedRun run;
    TConnectSweep::TOptions options;
    options.DefaultPort = silent.Port();  // only 127.0.0.1 has the silent listener
    options.MaxInFlight = 2;
    options.TimeOutMs = 300;
    TConnectSweep::Run(loopback, options, [&] { return silentSeen || run.Hung(); },
                       [&](qint64 index, TOutcome outcome) {
                           reports.List.emplace_back(index, outcome);
                           silentSeen = silentSeen || index == 0;
                       });
    EXPECT_TRUE(run.Guard.Ended());
    const std::map<qint64, TOutcome> outcomes = reports.ByIndex();
    ASSERT_TRUE(outcomes.count(0));
    EXPECT_EQ(outcomes.at(0), TOutcome::Silent);
    EXPECT_LT(static_cast<qint64>(outcomes.size()), loopback.size());
    for (const auto& [index, outcome] : outcomes) {
        if (index != 0) {
            EXPECT_EQ(outcome, TOutcome::Refused) << loopback.at(index).toStdString();
        }
    }
}

// With a hand-over, the connection the stage made is kept and relayed from a loopback port:
// what the handshake's side sends there reaches the peer on that very connection, which is
// never reset, and a name goes to the handshake as it is (port 0).
TEST(ConnectSweep, AnAcceptedConnectionIsHandedOverWhole)
{
    LoopbackPeers peers;
    connecttest::AnsweringPort& answering = peers.Answering();
    Reports reports;
    std::map<qint64, quint16> ports;
    std::vector<std::thread> handshakes;
    TConnectSweep::TOptions options;
    options.HandOverBoundMs = 2000;  // the peer never hangs up: the relay ends at its bound
    options.HandOver = [&](qint64 index, quint16 port, TConnectSweep::TClaim claim) {
        ports[index] = port;
        EXPECT_EQ(port == 0, !claim);
        if (port == 0)
            return;
        // The handshake's side, as the client library would be: connects, claims its
        // connection, speaks, quits.
        handshakes.emplace_back([port, claim] {
            asio::io_context io;
            asio::ip::tcp::socket socket(io);
            asio::error_code error;
            socket.connect({connecttest::kLoopback, port}, error);
            if (!error)
                claim(socket.local_endpoint().port());
            if (!error)
                asio::write(socket, asio::buffer("quit", 4), error);
            socket.close(error);
        });
    };
    TConnectSweep::Run({answering.Address(), QStringLiteral("servidor-da-loja")}, options, {}, reports.Recorder());
    for (std::thread& handshake : handshakes)
        handshake.join();

    EXPECT_EQ(Describe(reports.ByIndex()), Describe({{0, TOutcome::Answered}, {1, TOutcome::Answered}}));
    ASSERT_EQ(ports.size(), 2u);
    EXPECT_NE(ports.at(0), 0);
    EXPECT_EQ(ports.at(1), 0);
    const std::vector<Seen> seen = answering.WaitForSeen(1);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen.front(), Seen::Data) << connecttest::SeenName(seen.front());
}

// The relay takes only the connection its handshake claims by its local port. Another local
// process's connection, whether it comes before the claim or after it, is closed at once
// without a byte of the peer (which greets: it trickles), and the relay waits on for the
// handshake's own, which reaches the peer whole.
TEST(ConnectSweep, TheRelayTakesOnlyTheClaimedConnection)
{
    LoopbackPeers peers;
    connecttest::AnsweringPort& greeting = peers.Trickling();
    for (const bool claimFirst : {false, true}) {
        SCOPED_TRACE(claimFirst ? "a connection after the claim" : "a connection before the handshake's");
        // What the relay did with the other process's connection: 1 when it closed it without
        // a byte of the peer, 0 when it passed one, -1 when it was never connected.
        std::atomic<int> foreignEmpty{-1};
        std::vector<std::thread> handshakes;
        GuardedRun run;
        TConnectSweep::TOptions options;
        options.HandOverBoundMs = 10 * 60 * 1000;  // the relay ends with its connections, not at its bound
        options.HandOver = [&](qint64, quint16 port, TConnectSweep::TClaim claim) {
            handshakes.emplace_back([&, port, claim] {
                asio::io_context io;
                asio::ip::tcp::socket own(io);
                asio::ip::tcp::socket foreign(io);
                asio::error_code error;
                // Bound first, so that its port is known before it connects.
                own.open(asio::ip::tcp::v4(), error);
                own.bind({connecttest::kLoopback, 0}, error);
                const quint16 ownPort = own.local_endpoint(error).port();
                if (claimFirst)
                    claim(ownPort);
                foreign.connect({connecttest::kLoopback, port}, error);
                const auto closedEmpty = [&foreign] {
                    char byte = 0;
                    asio::error_code ended;
                    const std::size_t got = foreign.read_some(asio::buffer(&byte, 1), ended);
                    return got == 0 && (ended == asio::error::eof || ended == asio::error::connection_reset);
                };
                // Closed while the relay still waits: the handshake has not even connected.
                if (claimFirst)
                    foreignEmpty = closedEmpty() ? 1 : 0;
                own.connect({connecttest::kLoopback, port}, error);
                if (!claimFirst) {
                    claim(ownPort);
                    foreignEmpty = closedEmpty() ? 1 : 0;
                }
                if (!error)
                    asio::write(own, asio::buffer("quit", 4), error);
                own.shutdown(asio::socket_base::shutdown_send, error);
                // The peer's trickle until the relay ends the connection.
                char byte = 0;
                while (!error)
                    own.read_some(asio::buffer(&byte, 1), error);
            });
        };
        Reports reports;
        TConnectSweep::Run({greeting.Address()}, options, [&] { return run.Hung(); }, reports.Recorder());
        for (std::thread& handshake : handshakes)
            handshake.join();

        EXPECT_TRUE(run.Guard.Ended());
        EXPECT_EQ(Describe(reports.ByIndex()), Describe({{0, TOutcome::Answered}}));
        ASSERT_EQ(handshakes.size(), 1u);
        EXPECT_EQ(foreignEmpty, 1);
    }
    // Each relay passed on the handshake's own words.
    const std::vector<Seen> seen = greeting.WaitForSeen(2);
    ASSERT_EQ(seen.size(), 2u);
    for (Seen s : seen)
        EXPECT_EQ(s, Seen::Data) << connecttest::SeenName(s);
}

// Once stopped, no attempt starts, and those in flight are dropped without a report.
TEST(ConnectSweep, AStopDropsTheAttemptsInFlight)
{
    LoopbackPeers peers;
    const QString silent = peers.Silent().Address();
    const QString refusing = peers.Refusing().Address();
    Reports reports;
    GuardedRun run;
    TConnectSweep::TOptions options;
    options.MaxInFlight = 2;
    options.TimeOutMs = 10 * 60 * 1000;  // only the stop ends the silent attempt
    const TConnectSweep::TStats stats =
        TConnectSweep::Run({silent, refusing, silent, silent, refusing}, options,
                           [&] { return !reports.List.empty() || run.Hung(); }, reports.Recorder());
    EXPECT_TRUE(run.Guard.Ended());
    EXPECT_EQ(Describe(reports.ByIndex()), Describe({{1, TOutcome::Refused}}));
    EXPECT_EQ(stats.Attempts, 2);
}

// Addresses on the workstation's link wait for their neighbour from their start until it
// answered or the resolution time passed, even after their own time-out: with room for two,
// silent addresses on the link go two by two. Refusing ones (their neighbour answered) do not
// hold their places: with a resolution time far beyond the hang bound their list still ends.
// Loopback stands for the link here.
TEST(ConnectSweep, AddressesOnTheLinkArePacedByTheirNeighbours)
{
    LoopbackPeers peers;
    const QString silent = peers.Silent().Address();
    const QString refusing = peers.Refusing().Address();
    const QString answering = peers.Answering().Address();
    struct Case {
        const char* name;
        QStringList addresses;
        TOutcome outcome;
        int resolveMs;
    };
    const Case cases[] = {
        {"silent", {silent, silent, silent, silent, silent}, TOutcome::Silent, 400},
        {"refusing", {refusing, refusing, refusing, refusing, refusing}, TOutcome::Refused, 60 * 60 * 1000},
        {"answering", {answering, answering, answering, answering, answering}, TOutcome::Answered, 60 * 60 * 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reports reports;
        GuardedRun run;
        TConnectSweep::TOptions options;
        options.TimeOutMs = 200;
        options.Links = {{0x7F000000u, 0xFF000000u}};
        options.MaxUnresolvedNeighbours = 2;
        options.NeighbourResolveMs = c.resolveMs;
        const TConnectSweep::TStats stats =
            TConnectSweep::Run(c.addresses, options, [&] { return run.Hung(); }, reports.Recorder());
        EXPECT_TRUE(run.Guard.Ended());
        std::map<qint64, TOutcome> expected;
        for (qint64 i = 0; i < c.addresses.size(); ++i)
            expected[i] = c.outcome;
        EXPECT_EQ(Describe(reports.ByIndex()), Describe(expected));
        EXPECT_EQ(stats.PeakWaitingNeighbours, 2);
        EXPECT_EQ(stats.PeakInFlight, 2);
    }
}

// A server found at the start of a range whose every other address refuses at once (loopback,
// or a LAN where the sweep has thousands of answers at a time): the handshake through its
// relay goes back and forth with the server many times, and each of its steps must not wait
// for the sweep to have handled every answer that came meanwhile. It ends while most of the
// range is still ahead; then the search stops.
TEST(ConnectSweep, ARelayedHandshakeKeepsPaceWithAFloodOfAnswers)
{
    constexpr int kRoundTrips = 16;
    constexpr qint64 kAddresses = 300000;
    const asio::ip::address_v4 first(0x7F400001u);  // 127.64.0.1: the server; the rest refuse
    asio::io_context io;
    asio::ip::tcp::acceptor server(io, {first, 0});
    std::thread echo([&server] {
        // The server's side: whatever comes goes back, until the other side has done.
        asio::error_code error;
        asio::ip::tcp::socket connection(server.get_executor());
        server.accept(connection, error);
        char byte = 0;
        while (!error && asio::read(connection, asio::buffer(&byte, 1), error) == 1)
            asio::write(connection, asio::buffer(&byte, 1), error);
    });

    std::atomic<qint64> reported{0};
    std::atomic<qint64> reportedWhenDone{-1};
    std::atomic<int> roundTrips{0};
    std::vector<std::thread> handshakes;
    GuardedRun run;
    TConnectSweep::TOptions options;
    options.DefaultPort = server.local_endpoint().port();
    options.HandOverBoundMs = 10 * 60 * 1000;  // the handshake's own pace is what is looked at
    options.HandOver = [&](qint64, quint16 port, TConnectSweep::TClaim claim) {
        handshakes.emplace_back([&, port, claim] {
            asio::io_context own;
            asio::ip::tcp::socket socket(own);
            asio::error_code error;
            socket.connect({connecttest::kLoopback, port}, error);
            if (!error)
                claim(socket.local_endpoint().port());
            for (char byte = 0; !error && byte < kRoundTrips; ++byte) {
                char back = -1;
                asio::write(socket, asio::buffer(&byte, 1), error);
                if (!error && asio::read(socket, asio::buffer(&back, 1), error) == 1 && back == byte)
                    ++roundTrips;
            }
            reportedWhenDone = reported.load();
            socket.close(error);
        });
    };
    const TConnectSweep::TStats stats = TConnectSweep::Run(
        TIPRange::ByNetwork(first.to_uint() - 1, kAddresses), options,
        [&] { return reportedWhenDone >= 0 || run.Hung(); }, [&](qint64, TOutcome) { ++reported; });
    for (std::thread& handshake : handshakes)
        handshake.join();
    server.close();
    echo.join();

    EXPECT_TRUE(run.Guard.Ended());
    ASSERT_EQ(handshakes.size(), 1u);
    EXPECT_EQ(roundTrips, kRoundTrips);
    EXPECT_LT(reportedWhenDone, kAddresses / 3)
        << "the handshake ended only after " << reportedWhenDone << " of " << kAddresses
        << " answers had been handled, " << stats.PeakInFlight << " attempts at once";
}

}  // namespace
