// Waiting on many probe sockets at once, on loopback only: a connect that is accepted, one
// that is refused, data to read, and more sockets than a default fd_set holds. The local port
// of a connect under way, and a listening port no other socket shares (the search's relay).
#include "Win32Sockets.h"
#include "Win32TestSupport.h"

#include <winsock2.h>
#include <ws2tcpip.h>

#include <gtest/gtest.h>

using namespace win32test;
namespace w = platform::win32;

namespace {

class Winsock : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(::WSAStartup(MAKEWORD(2, 2), &FData), 0); }
    void TearDown() override
    {
        for (SOCKET s : FSockets)
            ::closesocket(s);
        ::WSACleanup();
    }

    SOCKET Socket()
    {
        const SOCKET s = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        if (s != INVALID_SOCKET)
            FSockets.push_back(s);
        return s;
    }

    // A listening socket on an ephemeral loopback port; its address in `address`.
    SOCKET Listener(sockaddr_in& address)
    {
        const SOCKET s = Socket();
        address = {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        int length = sizeof address;
        if (::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(s, 200) != 0
            || ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return INVALID_SOCKET;
        return s;
    }

    // A connection over loopback: its two ends. False when it could not be made.
    bool Connection(SOCKET& client, SOCKET& server)
    {
        sockaddr_in address{};
        const SOCKET listener = Listener(address);
        client = listener == INVALID_SOCKET ? INVALID_SOCKET : Connecting(address);
        server = client == INVALID_SOCKET ? INVALID_SOCKET : ::accept(listener, nullptr, nullptr);
        if (server != INVALID_SOCKET)
            FSockets.push_back(server);
        return server != INVALID_SOCKET;
    }

    // A loopback address nobody listens on: a port that was bound a moment ago and let go.
    sockaddr_in ClosedPort()
    {
        sockaddr_in address{};
        const SOCKET s = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        int length = sizeof address;
        ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
        ::closesocket(s);
        return address;
    }

    // A non-blocking connect under way, as the database client starts one.
    SOCKET Connecting(const sockaddr_in& address, bool tuned = false)
    {
        const SOCKET s = Socket();
        u_long nonBlocking = 1;
        ::ioctlsocket(s, FIONBIO, &nonBlocking);
        if (tuned)
            w::DisableSynRetransmissions(static_cast<w::SocketId>(s));
        const int result = ::connect(s, reinterpret_cast<const sockaddr*>(&address), sizeof address);
        if (result != 0 && ::WSAGetLastError() != WSAEWOULDBLOCK)
            return INVALID_SOCKET;
        return s;
    }

    static int PendingError(SOCKET s)
    {
        int error = 0;
        int length = sizeof error;
        ::getsockopt(s, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&error), &length);
        return error;
    }

    static w::SocketWaitEntry ForWrite(SOCKET s)
    {
        w::SocketWaitEntry entry;
        entry.socket = static_cast<w::SocketId>(s);
        entry.write = true;
        return entry;
    }

    // Waits until every entry has reported (a hang guard bounds it), marking which did.
    static std::vector<bool> WaitForAll(std::vector<w::SocketWaitEntry> waits)
    {
        std::vector<bool> reported(waits.size(), false);
        std::size_t left = waits.size();
        while (left > 0) {
            std::vector<w::SocketWaitEntry> pending;
            std::vector<std::size_t> index;
            for (std::size_t i = 0; i < waits.size(); ++i)
                if (!reported[i]) {
                    pending.push_back(waits[i]);
                    index.push_back(i);
                }
            if (w::WaitForSockets(pending, static_cast<int>(kChildTimeoutMs)) == 0)
                break;
            for (std::size_t j = 0; j < pending.size(); ++j)
                if (pending[j].writable) {
                    reported[index[j]] = true;
                    --left;
                }
        }
        return reported;
    }

private:
    WSADATA FData{};
    std::vector<SOCKET> FSockets;
};

}  // namespace

TEST_F(Winsock, AcceptedConnectIsWritableWithoutError)
{
    sockaddr_in address{};
    ASSERT_NE(Listener(address), INVALID_SOCKET);
    const SOCKET client = Connecting(address);
    ASSERT_NE(client, INVALID_SOCKET);

    std::vector<w::SocketWaitEntry> waits{ForWrite(client)};
    ASSERT_EQ(w::WaitForSockets(waits, static_cast<int>(kChildTimeoutMs)), 1);
    EXPECT_TRUE(waits[0].writable);
    EXPECT_FALSE(waits[0].readable) << "not asked for";
    EXPECT_EQ(PendingError(client), 0);
}

