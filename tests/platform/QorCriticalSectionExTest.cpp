// tests/platform/QorCriticalSectionExTest.cpp
#include "platform/QorCriticalSectionEx.h"

#include "platform/KeptLockHold.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

using namespace arvo;
using namespace std::chrono_literals;

TEST(QorCriticalSectionEx, OwnerRelocksAtOnceAndOneUnlockReleases)
{
    CQorCriticalSectionEx lock;
    EXPECT_TRUE(lock.Lock());
    // The owner gets true again, but no second entry is counted.
    EXPECT_TRUE(lock.Lock("again"));
    EXPECT_TRUE(lock.IsLocked());
    EXPECT_TRUE(lock.Unlock());
    EXPECT_FALSE(lock.IsLocked());
    // The single Unlock above undid both calls, so nothing is left to release.
    EXPECT_FALSE(lock.Unlock());

    // Released for real: another thread gets it without anyone unlocking again.
    auto other = std::async(std::launch::async, [&lock] {
        const bool locked = lock.Lock();
        lock.Unlock();
        return locked;
    });
    ASSERT_EQ(other.wait_for(5s), std::future_status::ready);
    EXPECT_TRUE(other.get());
}

TEST(QorCriticalSectionEx, UnlockOnAThreadThatNeverLockedFails)
{
    CQorCriticalSectionEx lock;
    EXPECT_FALSE(lock.Unlock());
    ASSERT_TRUE(lock.Lock());
    // The lock belongs to the thread that took it, so an Unlock from elsewhere returns false and
    // leaves the owner's hold in place.
    auto other = std::async(std::launch::async, [&lock] { return lock.Unlock(); });
    EXPECT_FALSE(other.get());
    EXPECT_TRUE(lock.IsLocked());
    EXPECT_TRUE(lock.Unlock());
}

TEST(QorCriticalSectionEx, SecondLockerWaitsUntilTheOwnerUnlocks)
{
    CQorCriticalSectionEx lock;
    ASSERT_TRUE(lock.Lock());

    std::promise<bool> sawLockedElsewhere;
    std::promise<void> acquired;
    std::promise<void> mayUnlock;
    std::thread second([&] {
        // IsLocked answers for the calling thread only. It is asked before Lock, which will block,
        // so false here means that the lock is held by someone else.
        sawLockedElsewhere.set_value(lock.IsLocked());
        lock.Lock();
        acquired.set_value();
        // Keeps the lock in this thread until the main thread has made its checks, so that its
        // last IsLocked meets a lock held elsewhere.
        mayUnlock.get_future().wait();
        lock.Unlock();
    });
    EXPECT_FALSE(sawLockedElsewhere.get_future().get());

    // The second thread stays blocked in Lock for as long as we hold it.
    auto acquiredThere = acquired.get_future();
    // A timeout is the expected result: the promise is set only after Lock returns.
    EXPECT_EQ(acquiredThere.wait_for(100ms), std::future_status::timeout);
    EXPECT_TRUE(lock.IsLocked());
    EXPECT_TRUE(lock.Unlock());
    EXPECT_EQ(acquiredThere.wait_for(5s), std::future_status::ready);
    // The second thread holds the lock now, yet this thread sees false because it is no longer the
    // owner.
    EXPECT_FALSE(lock.IsLocked());
    mayUnlock.set_value();
    second.join();
}

TEST(QorCriticalSectionEx, GuardLeavesAnOuterHoldInPlace)
{
    CQorCriticalSectionEx lock;
    ASSERT_TRUE(lock.Lock());
    {
        // The thread already holds the lock, so the end of this hold must not release it; the hold
        // in the second block took it itself and does release it.
        CKeptLockHold inner(lock);
        EXPECT_TRUE(inner.IsHeld());
    }
    EXPECT_TRUE(lock.IsLocked());
    EXPECT_TRUE(lock.Unlock());
    {
        CKeptLockHold only(lock);
        EXPECT_TRUE(lock.IsLocked());
    }
    EXPECT_FALSE(lock.IsLocked());
}

