// The posix back-end's socket facts for the connect stage of the search: what a failed
// connect's errno means, and the neighbour cache's limits as Linux has them set.
#include "Platform.Sockets.h"

#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>

namespace {

using platform::ConnectFailure;

int KernelSetting(const char* name)
{
    QFile file(QStringLiteral("/proc/sys/net/ipv4/neigh/default/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    bool ok = false;
    const int value = file.readAll().trimmed().toInt(&ok);
    return ok ? value : -1;
}

// The limits are read from the kernel at each call: whatever this machine has set.
TEST(PosixSockets, NeighbourLimitsAreTheKernels)
{
    const int thresh1 = KernelSetting("gc_thresh1");
    const int thresh3 = KernelSetting("gc_thresh3");
    const int multicast = KernelSetting("mcast_solicit");
    const int daemon = KernelSetting("app_solicit");
    const int retransMs = KernelSetting("retrans_time_ms");
    if (thresh1 < 0 || thresh3 < 0 || multicast < 0 || daemon < 0 || retransMs < 0)
        GTEST_SKIP() << "this kernel does not show its neighbour settings";
    const platform::NeighbourLimits limits = platform::NeighbourCacheLimits();
    EXPECT_EQ(limits.MaxUnresolved, std::max(thresh3 - thresh1, 1));
    EXPECT_EQ(limits.ResolveMs, (multicast + daemon) * retransMs + 1000);
}

TEST(PosixSockets, ConnectErrorsReadAsTheSearchNeedsThem)
{
    const struct {
        int code;
        ConnectFailure failure;
    } cases[] = {
        {ECONNREFUSED, ConnectFailure::Refused},    {ENOBUFS, ConnectFailure::NoResources},
        {ENOMEM, ConnectFailure::NoResources},      {EAGAIN, ConnectFailure::NoResources},
        {EWOULDBLOCK, ConnectFailure::NoResources}, {EADDRNOTAVAIL, ConnectFailure::NoResources},
        {EMFILE, ConnectFailure::NoResources},      {ENFILE, ConnectFailure::NoResources},
        {EHOSTUNREACH, ConnectFailure::Unreachable}, {ENETUNREACH, ConnectFailure::Unreachable},
        {EHOSTDOWN, ConnectFailure::Unreachable},   {ETIMEDOUT, ConnectFailure::TimedOut},
        {ECONNRESET, ConnectFailure::Other},        {EACCES, ConnectFailure::Other},
        {EPERM, ConnectFailure::Other},             {0, ConnectFailure::Other},
    };
    for (const auto& c : cases)
        EXPECT_EQ(static_cast<int>(platform::ClassifyConnectError(c.code)), static_cast<int>(c.failure)) << c.code;
}

}  // namespace
