// The connect stage alone (TConnectSweep) over a network, as bench/scan/run-connect runs it
// inside its private namespace, where every address but the servers' takes the SYN and never
// answers:
//     connect_bench NETWORK PREFIXLEN [MAX_IN_FLIGHT [TIME_OUT_MS [link]]]
// With "link" the network is the workstation's own link, its connects paced by the neighbour
// cache's limits (the system's). Prints the outcomes, the run's counts and wall seconds, and the memory the attempts in
// flight took: the process's resident memory and the kernel's slab memory just before the run
// and when the first attempt timed out (every attempt of the first batch is in flight then),
// divided by the attempts in flight at that moment.
#include "Service.Network.h"
#include "Service.Server.Connect.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>

namespace {

// A "Name:  value kB" line of a /proc file, in KiB; -1 when missing.
long long ProcKib(const char* path, const QByteArray& name)
{
    QFile file(QString::fromLatin1(path));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.startsWith(name + ':'))
            return line.mid(name.size() + 1).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

struct Memory {
    long long Rss = ProcKib("/proc/self/status", "VmRSS");
    long long Slab = ProcKib("/proc/meminfo", "Slab");
};

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: connect_bench NETWORK PREFIXLEN [MAX_IN_FLIGHT [TIME_OUT_MS [link]]]\n");
        return 2;
    }
    const std::uint32_t network = NetworkService::GetIPToNumber(QString::fromLatin1(argv[1]));
    const int prefix = QByteArray(argv[2]).toInt();
    const TIPRange hosts = TIPRange::ByNetwork(network, (qint64(1) << (32 - prefix)) - 2);
    TConnectSweep::TOptions options;
    options.MaxInFlight = argc > 3 ? QByteArray(argv[3]).toInt() : 0;
    if (argc > 4)
        options.TimeOutMs = QByteArray(argv[4]).toInt();
    if (argc > 5 && QByteArray(argv[5]) == "link")
        options.Links = {{network, ~0u << (32 - prefix)}};

    qint64 answered = 0, refused = 0, silent = 0;
    Memory atFirstTimeOut{-1, -1};
    QElapsedTimer clock;
    const Memory before;
    clock.start();
    const TConnectSweep::TStats stats =
        TConnectSweep::Run(hosts, options, {}, [&](qint64 index, TConnectSweep::TOutcome outcome) {
            switch (outcome) {
            case TConnectSweep::TOutcome::Answered:
                ++answered;
                std::printf("answered %s\n", qPrintable(hosts.at(index)));
                break;
            case TConnectSweep::TOutcome::Refused:
                ++refused;
                break;
            case TConnectSweep::TOutcome::Silent:
                if (silent++ == 0)
                    atFirstTimeOut = Memory();
                break;
            }
        });
    const double seconds = clock.elapsed() / 1000.0;
    std::printf("%lld addresses: %lld answered, %lld refused, %lld silent in %.2f s\n",
                static_cast<long long>(hosts.size()), static_cast<long long>(answered),
                static_cast<long long>(refused), static_cast<long long>(silent), seconds);
    std::printf("attempts %lld, retries %lld, peak in flight %d, peak waiting neighbours %d\n",
                static_cast<long long>(stats.Attempts), static_cast<long long>(stats.Retries), stats.PeakInFlight,
                stats.PeakWaitingNeighbours);
    if (atFirstTimeOut.Rss >= 0 && stats.PeakInFlight > 0) {
        const int inFlight = stats.PeakInFlight;
        std::printf("at the first time-out (%d in flight): resident %+lld KiB (%.0f bytes each), kernel slab %+lld KiB "
                    "(%.0f bytes each)\n",
                    inFlight, atFirstTimeOut.Rss - before.Rss, (atFirstTimeOut.Rss - before.Rss) * 1024.0 / inFlight,
                    atFirstTimeOut.Slab - before.Slab, (atFirstTimeOut.Slab - before.Slab) * 1024.0 / inFlight);
    }
    return 0;
}
