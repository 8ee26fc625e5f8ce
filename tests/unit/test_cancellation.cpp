// Cancel tokens and the task wrapper bound to a token.
#include "TaskTestSupport.h"
#include "Threading.Cancellation.h"

#include <future>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

TCancelProc Proc(std::function<void()> f)
{
    return std::make_shared<std::function<void()>>(std::move(f));
}

// Runs f on a thread of its own and waits for it.
template <class F>
void OnAnotherThread(F&& f)
{
    std::thread worker(std::forward<F>(f));
    worker.join();
}

TEST(CancelToken, NewTokenIsNotCancelled)
{
    auto token = TCancelToken::Create();
    EXPECT_FALSE(token->Canceled());
    EXPECT_NO_THROW(token->CheckCanceled());
}

TEST(CancelToken, CancelledTokenRaisesForEveryThread)
{
    auto token = TCancelToken::Create();
    OnAnotherThread([&] { token->Cancel(); });
    EXPECT_TRUE(token->Canceled());

    const auto check = [&] {
        try {
            token->CheckCanceled();
            return QStringLiteral("no exception");
        } catch (const EOperationCanceled& e) {
            return e.ClassName() + QLatin1Char('|') + e.Message();
        }
    };
    const QString expected = QStringLiteral("EOperationCanceled|Operation Canceled");
    EXPECT_EQ(check(), expected);
    QString fromWorker;
    OnAnotherThread([&] { fromWorker = check(); });
    EXPECT_EQ(fromWorker, expected);
}

TEST(CancelToken, ProceduresRunInOrderOnTheCancellingThreadEveryTime)
{
    auto token = TCancelToken::Create();
    std::vector<std::pair<int, std::thread::id>> calls;
    for (int i = 1; i <= 3; ++i)
        token->RegisterTaskCancel(Proc([&calls, i] { calls.emplace_back(i, std::this_thread::get_id()); }));

    std::thread::id canceller;
    OnAnotherThread([&] {
        canceller = std::this_thread::get_id();
        token->Cancel();
    });
    token->Cancel();

    const std::thread::id self = std::this_thread::get_id();
    const std::vector<std::pair<int, std::thread::id>> expected = {
        {1, canceller}, {2, canceller}, {3, canceller}, {1, self}, {2, self}, {3, self}};
    EXPECT_EQ(calls, expected);
}

TEST(CancelToken, ProcedureRegisteredAfterCancelWaitsForTheNextCancel)
{
    auto token = TCancelToken::Create();
    token->Cancel();
    int runs = 0;
    token->RegisterTaskCancel(Proc([&] { ++runs; }));
    EXPECT_EQ(runs, 0);
    token->Cancel();
    EXPECT_EQ(runs, 1);
}

TEST(CancelToken, TheSameProcedureObjectIsKeptOnce)
{
    auto token = TCancelToken::Create();
    int runs = 0;
    const auto body = [&] { ++runs; };
    const TCancelProc once = Proc(body);
    token->RegisterTaskCancel(once);
    token->RegisterTaskCancel(once);
    token->RegisterTaskCancel(Proc(body));  // another object with the same body counts
    token->Cancel();
    EXPECT_EQ(runs, 2);
}

TEST(CancelToken, ProceduresMayUseTheirOwnTokenWhileItCancels)
{
    auto token = TCancelToken::Create();
    bool seenCancelled = false;
    int lateRuns = 0;
    const TCancelProc late = Proc([&] { ++lateRuns; });
    token->RegisterTaskCancel(Proc([&] {
        seenCancelled = token->Canceled();
        token->RegisterTaskCancel(late);  // joins the list, not this round
    }));
    token->Cancel();
    EXPECT_TRUE(seenCancelled);
    EXPECT_EQ(lateRuns, 0);
    token->Cancel();
    EXPECT_EQ(lateRuns, 1);
}

TEST(CancelToken, ProcedureMayWaitForAWorkerThatPollsTheToken)
{
    // The worker holds its lock until it sees the cancel; the procedure needs that lock.
    auto token = TCancelToken::Create();
    std::mutex lockOfTheWorker;
    std::promise<void> holding;
    std::thread worker([&] {
        std::lock_guard<std::mutex> held(lockOfTheWorker);
        holding.set_value();
        while (!token->Canceled())
            std::this_thread::yield();
    });
    holding.get_future().wait();
    bool ran = false;
    token->RegisterTaskCancel(Proc([&] {
        std::lock_guard<std::mutex> taken(lockOfTheWorker);
        ran = true;
    }));
    token->Cancel();
    worker.join();
    EXPECT_TRUE(ran);
}

