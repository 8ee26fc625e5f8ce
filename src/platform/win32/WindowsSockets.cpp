// The socket services of Platform.Sockets.h on Windows.
#include "Platform.Sockets.h"

#include "Win32Sockets.h"

#include <algorithm>
#include <climits>

namespace platform {

int WaitSockets(std::vector<SocketWait>& Waits, int TimeoutMs)
{
    std::vector<win32::SocketWaitEntry> entries;
    entries.reserve(Waits.size());
    for (const SocketWait& w : Waits)
        entries.push_back({static_cast<win32::SocketId>(w.socket), w.read, w.write, w.except, false, false, false});
    const int ready = win32::WaitForSockets(entries, TimeoutMs);
    for (std::size_t i = 0; i < Waits.size(); ++i) {
        Waits[i].readable = entries[i].readable;
        Waits[i].writable = entries[i].writable;
        Waits[i].exceptional = entries[i].exceptional;
    }
    return ready;
}

int RaiseOpenFileLimit(int Wanted)
{
    // Windows has no per-process limit on sockets for a program to raise; memory is the
    // limit, and the search caps its own number of probes.
    Q_UNUSED(Wanted);
    return INT_MAX;
}

void TuneProbeSocket(SocketHandle Socket)
{
    // Best effort: Windows 7 does not have the option, and the probe works without it.
    win32::DisableSynRetransmissions(static_cast<win32::SocketId>(Socket));
}

quint16 LocalPort(SocketHandle Socket)
{
    return win32::LocalPort(static_cast<win32::SocketId>(Socket));
}

bool UsePortExclusively(SocketHandle Socket)
{
    return win32::UseAddressExclusively(static_cast<win32::SocketId>(Socket));
}

ConnectFailure ClassifyConnectError(int Code)
{
    switch (win32::ClassifyConnectError(Code)) {
    case win32::ConnectErrorKind::Refused:
        return ConnectFailure::Refused;
    case win32::ConnectErrorKind::NoResources:
        return ConnectFailure::NoResources;
    case win32::ConnectErrorKind::Unreachable:
        return ConnectFailure::Unreachable;
    case win32::ConnectErrorKind::TimedOut:
        return ConnectFailure::TimedOut;
    case win32::ConnectErrorKind::Other:
        break;
    }
    return ConnectFailure::Other;
}

NeighbourLimits NeighbourCacheLimits()
{
    // The search shares the cache with the rest of the system: room is left for the gateway,
    // the servers the workstation already talks to and whatever else runs.
    constexpr int kLeftToOthers = 32;
    constexpr int kSpareMs = 1000;
    NeighbourLimits limits;
    limits.MaxUnresolved = win32::kNeighbourCacheEntries - kLeftToOthers;
    limits.ResolveMs = win32::kNeighbourSolicitations * win32::kNeighbourRetransmitMs + kSpareMs;
    return limits;
}

bool KeepConnectionAlive(SocketHandle Socket, int IdleSeconds)
{
    const int idle = std::max(IdleSeconds, 1);
    return win32::EnableKeepAlive(static_cast<win32::SocketId>(Socket), static_cast<unsigned long>(idle) * 1000,
                                  static_cast<unsigned long>(std::max(idle / 10, 1)) * 1000);
}

}  // namespace platform
