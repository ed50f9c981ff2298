// tests/platform/KeptLockHoldTest.cpp
#include "platform/KeptLockHold.h"

#include "platform/QorCriticalSectionEx.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>

namespace arvo {
namespace {

enum class Turn { None, Keep, ReleaseAtEnd };

struct EndCase {
    bool heldBefore;  // an earlier call of the thread kept the lock
    Turn turn;
    bool heldAfter;
};

TEST(KeptLockHold, EndsOnlyWhatItTookUnlessToldOtherwise)
{
    const EndCase cases[] = {
        {false, Turn::None, false}, {false, Turn::Keep, true}, {false, Turn::ReleaseAtEnd, false},
        {true, Turn::None, true},   {true, Turn::Keep, true},  {true, Turn::ReleaseAtEnd, false},
    };
    for (const EndCase& c : cases) {
        CQorCriticalSectionEx lock;
        if (c.heldBefore) {
            ASSERT_TRUE(lock.Lock());
        }
        {
            CKeptLockHold hold(lock);
            EXPECT_TRUE(hold.IsHeld());
            EXPECT_EQ(hold.WasHeldBefore(), c.heldBefore);
            if (c.turn == Turn::Keep) {
                hold.Keep();
            } else if (c.turn == Turn::ReleaseAtEnd) {
                hold.ReleaseAtEnd();
            }
        }
        EXPECT_EQ(lock.IsLocked(), c.heldAfter) << "held before " << c.heldBefore << ", turn " << int(c.turn);
        lock.Unlock();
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
        hold.ReleaseAtEnd();
    }
    done.set_value();
    EXPECT_TRUE(other.get()) << "the other thread's hold survives";
    CKeptLockHold later(lock, std::chrono::milliseconds(1000));
    EXPECT_TRUE(later.IsHeld());
}

}  // namespace
}  // namespace arvo
