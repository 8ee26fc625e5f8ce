#pragma once
// Units of work on a worker pool: start, cancel, wait with a time-out, status.
// A task runs at most once. Cancelling a task that has not started keeps it from ever
// running; a running task cannot be stopped from outside: cancelling marks it, and its work
// stops when it next calls CheckCanceled (or polls a cancel token of its own).

#include <QThreadPool>

#include <chrono>
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>

enum class TTaskStatus {
    Created,
    WaitingToRun,
    Running,
    Completed,
    WaitingForChildren,
    Exception,
    Canceled,
};

class ITask {
public:
    virtual ~ITask() = default;

    // Worker-pool entry points: whether the work should still run, and running it.
    virtual bool ShouldExecute() = 0;
    virtual void ExecuteWork() = 0;
    // True once the task has finished (completed, cancelled or failed) within the time-out;
    // false on time-out. A negative time-out waits without limit. Never raises: a failure is
    // read with GetStatus/GetException. A task never started finishes only when cancelled.
    virtual bool Wait(int ATimeoutMs = -1) = 0;
    virtual bool Wait(std::chrono::milliseconds ATimeout) = 0;
    virtual void Cancel() = 0;
    // Raises EOperationCanceled once the task has been cancelled.
    virtual void CheckCanceled() = 0;
    virtual std::shared_ptr<ITask> Start() = 0;
    virtual TTaskStatus GetStatus() = 0;
    // What escaped the work of a task whose status is Exception; null otherwise.
    virtual std::exception_ptr GetException() = 0;
};

class TTask : public ITask, public std::enable_shared_from_this<TTask> {
public:
    using TProc = std::function<void()>;

    // A task in the Created state; nothing runs until Start.
    static std::shared_ptr<ITask> Create(TProc AProc, QThreadPool* APool = QThreadPool::globalInstance());
    // Create and Start in one call.
    static std::shared_ptr<ITask> Run(TProc AProc, QThreadPool* APool = QThreadPool::globalInstance());

    TTask(TProc AProc, QThreadPool* APool);

    bool ShouldExecute() override;
    void ExecuteWork() override;
    bool Wait(int ATimeoutMs = -1) override;
    bool Wait(std::chrono::milliseconds ATimeout) override;
    void Cancel() override;
    void CheckCanceled() override;
    std::shared_ptr<ITask> Start() override;
    TTaskStatus GetStatus() override;
    std::exception_ptr GetException() override;

private:
    bool Finished() const;  // FMutex held
    void Finish(TTaskStatus AStatus, std::exception_ptr AException);

    // The standard lock and condition, not Qt's: QWaitCondition releases and takes the mutex
    // again inside the Qt library, out of a thread checker's sight, which then reports every
    // wait as a race with the worker that ends the task.
    std::mutex FMutex;
    std::condition_variable FFinishedCondition;
    TProc FProc;
    QThreadPool* FPool;
    TTaskStatus FStatus = TTaskStatus::Created;
    bool FCancelRequested = false;
    std::exception_ptr FException;
};
