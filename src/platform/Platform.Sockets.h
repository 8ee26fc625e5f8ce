#pragma once
// The socket services of the network search's probe engine: waiting on many sockets at once,
// the process's open-file limit, and the per-socket tuning of a probe; and the keep-alive of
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

// Called for every probe socket as soon as the client library has created it. Windows answers
// a refused connect only after about two seconds of SYN retries, and its back-end asks for
// none here; but Windows applies that only to connects started after it, and the client
// library has sent the SYN by now, so a refused probe still ends on the system's retries or
// the probe's time-out. The probe cannot own the socket before its connect instead: a second,
// closed connection to a server that accepted would count against the workstation
// (max_connect_errors), and the client library cannot take over a connected socket. Posix has
// nothing to do.
void TuneProbeSocket(SocketHandle Socket);

// TCP keep-alive on a connection the program holds open: after IdleSeconds without a byte in
// either direction the system probes the peer every IdleSeconds / 10 seconds (1 at least), and
// after 10 probes without an answer it breaks the connection. A peer that vanished (a pulled
// cable, a dead switch, a server switched off) then ends the connection in about twice
// IdleSeconds even while nothing is being sent or read on it. False when the system refused.
bool KeepConnectionAlive(SocketHandle Socket, int IdleSeconds);

}  // namespace platform
