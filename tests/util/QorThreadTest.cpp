// tests/util/QorThreadTest.cpp
#include "util/QorThread.h"

#include "platform/WorkerThreadHooks.h"
#include "util/IThreadBaseEvents.h"
#include "util/ThreadBaseEventsSource.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

using namespace arvo;
using namespace std::chrono_literals;

namespace {

using Change = std::pair<ThreadState, ThreadState>;

// Records every state change and lets the test wait for one; can act on a change.
class CRecordingSink : public CIThreadBaseEvents {
public:
    // The mutex covers just the recording. It is released before m_onChange runs because that
    // callback may call Stop(), and a further change reported here, on this thread or on one it
    // waits for, needs the same mutex.
    void OnStateChanged(CQorThreadBase* thread, ThreadState oldState, ThreadState newState) override
    {
        {
            std::lock_guard<std::mutex> guard(m_mutex);
            m_changes.emplace_back(oldState, newState);
        }
        m_changed.notify_all();
        if (m_onChange) {
            m_onChange(thread, newState);
        }
    }

    void OnPriorityChanged(CQorThreadBase*, int32_t oldPriority, int32_t newPriority) override
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        m_priorities.emplace_back(oldPriority, newPriority);
    }

    // Searches the whole history, not just the latest state, so a state the thread has already
    // left still counts: waiting for Running succeeds even when Stopped has followed. The list is
    // not cleared, so a sink cannot wait for a second occurrence of a state. After five seconds
    // without a match it returns false, so a hung worker fails the test instead of blocking it.
    bool WaitFor(ThreadState state)
    {
        std::unique_lock<std::mutex> guard(m_mutex);
        return m_changed.wait_for(guard, 5s, [&] {
            for (const Change& change : m_changes) {
                if (change.second == state) {
                    return true;
                }
            }
            return false;
        });
    }

    // Returns a copy made under the lock, so a test can compare it while a worker may still be
    // adding changes.
    std::vector<Change> Changes()
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        return m_changes;
    }

    std::vector<std::pair<int32_t, int32_t>> Priorities()
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        return m_priorities;
    }

    // Read without the lock, so it has to be set before the sink is registered and the thread
    // started.
    std::function<void(CQorThreadBase*, ThreadState)> m_onChange;

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<Change> m_changes;
    std::vector<std::pair<int32_t, int32_t>> m_priorities;
};

// Each change starts where the one before ended, from Stopped, and the last one is Stopped.
void ExpectUnbrokenChainToStopped(const std::vector<Change>& changes)
{
    // A failed ASSERT in this helper returns from the helper alone; the calling test goes on with
    // its next round.
    ASSERT_FALSE(changes.empty());
    ThreadState previous = ThreadState::Stopped;
    for (const Change& change : changes) {
        EXPECT_EQ(change.first, previous);
        previous = change.second;
    }
    EXPECT_EQ(previous, ThreadState::Stopped);
}

// Pairs of old and new state for a worker that reached Running and was then ended through Stop().
const std::vector<Change> kFullLife = {
    {ThreadState::Stopped, ThreadState::Starting},
    {ThreadState::Starting, ThreadState::Running},
    {ThreadState::Running, ThreadState::StopRequested},
    {ThreadState::StopRequested, ThreadState::Stopped},
};

// A worker with a body of its own that works in steps until asked to stop.
class CStepWorker : public CQorThread {
public:
    // The stop belongs in this destructor, not just in the base one: once the base destructor
    // runs, m_steps is gone and virtual calls no longer reach this Run(), while the worker could
    // still be using both.
    ~CStepWorker() override { Stop(); }

    uint32_t Run() override
    {
        // A body that replaces Run() reports Running and Stopped itself; the tests wait for these
        // two states and compare them.
        SetState(ThreadState::Running);
        while (!IsStopRequested()) {
            ++m_steps;
            WaitForStopRequest(1ms);
        }
        SetState(ThreadState::Stopped);
        return 7;
    }

    std::atomic<int> m_steps{0};
};

}  // namespace

// Each sink is declared before its thread: a worker still running at an early exit of the test
// notifies its sinks until the thread's destructor has stopped it.
TEST(QorThread, ReportsEveryStateOfItsLifeInOrder)
{
    CRecordingSink sink;
    CQorThread thread;
    // Registered before Start(), otherwise the change from Stopped to Starting would be missing
    // from the list.
    ASSERT_TRUE(thread.GetEventsSource()->RegisterSink(&sink));
    EXPECT_EQ(thread.GetState(), ThreadState::Stopped);
    EXPECT_FALSE(thread.IsActive());

    ASSERT_TRUE(thread.Start());
    // Start() may return before the body has reported Running, so the state checks below have to
    // wait for it.
    ASSERT_TRUE(sink.WaitFor(ThreadState::Running));
    EXPECT_TRUE(thread.IsRunning());
    EXPECT_TRUE(thread.IsActive());
    EXPECT_TRUE(thread.IsThreadAlive());
    // A second Start() on an active thread is refused. It must not report a change either, since
    // the list is compared in full at the end.
    EXPECT_FALSE(thread.Start());

    EXPECT_TRUE(thread.Stop());
    EXPECT_EQ(thread.GetState(), ThreadState::Stopped);
    EXPECT_FALSE(thread.IsThreadAlive());
    // No wait is needed here: Stop() has returned and the worker is no longer alive, so the list
    // is complete.
    EXPECT_EQ(sink.Changes(), kFullLife);
}