TEST_F(Winsock, RefusedConnectIsReportedWithItsError)
{
    const SOCKET client = Connecting(ClosedPort());
    ASSERT_NE(client, INVALID_SOCKET);

    std::vector<w::SocketWaitEntry> waits{ForWrite(client)};
    waits[0].read = true;
    ASSERT_EQ(w::WaitForSockets(waits, static_cast<int>(kChildTimeoutMs)), 1);
    // Every event waited for is reported, so the owner goes and reads the error.
    EXPECT_TRUE(waits[0].writable);
    EXPECT_TRUE(waits[0].readable);
    EXPECT_EQ(PendingError(client), WSAECONNREFUSED);
}

TEST_F(Winsock, DataToReadMakesTheSocketReadable)
{
    SOCKET client = INVALID_SOCKET;
    SOCKET server = INVALID_SOCKET;
    ASSERT_TRUE(Connection(client, server));

    w::SocketWaitEntry entry;
    entry.socket = static_cast<w::SocketId>(client);
    entry.read = true;
    entry.except = true;
    std::vector<w::SocketWaitEntry> waits{entry};
    EXPECT_EQ(w::WaitForSockets(waits, 0), 0) << "nothing sent yet";
    EXPECT_FALSE(waits[0].readable);

    ASSERT_EQ(::send(server, "\x0a", 1, 0), 1);
    ASSERT_EQ(w::WaitForSockets(waits, static_cast<int>(kChildTimeoutMs)), 1);
    EXPECT_TRUE(waits[0].readable);
    EXPECT_FALSE(waits[0].exceptional) << "no urgent data was sent";
}

TEST_F(Winsock, MoreSocketsThanADefaultSetHolds)
{
    // A default fd_set holds 64 sockets; the search keeps hundreds of probes under way.
    constexpr int kAccepted = 50;
    constexpr int kRefused = 50;
    sockaddr_in open{};
    ASSERT_NE(Listener(open), INVALID_SOCKET);
    const sockaddr_in closed = ClosedPort();
    std::vector<w::SocketWaitEntry> waits;
    for (int i = 0; i < kAccepted + kRefused; ++i) {
        const SOCKET s = Connecting(i % 2 == 0 ? open : closed);
        ASSERT_NE(s, INVALID_SOCKET);
        waits.push_back(ForWrite(s));
    }

    const std::vector<bool> reported = WaitForAll(waits);
    for (std::size_t i = 0; i < waits.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(reported[i]);
        EXPECT_EQ(PendingError(static_cast<SOCKET>(waits[i].socket)), i % 2 == 0 ? 0 : WSAECONNREFUSED);
    }
}

TEST_F(Winsock, EmptyWaitEndsAtItsTimeOut)
{
    std::vector<w::SocketWaitEntry> none;
    EXPECT_EQ(w::WaitForSockets(none, 0), 0);
}

TEST_F(Winsock, SynRetriesSwitchedOffBeforeTheConnect)
{
    const SOCKET probe = Socket();
    ASSERT_NE(probe, INVALID_SOCKET);
    if (!w::DisableSynRetransmissions(static_cast<w::SocketId>(probe)))
        GTEST_SKIP() << "SIO_TCP_INITIAL_RTO is not offered here (Wine, or Windows before 8); "
                        "refusals are then reported after the system's own SYN retries";
    // A tuned probe still tells refusal from acceptance.
    sockaddr_in open{};
    ASSERT_NE(Listener(open), INVALID_SOCKET);
    const SOCKET accepted = Connecting(open, true);
    const SOCKET refused = Connecting(ClosedPort(), true);
    ASSERT_NE(accepted, INVALID_SOCKET);
    ASSERT_NE(refused, INVALID_SOCKET);
    const std::vector<bool> reported = WaitForAll({ForWrite(accepted), ForWrite(refused)});
    EXPECT_TRUE(reported[0] && reported[1]);
    EXPECT_EQ(PendingError(accepted), 0);
    EXPECT_EQ(PendingError(refused), WSAECONNREFUSED);
}

