// tests/platform/ProcessSemaphoreTableTest.cpp
#include "platform/ProcessSemaphoreTable.h"

#include "platform/ProcessInfo.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace arvo {
namespace {

TEST(ProcessSemaphoreTable, NamesCarryTheProcessIdInEightUpperCaseDigits)
{
    char expected[64];
    // The precision pads with zeros: an id of 4660 gives Process-0x00001234_USB_/dev/ttyUSB0.
    std::snprintf(expected, sizeof expected, "Process-0x%.8X_USB_/dev/ttyUSB0",
                  static_cast<unsigned>(GetCurrentProcessId()));
    EXPECT_EQ(CProcessSemaphoreTable::FormatPortSemaphoreName("USB", "/dev/ttyUSB0"), expected);
}

TEST(ProcessSemaphoreTable, OneNameGivesOneSemaphoreWhileItIsUsed)
{
    const std::string name = CProcessSemaphoreTable::FormatPortSemaphoreName("RS232", "/dev/pts/7");
    auto first = CProcessSemaphoreTable::Acquire(name);
    auto second = CProcessSemaphoreTable::Acquire(name);
    // Both calls must return the very same object, or two users of one port would not exclude each
    // other.
    EXPECT_EQ(first, second);
    ASSERT_TRUE(first->Lock(0));
    // With a timeout of 0 the call answers at once, and the one count is already taken through
    // first.
    EXPECT_FALSE(second->Lock(0)) << "the count is out";
    EXPECT_TRUE(first->Unlock());
    EXPECT_NE(CProcessSemaphoreTable::Acquire("other"), first);
}

TEST(ProcessSemaphoreTable, ForgetsNamesNobodyUses)
{
    const size_t before = CProcessSemaphoreTable::GetNameCount();
    {
        auto held = CProcessSemaphoreTable::Acquire("Process-0x00000001_USB_/dev/gone");
        // Counts are compared with the starting value, so names already in the table do not
        // disturb the test. The name goes when held, its last user, ends.
        EXPECT_EQ(CProcessSemaphoreTable::GetNameCount(), before + 1);
    }
    EXPECT_EQ(CProcessSemaphoreTable::GetNameCount(), before);
}

}  // namespace
}  // namespace arvo
