// Times one automatic search of the workstation's network, as bench/scan/run runs it inside its
// private namespace:
//     scan_bench scan           the search as the wizard runs it (NetworkService::GetIPRange,
//                               then ServerService::GetAllNetwork); also the seconds until the
//                               first server was listed and the peak resident memory
//     scan_bench engine         the connect stage alone over the same list, paced on the
//                               workstation's links as the search is: seconds, attempts, the
//                               most in flight at once and waiting for a neighbour, peak memory
//     scan_bench old            the former design over the same list: a parallel loop of twice
//                               the processor count, each iteration a blocking connect with a
//                               1 s time-out
//     scan_bench cancel SECS    the wizard's search, cancelled SECS seconds after it started, as
//                               the step's "Cancelar" does
// Prints one line: mode, addresses, servers and hosts found, wall seconds of the search; the
// cancel mode also prints the seconds from the cancel to the end of the search and the
// process's resident memory at the cancel and at its peak.
#include "Helper.Configuracao.h"
#include "Platform.Routes.h"
#include "Service.Database.h"
#include "Service.Network.h"
#include "Service.Server.Connect.h"
#include "Service.Server.h"
#include "Threading.Parallel.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMutex>
#include <QSet>
#include <QThread>
#include <QThreadPool>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

namespace {

template <typename TList>
TServidores OldDesign(const TList& ips)
{
    const QString usuario = TConfiguracao::DatabaseUsuario();
    const QString senha = TConfiguracao::DatabaseSenha();
    const int parallel = 2 * QThread::idealThreadCount();
    QThreadPool pool;
    pool.setMaxThreadCount(parallel);
    QMutex lock;
    TServidores result;
    TParallel::For(
        static_cast<int>(ips.size()),
        [&](int index) {
            const QString ip = ips.at(index);
            bool connected = false;
            try {
                TDatabase::GetConnection(TConnectionParam::Get(ip, QStringLiteral("atualizador"), usuario, senha, 1));
                connected = true;
            } catch (const std::exception&) {
            }
            if (!connected)
                return;
            const TServidores found = ServerService::Get(ip, usuario, senha, TCancelToken::Create());
            QMutexLocker l(&lock);
            result.append(found);
        },
        parallel, &pool);
    return result;
}

// A line of /proc/self/status in MiB ("VmRSS", "VmHWM"); -1 when it cannot be read.
double StatusMiB(const char* key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefix = QByteArray(key) + ':';
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return -1;
}

double Seconds(const QElapsedTimer& clock)
{
    return static_cast<double>(clock.nsecsElapsed()) / 1e9;
}

void PrintFound(const QString& mode, long long addresses, TServidores servers, double seconds)
{
    ServerService::Sort(servers);
    QSet<QString> hosts;
    for (const TServidor& s : servers)
        hosts.insert(s.IP);
    std::printf("%s addresses=%lld servers=%lld hosts=%lld seconds=%.2f", qPrintable(mode), addresses,
                static_cast<long long>(servers.size()), static_cast<long long>(hosts.size()), seconds);
}

int Cancelled(double afterSeconds)
{
    // Counted in a scope of its own, so that the list is not held during the search.
    long long addresses = 0;
    {
        const auto ips = NetworkService::GetIPRange();
        addresses = static_cast<long long>(ips.size());
    }
    const auto token = TCancelToken::Create();
    TServidores servers;
    QElapsedTimer clock;
    clock.start();
    std::thread search([&] { servers = ServerService::GetAllNetwork(token); });
    std::this_thread::sleep_for(std::chrono::duration<double>(afterSeconds));
    const double rssAtCancel = StatusMiB("VmRSS");
    QElapsedTimer sinceCancel;
    sinceCancel.start();
    token->Cancel();
    search.join();
    const double cancelSeconds = Seconds(sinceCancel);
    PrintFound(QStringLiteral("cancel"), addresses, servers, Seconds(clock));
    std::printf(" cancel_to_end=%.3f rss_at_cancel_mib=%.1f peak_rss_mib=%.1f\n", cancelSeconds, rssAtCancel,
                StatusMiB("VmHWM"));
    return 0;
}

// The search of the wizard, with the moment its first server was told.
int Scan()
{
    QElapsedTimer clock;
    clock.start();
    const auto ips = NetworkService::GetIPRange();
    std::atomic<qint64> firstFoundNs{-1};
    const TServidores servers = ServerService::GetAllNetwork(TCancelToken::Create(), {}, [&](const TServidores&) {
        qint64 unset = -1;
        firstFoundNs.compare_exchange_strong(unset, clock.nsecsElapsed());
    });
    PrintFound(QStringLiteral("scan"), static_cast<long long>(ips.size()), servers, Seconds(clock));
    std::printf(" first_listed=%.2f peak_rss_mib=%.1f\n", static_cast<double>(firstFoundNs.load()) / 1e9,
                StatusMiB("VmHWM"));
    return 0;
}

int Engine()
{
    const auto ips = NetworkService::GetIPRange();
    long long answered = 0;
    QElapsedTimer clock;
    clock.start();
    TConnectSweep::TOptions options;
    options.Links = platform::DirectLinks();
    const TConnectSweep::TStats stats =
        TConnectSweep::Run(ips, options, {}, [&](qint64, TConnectSweep::TOutcome outcome) {
            answered += outcome == TConnectSweep::TOutcome::Answered ? 1 : 0;
        });
    std::printf("engine addresses=%lld answered=%lld seconds=%.2f attempts=%lld retries=%lld peak_in_flight=%d "
                "peak_waiting_neighbours=%d peak_rss_mib=%.1f\n",
                static_cast<long long>(ips.size()), answered, Seconds(clock), static_cast<long long>(stats.Attempts),
                static_cast<long long>(stats.Retries), stats.PeakInFlight, stats.PeakWaitingNeighbours, StatusMiB("VmHWM"));
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString mode = argc > 1 ? QString::fromLatin1(argv[1]) : QStringLiteral("scan");
    if (mode == QStringLiteral("cancel")) {
        bool ok = false;
        const double after = argc > 2 ? QString::fromLatin1(argv[2]).toDouble(&ok) : 0;
        if (!ok || after < 0) {
            std::fprintf(stderr, "usage: scan_bench cancel SECONDS\n");
            return 2;
        }
        return Cancelled(after);
    }
    if (mode == QStringLiteral("scan"))
        return Scan();
    if (mode == QStringLiteral("engine"))
        return Engine();
    if (mode != QStringLiteral("old")) {
        std::fprintf(stderr, "usage: scan_bench scan|engine|old|cancel SECONDS\n");
        return 2;
    }

    QElapsedTimer clock;
    clock.start();
    const auto ips = NetworkService::GetIPRange();
    const TServidores servers = OldDesign(ips);
    PrintFound(mode, static_cast<long long>(ips.size()), servers, Seconds(clock));
    std::printf("\n");
    return 0;
}
