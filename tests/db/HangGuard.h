#pragma once
// A guard against a test that would hang: when the work it watches has not ended within a
// bound far above the budget under test, it runs a release (a peer that hangs up, a gate
// that lets go) so that the test ends and can report the hang as a failure. The bound only
// keeps a broken build from hanging the test run; the tests assert on outcomes.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace servertest {

// Far above every budget under test: only a search that would never end meets it.
inline constexpr std::chrono::seconds kHang{120};

class HangGuard {
public:
    HangGuard(std::chrono::seconds Bound, std::function<void()> Release)
        : FThread([this, Bound, Release = std::move(Release)] {
              std::unique_lock<std::mutex> lock(FLock);
              if (FChanged.wait_for(lock, Bound, [this] { return FEnded; }))
                  return;
              FFired = true;
              lock.unlock();
              Release();
          })
    {
    }
    ~HangGuard() { Ended(); }
    HangGuard(const HangGuard&) = delete;
    HangGuard& operator=(const HangGuard&) = delete;

    // The watched work has ended; true when it did so on its own, before the guard released it.
    bool Ended()
    {
        {
            std::lock_guard<std::mutex> lock(FLock);
            FEnded = true;
        }
        FChanged.notify_all();
        if (FThread.joinable())
            FThread.join();
        std::lock_guard<std::mutex> lock(FLock);
        return !FFired;
    }

private:
    std::mutex FLock;
    std::condition_variable FChanged;
    bool FEnded = false;
    bool FFired = false;
    std::thread FThread;
};

}  // namespace servertest
