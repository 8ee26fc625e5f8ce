#pragma once
// The socket services of the network search's probe engine: waiting on many sockets at once,
// the process's open-file limit, the per-socket tuning of a probe, what a failed connect
// means and how many neighbours may be resolved at once, a socket's local port and a
// listening port no other socket may share; and the keep-alive of
// the connections the program holds. Each back-end folder implements them
// (posix/PosixSockets.cpp; win32/WindowsSockets.cpp).

#include <QtGlobal>

#include <vector>

namespace platform {

using SocketHandle = qintptr;  // a file descriptor on posix, a SOCKET on Windows

struct SocketWait {
    SocketHandle socket = -1;
    bool read = false;     // wait until readable
    bool write = false;    // wait until writable (a connect in progress has ended)
    bool except = false;   // wait for urgent data
    // Filled by WaitSockets. A socket in error or hung up reports every wanted event, so that
    // the owner reads the error from it.
    bool readable = false;
    bool writable = false;
    bool exceptional = false;
};

// Waits until at least one socket is ready or TimeoutMs ends (negative: no limit). Returns the
// number of ready sockets, 0 on time-out; an interrupted wait returns 0 as well.
int WaitSockets(std::vector<SocketWait>& Waits, int TimeoutMs);

// Raises the limit of open files (sockets included) as far as the system lets this process,
// at least towards Wanted. Returns how many the process may have open at once.
int RaiseOpenFileLimit(int Wanted);

// Called for every socket of the search before its connect (the connect stage,
// Service.Server.Connect), and for every probe socket as soon as the client library has
// created it (the handshake stage). Windows answers a refused connect only after about two
// seconds of SYN retries, and its back-end asks for none here. Windows applies that only to
// connects started after it: the connect stage's refusals are known at once, while the client
// library has sent its SYN by the time the handshake stage sees its socket, so a refused probe
// there still ends on the system's retries or the probe's time-out. The probe cannot own the
// socket before its connect instead: a second, closed connection to a server that accepted
// would count against the workstation (max_connect_errors), and the client library cannot take
// over a connected socket. Posix has nothing to do.
void TuneProbeSocket(SocketHandle Socket);

// The local port of a socket that is bound or has started its connect (a connect binds it);
// 0 when it has none yet or the system would not say.
quint16 LocalPort(SocketHandle Socket);

// Called on a listening socket of the search (the relay of a handshake, on loopback) before
// its bind: no other socket, of this process or another user's, may then bind the same address
// and port and take its connections. Windows lets a second socket with SO_REUSEADDR share a
// port unless the first asked for SO_EXCLUSIVEADDRUSE; Linux never lets another socket share
// a port that a socket listens on (SO_REUSEPORT only between sockets of one user that all
// asked for it), so posix has nothing to do. False when the system refused.
bool UsePortExclusively(SocketHandle Socket);

// What the error of a failed connect says (errno on posix; a Windows Sockets or system error
// code on Windows, as a completed ConnectEx reports it).
enum class ConnectFailure {
    Refused,      // the address answered: nothing listens on that port
    NoResources,  // the workstation ran short (buffers, memory, local ports, files): no answer
    Unreachable,  // no route, or the neighbour did not resolve: on a crowded link this is as
                  // often the workstation's own doing as an answer
    TimedOut,     // the system's own wait for the answer ended
    Other,
};
ConnectFailure ClassifyConnectError(int Code);

// What the system's neighbour (ARP) cache allows a search that connects to many addresses of
// the workstation's own link. Each such address needs an entry while its SYN waits for the
// neighbour's answer, and the cache holds only so many unresolved ones; past that the SYN is
// dropped before it leaves, and a live host looks silent.
struct NeighbourLimits {
    int MaxUnresolved = 0;  // entries the search may have waiting for an answer at once
    int ResolveMs = 0;      // how long an unanswered entry keeps its place
};
NeighbourLimits NeighbourCacheLimits();

// TCP keep-alive on a connection the program holds open: after IdleSeconds without a byte in
// either direction the system probes the peer every IdleSeconds / 10 seconds (1 at least), and
// after 10 probes without an answer it breaks the connection. A peer that vanished (a pulled
// cable, a dead switch, a server switched off) then ends the connection in about twice
// IdleSeconds even while nothing is being sent or read on it. False when the system refused.
bool KeepConnectionAlive(SocketHandle Socket, int IdleSeconds);

}  // namespace platform