TEST(QorThread, StartsAgainAfterItHasStopped)
{
    std::array<CRecordingSink, 3> sinks;  // one per round, all outliving the worker
    CStepWorker worker;
    for (CRecordingSink& sink : sinks) {
        // Sinks of earlier rounds stay registered and go on recording, so the first ends up with
        // twelve changes. Each is compared at the end of its own round, when it holds exactly
        // four.
        worker.GetEventsSource()->RegisterSink(&sink);
        ASSERT_TRUE(worker.Start());
        ASSERT_TRUE(sink.WaitFor(ThreadState::Running));
        EXPECT_TRUE(worker.Stop());
        EXPECT_EQ(sink.Changes(), kFullLife);
    }
}

TEST(QorThread, StopOnANeverStartedThreadDoesNothing)
{
    CRecordingSink sink;
    CQorThread thread;
    thread.GetEventsSource()->RegisterSink(&sink);
    // Stopping a thread that is already stopped counts as success and tells the sinks nothing.
    EXPECT_TRUE(thread.Stop());
    EXPECT_EQ(thread.GetState(), ThreadState::Stopped);
    EXPECT_TRUE(sink.Changes().empty());
    EXPECT_FALSE(thread.SetHighestPriority());
}

TEST(QorThread, DestroyedRightAfterStartEndsItsBodyFirst)
{
    // The rounds repeat because the timing varies: the destructor's stop may arrive while the
    // worker is still Starting or once it is Running. The list therefore has no fixed content, and
    // just its unbroken order is checked.
    for (int round = 0; round < 50; ++round) {
        CRecordingSink sink;
        {
            CStepWorker worker;
            worker.GetEventsSource()->RegisterSink(&sink);
            ASSERT_TRUE(worker.Start());
        }
        ExpectUnbrokenChainToStopped(sink.Changes());
    }
    // The same with the plain class, where the stop is left to its own destructor. Without a sink,
    // the check is that each round ends without a crash or a hang.
    for (int round = 0; round < 50; ++round) {
        CQorThread thread;
        ASSERT_TRUE(thread.Start());
    }
}

TEST(QorThread, StopWhileStartingIsKeptByTheBody)
{
    CRecordingSink sink;
    CQorThread thread;
    // The stop comes from the starter's own sink, before the worker even exists.
    sink.m_onChange = [](CQorThreadBase* owner, ThreadState state) {
        if (state == ThreadState::Starting) {
            owner->Stop();
        }
    };
    thread.GetEventsSource()->RegisterSink(&sink);
    // Start() still reports success although Stop() was called from within it.
    ASSERT_TRUE(thread.Start());
    ASSERT_TRUE(sink.WaitFor(ThreadState::Stopped));
    // Running does not appear: the request made during Starting is not overwritten by the worker's
    // body, which goes straight to Stopped.
    const std::vector<Change> expected = {
        {ThreadState::Stopped, ThreadState::Starting},
        {ThreadState::Starting, ThreadState::StopRequested},
        {ThreadState::StopRequested, ThreadState::Stopped},
    };
    EXPECT_EQ(sink.Changes(), expected);
}

TEST(QorThread, StoppedFromItsOwnSinkEndsCleanly)
{
    CRecordingSink first;
    CRecordingSink second;
    first.m_onChange = [](CQorThreadBase* owner, ThreadState state) {
        if (state == ThreadState::Running) {
            EXPECT_TRUE(owner->Stop());  // on the worker: asks, does not wait for itself
        }
    };
    {
        // The inner scope destroys the thread before the lists are compared, so both sinks have
        // been told everything by then.
        CQorThread thread;
        thread.GetEventsSource()->RegisterSink(&first);
        thread.GetEventsSource()->RegisterSink(&second);
        ASSERT_TRUE(thread.Start());
        ASSERT_TRUE(second.WaitFor(ThreadState::Stopped));
    }
    // Both sinks see the change made inside a callback after the one that caused it.
    EXPECT_EQ(first.Changes(), kFullLife);
    EXPECT_EQ(second.Changes(), kFullLife);
}

