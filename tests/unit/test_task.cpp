// The task facility: status, waiting, cancellation before and during the run, failures.
#include "TaskTestSupport.h"
#include "Threading.Cancellation.h"
#include "Threading.Task.h"

#include <stdexcept>

namespace {

class TaskTest : public tasktest::PoolTest {
protected:
    // Work that says it is running, then waits for the gate.
    TTask::TProc Blocking()
    {
        return [this] {
            FRunning.Open();
            FGate.Wait();
        };
    }
};

TEST_F(TaskTest, StatusFollowsTheLifeOfTheTask)
{
    FPool.setMaxThreadCount(1);
    auto first = TTask::Create(Blocking(), &FPool);
    EXPECT_EQ(first->GetStatus(), TTaskStatus::Created);
    EXPECT_EQ(first->Start(), first);
    FRunning.Wait();
    EXPECT_EQ(first->GetStatus(), TTaskStatus::Running);

    // The only worker is busy: the second task waits in the queue.
    bool secondRan = false;
    auto second = TTask::Run([&] { secondRan = true; }, &FPool);
    EXPECT_EQ(second->GetStatus(), TTaskStatus::WaitingToRun);
    EXPECT_TRUE(second->ShouldExecute());

    FGate.Open();
    EXPECT_TRUE(first->Wait());
    EXPECT_TRUE(second->Wait());
    EXPECT_EQ(first->GetStatus(), TTaskStatus::Completed);
    EXPECT_EQ(second->GetStatus(), TTaskStatus::Completed);
    EXPECT_TRUE(secondRan);
    EXPECT_FALSE(second->ShouldExecute());
    EXPECT_EQ(second->GetException(), nullptr);
}

TEST_F(TaskTest, WaitTimesOutWhileTheWorkRuns)
{
    auto task = TTask::Run(Blocking(), &FPool);
    FRunning.Wait();
    EXPECT_FALSE(task->Wait(0));
    EXPECT_FALSE(task->Wait(5));
    EXPECT_FALSE(task->Wait(std::chrono::milliseconds(5)));
    FGate.Open();
    EXPECT_TRUE(task->Wait(std::chrono::milliseconds(-1)));
    EXPECT_TRUE(task->Wait(0));
}

TEST_F(TaskTest, CancelledBeforeItRunsItNeverRuns)
{
    FPool.setMaxThreadCount(1);
    auto blocker = TTask::Run(Blocking(), &FPool);
    FRunning.Wait();

    bool ran[2] = {false, false};
    auto created = TTask::Create([&] { ran[0] = true; }, &FPool);
    auto queued = TTask::Run([&] { ran[1] = true; }, &FPool);
    ASSERT_EQ(queued->GetStatus(), TTaskStatus::WaitingToRun);
    for (const auto& task : {created, queued}) {
        task->Cancel();
        EXPECT_EQ(task->GetStatus(), TTaskStatus::Canceled);
        EXPECT_TRUE(task->Wait(0));
        EXPECT_FALSE(task->ShouldExecute());
        EXPECT_THROW(task->CheckCanceled(), EOperationCanceled);
    }
    created->Start();  // too late: a cancelled task stays cancelled

    FGate.Open();
    FPool.waitForDone();
    EXPECT_FALSE(ran[0]);
    EXPECT_FALSE(ran[1]);
    EXPECT_EQ(created->GetStatus(), TTaskStatus::Canceled);
    EXPECT_EQ(queued->GetStatus(), TTaskStatus::Canceled);
}

TEST_F(TaskTest, CancelledWhileRunningItStopsAtItsNextCheck)
{
    const struct {
        const char* name;
        bool checks;  // the work polls CheckCanceled, or ignores the cancel
    } cases[] = {{"work that checks", true}, {"work that ignores it", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tasktest::Gate running, release;
        bool pastTheCheck = false;
        ITask* self = nullptr;
        auto task = TTask::Create([&] {
            running.Open();
            release.Wait();
            if (c.checks)
                self->CheckCanceled();
            pastTheCheck = true;
        }, &FPool);
        self = task.get();
        task->Start();
        running.Wait();

        EXPECT_NO_THROW(task->CheckCanceled());
        task->Cancel();
        EXPECT_EQ(task->GetStatus(), TTaskStatus::Running);
        EXPECT_FALSE(task->Wait(0));
        EXPECT_THROW(task->CheckCanceled(), EOperationCanceled);

        release.Open();
        EXPECT_TRUE(task->Wait());
        EXPECT_EQ(task->GetStatus(), TTaskStatus::Canceled);
        EXPECT_EQ(pastTheCheck, !c.checks);
    }
}

TEST_F(TaskTest, CancelAfterTheEndChangesNothing)
{
    auto task = TTask::Run([] {}, &FPool);
    ASSERT_TRUE(task->Wait());
    task->Cancel();
    EXPECT_EQ(task->GetStatus(), TTaskStatus::Completed);
    EXPECT_NO_THROW(task->CheckCanceled());
}

TEST_F(TaskTest, EscapedExceptionIsKeptWithTheStatus)
{
    auto failed = TTask::Run([] { throw std::runtime_error("sem conexão"); }, &FPool);
    EXPECT_TRUE(failed->Wait());
    EXPECT_EQ(failed->GetStatus(), TTaskStatus::Exception);
    ASSERT_NE(failed->GetException(), nullptr);
    try {
        std::rethrow_exception(failed->GetException());
        FAIL() << "nothing rethrown";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "sem conexão");
    }

    // A cancellation raised by the work itself (a token it polls) ends it as cancelled.
    auto stopped = TTask::Run([] { throw EOperationCanceled(); }, &FPool);
    EXPECT_TRUE(stopped->Wait());
    EXPECT_EQ(stopped->GetStatus(), TTaskStatus::Canceled);
    EXPECT_EQ(stopped->GetException(), nullptr);
}

TEST_F(TaskTest, TaskRunsAtMostOnce)
{
    std::atomic<int> runs{0};
    auto task = TTask::Create([&] { ++runs; }, &FPool);
    task->Start();
    task->Start();
    ASSERT_TRUE(task->Wait());
    task->Start();
    FPool.waitForDone();
    EXPECT_EQ(runs.load(), 1);
}

TEST_F(TaskTest, DroppedTaskStillRunsAndItsWorkIsReleased)
{
    std::atomic<int> runs{0};
    auto held = std::make_shared<int>(0);
    std::weak_ptr<int> watch = held;
    TTask::Run([held, &runs] { ++runs; }, &FPool);  // the only reference is the pool's
    held.reset();
    FPool.waitForDone();
    EXPECT_EQ(runs.load(), 1);
    // The closure was destroyed once it had run: nothing it holds stays alive.
    EXPECT_TRUE(watch.expired());

    auto kept = std::make_shared<int>(0);
    auto notStarted = TTask::Create([kept] { ++*kept; }, &FPool);
    EXPECT_EQ(kept.use_count(), 2);
    notStarted->Cancel();
    EXPECT_EQ(kept.use_count(), 1);
    EXPECT_EQ(*kept, 0);
}

}  // namespace
