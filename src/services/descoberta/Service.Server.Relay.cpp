#include "Service.Server.Relay.h"

#include <asio/write.hpp>

TRelay::TRelay(asio::io_context& Io, TSocket&& Server, std::chrono::milliseconds Bound, std::function<void()> Ended)
    : FServer(std::move(Server)),
      FClient(Io.get_executor()),
      FAcceptor(Io.get_executor()),
      FBound(Io.get_executor()),
      FBoundMs(Bound),
      FEnded(std::move(Ended))
{
}

TRelay::~TRelay() = default;

bool TRelay::Start()
{
    asio::error_code error;
    const asio::ip::tcp::endpoint loopback(asio::ip::address_v4::loopback(), 0);
    FAcceptor.open(loopback.protocol(), error);
    if (!error)
        FAcceptor.bind(loopback, error);
    if (!error)
        FAcceptor.listen(1, error);
    if (!error)
        FPort = FAcceptor.local_endpoint(error).port();
    if (error) {
        Close();
        return false;
    }
    auto self = shared_from_this();
    FAcceptor.async_accept(FClient, [self](const asio::error_code& e) { self->Accepted(e); });
    FBound.expires_after(FBoundMs);
    FBound.async_wait([self](const asio::error_code& e) {
        if (e != asio::error::operation_aborted)
            self->Close();
    });
    return true;
}

void TRelay::Accepted(const asio::error_code& Error)
{
    if (FClosed)
        return;
    if (Error) {
        Close();
        return;
    }
    // One connection only: the library's.
    asio::error_code ignored;
    FAcceptor.close(ignored);
    Pump(FClient, FServer, FToServer);
    Pump(FServer, FClient, FToClient);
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
    asio::error_code ignored;
    FBound.cancel();
    FAcceptor.close(ignored);
    FClient.close(ignored);
    FServer.close(ignored);
    if (FEnded)
        FEnded();
}
