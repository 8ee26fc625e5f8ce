// Times one automatic search of the workstation's network, as bench/scan/run runs it inside its
// private namespace:
//     scan_bench scan   the search as the wizard runs it (NetworkService::GetIPRange, then
//                       ServerService::GetAllNetwork)
//     scan_bench old    the former design over the same list: a parallel loop of twice the
//                       processor count, each iteration a blocking connect with a 1 s time-out
// Prints one line: mode, addresses, servers and hosts found, wall seconds of the search.
#include "Helper.Configuracao.h"
#include "Service.Database.h"
#include "Service.Network.h"
#include "Service.Server.h"
#include "Threading.Parallel.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMutex>
#include <QSet>
#include <QThread>
#include <QThreadPool>

#include <cstdio>

namespace {

TServidores OldDesign(const QStringList& ips)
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
            bool connected = false;
            try {
                TDatabase::GetConnection(
                    TConnectionParam::Get(ips.at(index), QStringLiteral("atualizador"), usuario, senha, 1));
                connected = true;
            } catch (const std::exception&) {
            }
            if (!connected)
                return;
            const TServidores found = ServerService::Get(ips.at(index), usuario, senha, TCancelToken::Create());
            QMutexLocker l(&lock);
            result.append(found);
        },
        parallel, &pool);
    return result;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString mode = argc > 1 ? QString::fromLatin1(argv[1]) : QStringLiteral("scan");
    if (mode != QStringLiteral("scan") && mode != QStringLiteral("old")) {
        std::fprintf(stderr, "usage: scan_bench scan|old\n");
        return 2;
    }

    QElapsedTimer clock;
    clock.start();
    const QStringList ips = NetworkService::GetIPRange();
    TServidores servers = mode == QStringLiteral("scan") ? ServerService::GetAllNetwork(TCancelToken::Create())
                                                         : OldDesign(ips);
    const double seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;

    ServerService::Sort(servers);
    QSet<QString> hosts;
    for (const TServidor& s : servers)
        hosts.insert(s.IP);
    std::printf("%s addresses=%lld servers=%lld hosts=%lld seconds=%.2f\n", qPrintable(mode),
                static_cast<long long>(ips.size()), static_cast<long long>(servers.size()),
                static_cast<long long>(hosts.size()), seconds);
    return 0;
}
