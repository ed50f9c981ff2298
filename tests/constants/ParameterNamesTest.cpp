// tests/constants/ParameterNamesTest.cpp
#include "constants/GlobalLocks.h"
#include "constants/ParameterNames.h"

#include "platform/QorSingleLock.h"

#include <gtest/gtest.h>

#include <future>
#include <string>

using namespace arvo;

// Wrapping each constant in std::string makes the comparison run over characters, so it holds even
// where two equal texts sit at different addresses.
TEST(ParameterNames, HoldTheSharedTexts)
{
    EXPECT_EQ(std::string(k_NodeId), "NodeId");
    EXPECT_EQ(std::string(k_GatewayNodeId), "GatewayNodeId");
    EXPECT_EQ(std::string(k_ParameterSetId), "ParameterSetId");
}

TEST(GlobalLocks, ExistFromLoadAndSerialiseThreads)
{
    ASSERT_NE(RegisterAccessLock, nullptr);
    // One lock is an object and the other a pointer, hence the address-of on the first alone.
    for (CQorCriticalSection* lock : {&UsbDriverLock, RegisterAccessLock}) {
        {
            CQorSingleLock held(lock, true);
            EXPECT_TRUE(held.IsLocked());
            EXPECT_TRUE(lock->IsHeldByCurrentThread());
            // launch::async forces a second thread; a deferred call would run on this one, which
            // owns the lock, and answer true.
            EXPECT_FALSE(std::async(std::launch::async, [lock] { return lock->IsHeldByCurrentThread(); }).get());
        }
        EXPECT_FALSE(lock->IsHeldByCurrentThread());
    }
    EXPECT_NE(&UsbDriverLock, RegisterAccessLock);
}
