#pragma once
// A count that threads bring down and one thread waits to see at zero: std::latch's job on a
// mutex and a condition variable. mingw-w64's libstdc++ (gcc 12) builds std::latch on its
// fallback for atomic waits, whose wake-up can be lost on Windows: a waiter then sleeps
// forever after the count reached zero (seen under Wine: the task tests hung in their gates).

#include <condition_variable>
#include <cstddef>
#include <mutex>

class TCountDown {
public:
    explicit TCountDown(std::ptrdiff_t Count) : FCount(Count) {}
    TCountDown(const TCountDown&) = delete;
    TCountDown& operator=(const TCountDown&) = delete;

    void CountDown()
    {
        std::lock_guard lock(FMutex);
        if (FCount > 0 && --FCount == 0)
            FZero.notify_all();
    }
    void Wait()
    {
        std::unique_lock lock(FMutex);
        FZero.wait(lock, [this] { return FCount == 0; });
    }

private:
    std::mutex FMutex;
    std::condition_variable FZero;
    std::ptrdiff_t FCount;
};
