// The connect stage when the workstation runs short: a process that may open only a few more
// files fails to open sockets (EMFILE), and every address must still come to its own outcome,
// the failed ones tried again. Posix: the search runs in a child process with a low open-file
// limit that it cannot raise.
#include "Service.Server.Connect.h"

#include "LoopbackPeers.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

using TOutcome = TConnectSweep::TOutcome;

int OpenFiles()
{
    int count = 0;
    if (DIR* dir = ::opendir("/proc/self/fd")) {
        while (const dirent* entry = ::readdir(dir)) {
            if (entry->d_name[0] != '.')
                ++count;
        }
        ::closedir(dir);
        --count;  // the listing's own
    }
    return count;
}

// A root process could lift its hard limit (platform::RaiseOpenFileLimit does when it may):
// the child gives up that right first.
bool DropRightToRaiseLimits()
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
    if (::syscall(SYS_capget, &header, data) != 0)
        return false;
    data[CAP_TO_INDEX(CAP_SYS_RESOURCE)].effective &= ~CAP_TO_MASK(CAP_SYS_RESOURCE);
    return ::syscall(SYS_capset, &header, data) == 0;
}

// In the child: the search with only `spare` files beyond what is open, Asio's own (epoll and
// its interrupter) included; one line per report and a last one with the counts, on `out`.
[[noreturn]] void SearchShortOfFiles(const QStringList& addresses, int spare, int out)
{
    FILE* report = ::fdopen(out, "w");
    const int open = OpenFiles();
    const rlimit limit{static_cast<rlim_t>(open + spare), static_cast<rlim_t>(open + spare)};
    if (!report || !DropRightToRaiseLimits() || ::setrlimit(RLIMIT_NOFILE, &limit) != 0)
        ::_exit(2);
    const TConnectSweep::TStats stats =
        TConnectSweep::Run(addresses, {}, {}, [report](qint64 index, TOutcome outcome) {
            std::fprintf(report, "%lld %d\n", static_cast<long long>(index), static_cast<int>(outcome));
        });
    std::fprintf(report, "stats %lld %lld %d %d\n", static_cast<long long>(stats.Attempts),
                 static_cast<long long>(stats.Retries), stats.PeakInFlight, OpenFiles() - open);
    std::fclose(report);
    ::_exit(0);
}

TEST(ConnectSweepShortOfFiles, EveryAddressStillEndsWithItsOwnOutcome)
{
    constexpr int kSpareFiles = 8;  // Asio's own and a few sockets: fewer than the sweep's least cap
    connecttest::LoopbackPeers peers;
    const QString answering = peers.Answering().Address();
    const QString refusing = peers.Refusing().Address();
    QStringList addresses;
    std::map<qint64, TOutcome> expected;
    for (int i = 0; i < 40; ++i) {
        addresses << (i % 3 == 0 ? answering : refusing);
        expected[i] = i % 3 == 0 ? TOutcome::Answered : TOutcome::Refused;
    }

    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipeEnds[0]);
        SearchShortOfFiles(addresses, kSpareFiles, pipeEnds[1]);
    }
    ::close(pipeEnds[1]);
    std::string output;
    char buffer[4096];
    for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, static_cast<std::size_t>(n));
    ::close(pipeEnds[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status << "\n" << output;

    std::map<qint64, TOutcome> outcomes;
    long long attempts = -1, retries = -1;
    int peak = -1, leftOpen = -1;
    std::size_t reports = 0;
    std::size_t at = 0;
    while (at < output.size()) {
        const std::size_t end = output.find('\n', at);
        const std::string line = output.substr(at, end - at);
        at = end == std::string::npos ? output.size() : end + 1;
        long long index = 0;
        int outcome = 0;
        if (std::sscanf(line.c_str(), "stats %lld %lld %d %d", &attempts, &retries, &peak, &leftOpen) == 4)
            continue;
        ASSERT_EQ(std::sscanf(line.c_str(), "%lld %d", &index, &outcome), 2) << line;
        ++reports;
        EXPECT_TRUE(outcomes.emplace(index, static_cast<TOutcome>(outcome)).second) << "index " << index << " twice";
    }
    EXPECT_EQ(reports, expected.size());
    EXPECT_EQ(outcomes, expected);
    EXPECT_GT(retries, 0) << "no socket was refused: the limit did not bite";
    EXPECT_EQ(attempts, static_cast<long long>(addresses.size()));  // a socket refused is no connect
    EXPECT_LE(peak, kSpareFiles);
    EXPECT_EQ(leftOpen, 0) << "files left open after the search";
}

}  // namespace
