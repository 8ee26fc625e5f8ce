#pragma once
// A connection of the connect stage handed to the client library for its MySQL handshake.
// The library cannot take over a connected socket, and a server counts a connection that ends
// during its greeting against the workstation (error 1129 after max_connect_errors), reset or
// not: a reset wins the race against the server's accept only sometimes. So the connection is
// kept. A listener on loopback takes the library's own connection, and the bytes pass between
// the two until both sides are done: the server sees one connection, which greets, logs in (or
// is refused) and quits, as a probe of the library's alone did.
//
// Any local process may connect to a loopback port, and one that came first would otherwise
// get the server's greeting and leave the probe without its server. So the handshake claims
// its connection (Claim: the local port of the library's socket, which the system gives it
// when its connect starts), and the relay takes only the connection from 127.0.0.1 and that
// port; every other one is closed at once and the relay waits on. A connection that comes
// before the claim waits for it, the newest kMaxUnclaimed of them: the claim follows the
// library's connect at once, so a flood pushes out the connections made before it, not the
// library's. No other socket may share the listener's port (platform::UsePortExclusively).
//
// The relay lives on the connect stage's thread and ends on its own: when both directions have
// ended, at its time bound (which the wait for the claim and the connection is part of), or on
// Close. Each direction holds one buffer of kBufferBytes; a side that does not read never
// makes the other's bytes pile up here.

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/steady_timer.hpp>

#include <QtGlobal>

#include <array>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>

class TRelay : public std::enable_shared_from_this<TRelay> {
public:
    using TSocket = asio::basic_stream_socket<asio::ip::tcp, asio::io_context::executor_type>;

    // The handshake's word on which connection is its own: the local port of its socket.
    // Callable from any thread, as often as the port changes, before or after the relay ends.
    using TClaim = std::function<void(quint16 LocalPort)>;

    static constexpr std::size_t kBufferBytes = 4096;
    // Connections kept while no claim has come; an older one is closed for a newer.
    static constexpr std::size_t kMaxUnclaimed = 8;

    // Takes Server (connected); Ended runs once, on the io_context's thread, when the relay has
    // closed both sides.
    TRelay(asio::io_context& Io, TSocket&& Server, std::chrono::milliseconds Bound, std::function<void()> Ended);
    ~TRelay();

    // Listens on a free port of 127.0.0.1 and starts waiting there; false when no listener could
    // be had (the relay has then closed its server side and ended).
    bool Start();
    // Where the client library is to connect, once started.
    quint16 Port() const { return FPort; }
    // What the handshake tells the relay once its connect has started.
    TClaim Claim() const;
    // Ends at once.
    void Close();

private:
    struct TDirection {
        std::array<char, kBufferBytes> Buffer{};
        bool Done = false;
    };

    struct TClaimBox;

    bool Listen();
    void Accept();
    void Accepted(const asio::error_code& Error);
    void Claimed();
    void TakeClaimed();
    static void Discard(TSocket& Socket);
    void Pump(TSocket& From, TSocket& To, TDirection& Direction);
    void DirectionEnded(TSocket& To, TDirection& Direction);
    void End();

    TSocket FServer;
    TSocket FClient;
    TSocket FIncoming;                 // the accept in progress
    std::deque<TSocket> FUnclaimed;    // accepted before the claim came
    std::shared_ptr<TClaimBox> FClaim;  // shared with the handshake's thread
    asio::basic_socket_acceptor<asio::ip::tcp, asio::io_context::executor_type> FAcceptor;
    asio::basic_waitable_timer<std::chrono::steady_clock, asio::wait_traits<std::chrono::steady_clock>,
                               asio::io_context::executor_type>
        FBound;
    const std::chrono::milliseconds FBoundMs;
    std::function<void()> FEnded;
    TDirection FToServer;
    TDirection FToClient;
    quint16 FPort = 0;
    bool FTaken = false;  // the library's connection is in: no more accepts
    bool FClosed = false;
};
