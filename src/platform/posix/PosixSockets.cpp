#include "Platform.Sockets.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fstream>

namespace platform {

int WaitSockets(std::vector<SocketWait>& Waits, int TimeoutMs)
{
    std::vector<pollfd> fds(Waits.size());
    for (std::size_t i = 0; i < Waits.size(); ++i) {
        SocketWait& w = Waits[i];
        w.readable = w.writable = w.exceptional = false;
        fds[i].fd = static_cast<int>(w.socket);
        fds[i].events = static_cast<short>((w.read ? POLLIN : 0) | (w.write ? POLLOUT : 0) | (w.except ? POLLPRI : 0));
        fds[i].revents = 0;
    }
    const int ready = ::poll(fds.data(), fds.size(), TimeoutMs < 0 ? -1 : TimeoutMs);
    if (ready <= 0)
        return 0;  // time-out, or EINTR: the caller looks at its clocks and waits again
    for (std::size_t i = 0; i < Waits.size(); ++i) {
        SocketWait& w = Waits[i];
        const short r = fds[i].revents;
        const bool broken = (r & (POLLERR | POLLHUP | POLLNVAL)) != 0;
        w.readable = w.read && ((r & POLLIN) || broken);
        w.writable = w.write && ((r & POLLOUT) || broken);
        w.exceptional = w.except && ((r & POLLPRI) || broken);
    }
    return ready;
}

int RaiseOpenFileLimit(int Wanted)
{
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return 1024;
    const rlim_t wanted = static_cast<rlim_t>(std::max(Wanted, 0));
    // A privileged process may lift the hard limit itself; others get what the hard one allows.
    if (limit.rlim_max != RLIM_INFINITY && limit.rlim_max < wanted) {
        rlimit higher{wanted, wanted};
        if (::setrlimit(RLIMIT_NOFILE, &higher) == 0)
            limit = higher;
    }
    if (limit.rlim_cur != limit.rlim_max) {
        rlimit raised{limit.rlim_max, limit.rlim_max};
        if (::setrlimit(RLIMIT_NOFILE, &raised) == 0)
            limit = raised;
    }
    if (limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur > static_cast<rlim_t>(INT_MAX))
        return INT_MAX;
    return static_cast<int>(limit.rlim_cur);
}

void TuneProbeSocket(SocketHandle Socket)
{
    Q_UNUSED(Socket);
}

quint16 LocalPort(SocketHandle Socket)
{
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (::getsockname(static_cast<int>(Socket), reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return 0;
    // The port sits at the same place in both families' addresses.
    sockaddr_in v4{};
    if (address.ss_family != AF_INET && address.ss_family != AF_INET6)
        return 0;
    std::memcpy(&v4, &address, sizeof v4);
    return ntohs(v4.sin_port);
}

bool UsePortExclusively(SocketHandle Socket)
{
    Q_UNUSED(Socket);
    return true;
}

ConnectFailure ClassifyConnectError(int Code)
{
    switch (Code) {
    case ECONNREFUSED:
        return ConnectFailure::Refused;
    case ENOBUFS:
    case ENOMEM:
    case EAGAIN:  // EWOULDBLOCK too: the same number on Linux and the BSDs
    case EADDRNOTAVAIL:
    case EMFILE:
    case ENFILE:
        return ConnectFailure::NoResources;
    case EHOSTUNREACH:
    case ENETUNREACH:
    case EHOSTDOWN:
        return ConnectFailure::Unreachable;
    case ETIMEDOUT:
        return ConnectFailure::TimedOut;
    default:
        return ConnectFailure::Other;
    }
}

namespace {

// One number of /proc/sys; Fallback when the file is missing or holds no number.
int ReadKernelSetting(const char* Path, int Fallback)
{
    std::ifstream file(Path);
    long long value = 0;
    if (!(file >> value) || value < 0 || value > INT_MAX)
        return Fallback;
    return static_cast<int>(value);
}

}  // namespace

// Linux keeps the neighbour entries of every namespace in one table. Once it holds gc_thresh3
// entries a new one is made only if the forced garbage collection frees a place, and that
// collection can drop only entries nobody references: a FAILED entry, never an INCOMPLETE one,
// which holds a reference for its resolution timer until its solicitations (mcast_solicit
// multicast and app_solicit to the user-space daemon, retrans_time_ms apart) have gone
// unanswered and it has turned FAILED. A packet that gets no entry is dropped ("neighbor table
// overflow" in the kernel's log): the SYN never leaves. So the search keeps its unresolved
// entries under gc_thresh3 less gc_thresh1 (the size below which the collector leaves the
// table alone, left to the rest of the system), and counts an entry unresolved for its
// solicitations' whole time and a margin. The values are the kernel's own, so a search in the
// workstation sandbox reads them too.
NeighbourLimits NeighbourCacheLimits()
{
    constexpr int kSpareMs = 1000;
    const int thresh1 = ReadKernelSetting("/proc/sys/net/ipv4/neigh/default/gc_thresh1", 128);
    const int thresh3 = ReadKernelSetting("/proc/sys/net/ipv4/neigh/default/gc_thresh3", 1024);
    const int multicast = ReadKernelSetting("/proc/sys/net/ipv4/neigh/default/mcast_solicit", 3);
    const int daemon = ReadKernelSetting("/proc/sys/net/ipv4/neigh/default/app_solicit", 0);
    const int retransMs = ReadKernelSetting("/proc/sys/net/ipv4/neigh/default/retrans_time_ms", 1000);
    NeighbourLimits limits;
    // At least one, or a search on the link could never start.
    limits.MaxUnresolved = std::max(thresh3 - thresh1, 1);
    const long long resolveMs = static_cast<long long>(multicast + daemon) * retransMs + kSpareMs;
    limits.ResolveMs = static_cast<int>(std::min<long long>(resolveMs, INT_MAX));
    return limits;
}

bool KeepConnectionAlive(SocketHandle Socket, int IdleSeconds)
{
    const int fd = static_cast<int>(Socket);
    const int on = 1;
    const int idle = std::max(IdleSeconds, 1);
    const int interval = std::max(idle / 10, 1);
    const int probes = 10;  // as many as Windows sends, which has no setting for it
    return ::setsockopt(fd, SOL_SOCKET, SO_KEEPALIVE, &on, sizeof on) == 0
           && ::setsockopt(fd, IPPROTO_TCP, TCP_KEEPIDLE, &idle, sizeof idle) == 0
           && ::setsockopt(fd, IPPROTO_TCP, TCP_KEEPINTVL, &interval, sizeof interval) == 0
           && ::setsockopt(fd, IPPROTO_TCP, TCP_KEEPCNT, &probes, sizeof probes) == 0;
}

}  // namespace platform
