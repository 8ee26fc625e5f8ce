#pragma once
// The probe of the network search: a MySQL connection to the schema "atualizador" with the
// given credentials, for many addresses at once. Every probe is a full connection through the
// client library's non-blocking API, driven from one wait loop on the calling thread, so
// up to kMaxInFlight are in flight and a list of that many lasts about one time-out.
//
// A probe either completes the MySQL handshake (and quits politely) or fails on the client
// library's own time-outs and errors; it never drops a connection the server has started to
// greet, which a server counts against the workstation (error 1129 after
// max_connect_errors). A peer that accepts and stays silent, hangs up or talks nonsense ends
// as a failed probe without holding up the others.

#include "Service.Network.Range.h"

#include <QString>

#include <functional>

class TServerProbe {
public:
    struct TOptions {
        QString Usuario;
        QString Senha;
        int TimeOut = 1;        // seconds, for the connect and for each wait of the handshake
        int MaxInFlight = 0;    // 0: as many as the open-file limit allows, up to kMaxInFlight
    };

    // A probe in flight holds about 40 KB of the client library (the used part of its
    // coroutine stack, the connection's buffers): 2,048 of them stay under 80 MiB whatever the
    // length of the list, and a cancelled search waits for no more than 2,048 probes to end.
    static constexpr int kMaxInFlight = 2048;

    using TOnResult = std::function<void(qint64 Index, bool Connected)>;

    using TStopped = std::function<bool()>;

    // Probes Hosts (address texts, each with an optional ":port") in list order; an address
    // text is made when its probe starts, so only the probes in flight take memory. OnResult
    // runs on the calling thread as each probe ends, in the order they end. Once Stopped
    // answers true no further probe starts; the probes in flight end on their own time-outs
    // (about one TimeOut) and still report. Returns when every started probe has ended.
    static void Run(const TIPRange& Hosts, const TOptions& Options, const TStopped& Stopped,
                    const TOnResult& OnResult);

    // How many probes may be in flight at once here, after raising the open-file limit.
    static int InFlightLimit();
};
