// The parallel loop: every index once, cancellation and failures stop it, and loops inside
// loops finish on a pool that has no free worker.
#include "Threading.Parallel.h"

#include "Threading.Cancellation.h"

#include <QMutex>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <stdexcept>

namespace {

TEST(ParallelFor, RunsEveryIndexOnce)
{
    QThreadPool pool;
    pool.setMaxThreadCount(4);
    QMutex lock;
    std::multiset<int> seen;
    TParallel::For(
        100,
        [&](int i) {
            QMutexLocker l(&lock);
            seen.insert(i);
        },
        4, &pool);
    ASSERT_EQ(seen.size(), 100u);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(seen.count(i), 1u);
    TParallel::For(0, [](int) { FAIL(); }, 4, &pool);
}

TEST(ParallelFor, CancellationStopsFurtherIterationsQuietly)
{
    // One at a time, so the order is the index order and the stop point is exact.
    std::atomic<int> runs{0};
    EXPECT_NO_THROW(TParallel::For(
        50,
        [&](int i) {
            ++runs;
            if (i == 9)
                throw EOperationCanceled();
        },
        1));
    EXPECT_EQ(runs.load(), 10);
}

TEST(ParallelFor, OtherFailuresStopTheLoopAndReachTheCaller)
{
    std::atomic<int> runs{0};
    EXPECT_THROW(TParallel::For(
                     50,
                     [&](int i) {
                         ++runs;
                         if (i == 4)
                             throw std::runtime_error("falhou");
                     },
                     1),
                 std::runtime_error);
    EXPECT_EQ(runs.load(), 5);
}

TEST(ParallelFor, NestedLoopsFinishOnABusyPool)
{
    QThreadPool pool;
    pool.setMaxThreadCount(1);
    std::atomic<int> inner{0};
    TParallel::For(
        4, [&](int) { TParallel::For(8, [&](int) { ++inner; }, 8, &pool); }, 4, &pool);
    EXPECT_EQ(inner.load(), 32);
}

}  // namespace