TEST(CancelToken, FailingProcedureStopsTheRestAndPropagates)
{
    auto token = TCancelToken::Create();
    std::vector<int> calls;
    token->RegisterTaskCancel(Proc([&] { calls.push_back(1); }));
    token->RegisterTaskCancel(Proc([&] {
        calls.push_back(2);
        throw std::runtime_error("falhou");
    }));
    token->RegisterTaskCancel(Proc([&] { calls.push_back(3); }));

    EXPECT_THROW(token->Cancel(), std::runtime_error);
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    // The flag stays raised and both locks were released: another thread gets through.
    bool cancelledElsewhere = false;
    OnAnotherThread([&] {
        cancelledElsewhere = token->Canceled();
        token->RegisterTaskCancel(Proc([] {}));
    });
    EXPECT_TRUE(cancelledElsewhere);
}

TEST(CancelToken, EmptyProceduresAreNotRegistered)
{
    auto token = TCancelToken::Create();
    token->RegisterTaskCancel(nullptr);
    token->RegisterTaskCancel(Proc(nullptr));
    EXPECT_NO_THROW(token->Cancel());
}

class TaskWithCancelTokenTest : public tasktest::PoolTest {};

TEST_F(TaskWithCancelTokenTest, CancelRaisesTheTokenAndCancelsTheTask)
{
    auto token = TCancelToken::Create();
    std::shared_ptr<ICancelToken> otherHolder = token;
    auto task = TTask::Create([] {}, &FPool);
    auto wrapper = TTaskWithCancelToken::Create(task, token);

    wrapper->Cancel();
    EXPECT_TRUE(otherHolder->Canceled());
    EXPECT_EQ(task->GetStatus(), TTaskStatus::Canceled);
    EXPECT_EQ(wrapper->GetStatus(), TTaskStatus::Canceled);
    EXPECT_THROW(wrapper->CheckCanceled(), EOperationCanceled);
}

TEST_F(TaskWithCancelTokenTest, RaisingTheTokenCancelsTheTask)
{
    auto token = TCancelToken::Create();
    auto task = TTask::Create([] {}, &FPool);
    auto wrapper = TTaskWithCancelToken::Create(task, token);
    EXPECT_NO_THROW(wrapper->CheckCanceled());
    token->Cancel();
    EXPECT_EQ(wrapper->GetStatus(), TTaskStatus::Canceled);
}

TEST_F(TaskWithCancelTokenTest, StartReturnsTheWrapperAndWaitForwards)
{
    auto task = TTask::Create([this] {
        FRunning.Open();
        FGate.Wait();
    }, &FPool);
    auto wrapper = TTaskWithCancelToken::Create(task, TCancelToken::Create());
    EXPECT_EQ(wrapper->GetStatus(), TTaskStatus::Created);

    const std::shared_ptr<ITask> started = wrapper->Start();
    EXPECT_EQ(started.get(), static_cast<ITask*>(wrapper.get()));
    EXPECT_NE(started, task);

    FRunning.Wait();
    EXPECT_EQ(wrapper->GetStatus(), TTaskStatus::Running);
    EXPECT_FALSE(wrapper->Wait(0));
    EXPECT_FALSE(wrapper->Wait(std::chrono::milliseconds(5)));
    FGate.Open();
    EXPECT_TRUE(wrapper->Wait());
    EXPECT_EQ(wrapper->GetStatus(), TTaskStatus::Completed);
}

TEST_F(TaskWithCancelTokenTest, SearchStopsThroughTheToken)
{
    // The pattern of the server search: the work polls the token it was given.
    auto token = TCancelToken::Create();
    bool finishedTheWork = false;
    auto wrapper = TTaskWithCancelToken::Create(TTask::Create([&, token] {
        FRunning.Open();
        FGate.Wait();
        token->CheckCanceled();
        finishedTheWork = true;
    }, &FPool), token);
    wrapper->Start();
    FRunning.Wait();

    wrapper->Cancel();
    EXPECT_TRUE(token->Canceled());
    FGate.Open();
    EXPECT_TRUE(wrapper->Wait());
    EXPECT_EQ(wrapper->GetStatus(), TTaskStatus::Canceled);
    EXPECT_FALSE(finishedTheWork);
}

TEST_F(TaskWithCancelTokenTest, TokenDoesNotKeepTheWrapperAlive)
{
    auto token = TCancelToken::Create();
    auto task = TTask::Create([] {}, &FPool);
    std::weak_ptr<TTaskWithCancelToken> wrapperWatch;
    {
        auto wrapper = TTaskWithCancelToken::Create(task, token);
        wrapperWatch = wrapper;
    }
    EXPECT_TRUE(wrapperWatch.expired());
    // The token still reaches the task it was bound to.
    token->Cancel();
    EXPECT_EQ(task->GetStatus(), TTaskStatus::Canceled);
}

}  // namespace
