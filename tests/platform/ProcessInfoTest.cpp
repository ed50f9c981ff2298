// tests/platform/ProcessInfoTest.cpp
#include "platform/ProcessInfo.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <thread>

namespace arvo {
namespace {

// The ids are kept after the first call; a forked child and another thread must still get their own.
TEST(ProcessInfo, KeptIdsStayTrueInAnotherThreadAndInAForkedChild)
{
    EXPECT_EQ(GetCurrentProcessId(), static_cast<uint32_t>(::getpid()));
    EXPECT_EQ(GetCurrentThreadId(), static_cast<uint32_t>(::gettid()));
    uint32_t otherThread = 0;
    std::thread([&] { otherThread = GetCurrentThreadId(); }).join();
    EXPECT_NE(otherThread, GetCurrentThreadId());

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const bool own = GetCurrentProcessId() == static_cast<uint32_t>(::getpid()) &&
                         GetCurrentThreadId() == static_cast<uint32_t>(::gettid());
        std::_Exit(own ? 0 : 1);
    }
    int status = -1;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

// The child of a thread other than the first: its only thread starts as a copy of that thread,
// whose kept id must not pass for its own.
TEST(ProcessInfo, ForkedChildOfAnotherThreadGetsItsOwnThreadId)
{
    int status = -1;
    std::thread([&] {
        static_cast<void>(GetCurrentThreadId());
        const pid_t child = ::fork();
        if (child == 0) {
            std::_Exit(GetCurrentThreadId() == static_cast<uint32_t>(::gettid()) ? 0 : 1);
        }
        if (child > 0) {
            ::waitpid(child, &status, 0);
        }
    }).join();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

}  // namespace
}  // namespace arvo
