#pragma once
// Peers on loopback for the connect stage of the search, the same on Linux and on Windows
// (Asio): a port that refuses, one that takes connections and tells what their other side did,
// one that also trickles a byte now and then, and one that stays silent (a listener whose
// queue is full drops further SYNs). Their connections run on a thread of their own.

#include "HangGuard.h"

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/steady_timer.hpp>
#include <asio/write.hpp>

#include <QString>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace connecttest {

const asio::ip::address_v4 kLoopback = asio::ip::address_v4::loopback();

// What the side that connected did to a connection, as its listener saw it.
enum class Seen { Reset, GoneBeforeAccepted, OrderlyClose, Data, OtherError };

inline const char* SeenName(Seen seen)
{
    switch (seen) {
    case Seen::Reset: return "reset";
    case Seen::GoneBeforeAccepted: return "gone before it was accepted";
    case Seen::OrderlyClose: return "orderly close";
    case Seen::Data: return "data";
    case Seen::OtherError: return "other error";
    }
    return "";
}

// Takes every connection and waits for the first thing its other side does; with Trickle it
// also sends a byte every 100 ms meanwhile.
class AnsweringPort {
public:
    AnsweringPort(asio::io_context& io, bool trickle) : FAcceptor(io, {kLoopback, 0}), FTrickle(trickle) { Accept(); }

    quint16 Port() const { return FAcceptor.local_endpoint().port(); }
    QString Address() const { return QStringLiteral("127.0.0.1:%1").arg(Port()); }

    // What the first Count connections' other sides did, in the order it happened; fewer when
    // they did not come within the hang bound.
    std::vector<Seen> WaitForSeen(std::size_t count)
    {
        std::unique_lock<std::mutex> lock(FLock);
        FChanged.wait_for(lock, servertest::kHang, [&] { return FSeen.size() >= count; });
        return FSeen;
    }

private:
    struct Connection {
        explicit Connection(asio::ip::tcp::socket s) : Socket(std::move(s)), Timer(Socket.get_executor()) {}
        asio::ip::tcp::socket Socket;
        asio::steady_timer Timer;
        char Byte = 0;
    };

    void Accept()
    {
        FAcceptor.async_accept([this](const asio::error_code& error, asio::ip::tcp::socket socket) {
            if (error == asio::error::operation_aborted || error == asio::error::bad_descriptor)
                return;  // the listener closed
            if (error) {
                // Wine's accept, which takes the connection from the system a moment after it
                // came, fails on one that was reset in between. A connection closed in order is
                // still there to be accepted.
                Record(Seen::GoneBeforeAccepted);
                Accept();
                return;
            }
            const auto connection = std::make_shared<Connection>(std::move(socket));
            Watch(connection);
            if (FTrickle)
                Trickle(connection);
            Accept();
        });
    }

    void Watch(const std::shared_ptr<Connection>& connection)
    {
        connection->Socket.async_read_some(asio::buffer(&connection->Byte, 1),
                                           [this, connection](const asio::error_code& error, std::size_t) {
                                               connection->Timer.cancel();
                                               if (error == asio::error::eof)
                                                   TellEndOfFile(connection);
                                               else
                                                   Record(!error ? Seen::Data
                                                          : error == asio::error::connection_reset ? Seen::Reset
                                                                                                   : Seen::OtherError);
                                           });
    }

    // Linux tells a reset once, to the first who asks: under Wine that may be Wine itself,
    // and the program then reads an end of file. What the socket's state says settles it: a
    // connection closed in order still takes a byte, a reset one takes none.
    void TellEndOfFile(const std::shared_ptr<Connection>& connection)
    {
        asio::async_write(connection->Socket, asio::buffer("x", 1),
                          [this, connection](const asio::error_code& error, std::size_t) {
                              Record(error ? Seen::Reset : Seen::OrderlyClose);
                          });
    }

    void Trickle(const std::shared_ptr<Connection>& connection)
    {
        connection->Timer.expires_after(std::chrono::milliseconds(100));
        connection->Timer.async_wait([this, connection](const asio::error_code& error) {
            if (error)
                return;
            asio::async_write(connection->Socket, asio::buffer("x", 1),
                              [this, connection](const asio::error_code& failed, std::size_t) {
                                  if (!failed)
                                      Trickle(connection);
                              });
        });
    }

    void Record(Seen seen)
    {
        {
            std::lock_guard<std::mutex> lock(FLock);
            FSeen.push_back(seen);
        }
        FChanged.notify_all();
    }

    asio::ip::tcp::acceptor FAcceptor;
    const bool FTrickle;
    std::mutex FLock;
    std::condition_variable FChanged;
    std::vector<Seen> FSeen;
};

// A port nobody listens on: a socket bound to it, never listening, keeps anyone else from
// taking it, and a connect to it is refused.
class RefusingPort {
public:
    explicit RefusingPort(asio::io_context& io) : FSocket(io)
    {
        FSocket.open(asio::ip::tcp::v4());
        FSocket.bind({kLoopback, 0});
    }
    quint16 Port() const { return FSocket.local_endpoint().port(); }
    QString Address() const { return QStringLiteral("127.0.0.1:%1").arg(Port()); }

private:
    asio::ip::tcp::socket FSocket;
};

// A listener that never accepts, with no room in its queue (backlog 0) after one connection
// filled it: a SYN to it is dropped, as a switched-off host's would be.
class SilentPort {
public:
    explicit SilentPort(asio::io_context& io) : FAcceptor(io), FFiller(io)
    {
        FAcceptor.open(asio::ip::tcp::v4());
        FAcceptor.bind({kLoopback, 0});
        FAcceptor.listen(0);
        FFiller.connect(FAcceptor.local_endpoint());
    }
    quint16 Port() const { return FAcceptor.local_endpoint().port(); }
    QString Address() const { return QStringLiteral("127.0.0.1:%1").arg(Port()); }

private:
    asio::ip::tcp::acceptor FAcceptor;
    asio::ip::tcp::socket FFiller;
};

// The peers of one test and the thread their connections run on. The peers live as long as
// this does; the thread has stopped before any of them goes.
class LoopbackPeers {
public:
    LoopbackPeers() : FWork(FIo.get_executor()), FThread([this] { FIo.run(); }) {}
    ~LoopbackPeers()
    {
        FWork.reset();
        FIo.stop();
        FThread.join();
    }
    LoopbackPeers(const LoopbackPeers&) = delete;
    LoopbackPeers& operator=(const LoopbackPeers&) = delete;

    AnsweringPort& Answering() { return Keep<AnsweringPort>(false); }
    AnsweringPort& Trickling() { return Keep<AnsweringPort>(true); }
    RefusingPort& Refusing() { return Keep<RefusingPort>(); }
    SilentPort& Silent() { return Keep<SilentPort>(); }

private:
    template <typename TPeer, typename... TArgs>
    TPeer& Keep(TArgs... args)
    {
        auto peer = std::make_shared<TPeer>(FIo, args...);
        TPeer& kept = *peer;
        FPeers.push_back(std::move(peer));
        return kept;
    }

    asio::io_context FIo;
    asio::executor_work_guard<asio::io_context::executor_type> FWork;
    std::vector<std::shared_ptr<void>> FPeers;  // after the context, before the thread
    std::thread FThread;
};

}  // namespace connecttest
