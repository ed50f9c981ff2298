// tests/util/ThreadBaseTest.cpp
#include "util/PeriodicalThread.h"
#include "util/ThreadBase.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>

using namespace arvo;
using namespace std::chrono_literals;

namespace {

// A body that stops its own thread, then keeps working a little before returning.
class CSelfStopping : public CThreadBase {
public:
    // The thread has to end here, while m_stoppedItself and this class's Run still exist. By the
    // time the base destructor runs, both are gone.
    ~CSelfStopping() override { Stop(); }
    uint32_t Run() override
    {
        // A thread cannot wait for its own end, so this call has to return while the body is still
        // running, with the running flag already cleared.
        Stop();
        m_stoppedItself.set_value(!IsRunningFlagSet());
        return 3;
    }
    // A promise takes one value, so an object of this class can be started just once.
    std::promise<bool> m_stoppedItself;
};

// Exposes the stopwatch arithmetic with chosen ticks.
class CPeriodProbe : public CPeriodicalThread {
public:
    using CPeriodicalThread::RestartPeriodAt;
    using CPeriodicalThread::UpdateElapsedAt;
};

}  // namespace

TEST(ThreadBase, DefaultBodyRunsUntilStopped)
{
    CThreadBase thread;
    EXPECT_FALSE(thread.IsRunning());
    ASSERT_TRUE(thread.Start());
    EXPECT_TRUE(thread.IsRunning());
    // A second start while the thread runs is refused, and the running thread is left alone.
    EXPECT_FALSE(thread.Start());
    EXPECT_TRUE(thread.Stop());
    EXPECT_FALSE(thread.IsRunning());
    // And again.
    ASSERT_TRUE(thread.Start());
    EXPECT_TRUE(thread.Stop());
    EXPECT_FALSE(thread.IsRunning());
}

TEST(ThreadBase, StopOnANeverStartedThreadReturnsTrue)
{
    CThreadBase thread;
    EXPECT_TRUE(thread.Stop());
    EXPECT_FALSE(thread.IsRunning());
}

TEST(ThreadBase, DestroyedRightAfterStartIsClean)
{
    // The rounds repeat because timing varies: the destructor may meet the new thread before,
    // during or after its first steps. No Stop is called here, so the destructor has to do it.
    for (int round = 0; round < 50; ++round) {
        CThreadBase thread;
        ASSERT_TRUE(thread.Start());
    }
    for (int round = 0; round < 20; ++round) {
        CPeriodicalThread thread;
        ASSERT_TRUE(thread.Start());
    }
}

TEST(ThreadBase, BodyMayStopItsOwnThread)
{
    CSelfStopping thread;
    auto stopped = thread.m_stoppedItself.get_future();
    ASSERT_TRUE(thread.Start());
    // The time limit turns a Stop that blocks on itself into a failed test instead of a hang.
    ASSERT_EQ(stopped.wait_for(5s), std::future_status::ready);
    EXPECT_TRUE(stopped.get());
    // The body has already asked for the stop, yet a Stop from outside must still succeed and
    // leave the thread not running.
    EXPECT_TRUE(thread.Stop());
    EXPECT_FALSE(thread.IsRunning());
}

TEST(PeriodicalThread, MeasuresItsPeriodAcrossTheTickWrap)
{
    CPeriodProbe probe;
    EXPECT_EQ(probe.GetPeriod(), 1000u);
    probe.RestartPeriod();
    EXPECT_FALSE(probe.IsPeriodElapsed());

    probe.SetPeriod(0x20);
    probe.RestartPeriodAt(0xFFFFFFF0u);
    // The difference is taken in 32 bits, so it survives the wrap: 0x0F - 0xFFFFFFF0 gives 0x1F,
    // one short of the period 0x20.
    probe.UpdateElapsedAt(0x0Fu);
    EXPECT_EQ(probe.GetElapsed(), 0x1Fu);
    EXPECT_FALSE(probe.IsPeriodElapsed());
    probe.UpdateElapsedAt(0x10u);
    EXPECT_EQ(probe.GetElapsed(), 0x20u);
    // Reaching the period exactly counts as elapsed.
    EXPECT_TRUE(probe.IsPeriodElapsed());
}

TEST(PeriodicalThread, PeriodElapsesOnTheRealClock)
{
    CPeriodicalThread thread;
    EXPECT_TRUE(thread.SetPeriod(2));
    EXPECT_TRUE(thread.RestartPeriod());
    const auto deadline = std::chrono::steady_clock::now() + 2s;
    // The elapsed value moves on when UpdateElapsed is called, so the loop must keep calling it.
    // The deadline ends the loop if the clock does not advance.
    while (!thread.IsPeriodElapsed() && std::chrono::steady_clock::now() < deadline) {
        thread.UpdateElapsed();
    }
    EXPECT_TRUE(thread.IsPeriodElapsed());
    EXPECT_GE(thread.GetElapsed(), 2u);
}

TEST(PeriodicalThread, StopWakesTheBodyInsideItsPeriod)
{
    CPeriodicalThread thread;
    // Long enough that a Stop which waited the period out would miss the limit of five seconds
    // below.
    thread.SetPeriod(60000);
    ASSERT_TRUE(thread.Start());
    const auto begin = std::chrono::steady_clock::now();
    EXPECT_TRUE(thread.Stop());
    EXPECT_LT(std::chrono::steady_clock::now() - begin, 5s);
    EXPECT_FALSE(thread.IsRunning());
}
