#include "Threading.Task.h"

#include "Threading.Cancellation.h"
#include "Threading.HandOver.h"

#include <utility>

std::shared_ptr<ITask> TTask::Create(TProc AProc, QThreadPool* APool)
{
    return std::make_shared<TTask>(std::move(AProc), APool);
}

std::shared_ptr<ITask> TTask::Run(TProc AProc, QThreadPool* APool)
{
    return Create(std::move(AProc), APool)->Start();
}

TTask::TTask(TProc AProc, QThreadPool* APool) : FProc(std::move(AProc)), FPool(APool) {}

bool TTask::ShouldExecute()
{
    std::lock_guard lock(FMutex);
    return FStatus == TTaskStatus::WaitingToRun;
}

void TTask::ExecuteWork()
{
    TProc work;
    {
        std::lock_guard lock(FMutex);
        if (FStatus != TTaskStatus::WaitingToRun)
            return;  // cancelled while queued, or already run
        FStatus = TTaskStatus::Running;
        // The work is released as soon as it has run, so a closure that holds this task (or
        // a token that holds it) does not keep it alive for ever.
        work = std::move(FProc);
        FProc = nullptr;
    }

    TTaskStatus outcome = TTaskStatus::Completed;
    std::exception_ptr failure;
    try {
        if (work)
            work();
    } catch (const EOperationCanceled&) {
        outcome = TTaskStatus::Canceled;
    } catch (...) {
        outcome = TTaskStatus::Exception;
        failure = std::current_exception();
    }
    work = nullptr;
    Finish(outcome, failure);
}

void TTask::Finish(TTaskStatus AStatus, std::exception_ptr AException)
{
    std::lock_guard lock(FMutex);
    if (AStatus == TTaskStatus::Completed && FCancelRequested)
        AStatus = TTaskStatus::Canceled;
    FStatus = AStatus;
    FException = std::move(AException);
    FFinishedCondition.notify_all();
}

bool TTask::Finished() const
{
    return FStatus == TTaskStatus::Completed || FStatus == TTaskStatus::Exception
        || FStatus == TTaskStatus::Canceled;
}

bool TTask::Wait(int ATimeoutMs)
{
    return Wait(std::chrono::milliseconds(ATimeoutMs));
}

bool TTask::Wait(std::chrono::milliseconds ATimeout)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point now = Clock::now();
    // A time-out too long for the clock's range is a wait without limit, not an overflow.
    const auto room = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::time_point::max() - now);
    std::unique_lock lock(FMutex);
    const auto finished = [this] { return Finished(); };
    if (ATimeout.count() < 0 || ATimeout >= room) {
        FFinishedCondition.wait(lock, finished);
        return true;
    }
    return FFinishedCondition.wait_until(lock, now + ATimeout, finished);
}

void TTask::Cancel()
{
    TProc dropped;  // destroyed after the lock is released: a closure may hold anything
    std::lock_guard lock(FMutex);
    if (Finished())
        return;
    FCancelRequested = true;
    if (FStatus == TTaskStatus::Created || FStatus == TTaskStatus::WaitingToRun) {
        // Never started: it will not run at all. A queued run finds the status and returns.
        FStatus = TTaskStatus::Canceled;
        dropped = std::move(FProc);
        FProc = nullptr;
        FFinishedCondition.notify_all();
    }
}

void TTask::CheckCanceled()
{
    std::lock_guard lock(FMutex);
    if (FCancelRequested)
        throw EOperationCanceled();
}

std::shared_ptr<ITask> TTask::Start()
{
    std::shared_ptr<TTask> self = shared_from_this();
    {
        std::lock_guard lock(FMutex);
        if (FStatus != TTaskStatus::Created)
            return self;  // a task runs at most once; a cancelled one never
        FStatus = TTaskStatus::WaitingToRun;
    }
    // The queued run owns a reference, so the task outlives every caller that drops it.
    HandOver::Start(FPool, [self] { self->ExecuteWork(); });
    return self;
}

TTaskStatus TTask::GetStatus()
{
    std::lock_guard lock(FMutex);
    return FStatus;
}

std::exception_ptr TTask::GetException()
{
    std::lock_guard lock(FMutex);
    return FException;
}
