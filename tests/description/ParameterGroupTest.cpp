// tests/description/ParameterGroupTest.cpp
#include "description/ParameterGroup.h"

#include <gtest/gtest.h>

namespace arvo {
namespace {

// Matching is exact, so a lower-case letter or a trailing space makes the text unknown, which
// returns false and gives kind 0.
TEST(ParameterGroup, ParseGroupKindTakesOnlyTheExactTexts)
{
    struct Case {
        const char* text;
        int32_t kind;
    };
    const Case cases[] = {{"Filter", 1},     {"Controller", 2}, {"Axis", 3},  {"AxisStartup", 4},
                          {"AxisTuning", 5}, {"axis", 0},       {"Axis ", 0}, {"", 0}};
    for (const Case& c : cases) {
        CParameterGroup group;
        // Starts from a value that no text yields, to show that an unknown text resets the kind to
        // 0 and does not leave the old one.
        group.m_kind = 9;
        EXPECT_EQ(group.ParseGroupKind(c.text), c.kind != 0) << c.text;
        EXPECT_EQ(group.m_kind, c.kind) << c.text;
    }
}

// References are keyed by parameter ID. The second call also returns true and its position 4 takes
// the place of 0.
TEST(ParameterGroup, ASecondReferenceToOneParameterReplacesItsPosition)
{
    CParameterGroup group;
    EXPECT_TRUE(group.AddParameterReference("P1", 0));
    EXPECT_TRUE(group.AddParameterReference("P1", 4));
    EXPECT_EQ(group.m_parameterReferences, (std::map<std::string, int32_t>{{"P1", 4}}));
}

// Writes each range as ID@position in stored order, so one comparison covers both content and
// order.
std::vector<std::string> RangeIDs(const CParameterGroup& group)
{
    std::vector<std::string> ids;
    for (const auto& held : group.m_ranges) {
        ids.push_back(held.range->m_uniqueID + "@" + std::to_string(held.position));
    }
    return ids;
}

TEST(ParameterGroup, KeepsRangesInDocumentPositionOrder)
{
    CParameterGroup group;
    CParameterGroupRange range;
    // One range object is refilled on each pass, so AddRange has to copy it; if it kept a
    // reference, all three would end up as R3.
    for (const auto& [id, position] : std::vector<std::pair<std::string, int32_t>>{{"R5", 5}, {"R1", 1}, {"R3", 3}}) {
        range.Set(id, 0x2000, 0, 0x20FF, 255);
        group.AddRange(range, position);
    }
    EXPECT_EQ(RangeIDs(group), (std::vector<std::string>{"R1@1", "R3@3", "R5@5"}));
}

TEST(ParameterGroup, CopyReplacesTheRangesByNewOnesAndLeavesTheMembers)
{
    CParameterGroup source;
    source.m_uniqueID = "G1";
    source.ParseGroupKind("AxisTuning");
    source.m_fixedOrder = 1;
    source.m_labels.AddLabel("en", "Tuning", false);
    source.AddParameterReference("P1", 0);
    CParameterGroupRange range;
    range.Set("RA", 0x3000, 1, 0x3001, 2);
    source.AddRange(range, 1);
    range.Set("RB", 0x4000, 0, 0x4000, 255);
    source.AddRange(range, 2);

    CParameterGroup target;
    // Three ranges against two in the source: a Copy that only overwrote or appended would leave
    // some behind.
    for (int i = 0; i < 3; ++i) {
        target.AddRange(range, 10 + i);
    }
    target.m_members.push_back(nullptr);  // stands for an entry the dictionary gave it
    target.Copy(source);

    EXPECT_EQ(RangeIDs(target), (std::vector<std::string>{"RA@1", "RB@2"}));
    const CParameterGroupRange& first = *target.m_ranges.front().range;
    // The ranges must be new objects, so that changing or destroying one group does not affect the
    // other.
    EXPECT_NE(&first, source.m_ranges.front().range.get());
    EXPECT_EQ(first.m_firstIndex, 0x3000);
    EXPECT_EQ(first.m_firstSubIndex, 1);
    EXPECT_EQ(first.m_lastIndex, 0x3001);
    EXPECT_EQ(first.m_lastSubIndex, 2);
    EXPECT_EQ(target.m_uniqueID, "G1");
    EXPECT_EQ(target.m_kind, CParameterGroup::kKindAxisTuning);
    EXPECT_EQ(target.m_fixedOrder, 1u);
    EXPECT_EQ(target.m_labels.FindLabel("en"), "Tuning");
    EXPECT_EQ(target.m_parameterReferences.count("P1"), 1u);
    EXPECT_EQ(target.m_members.size(), 1u);

    CParameterGroup fresh;
    fresh.Copy(source);
    EXPECT_TRUE(fresh.m_members.empty());

    // Copying onto itself must not clear the ranges first, as they are also the source.
    target.Copy(target);
    EXPECT_EQ(RangeIDs(target), (std::vector<std::string>{"RA@1", "RB@2"}));
    range.Copy(range);
    EXPECT_EQ(range.m_uniqueID, "RB");

    target.Clear();
    EXPECT_TRUE(target.m_ranges.empty());
    EXPECT_TRUE(target.m_parameterReferences.empty());
    // Clear drops ranges and references, but the member list survives it just as it survives Copy.
    EXPECT_EQ(target.m_members.size(), 1u);
}

}  // namespace
}  // namespace arvo
