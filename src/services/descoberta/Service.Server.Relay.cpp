#include "Service.Server.Relay.h"

#include "Platform.Sockets.h"

#include <asio/post.hpp>
#include <asio/write.hpp>

#include <mutex>

// What the handshake's thread and the relay share. Wake is set while the relay lives and
// cleared under the lock when it closes, before its io_context can go: a claim never posts
// to an io_context that is gone.
struct TRelay::TClaimBox {
    std::mutex Lock;
    quint16 Port = 0;
    std::function<void()> Wake;
};

TRelay::TRelay(asio::io_context& Io, TSocket&& Server, std::chrono::milliseconds Bound, std::function<void()> Ended)
    : FServer(std::move(Server)),
      FClient(Io.get_executor()),
      FIncoming(Io.get_executor()),
      FClaim(std::make_shared<TClaimBox>()),
      FAcceptor(Io.get_executor()),
      FBound(Io.get_executor()),
      FBoundMs(Bound),
      FEnded(std::move(Ended))
{
}

TRelay::~TRelay()
{
    // Only reached without Close when the io_context went with the relay still waiting.
    std::lock_guard<std::mutex> lock(FClaim->Lock);
    FClaim->Wake = nullptr;
}

TRelay::TClaim TRelay::Claim() const
{
    return [box = FClaim](quint16 LocalPort) {
        std::lock_guard<std::mutex> lock(box->Lock);
        box->Port = LocalPort;
        if (box->Wake)
            box->Wake();
    };
}

bool TRelay::Start()
{
    if (!Listen()) {
        Close();
        return false;
    }
    auto self = shared_from_this();
    {
        std::lock_guard<std::mutex> lock(FClaim->Lock);
        FClaim->Wake = [weak = std::weak_ptr<TRelay>(self), executor = FAcceptor.get_executor()] {
            asio::post(executor, [weak] {
                if (const auto relay = weak.lock())
                    relay->Claimed();
            });
        };
    }
    Accept();
    FBound.expires_after(FBoundMs);
    FBound.async_wait([self](const asio::error_code& e) {
        if (e != asio::error::operation_aborted)
            self->Close();
    });
    return true;
}

bool TRelay::Listen()
{
    asio::error_code error;
    const asio::ip::tcp::endpoint loopback(asio::ip::address_v4::loopback(), 0);
    FAcceptor.open(loopback.protocol(), error);
    // Before the bind: a socket that shared the port could take the library's connection.
    if (error || !platform::UsePortExclusively(static_cast<platform::SocketHandle>(FAcceptor.native_handle())))
        return false;
    FAcceptor.bind(loopback, error);
    // The system's longest queue: connections that others made first wait there rather than
    // push the library's out (a full queue drops its SYN), and each is taken off at once.
    if (!error)
        FAcceptor.listen(asio::socket_base::max_listen_connections, error);
    if (!error)
        FPort = FAcceptor.local_endpoint(error).port();
    return !error;
}

void TRelay::Accept()
{
    auto self = shared_from_this();
    FAcceptor.async_accept(FIncoming, [self](const asio::error_code& e) { self->Accepted(e); });
}

void TRelay::Accepted(const asio::error_code& Error)
{
    if (FClosed || FTaken)
        return;
    if (Error == asio::error::connection_aborted || Error == asio::error::connection_reset) {
        // A connection that its other side reset before it was taken (Wine's accept reports
        // those): one more foreign connection gone, not the end of the listener.
        Accept();
        return;
    }
    if (Error) {
        Close();
        return;
    }
    // A moved-from socket is as new, ready for the next accept.
    FUnclaimed.push_back(std::move(FIncoming));
    if (FUnclaimed.size() > kMaxUnclaimed) {
        Discard(FUnclaimed.front());
        FUnclaimed.pop_front();
    }
    TakeClaimed();
    if (!FTaken)
        Accept();
}

void TRelay::Claimed()
{
    if (!FClosed && !FTaken)
        TakeClaimed();
}

void TRelay::TakeClaimed()
{
    quint16 claimed = 0;
    {
        std::lock_guard<std::mutex> lock(FClaim->Lock);
        claimed = FClaim->Port;
    }
    if (claimed == 0)
        return;
    // The port alone would do on loopback, where only one socket holds a port of 127.0.0.1;
    // the address keeps a socket bound to 127.0.0.2 with the same number out too.
    const asio::ip::tcp::endpoint library(asio::ip::address_v4::loopback(), claimed);
    for (TSocket& connection : FUnclaimed) {
        asio::error_code error;
        if (!FTaken && connection.remote_endpoint(error) == library && !error) {
            FClient = std::move(connection);
            FTaken = true;
        } else {
            Discard(connection);
        }
    }
    FUnclaimed.clear();
    if (!FTaken)
        return;
    // One connection only: the library's.
    asio::error_code ignored;
    FAcceptor.close(ignored);
    Pump(FClient, FServer, FToServer);
    Pump(FServer, FClient, FToClient);
}

void TRelay::Discard(TSocket& Socket)
{
    // Reset, not closed in order: a flood leaves no closing connections behind here.
    asio::error_code ignored;
    Socket.set_option(asio::socket_base::linger(true, 0), ignored);
    Socket.close(ignored);
}

void TRelay::Pump(TSocket& From, TSocket& To, TDirection& Direction)
{
    auto self = shared_from_this();
    From.async_read_some(asio::buffer(Direction.Buffer), [self, &From, &To, &Direction](const asio::error_code& e,
                                                                                      std::size_t got) {
        if (self->FClosed)
            return;
        if (e) {
            self->DirectionEnded(To, Direction);
            return;
        }
        asio::async_write(To, asio::buffer(Direction.Buffer.data(), got),
                          [self, &From, &To, &Direction](const asio::error_code& written, std::size_t) {
                              if (self->FClosed)
                                  return;
                              if (written)
                                  self->Close();
                              else
                                  self->Pump(From, To, Direction);
                          });
    });
}

void TRelay::DirectionEnded(TSocket& To, TDirection& Direction)
{
    // The side that ended has said all it will (the library's last word is its quit): the
    // other side is told so in order, and the relay ends when both have.
    Direction.Done = true;
    asio::error_code ignored;
    To.shutdown(asio::socket_base::shutdown_send, ignored);
    if (FToServer.Done && FToClient.Done)
        Close();
}

void TRelay::Close()
{
    if (FClosed)
        return;
    FClosed = true;
    // Ended may let go of the last owner.
    const auto keep = shared_from_this();
    {
        std::lock_guard<std::mutex> lock(FClaim->Lock);
        FClaim->Wake = nullptr;
    }
    asio::error_code ignored;
    FBound.cancel();
    FAcceptor.close(ignored);
    FIncoming.close(ignored);
    for (TSocket& connection : FUnclaimed)
        Discard(connection);
    FUnclaimed.clear();
    FClient.close(ignored);
    FServer.close(ignored);
    if (FEnded)
        FEnded();
}
