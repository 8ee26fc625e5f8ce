#include "Threading.Parallel.h"

#include "Threading.Cancellation.h"
#include "Threading.CountDown.h"
#include "Threading.HandOver.h"

#include <QMutex>
#include <QRunnable>

#include <algorithm>
#include <atomic>
#include <exception>
#include <memory>
#include <vector>

namespace {

struct TLoopState {
    TLoopState(int count, const std::function<void(int)>& body) : Count(count), Body(body) {}

    void Work()
    {
        while (!Stopped.load()) {
            const int index = Next.fetch_add(1);
            if (index >= Count)
                return;
            try {
                Body(index);
            } catch (const EOperationCanceled&) {
                Stopped = true;
            } catch (...) {
                QMutexLocker lock(&FailureLock);
                if (!Failure)
                    Failure = std::current_exception();
                Stopped = true;
            }
        }
    }

    const int Count;
    const std::function<void(int)>& Body;
    std::atomic<int> Next{0};
    std::atomic<bool> Stopped{false};
    QMutex FailureLock;
    std::exception_ptr Failure;
};

class THelper : public QRunnable {
public:
    THelper(TLoopState& state, TCountDown& done) : FState(state), FDone(done)
    {
        setAutoDelete(false);
        HandOver::Release(this);
    }
    void run() override
    {
        HandOver::Acquire(this);
        FState.Work();
        FDone.CountDown();
    }

private:
    TLoopState& FState;
    TCountDown& FDone;
};

}  // namespace

void TParallel::For(int Count, const std::function<void(int Index)>& Body, int MaxParallel, QThreadPool* Pool)
{
    if (Count <= 0)
        return;
    TLoopState state(Count, Body);
    const int helpers = std::max(0, std::min(MaxParallel, Count) - 1);
    TCountDown done(helpers);
    std::vector<std::unique_ptr<THelper>> runnables;
    runnables.reserve(static_cast<std::size_t>(helpers));
    for (int i = 0; i < helpers; ++i) {
        runnables.push_back(std::make_unique<THelper>(state, done));
        Pool->start(runnables.back().get());
    }
    state.Work();
    // Helpers still queued have nothing left to do: take them back instead of waiting for a
    // worker to become free.
    for (const auto& runnable : runnables)
        if (Pool->tryTake(runnable.get()))
            done.CountDown();
    done.Wait();
    if (state.Failure)
        std::rethrow_exception(state.Failure);
}
