// tests/platform/QorCriticalSectionTest.cpp
#include "platform/QorCriticalSection.h"
#include "platform/QorSingleLock.h"
#include "platform/QorSemaphore.h"

#include <gtest/gtest.h>

#include <future>
#include <stdexcept>
#include <thread>
#include <vector>

using namespace arvo;
using namespace std::chrono_literals;

namespace {

// The question needs a second thread: the owner may enter again, so trying it on the same thread
// would prove nothing.
bool IsFreeForOtherThreads(CQorCriticalSection& section)
{
    // A free section is taken by another thread as soon as that thread runs, which on a loaded
    // machine may be long after it is started; a held one blocks it, which the bounded wait notices.
    auto other = std::async(std::launch::async, [&section] {
        section.Lock();
        section.Unlock();
    });
    return other.wait_for(30s) == std::future_status::ready;
}

}  // namespace

TEST(QorCriticalSection, EveryEntryNeedsItsOwnUnlock)
{
    CQorCriticalSection section;
    EXPECT_TRUE(section.Lock());
    // Entries are counted here, with or without a timeout: two calls of Lock need two of Unlock,
    // and a third Unlock returns false.
    EXPECT_TRUE(section.Lock(10));
    EXPECT_TRUE(section.Unlock());
    EXPECT_TRUE(section.IsHeldByCurrentThread());
    EXPECT_TRUE(section.Unlock());
    EXPECT_FALSE(section.IsHeldByCurrentThread());
    EXPECT_FALSE(section.Unlock());
    EXPECT_TRUE(IsFreeForOtherThreads(section));
}

TEST(QorCriticalSection, AnotherThreadsUnlockIsRefused)
{
    CQorCriticalSection section;
    ASSERT_TRUE(section.Lock());
    EXPECT_FALSE(std::async(std::launch::async, [&section] { return section.Unlock(); }).get());
    // Succeeds only because the refused call left the entry with this thread.
    EXPECT_TRUE(section.Unlock());
}

TEST(QorCriticalSection, ThreadsThatFindItHeldWaitAndEnterOneAtATime)
{
    // The waiters find the section held long enough to go to sleep, then each enters in turn
    // (twice over, as a thread may) and counts without a lost update.
    CQorCriticalSection section;
    constexpr int kThreads = 4;
    constexpr int kEntriesPerThread = 2000;
    int count = 0;
    int inside = 0;
    bool overlapped = false;
    // Taken before the threads start, so that each of them finds the section held at its first
    // entry.
    ASSERT_TRUE(section.Lock());
    std::vector<std::future<void>> threads;
    for (int thread = 0; thread < kThreads; ++thread) {
        threads.push_back(std::async(std::launch::async, [&] {
            for (int entry = 0; entry < kEntriesPerThread; ++entry) {
                section.Lock();
                section.Lock();
                // Once overlapped is true, the increment is skipped; the flag stays set, so the
                // verdict does not change.
                overlapped = overlapped || ++inside != 1;
                ++count;
                --inside;
                section.Unlock();
                section.Unlock();
            }
        }));
    }
    std::this_thread::sleep_for(50ms);
    // Reading count is no race here, because this thread still holds the section; 0 shows that
    // nobody got in meanwhile.
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(section.Unlock());
    for (auto& thread : threads) {
        ASSERT_EQ(thread.wait_for(60s), std::future_status::ready);
    }
    // 4 threads with 2000 entries each give 8000; a lost update would leave less.
    EXPECT_EQ(count, kThreads * kEntriesPerThread);
    EXPECT_FALSE(overlapped);
    EXPECT_TRUE(IsFreeForOtherThreads(section));
}

TEST(QorSingleLock, ReleasesOnEveryWayOutOfTheScope)
{
    CQorCriticalSection section;
    auto returnsEarly = [&section](bool early) {
        // The second argument locks at construction, so both returns leave the scope with the
        // section held and rely on the destructor.
        CQorSingleLock lock(&section, true);
        if (early) {
            return 1;
        }
        return 2;
    };
    returnsEarly(true);
    EXPECT_FALSE(section.IsHeldByCurrentThread());
    returnsEarly(false);
    EXPECT_FALSE(section.IsHeldByCurrentThread());

    EXPECT_THROW(
        {
            CQorSingleLock lock(&section, true);
            throw std::runtime_error("leaves the scope");
        },
        std::runtime_error);
    // Unwinding destroys the lock object before the exception reaches the macro's handler, so the
    // section is free by now.
    EXPECT_FALSE(section.IsHeldByCurrentThread());
    EXPECT_TRUE(IsFreeForOtherThreads(section));
}

TEST(QorSingleLock, HoldsAtMostOnceAndUnlocksOnlyWhatItHolds)
{
    CQorCriticalSection section;
    {
        CQorSingleLock lock(&section);
        EXPECT_FALSE(lock.IsLocked());
        EXPECT_FALSE(lock.Unlock());
        EXPECT_TRUE(lock.Lock());
        // Returns true since the object already holds the section. A second entry would keep the
        // section held after the single Unlock below.
        EXPECT_TRUE(lock.Lock());  // not a second entry
        EXPECT_TRUE(lock.IsLocked());
        EXPECT_TRUE(lock.Unlock());
        EXPECT_FALSE(section.IsHeldByCurrentThread());
        // Left locked on purpose, so that the end of the block has something to release.
        EXPECT_TRUE(lock.Lock());
    }
    EXPECT_FALSE(section.IsHeldByCurrentThread());
    // A null object is accepted; asking for the lock then simply leaves it not held.
    CQorSingleLock none(nullptr, true);
    EXPECT_FALSE(none.IsLocked());
}

TEST(QorSingleLock, KeepsTheOutcomeOfATimedLockOnASemaphore)
{
    // Unlike a critical section, the semaphore does not let the same thread in again, so one
    // thread can play both users. It is declared first and so outlives both locks.
    CQorSemaphore held("", SemaphoreScope::ThisProcess);
    CQorSingleLock first(&held, true);
    ASSERT_TRUE(first.IsLocked());
    CQorSingleLock second(&held);
    EXPECT_FALSE(second.Lock(0));
    EXPECT_FALSE(second.IsLocked());
    // A failed Lock holds nothing, so Unlock must refuse and must not hand back the count that
    // first holds.
    EXPECT_FALSE(second.Unlock());
    EXPECT_TRUE(first.Unlock());
    EXPECT_TRUE(second.Lock(0));
}
