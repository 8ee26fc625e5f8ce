#include "Threading.Cancellation.h"

#include <utility>

bool TCancelToken::GetCanceled() const
{
    std::lock_guard lock(FLock);
    return FCanceled;
}

void TCancelToken::Cancel()
{
    {
        std::lock_guard lock(FLock);
        FCanceled = true;
    }
    // A copy, so a procedure that registers another one does not disturb this round.
    // The list itself is kept: a second Cancel runs every procedure again. The procedures run
    // with no lock held: one that waits for a worker's lock while that worker asks this token
    // whether it is cancelled would otherwise never return.
    QList<TCancelProc> procs;
    {
        std::lock_guard listLock(FTaskCancelProcsLock);
        procs = FTaskCancelProcs;
    }
    for (const TCancelProc& proc : procs)
        (*proc)();
}

void TCancelToken::CheckCanceled() const
{
    if (GetCanceled())
        throw EOperationCanceled();
}

void TCancelToken::RegisterTaskCancel(const TCancelProc& TaskCancelProc)
{
    if (!TaskCancelProc || !*TaskCancelProc)
        return;  // an empty procedure would only fail inside every later Cancel
    std::lock_guard listLock(FTaskCancelProcsLock);
    if (!FTaskCancelProcs.contains(TaskCancelProc))
        FTaskCancelProcs.append(TaskCancelProc);
}

std::shared_ptr<TTaskWithCancelToken> TTaskWithCancelToken::Create(std::shared_ptr<ITask> ATask,
                                                                   std::shared_ptr<ICancelToken> AToken)
{
    return std::make_shared<TTaskWithCancelToken>(std::move(ATask), std::move(AToken));
}

TTaskWithCancelToken::TTaskWithCancelToken(std::shared_ptr<ITask> ATask, std::shared_ptr<ICancelToken> AToken)
    : FCancelToken(std::move(AToken)), FTask(std::move(ATask))
{
    // The procedure holds the wrapped task, not the wrapper: the token may outlive the
    // wrapper (every worker of a search holds it), and must not keep the wrapper alive.
    FCancelToken->RegisterTaskCancel(std::make_shared<std::function<void()>>(
        [task = FTask] { task->Cancel(); }));
}

TTaskWithCancelToken::~TTaskWithCancelToken()
{
    FCancelToken.reset();
    FTask.reset();
}

bool TTaskWithCancelToken::ShouldExecute()
{
    return FTask->ShouldExecute();
}

void TTaskWithCancelToken::ExecuteWork()
{
    FTask->ExecuteWork();
}

bool TTaskWithCancelToken::Wait(int ATimeoutMs)
{
    return FTask->Wait(ATimeoutMs);
}

bool TTaskWithCancelToken::Wait(std::chrono::milliseconds ATimeout)
{
    return FTask->Wait(ATimeout);
}

void TTaskWithCancelToken::Cancel()
{
    FCancelToken->Cancel();
}

void TTaskWithCancelToken::CheckCanceled()
{
    FTask->CheckCanceled();
}

std::shared_ptr<ITask> TTaskWithCancelToken::Start()
{
    FTask->Start();
    return shared_from_this();
}

TTaskStatus TTaskWithCancelToken::GetStatus()
{
    return FTask->GetStatus();
}

std::exception_ptr TTaskWithCancelToken::GetException()
{
    return FTask->GetException();
}