// The keep-alive of a held connection is switched on with the times asked for; Windows reads
// back only that it is on.
TEST_F(Winsock, KeepAliveIsSwitchedOnForAHeldConnection)
{
    SOCKET client = INVALID_SOCKET;
    SOCKET server = INVALID_SOCKET;
    ASSERT_TRUE(Connection(client, server));

    DWORD on = 1;
    int length = sizeof on;
    ASSERT_EQ(::getsockopt(client, SOL_SOCKET, SO_KEEPALIVE, reinterpret_cast<char*>(&on), &length), 0);
    EXPECT_EQ(on, 0u) << "off until asked";
    EXPECT_TRUE(w::EnableKeepAlive(static_cast<w::SocketId>(client), 60000, 6000));
    length = sizeof on;
    ASSERT_EQ(::getsockopt(client, SOL_SOCKET, SO_KEEPALIVE, reinterpret_cast<char*>(&on), &length), 0);
    EXPECT_NE(on, 0u);
}

// The codes a refused, short, unreachable or timed-out connect comes back with, from Windows
// Sockets and from a completed ConnectEx alike.
TEST(ConnectErrors, ReadAsTheSearchNeedsThem)
{
    using Kind = w::ConnectErrorKind;
    const struct {
        int code;
        Kind kind;
    } cases[] = {
        {WSAECONNREFUSED, Kind::Refused},         {ERROR_CONNECTION_REFUSED, Kind::Refused},
        {WSAENOBUFS, Kind::NoResources},          {WSAEMFILE, Kind::NoResources},
        {WSAEADDRNOTAVAIL, Kind::NoResources},    {WSAEADDRINUSE, Kind::NoResources},
        {ERROR_NOT_ENOUGH_MEMORY, Kind::NoResources}, {WSAEHOSTUNREACH, Kind::Unreachable},
        {WSAENETUNREACH, Kind::Unreachable},      {ERROR_HOST_UNREACHABLE, Kind::Unreachable},
        {ERROR_NETWORK_UNREACHABLE, Kind::Unreachable}, {WSAETIMEDOUT, Kind::TimedOut},
        {ERROR_SEM_TIMEOUT, Kind::TimedOut},      {WSAECONNRESET, Kind::Other},
        {WSAEACCES, Kind::Other},                 {0, Kind::Other},
    };
    for (const auto& c : cases)
        EXPECT_EQ(static_cast<int>(w::ClassifyConnectError(c.code)), static_cast<int>(c.kind)) << c.code;
}

// The search's probe claims its connection to the relay by its local port as soon as the
// client library's non-blocking connect has started: the port is there before the connect has
// ended, and it is the one the listener sees the connection come from.
TEST_F(Winsock, AConnectUnderWayHasItsLocalPort)
{
    EXPECT_EQ(w::LocalPort(static_cast<w::SocketId>(Socket())), 0) << "not bound yet";
    sockaddr_in address{};
    const SOCKET listener = Listener(address);
    ASSERT_NE(listener, INVALID_SOCKET);
    const SOCKET client = Connecting(address);
    ASSERT_NE(client, INVALID_SOCKET);
    const std::uint16_t port = w::LocalPort(static_cast<w::SocketId>(client));
    EXPECT_NE(port, 0);

    sockaddr_in peer{};
    int length = sizeof peer;
    const SOCKET server = ::accept(listener, reinterpret_cast<sockaddr*>(&peer), &length);
    ASSERT_NE(server, INVALID_SOCKET);
    ::closesocket(server);
    EXPECT_EQ(ntohs(peer.sin_port), port);
}

// The relay's listener asks for its port exclusively before its bind: another socket cannot
// bind the same address and port, not even with SO_REUSEADDR, and so cannot take the probe's
// connection.
TEST_F(Winsock, AnExclusivePortIsNotShared)
{
    const SOCKET first = Socket();
    ASSERT_NE(first, INVALID_SOCKET);
    ASSERT_TRUE(w::UseAddressExclusively(static_cast<w::SocketId>(first)));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int length = sizeof address;
    ASSERT_EQ(::bind(first, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(first, 1), 0);
    ASSERT_EQ(::getsockname(first, reinterpret_cast<sockaddr*>(&address), &length), 0);

    const SOCKET second = Socket();
    ASSERT_NE(second, INVALID_SOCKET);
    const BOOL on = TRUE;
    ASSERT_EQ(::setsockopt(second, SOL_SOCKET, SO_REUSEADDR, reinterpret_cast<const char*>(&on), sizeof on), 0);
    EXPECT_NE(::bind(second, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
}