TEST(QorCriticalSectionEx, LockingModeFlagIsStoredOnly)
{
    CQorCriticalSectionEx lock;
    EXPECT_FALSE(lock.GetLockingModeFlag());
    // The flag can be read back, but locking and unlocking work the same with it set.
    lock.SetLockingModeFlag(true);
    EXPECT_TRUE(lock.GetLockingModeFlag());
    EXPECT_TRUE(lock.Lock());
    EXPECT_TRUE(lock.Unlock());
}

TEST(QorCriticalSectionEx, ManyThreadsNeverHoldItTogether)
{
    CQorCriticalSectionEx lock;
    int inside = 0;
    int maxInside = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 500; ++i) {
                lock.Lock();
                // Locks twice and unlocks once, which fits this lock because a repeated Lock adds
                // no entry.
                lock.Lock();
                // Both counters are plain integers guarded by the lock under test; two threads
                // inside together could raise the maximum to 2.
                maxInside = std::max(maxInside, ++inside);
                --inside;
                lock.Unlock();
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(maxInside, 1);
}

TEST(QorCriticalSectionEx, BoundedLockerTakesTheLockReleasedWithinItsBound)
{
    CQorCriticalSectionEx lock;
    ASSERT_TRUE(lock.Lock());
    std::promise<void> waiting;
    auto other = std::async(std::launch::async, [&] {
        // The signal comes before LockFor, so the release may also happen first. The test holds
        // either way, as LockFor then finds the lock free.
        waiting.set_value();
        const bool held = lock.LockFor(5s);
        const bool ownsIt = lock.IsLocked();
        lock.Unlock();
        return held && ownsIt;
    });
    waiting.get_future().wait();
    std::this_thread::sleep_for(20ms);  // lets the other thread reach its wait, most runs
    EXPECT_TRUE(lock.Unlock());
    ASSERT_EQ(other.wait_for(5s), std::future_status::ready);
    EXPECT_TRUE(other.get());
}

// A waiter that gives up on its bound leaves the lock, and the wake-up of the next release, to the
// waiters that are still there; no waiter stays asleep past a release.
TEST(QorCriticalSectionEx, WaitersWithAndWithoutBoundAllGetTheirTurn)
{
    CQorCriticalSectionEx lock;
    std::atomic<int> inside{0};
    std::atomic<bool> overlapped{false};
    std::atomic<int> gaveUp{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 6; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 300; ++i) {
                // Threads 0, 2 and 4 wait without a bound, while 1, 3 and 5 give up after 0, 1 or
                // 2 milliseconds in turn.
                const bool held = (t % 2 == 0) ? lock.Lock() : lock.LockFor(std::chrono::milliseconds(i % 3));
                if (!held) {
                    ++gaveUp;
                    EXPECT_FALSE(lock.IsLocked());
                    // A thread that gave up owns nothing, so it must skip both the counter and the
                    // Unlock.
                    continue;
                }
                // The counter is atomic so that it stays reliable even if the lock lets two
                // threads in.
                if (++inside != 1) {
                    overlapped = true;
                }
                // Lets other threads run while the lock is held, which gives an overlap a better
                // chance to show.
                std::this_thread::yield();
                --inside;
                EXPECT_TRUE(lock.Unlock());
            }
        });
    }
    // join takes no time limit, so a helper thread does the joining and its future is waited on
    // with one.
    auto joined = std::async(std::launch::async, [&threads] {
        for (auto& thread : threads) {
            thread.join();
        }
    });
    ASSERT_EQ(joined.wait_for(60s), std::future_status::ready) << "a waiter missed its wake-up";
    EXPECT_FALSE(overlapped);
    EXPECT_FALSE(lock.IsLocked());
    EXPECT_TRUE(lock.LockFor(0ms)) << "free after all";
}
