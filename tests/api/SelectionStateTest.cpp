// tests/api/SelectionStateTest.cpp

#include "api/SelectionState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

namespace arvo {
namespace {

using Names = CSelectionState<std::string>;

Names::Fill FillWith(std::vector<std::string> names, bool succeed = true)
{
    return [names, succeed](std::vector<std::string>& list) {
        list = names;
        return succeed;
    };
}

TEST(SelectionState, StartRewindsAndWalksToTheEnd)
{
    Names selection;
    const Names::Fill fill = FillWith({"A", "B"});
    Names::Step step = selection.Next(&fill, false, true);
    EXPECT_EQ(step.entry, "A");
    EXPECT_FALSE(step.reachedEnd);
    step = selection.Next(nullptr, false, true);
    EXPECT_EQ(step.entry, "B");
    EXPECT_TRUE(step.reachedEnd);
    step = selection.Next(nullptr, false, true);
    EXPECT_FALSE(step.entry.has_value());
    step = selection.Next(&fill, false, true);
    EXPECT_EQ(step.entry, "A");
}

TEST(SelectionState, ContinuingBeforeAnyStartFindsNothing)
{
    Names selection;
    EXPECT_FALSE(selection.Next(nullptr, false, true).entry.has_value());
}

TEST(SelectionState, WithoutAdvanceTheSameEntryComesAgain)
{
    CSelectionState<uint32_t> selection;
    const CSelectionState<uint32_t>::Fill fill = [](std::vector<uint32_t>& list) {
        list = {1000000, 500000};
        return true;
    };
    EXPECT_EQ(selection.Next(&fill, false, false).entry, 1000000u);
    EXPECT_EQ(selection.Next(nullptr, false, false).entry, 1000000u);
    EXPECT_EQ(selection.Next(nullptr, false, true).entry, 1000000u);
    EXPECT_EQ(selection.Next(nullptr, false, true).entry, 500000u);
}

TEST(SelectionState, AFailedFillKeepsWhatTheModelLeftOnlyWhenNotClearedFirst)
{
    Names kept;
    const Names::Fill first = FillWith({"old"});
    kept.Next(&first, false, true);
    const Names::Fill failing = [](std::vector<std::string>&) { return false; };
    EXPECT_FALSE(kept.Next(&failing, false, true).listed);
    EXPECT_EQ(kept.Next(nullptr, false, true).entry, "old");

    Names cleared;
    cleared.Next(&first, true, true);
    EXPECT_FALSE(cleared.Next(&failing, true, true).listed);
    EXPECT_FALSE(cleared.Next(nullptr, true, true).entry.has_value());
}

TEST(SelectionState, ConcurrentWalkersHandOutEveryEntryOnce)
{
    Names selection;
    std::vector<std::string> names;
    for (int i = 0; i < 400; ++i) {
        names.push_back(std::to_string(i));
    }
    const Names::Fill fill = FillWith(names);
    selection.Next(&fill, false, false);
    std::vector<std::vector<std::string>> taken(4);
    std::vector<std::thread> walkers;
    for (auto& mine : taken) {
        walkers.emplace_back([&selection, &mine] {
            while (auto entry = selection.Next(nullptr, false, true).entry) {
                mine.push_back(*entry);
            }
        });
    }
    for (auto& walker : walkers) {
        walker.join();
    }
    std::vector<std::string> all;
    for (const auto& mine : taken) {
        all.insert(all.end(), mine.begin(), mine.end());
    }
    std::sort(all.begin(), all.end());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(all, names);
}

}  // namespace
}  // namespace arvo
