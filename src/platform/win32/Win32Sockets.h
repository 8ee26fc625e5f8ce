#pragma once
// The socket services of the network search on Windows: waiting on many sockets at once,
// a connect's SYN retries switched off, keep-alive, a socket's local port, a port of its
// own, what a failed connect means, and the neighbour cache's limits.

#include <cstdint>
#include <vector>

namespace platform::win32 {

using SocketId = std::uintptr_t;  // a SOCKET

inline constexpr SocketId kInvalidSocketId = ~SocketId(0);  // INVALID_SOCKET

struct SocketWaitEntry {
    SocketId socket = 0;
    bool read = false;
    bool write = false;
    bool except = false;
    bool readable = false;
    bool writable = false;
    bool exceptional = false;
};

// Waits until at least one socket is ready or timeoutMs ends (negative: no limit); returns
// the number of ready sockets, 0 on time-out or failure. A socket whose connect failed, or
// that is in error, reports every event it was waited for, so that its owner reads the
// error from it. Built on select: WSAPoll does not report a refused connect before
// Windows 10 2004, and the search must hear of refusals at once.
int WaitForSockets(std::vector<SocketWaitEntry>& waits, int timeoutMs);

// SIO_TCP_INITIAL_RTO with TCP_INITIAL_RTO_NO_SYN_RETRANSMISSIONS: a refused connect then
// fails after its first SYN instead of about two seconds of retries. It counts only for
// connects started after it, so it belongs between socket() and connect(). False where
// Windows does not have it (before Windows 8), and the socket is then left as it was.
bool DisableSynRetransmissions(SocketId socket);

// TCP keep-alive on the socket (SIO_KEEPALIVE_VALS): the first probe after idleMs without
// traffic, then one every intervalMs; Windows gives up after 10 unanswered probes (5 before
// Vista) and breaks the connection. False when Windows refused.
bool EnableKeepAlive(SocketId socket, unsigned long idleMs, unsigned long intervalMs);

// The port of getsockname: 0 for a socket that is not bound yet (a connect binds it), or
// when Windows would not say.
std::uint16_t LocalPort(SocketId socket);

// SO_EXCLUSIVEADDRUSE, before the bind: no other socket may then bind the same address and
// port, not even with SO_REUSEADDR. False when Windows refused.
bool UseAddressExclusively(SocketId socket);

// What a failed connect's error says: a Windows Sockets error (WSAGetLastError, SO_ERROR) or
// the system error a completed ConnectEx carries (ERROR_CONNECTION_REFUSED...).
enum class ConnectErrorKind { Refused, NoResources, Unreachable, TimedOut, Other };
ConnectErrorKind ClassifyConnectError(int error);

// The neighbour cache of an interface holds 256 entries (netsh interface ipv4 show global:
// "Neighbor Cache Limit"); no public call reads the setting, so it stands here as Windows
// sets it.
inline constexpr int kNeighbourCacheEntries = 256;
// An unanswered neighbour is asked three times (MaxSolicitations), RetransmitTime apart: 1000
// ms unless an administrator changed the interface. Reading the interface's value
// (GetIpInterfaceEntry) would only matter on such a machine, so the default stands here.
inline constexpr int kNeighbourSolicitations = 3;
inline constexpr int kNeighbourRetransmitMs = 1000;

// SO_ERROR of a socket whose connect has ended: 0 when it was accepted, the WSA error code
// otherwise (WSAECONNREFUSED for a refused one).
int ConnectError(SocketId socket);

}  // namespace platform::win32
