#include "core/CreatorRegistry.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

namespace arvo {
namespace {

using Creator = std::function<int()>;
using Registry = CCreatorRegistry<Creator>;

int Made(const Registry& registry, std::string_view name)
{
    Creator creator = registry.Find(name);
    return creator ? creator() : 0;
}

TEST(CreatorRegistry, SetHandsBackWhatItReplacesAndAnEmptyCreatorRemoves)
{
    Registry registry;
    EXPECT_FALSE(registry.Set("A", [] { return 1; }));
    Creator previous = registry.Set("A", [] { return 2; });
    ASSERT_TRUE(previous);
    EXPECT_EQ(previous(), 1);
    EXPECT_EQ(Made(registry, "A"), 2);
    EXPECT_EQ(Made(registry, "a"), 0);  // names are exact
    EXPECT_TRUE(registry.Set("A", nullptr));
    EXPECT_TRUE(registry.GetNames().empty());
}

TEST(CreatorRegistry, FillLeavesAnInstalledCreatorInPlace)
{
    Registry registry;
    registry.Set("A", [] { return 7; });
    EXPECT_FALSE(registry.Fill("A", [] { return 1; }));
    EXPECT_TRUE(registry.Fill("B", [] { return 2; }));
    EXPECT_FALSE(registry.Fill("C", nullptr));
    EXPECT_EQ(Made(registry, "A"), 7);
    EXPECT_EQ(Made(registry, "B"), 2);
    EXPECT_EQ(registry.GetNames(), (std::vector<std::string>{"A", "B"}));
}

TEST(ScopedCreator, PutsBackThePreviousCreatorOrNoneAtTheEndOfItsScope)
{
    Registry registry;
    registry.Set("A", [] { return 1; });
    {
        CScopedCreator over(registry, "A", [] { return 2; });
        CScopedCreator fresh(registry, "B", [] { return 3; });
        EXPECT_EQ(Made(registry, "A"), 2);
        EXPECT_EQ(Made(registry, "B"), 3);
    }
    EXPECT_EQ(Made(registry, "A"), 1);
    EXPECT_EQ(registry.GetNames(), (std::vector<std::string>{"A"}));
}

TEST(ScopedCreator, AMovedInstallerRestoresOnceWhenTheLastOwnerEnds)
{
    Registry registry;
    registry.Set("A", [] { return 1; });
    std::optional<CScopedCreator<Creator>> moved;
    {
        CScopedCreator first(registry, "A", [] { return 2; });
        moved.emplace(std::move(first));
    }
    EXPECT_EQ(Made(registry, "A"), 2);  // the moved-from one restored nothing
    moved.reset();
    EXPECT_EQ(Made(registry, "A"), 1);
}

}  // namespace
}  // namespace arvo
