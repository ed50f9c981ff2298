/*
 * Pins two rules for names: they are equal when all their characters match with ASCII case
 * ignored, and a merge appends just those source names the target does not yet hold under that
 * rule.
 */
#include "util/NameSelection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace arvo {
namespace {

TEST(NameSelection, NamesMatchInAnyAsciiCaseOverTheirWholeLength)
{
    EXPECT_TRUE(IsSameName("Kvaser", "KVASER"));
    EXPECT_TRUE(IsSameName("", ""));
    EXPECT_FALSE(IsSameName("Kvaser", "Kvaser "));
    EXPECT_FALSE(IsSameName("USB0", "USB"));
    // Only ASCII capitals are lowered: bytes above 0x7F must match exactly.
    EXPECT_FALSE(IsSameName("\xC4", "\xE4"));
}

TEST(NameSelection, MergeKeepsTargetAndDropsNamesEqualInAnyCase)
{
    std::vector<std::string> names{"COM2"};
    const std::vector<std::string> source{"com2", "COM10", "alpha", "Beta", "COM10"};
    EXPECT_TRUE(MergeNameSelection(&names, &source));
    // Source order is kept, not sorted, and the second COM10 finds the first one already appended.
    EXPECT_EQ(names, (std::vector<std::string>{"COM2", "COM10", "alpha", "Beta"}));
}

TEST(NameSelection, MergeRefusesMissingLists)
{
    std::vector<std::string> names{"USB"};
    EXPECT_FALSE(MergeNameSelection(&names, nullptr));
    EXPECT_FALSE(MergeNameSelection(nullptr, &names));
    EXPECT_EQ(names, (std::vector<std::string>{"USB"}));
}

}  // namespace
}  // namespace arvo
