#pragma once
// Synchronisation for task tests: a gate that holds work until the test opens it, and a
// fixture whose pool is always drained, even when an assertion fails half-way.

#include <QThreadPool>

#include <gtest/gtest.h>

#include "Threading.CountDown.h"

#include <atomic>

namespace tasktest {

class Gate {
public:
    void Open()
    {
        if (!FOpened.exchange(true))
            FOpen.CountDown();
    }
    void Wait() { FOpen.Wait(); }

private:
    TCountDown FOpen{1};
    std::atomic<bool> FOpened{false};
};

class PoolTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        FGate.Open();
        FRunning.Open();
        FPool.waitForDone();
    }

    QThreadPool FPool;
    Gate FGate;     // opened by the test to let work finish
    Gate FRunning;  // opened by work once it runs
};

}  // namespace tasktest
