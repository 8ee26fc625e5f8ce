#pragma once
// Cancellation of long work: a shared token that workers poll, and a task wrapper that ties
// a task to a token, so that cancelling either one stops both.

#include "Exceptions.h"
#include "Threading.Task.h"

#include <QList>

#include <functional>
#include <memory>
#include <mutex>

// The one exception for an operation cancelled anywhere in the program. Worker loops stop on
// it; it is never shown as an error.
class EOperationCanceled : public EInstalador {
public:
    EOperationCanceled() : EInstalador(QStringLiteral("Operation Canceled")) {}
    using EInstalador::EInstalador;
    QString ClassName() const override { return QStringLiteral("EOperationCanceled"); }
};

// A procedure run on cancel. It is held by pointer so that registering the same procedure
// object twice can be recognised.
using TCancelProc = std::shared_ptr<std::function<void()>>;

class ICancelToken {
public:
    virtual ~ICancelToken() = default;
    virtual bool GetCanceled() const = 0;
    bool Canceled() const { return GetCanceled(); }
    virtual void Cancel() = 0;
    virtual void CheckCanceled() const = 0;
    virtual void RegisterTaskCancel(const TCancelProc& TaskCancelProc) = 0;
};

class TCancelToken : public ICancelToken {
public:
    static std::shared_ptr<ICancelToken> Create() { return std::make_shared<TCancelToken>(); }

    bool GetCanceled() const override;
    // Raises the flag for good, then runs every registered procedure in registration order
    // on the calling thread. A failing procedure stops the rest and propagates.
    void Cancel() override;
    void CheckCanceled() const override;
    void RegisterTaskCancel(const TCancelProc& TaskCancelProc) override;

private:
    // FLock before FTaskCancelProcsLock, always. Both are re-entrant, so a procedure may read
    // its own token, or register another procedure, on the cancelling thread. The standard
    // locks, not Qt's: QRecursiveMutex locks inside the Qt library, where a thread checker
    // does not see it, and every poll of the flag would be reported as a race.
    mutable std::recursive_mutex FLock;
    bool FCanceled = false;
    std::recursive_mutex FTaskCancelProcsLock;
    QList<TCancelProc> FTaskCancelProcs;
};

// A task bound to a token: cancelling the wrapper raises the token, and raising the token
// (by anyone) cancels the task. Everything else goes to the wrapped task.
class TTaskWithCancelToken : public ITask, public std::enable_shared_from_this<TTaskWithCancelToken> {
public:
    static std::shared_ptr<TTaskWithCancelToken> Create(std::shared_ptr<ITask> ATask,
                                                       std::shared_ptr<ICancelToken> AToken);

    TTaskWithCancelToken(std::shared_ptr<ITask> ATask, std::shared_ptr<ICancelToken> AToken);
    ~TTaskWithCancelToken() override;

    bool ShouldExecute() override;
    void ExecuteWork() override;
    bool Wait(int ATimeoutMs = -1) override;
    bool Wait(std::chrono::milliseconds ATimeout) override;
    void Cancel() override;
    void CheckCanceled() override;
    std::shared_ptr<ITask> Start() override;  // the wrapper, not the wrapped task
    TTaskStatus GetStatus() override;
    std::exception_ptr GetException() override;

private:
    std::shared_ptr<ICancelToken> FCancelToken;
    std::shared_ptr<ITask> FTask;
};
