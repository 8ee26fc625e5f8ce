#pragma once
// The first stage of the network search: a plain TCP connect to the MySQL port of every
// address of the scan list, many at once, on non-blocking sockets. Only the addresses whose
// port answered go on to the MySQL handshake (TServerProbe), so the thousands of silent
// addresses of a large network cost a socket and a few dozen bytes each, never a client
// library connection.
//
// A connect that succeeded is handed over (TOptions::HandOver): kept open and relayed from a
// loopback port to the client library's handshake (Service.Server.Relay.h), since a server
// counts a connection that ends during its greeting against the workstation (error 1129 after
// max_connect_errors), and a reset sent the moment the connect succeeds only sometimes reaches
// the server before its accept does. Without HandOver (the benchmark of the stage alone, the
// stage's own tests) it is reset at once.
//
// Addresses on the workstation's own link each need a neighbour (ARP) entry while their SYN
// waits, and the system holds only so many unresolved ones: past that it drops the SYN, and a
// server there would look like a silent address. New attempts on the link are paced so that
// the addresses waiting for a neighbour answer stay within the system's limits
// (platform::NeighbourCacheLimits). An attempt that fails for a local reason (no buffers, no
// free port, a neighbour failure before the time-out) is not an answer: it is tried again.

#include "Platform.Routes.h"
#include "Service.Network.Range.h"

#include <QtGlobal>

#include <cstdint>
#include <functional>
#include <vector>

class TConnectSweep {
public:
    enum class TOutcome {
        Answered,  // the port accepted the connection (or the address is a name: only the
                   // handshake stage can look it up)
        Refused,   // something lives there, but not on that port
        Silent,    // no answer within the time-out, or a failure that stayed after the retries
    };

    // A network the workstation reaches without a router: its addresses need neighbour entries.
    using TLink = platform::DirectLink;

    // How a handshake names its connection to a relay: the local port of its socket
    // (Service.Server.Relay.h). Empty where there is no relay.
    using TClaim = std::function<void(quint16 LocalPort)>;

    struct TOptions {
        quint16 DefaultPort = 3306;  // for addresses without ":port"
        int TimeOutMs = 1000;        // per attempt, from its connect
        int MaxInFlight = 0;         // 0: kMaxInFlight, as far as the open-file limit allows
        std::vector<TLink> Links;    // the workstation's own links (no loopback)
        // The neighbour cache's limits for the addresses of Links; 0: the system's
        // (platform::NeighbourCacheLimits).
        int MaxUnresolvedNeighbours = 0;
        int NeighbourResolveMs = 0;
        // Told, just before an address is reported Answered, where its handshake is to connect:
        // Port on 127.0.0.1, the relay of the connection this stage made; 0 when it made none
        // (a name) and the handshake connects to the address itself. With a relay, the
        // handshake gives Claim its socket's local port once its connect has started (from any
        // thread): the relay takes no connection but the one from that port. Unset: answered
        // connections are reset.
        std::function<void(qint64 Index, quint16 Port, TClaim Claim)> HandOver;
        // How long a relay waits for the handshake and lets it run.
        int HandOverBoundMs = 5000;
    };

    // What a run did, for the benchmark and the log.
    struct TStats {
        qint64 Attempts = 0;            // connects started, retries included
        qint64 Retries = 0;             // attempts started again after a local failure
        int PeakInFlight = 0;
        int PeakWaitingNeighbours = 0;  // on-link attempts whose neighbour entry was unresolved
    };

    static constexpr int kMaxInFlight = 8192;
    // Relays alive at once; no new connect starts while this many wait for their handshakes.
    static constexpr int kMaxHandOvers = 256;
    // An address that kept failing for a local reason is reported Silent after this many tries.
    static constexpr int kMaxTries = 4;

    using TOnResult = std::function<void(qint64 Index, TOutcome Outcome)>;
    using TStopped = std::function<bool()>;

    // Tries every address of Hosts in list order, each exactly once reported, in the order
    // they end; OnResult runs on the calling thread. Stopped is asked at least every
    // kStopPollMs; once it answers true no attempt starts, the relays close, the attempts whose
    // answer had come are reported (without a hand-over) and the others dropped without a
    // report. Returns when every reported address has ended and every relay has closed. Raises
    // std::system_error only when the system gives no means to wait at all (no file left for
    // the wait's own handles); what OnResult raises ends the run and comes out of it.
    static TStats Run(const TIPRange& Hosts, const TOptions& Options, const TStopped& Stopped,
                      const TOnResult& OnResult);

    static constexpr int kStopPollMs = 100;
};