TEST(QorThread, ManyStoppersAtOnceAllReturn)
{
    CRecordingSink sink;
    CStepWorker worker;
    worker.GetEventsSource()->RegisterSink(&sink);
    ASSERT_TRUE(worker.Start());
    ASSERT_TRUE(sink.WaitFor(ThreadState::Running));
    std::vector<std::thread> stoppers;
    for (int i = 0; i < 4; ++i) {
        // Each of the four calls must return true, yet the list below allows a single change to
        // StopRequested, so the later callers join a stop already under way or find it done.
        stoppers.emplace_back([&worker] { EXPECT_TRUE(worker.Stop()); });
    }
    for (auto& stopper : stoppers) {
        stopper.join();
    }
    EXPECT_EQ(worker.GetState(), ThreadState::Stopped);
    EXPECT_EQ(sink.Changes(), kFullLife);
}

TEST(QorThread, WorkerThatCannotEnterItsApartmentEndsAtOnce)
{
    // The first hook refuses entry to the apartment. The hooks are shared by the whole process,
    // not held by the thread object.
    SetWorkerApartmentHooks([] { return false; }, [] {});
    CQorThread thread;
    CRecordingSink sink;
    thread.GetEventsSource()->RegisterSink(&sink);
    ASSERT_TRUE(thread.Start());
    // The result is kept and the hooks are reset before it is asserted, because a failing ASSERT
    // leaves the test at once and would hand the refusing hook to later tests.
    const bool stopped = sink.WaitFor(ThreadState::Stopped);
    SetWorkerApartmentHooks({}, {});
    ASSERT_TRUE(stopped);
    EXPECT_TRUE(thread.Stop());
    // StopRequested is absent because the worker ended by itself, and the Stop() call after that
    // adds no change.
    const std::vector<Change> expected = {
        {ThreadState::Stopped, ThreadState::Starting},
        {ThreadState::Starting, ThreadState::Running},
        {ThreadState::Running, ThreadState::Stopped},
    };
    EXPECT_EQ(sink.Changes(), expected);
}

TEST(QorThread, StopOnAWindowThreadKeepsPumpingMessages)
{
    // The worker ends only once the stopper has dispatched a message, as a worker does that
    // waits for an answer from a dialog's window.
    std::mutex mutex;
    std::condition_variable pumped;
    int pumpRounds = 0;
    // Counts how often the stopping thread pumps. The worker waits on this counter, so the two
    // threads depend on each other as they would with a real window.
    SetMessagePumpHook([&] {
        {
            std::lock_guard<std::mutex> guard(mutex);
            ++pumpRounds;
        }
        pumped.notify_all();
        return true;
    });
    class CWaitsForTheWindow : public CQorThread {
    public:
        explicit CWaitsForTheWindow(std::function<void()> wait) : m_wait(std::move(wait)) {}
        // Stops here so that m_wait still exists while the worker may be calling it.
        ~CWaitsForTheWindow() override { Stop(); }
        uint32_t Run() override
        {
            SetState(ThreadState::Running);
            WaitForStopRequest();
            // Reached after the stop request, so the worker is still alive while Stop() waits for
            // it. If Stop() blocked without pumping, pumpRounds would stay 0, the wait would run
            // out after five seconds and answered would be false.
            m_wait();
            SetState(ThreadState::Stopped);
            return 0;
        }
        std::function<void()> m_wait;
    };
    bool answered = false;
    CWaitsForTheWindow worker([&] {
        std::unique_lock<std::mutex> guard(mutex);
        answered = pumped.wait_for(guard, 5s, [&] { return pumpRounds > 0; });
    });
    CRecordingSink sink;
    worker.GetEventsSource()->RegisterSink(&sink);
    ASSERT_TRUE(worker.Start());
    ASSERT_TRUE(sink.WaitFor(ThreadState::Running));
    EXPECT_TRUE(worker.Stop());
    // The hook refers to local variables of this test, so it has to be removed before they go out
    // of scope.
    SetMessagePumpHook({});
    EXPECT_TRUE(answered);
    EXPECT_EQ(sink.Changes(), kFullLife);
}

TEST(QorThread, PriorityChangeIsToldWhenTheSystemAllowsIt)
{
    CQorThread thread;
    CRecordingSink sink;
    thread.GetEventsSource()->RegisterSink(&sink);
    ASSERT_TRUE(thread.Start());
    ASSERT_TRUE(sink.WaitFor(ThreadState::Running));
    // The system may refuse the raise, so both outcomes pass: success must come with exactly one
    // notification, refusal with none.
    const bool raised = thread.SetHighestPriority();
    thread.Stop();
    if (raised) {
        const std::vector<std::pair<int32_t, int32_t>> expected = {{-1, ThreadPriorityHighest}};
        EXPECT_EQ(sink.Priorities(), expected);
    } else {
        EXPECT_TRUE(sink.Priorities().empty());
    }
}
