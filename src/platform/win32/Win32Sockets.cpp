#include "Win32Sockets.h"

#include <winsock2.h>
// After winsock2.h, which it needs.
#include <mstcpip.h>

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstring>

namespace platform::win32 {
namespace {

// An fd_set of any size: Windows' select reads fd_count and that many sockets after it,
// FD_SETSIZE only sizes the declared type. Slot 0 holds the count (fd_count and its padding
// take one SOCKET's room on 32 and 64 bits), the sockets follow.
class SocketSet {
public:
    static_assert(offsetof(fd_set, fd_array) == sizeof(SOCKET));

    explicit SocketSet(std::size_t capacity) : FSlots(capacity + 1, 0) {}

    void add(SOCKET socket)
    {
        FSlots[FCount + 1] = socket;
        ++FCount;
        set()->fd_count = static_cast<u_int>(FCount);
    }
    bool empty() const { return FCount == 0; }
    // A null set for select when nothing is waited for in it.
    fd_set* forSelect() { return empty() ? nullptr : set(); }
    bool contains(SOCKET socket) const
    {
        const fd_set* answer = reinterpret_cast<const fd_set*>(FSlots.data());
        return std::find(answer->fd_array, answer->fd_array + answer->fd_count, socket)
               != answer->fd_array + answer->fd_count;
    }

private:
    fd_set* set() { return reinterpret_cast<fd_set*>(FSlots.data()); }

    std::vector<SOCKET> FSlots;
    std::size_t FCount = 0;
};

// SIO_TCP_INITIAL_RTO and its parameters, as Windows 8 brought them. SDK headers declare them
// only for programs that require Windows 8; this one runs on 7 too and finds out at run time.
constexpr DWORD kSioTcpInitialRto = IOC_IN | IOC_VENDOR | 17;
constexpr USHORT kUnspecifiedRtt = 0xFFFF;
constexpr UCHAR kNoSynRetransmissions = 0xFE;

struct InitialRtoParameters {
    USHORT Rtt;
    UCHAR MaxSynRetransmissions;
};

}  // namespace

int WaitForSockets(std::vector<SocketWaitEntry>& waits, int timeoutMs)
{
    SocketSet readSet(waits.size()), writeSet(waits.size()), exceptSet(waits.size());
    for (SocketWaitEntry& w : waits) {
        w.readable = w.writable = w.exceptional = false;
        const auto socket = static_cast<SOCKET>(w.socket);
        if (w.read)
            readSet.add(socket);
        if (w.write)
            writeSet.add(socket);
        // A failed connect shows only in the exception set on Windows, never as writable;
        // a reset connection shows as readable by itself.
        if (w.write || w.except)
            exceptSet.add(socket);
    }
    if (readSet.empty() && writeSet.empty() && exceptSet.empty()) {
        // select refuses three empty sets; an empty wait is only the time-out.
        if (timeoutMs > 0)
            ::Sleep(static_cast<DWORD>(timeoutMs));
        return 0;
    }

    timeval limit{};
    limit.tv_sec = timeoutMs / 1000;
    limit.tv_usec = (timeoutMs % 1000) * 1000;
    const int ready = ::select(0, readSet.forSelect(), writeSet.forSelect(), exceptSet.forSelect(),
                               timeoutMs < 0 ? nullptr : &limit);
    if (ready <= 0)
        return 0;

    int count = 0;
    for (SocketWaitEntry& w : waits) {
        const auto socket = static_cast<SOCKET>(w.socket);
        const bool flagged = exceptSet.contains(socket);
        // The exception set also carries urgent data; only an error counts as broken.
        const bool broken = flagged && ConnectError(w.socket) != 0;
        w.readable = w.read && (readSet.contains(socket) || broken);
        w.writable = w.write && (writeSet.contains(socket) || broken);
        w.exceptional = w.except && flagged;
        if (w.readable || w.writable || w.exceptional)
            ++count;
    }
    return count;
}

bool DisableSynRetransmissions(SocketId socket)
{
    InitialRtoParameters parameters{kUnspecifiedRtt, kNoSynRetransmissions};
    DWORD returned = 0;
    return ::WSAIoctl(static_cast<SOCKET>(socket), kSioTcpInitialRto, &parameters, sizeof parameters, nullptr, 0,
                      &returned, nullptr, nullptr)
           == 0;
}

bool EnableKeepAlive(SocketId socket, unsigned long idleMs, unsigned long intervalMs)
{
    tcp_keepalive values{};
    values.onoff = 1;
    values.keepalivetime = idleMs;
    values.keepaliveinterval = intervalMs;
    DWORD returned = 0;
    return ::WSAIoctl(static_cast<SOCKET>(socket), SIO_KEEPALIVE_VALS, &values, sizeof values, nullptr, 0, &returned,
                      nullptr, nullptr)
           == 0;
}

std::uint16_t LocalPort(SocketId socket)
{
    sockaddr_storage address{};
    int length = sizeof address;
    if (::getsockname(static_cast<SOCKET>(socket), reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return 0;
    // The port sits at the same place in both families' addresses.
    sockaddr_in v4{};
    if (address.ss_family != AF_INET && address.ss_family != AF_INET6)
        return 0;
    std::memcpy(&v4, &address, sizeof v4);
    return ::ntohs(v4.sin_port);
}

bool UseAddressExclusively(SocketId socket)
{
    const BOOL on = TRUE;
    return ::setsockopt(static_cast<SOCKET>(socket), SOL_SOCKET, SO_EXCLUSIVEADDRUSE, reinterpret_cast<const char*>(&on),
                        sizeof on)
           == 0;
}

ConnectErrorKind ClassifyConnectError(int error)
{
    switch (error) {
    case WSAECONNREFUSED:
    case ERROR_CONNECTION_REFUSED:
        return ConnectErrorKind::Refused;
    case WSAENOBUFS:
    case WSAEMFILE:
    case WSAEWOULDBLOCK:
    case WSAEADDRNOTAVAIL:
    case WSAEADDRINUSE:  // no free local port for the bind before ConnectEx
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
    case ERROR_NO_SYSTEM_RESOURCES:
        return ConnectErrorKind::NoResources;
    case WSAEHOSTUNREACH:
    case WSAENETUNREACH:
    case WSAEHOSTDOWN:
    case ERROR_HOST_UNREACHABLE:
    case ERROR_NETWORK_UNREACHABLE:
        return ConnectErrorKind::Unreachable;
    case WSAETIMEDOUT:
    case ERROR_SEM_TIMEOUT:
        return ConnectErrorKind::TimedOut;
    default:
        return ConnectErrorKind::Other;
    }
}

int ConnectError(SocketId socket)
{
    int error = 0;
    int length = sizeof error;
    if (::getsockopt(static_cast<SOCKET>(socket), SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&error), &length) != 0)
        return ::WSAGetLastError();
    return error;
}

}  // namespace platform::win32
