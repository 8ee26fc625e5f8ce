#include "Platform.Sockets.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <climits>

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
