// tests/platform/KeptLockHoldTest.cpp
#include "platform/KeptLockHold.h"

#include "platform/QorCriticalSectionEx.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <optional>

namespace arvo {
namespace {

// What the test asks of a hold before the hold is destroyed.
enum class Turn { None, Keep, ReleaseAtEnd };

struct EndCase {
    bool heldBefore;  // an earlier call of the thread kept the lock
    Turn turn;
    bool heldAfter;
};

TEST(KeptLockHold, EndsOnlyWhatItTookUnlessToldOtherwise)
{
    // Without a request the lock ends as it began. Keep leaves it held in both cases, and
    // ReleaseAtEnd frees it even if an earlier call had taken it.
    const EndCase cases[] = {
        {false, Turn::None, false}, {false, Turn::Keep, true}, {false, Turn::ReleaseAtEnd, false},
        {true, Turn::None, true},   {true, Turn::Keep, true},  {true, Turn::ReleaseAtEnd, false},
    };
    // The ways of making a hold: without a bound, with none given, with one that a free lock
    // never reaches.
    const auto makeHold = [](int way, std::optional<CKeptLockHold>& made, CQorCriticalSectionEx& lock) {
        // emplace builds the hold inside the caller's optional, so it outlives this lambda and
        // ends with the caller's block.
        if (way == 0) {
            made.emplace(lock);
        } else {
            made.emplace(lock, way == 1 ? std::nullopt : std::optional(std::chrono::milliseconds(1000)));
        }
    };
    for (int way = 0; way < 3; ++way) {
        for (const EndCase& c : cases) {
            CQorCriticalSectionEx lock;
            if (c.heldBefore) {
                ASSERT_TRUE(lock.Lock());
            }
            {
                // The block ends the hold before the lock is checked, since the outcome is decided
                // in the destructor.
                std::optional<CKeptLockHold> made;
                makeHold(way, made, lock);
                EXPECT_TRUE(made->IsHeld());
                EXPECT_FALSE(made->IsTimedOut());
                EXPECT_EQ(made->WasHeldBefore(), c.heldBefore);
                if (c.turn == Turn::Keep) {
                    made->Keep();
                } else if (c.turn == Turn::ReleaseAtEnd) {
                    made->ReleaseAtEnd();
                }
            }
            EXPECT_EQ(lock.IsLocked(), c.heldAfter)
                << "way " << way << ", held before " << c.heldBefore << ", turn " << int(c.turn);
            // Frees the lock in the cases that leave it held; in the others it has nothing to
            // release, so the result is not checked.
            lock.Unlock();
        }
    }
}

TEST(KeptLockHold, ABoundedWaitGivesUpOnAnotherThreadsHoldAndLeavesItAlone)
{
    CQorCriticalSectionEx lock;
    std::promise<void> taken;
    std::promise<void> done;
    auto other = std::async(std::launch::async, [&] {
        lock.Lock();
        taken.set_value();
        // Keeps the lock until the bounded hold below has given up and been destroyed.
        done.get_future().wait();
        const bool stillHeld = lock.IsLocked();
        lock.Unlock();
        return stillHeld;
    });
    taken.get_future().wait();
    {
        CKeptLockHold hold(lock, std::chrono::milliseconds(20));
        EXPECT_FALSE(hold.IsHeld());
        EXPECT_TRUE(hold.IsTimedOut());
        // A hold that never got the lock must ignore this request, or its end would act on the
        // other thread's lock.
        hold.ReleaseAtEnd();
    }
    done.set_value();
    EXPECT_TRUE(other.get()) << "the other thread's hold survives";
    // The other thread has unlocked before its result arrives, so this hold finds the lock free.
    CKeptLockHold later(lock, std::chrono::milliseconds(1000));
    EXPECT_TRUE(later.IsHeld());
}

}  // namespace
}  // namespace arvo
