#include "core/Layer.h"
#include "core/LayerParameterSet.h"
#include "core/LayerParameterStack.h"
#include "support/LayerSets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace arvo {
namespace {

CLayerParameterSet LayerSet(int32_t layer, const char* name, uint8_t value)
{
    return testing::OneByteLayerSet(layer, name, value);
}

// A layer set that counts how often it, or a clone of it, is cloned: a stack that replaces its
// copy clones the new one, a stack that keeps its copy in place clones nothing.
class CCloneCountingSet : public CLayerParameterSet {
public:
    CCloneCountingSet(const CLayerParameterSet& set, int& clones) : CLayerParameterSet(set), m_clones(clones) {}
    std::unique_ptr<CParameterSet> Clone() const override
    {
        ++m_clones;
        return std::make_unique<CCloneCountingSet>(*this, m_clones);
    }

private:
    int& m_clones;
};

TEST(LayerParameterStack, ReadsOnlyTheFirstSetOfALayer)
{
    CLayerParameterStack stack;
    EXPECT_TRUE(stack.IsEmpty());
    stack.PushParameterSet(LayerSet(k_Layer_Application, "NodeId", 1));
    stack.PushParameterSet(LayerSet(k_Layer_Device, "NodeId", 2));
    stack.PushParameterSet(LayerSet(k_Layer_Device, "OnlyLater", 3));

    uint8_t value = 0;
    EXPECT_TRUE(stack.GetParameterData(k_Layer_Device, "nodeid", &value, 1));
    EXPECT_EQ(value, 2);
    EXPECT_FALSE(stack.GetParameterData(k_Layer_Device, "OnlyLater", &value, 1));
    EXPECT_TRUE(stack.GetParameterData(k_Layer_Application, "NodeId", &value, 1));
    EXPECT_EQ(value, 1);
    EXPECT_FALSE(stack.GetParameterData(k_Layer_Protocol, "NodeId", &value, 1));
    EXPECT_FALSE(stack.GetParameterData(k_Layer_Device, "NodeId", &value, 2));
}

TEST(LayerParameterStack, PushStoresACopy)
{
    CLayerParameterSet set = LayerSet(k_Layer_Device, "NodeId", 4);
    CLayerParameterStack stack;
    ASSERT_TRUE(stack.PushParameterSet(set));
    const uint8_t changed = 9;
    set.SetParameterData("NodeId", &changed, 1);
    set.SetLayer(k_Layer_Protocol);

    uint8_t value = 0;
    EXPECT_TRUE(stack.GetParameterData(k_Layer_Device, "NodeId", &value, 1));
    EXPECT_EQ(value, 4);
}

TEST(LayerParameterStack, AssignReplacesEverySetByCopies)
{
    CLayerParameterStack source;
    source.PushParameterSet(LayerSet(k_Layer_Device, "NodeId", 6));
    CLayerParameterStack target;
    target.PushParameterSet(LayerSet(k_Layer_Application, "Old", 1));
    target.PushParameterSet(LayerSet(k_Layer_Device, "NodeId", 7));
    target.AssignLayerStack(source);
    source = CLayerParameterStack();

    ASSERT_EQ(target.GetCount(), 1u);
    uint8_t value = 0;
    EXPECT_TRUE(target.GetParameterData(k_Layer_Device, "NodeId", &value, 1));
    EXPECT_EQ(value, 6);
    target.AssignLayerStack(target);
    EXPECT_EQ(target.GetCount(), 1u);
}

// Commands are handed the same stack on every call: a copy already in place stays, any difference
// in what a copy carries replaces it.
TEST(LayerParameterStack, AssignKeepsACopyInPlaceAndReplacesOneThatDiffersInAnything)
{
    const uint8_t six = 6;
    const struct {
        const char* difference;
        CLayerParameterSet set;
        bool replaced;
    } cases[] = {
        {"none", LayerSet(k_Layer_Device, "NodeId", 6), false},
        {"value", LayerSet(k_Layer_Device, "NodeId", 7), true},
        {"name case", LayerSet(k_Layer_Device, "NODEID", 6), true},
        {"layer", LayerSet(k_Layer_Protocol, "NodeId", 6), true},
        {"attribute",
         [&] {
             CLayerParameterSet set(k_Layer_Device);
             set.AddParameter("NodeId", &six, 1, 1);
             return set;
         }(),
         true},
        {"initial value",
         [&] {
             CLayerParameterSet set = LayerSet(k_Layer_Device, "NodeId", 7);
             set.SetParameterData("NodeId", &six, 1);
             return set;
         }(),
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.difference);
        int clones = 0;
        CLayerParameterStack source;
        source.PushParameterSet(CCloneCountingSet(c.set, clones));
        CLayerParameterStack target;
        target.PushParameterSet(LayerSet(k_Layer_Device, "NodeId", 6));
        clones = 0;
        target.AssignLayerStack(source);
        EXPECT_EQ(clones > 0, c.replaced);
        EXPECT_TRUE(target.IsCopyOf(source));
    }
    CLayerParameterStack twoSets;
    twoSets.PushParameterSet(LayerSet(k_Layer_Device, "NodeId", 6));
    twoSets.PushParameterSet(LayerSet(k_Layer_Device, "NodeId", 6));
    CLayerParameterStack target;
    target.PushParameterSet(LayerSet(k_Layer_Device, "NodeId", 6));
    target.AssignLayerStack(twoSets);
    EXPECT_EQ(target.GetCount(), 2u);
}

TEST(ParameterSetVersion, ACopyKeepsTheVersionAndEveryChangeRenewsIt)
{
    const uint8_t six = 6;
    const uint8_t seven = 7;
    CLayerParameterSet original = LayerSet(k_Layer_Device, "NodeId", 6);
    const CLayerParameterSet copy(original);
    EXPECT_EQ(copy.GetVersion(), original.GetVersion());
    EXPECT_EQ(original.CloneLayerSet()->GetVersion(), original.GetVersion());
    EXPECT_TRUE(original.SetParameterData("NodeId", &six, 1));
    EXPECT_EQ(original.GetVersion(), copy.GetVersion()) << "the same bytes again change nothing";
    const struct {
        const char* change;
        std::function<void(CLayerParameterSet&)> apply;
    } changes[] = {
        {"value", [&](CLayerParameterSet& set) { set.SetParameterData("NodeId", &seven, 1); }},
        {"no value", [](CLayerParameterSet& set) { set.SetParameterData("NodeId", nullptr, 0); }},
        {"new entry", [&](CLayerParameterSet& set) { set.AddParameter("Port", &six, 1, 0); }},
        {"removed entry", [](CLayerParameterSet& set) { set.RemoveParameter("NodeId"); }},
        {"cleared", [](CLayerParameterSet& set) { set.Clear(); }},
        {"entry handed out", [](CLayerParameterSet& set) { set.FindEntry("NodeId")->SetAttribute(1); }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.change);
        CLayerParameterSet changed(copy);
        c.apply(changed);
        EXPECT_NE(changed.GetVersion(), copy.GetVersion());
    }
}

TEST(LayerParameterStack, SetsFoundAlikeTakeTheVersionsOfTheSourceAndFollowItsChanges)
{
    CLayerParameterStack source;
    source.PushParameterSet(LayerSet(k_Layer_Device, "NodeId", 6));
    CLayerParameterStack target;
    target.PushParameterSet(LayerSet(k_Layer_Device, "NodeId", 6));
    ASSERT_NE(target.GetSet(0)->GetVersion(), source.GetSet(0)->GetVersion());
    const CParameterSet* kept = target.GetSet(0);
    target.AssignLayerStack(source);
    EXPECT_EQ(target.GetSet(0), kept);
    EXPECT_EQ(target.GetSet(0)->GetVersion(), source.GetSet(0)->GetVersion());

    CLayerParameterStack changed;
    changed.PushParameterSet(LayerSet(k_Layer_Device, "NodeId", 7));
    target.AssignLayerStack(changed);
    uint8_t node = 0;
    EXPECT_TRUE(target.GetParameterData(k_Layer_Device, "NodeId", &node, 1));
    EXPECT_EQ(node, 7);
    EXPECT_TRUE(target.IsCopyOf(changed));
    EXPECT_FALSE(target.IsCopyOf(source));
}

// What a gateway hands to its lower commands: the upper stack without its front set of the
// gateway's layer, the same as assigning WithoutFrontSetOfLayer's stack.
TEST(LayerParameterStack, AssignWithoutFrontSetOfLayerGivesWhatWithoutFrontSetOfLayerGives)
{
    const auto stackOf = [](std::initializer_list<CLayerParameterSet> sets) {
        CLayerParameterStack stack;
        for (const auto& set : sets)
            stack.PushParameterSet(set);
        return stack;
    };
    const struct {
        const char* upper;
        CLayerParameterStack stack;
        size_t lowerCount;
    } cases[] = {
        {"empty", CLayerParameterStack(), 0},
        {"only the front set of the layer", stackOf({LayerSet(k_Layer_Application, "NodeId", 1)}), 0},
        {"front set of another layer", stackOf({LayerSet(k_Layer_Device, "NodeId", 2)}), 1},
        {"front set of the layer and more",
         stackOf({LayerSet(k_Layer_Application, "NodeId", 1), LayerSet(k_Layer_Device, "NodeId", 2),
                  LayerSet(k_Layer_Application, "Later", 3)}),
         2},
        {"the layer only later",
         stackOf({LayerSet(k_Layer_Device, "NodeId", 2), LayerSet(k_Layer_Application, "NodeId", 1)}), 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.upper);
        const CLayerParameterStack expected = c.stack.WithoutFrontSetOfLayer(k_Layer_Application);
        ASSERT_EQ(expected.GetCount(), c.lowerCount);
        for (const bool targetHeldSomething : {false, true}) {
            CLayerParameterStack target;
            if (targetHeldSomething)
                target.PushParameterSet(LayerSet(k_Layer_Protocol, "Old", 9));
            target.AssignWithoutFrontSetOfLayer(c.stack, k_Layer_Application);
            EXPECT_TRUE(target.IsEqual(expected));
            EXPECT_TRUE(target.IsCopyOf(expected));
        }
    }
}

// The same upper stack on every call: the lower copies stay in place; a change replaces them.
TEST(LayerParameterStack, AssignWithoutFrontSetOfLayerKeepsCopiesInPlaceAndFollowsChanges)
{
    CLayerParameterStack upper;
    upper.PushParameterSet(LayerSet(k_Layer_Application, "Axis", 1));
    upper.PushParameterSet(LayerSet(k_Layer_Device, "NodeId", 2));
    CLayerParameterStack lower;
    lower.AssignWithoutFrontSetOfLayer(upper, k_Layer_Application);
    const CParameterSet* held = lower.GetSet(0);
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->GetVersion(), upper.GetSet(1)->GetVersion());
    lower.AssignWithoutFrontSetOfLayer(upper, k_Layer_Application);
    EXPECT_EQ(lower.GetSet(0), held);

    // A set alike in everything but its version stays too, and takes the version.
    CLayerParameterStack rebuilt;
    rebuilt.PushParameterSet(LayerSet(k_Layer_Application, "Axis", 1));
    rebuilt.PushParameterSet(LayerSet(k_Layer_Device, "NodeId", 2));
    lower.AssignWithoutFrontSetOfLayer(rebuilt, k_Layer_Application);
    EXPECT_EQ(lower.GetSet(0), held);
    EXPECT_EQ(lower.GetSet(0)->GetVersion(), rebuilt.GetSet(1)->GetVersion());

    CLayerParameterStack changed;
    changed.PushParameterSet(LayerSet(k_Layer_Application, "Axis", 1));
    changed.PushParameterSet(LayerSet(k_Layer_Device, "NodeId", 3));
    lower.AssignWithoutFrontSetOfLayer(changed, k_Layer_Application);
    uint8_t node = 0;
    EXPECT_TRUE(lower.GetParameterData(k_Layer_Device, "NodeId", &node, 1));
    EXPECT_EQ(node, 3);
    EXPECT_EQ(lower.GetCount(), 1u);

    // Its own stack as the upper one: the front set of the layer goes, the rest stays.
    lower.AssignWithoutFrontSetOfLayer(lower, k_Layer_Device);
    EXPECT_TRUE(lower.IsEmpty());
    lower.AssignWithoutFrontSetOfLayer(upper, k_Layer_Protocol);
    EXPECT_TRUE(lower.IsEqual(upper));
    lower.AssignWithoutFrontSetOfLayer(lower, k_Layer_Protocol);
    EXPECT_TRUE(lower.IsEqual(upper));
}

// A whole copy carries the stack's version, so that a stack of the same version is taken as it
// is; every other change of a stack gives it a version no stack has had.
TEST(LayerParameterStack, AWholeCopyKeepsTheVersionAndEveryOtherChangeGivesANewOne)
{
    CLayerParameterStack base;
    base.PushParameterSet(LayerSet(k_Layer_Application, "Axis", 1));
    base.PushParameterSet(LayerSet(k_Layer_Device, "NodeId", 2));
    EXPECT_EQ(CLayerParameterStack().GetVersion(), 0u);
    ASSERT_NE(base.GetVersion(), 0u);

    CLayerParameterStack copied(base);
    CLayerParameterStack assigned;
    assigned = base;
    CLayerParameterStack taken;
    taken.PushParameterSet(LayerSet(k_Layer_Protocol, "Old", 9));
    taken.AssignLayerStack(base);
    CLayerParameterStack alike;  // the same sets built anew: taken in place, with their versions
    alike.PushParameterSet(LayerSet(k_Layer_Application, "Axis", 1));
    alike.PushParameterSet(LayerSet(k_Layer_Device, "NodeId", 2));
    alike.AssignLayerStack(base);
    for (const CLayerParameterStack* copy : {&copied, &assigned, &taken, &alike}) {
        EXPECT_EQ(copy->GetVersion(), base.GetVersion());
        EXPECT_TRUE(copy->IsEqual(base));
    }

    const struct {
        const char* change;
        std::function<void(CLayerParameterStack&)> apply;
    } changes[] = {
        {"push", [](CLayerParameterStack& s) { s.PushParameterSet(LayerSet(k_Layer_Device, "More", 3)); }},
        {"without the front set of its layer",
         [&](CLayerParameterStack& s) { s.AssignWithoutFrontSetOfLayer(base, k_Layer_Application); }},
        {"its own front set dropped",
         [](CLayerParameterStack& s) { s.AssignWithoutFrontSetOfLayer(s, k_Layer_Application); }},
        {"another stack taken", [](CLayerParameterStack& s) {
             CLayerParameterStack other;
             other.PushParameterSet(LayerSet(k_Layer_Device, "NodeId", 2));
             s.AssignLayerStack(other);
         }},
    };
    std::vector<uint64_t> seen{base.GetVersion()};
    for (const auto& c : changes) {
        SCOPED_TRACE(c.change);
        CLayerParameterStack stack(base);
        c.apply(stack);
        EXPECT_EQ(std::count(seen.begin(), seen.end(), stack.GetVersion()), 0);
        seen.push_back(stack.GetVersion());
        // The changed stack is taken whole again by a copy of the base.
        CLayerParameterStack follower(base);
        follower.AssignLayerStack(stack);
        EXPECT_TRUE(follower.IsEqual(stack));
        EXPECT_EQ(follower.GetVersion(), stack.GetVersion());
    }
}

TEST(LayerParameterStack, EqualityComparesLayersEntriesAndCount)
{
    CLayerParameterStack a;
    a.PushParameterSet(LayerSet(k_Layer_Device, "NodeId", 1));
    CLayerParameterStack same;
    same.PushParameterSet(LayerSet(k_Layer_Device, "NodeId", 1));
    CLayerParameterStack otherLayer;
    otherLayer.PushParameterSet(LayerSet(k_Layer_Protocol, "NodeId", 1));
    CLayerParameterStack longer = a;
    longer.PushParameterSet(LayerSet(k_Layer_Application, "X", 1));

    EXPECT_TRUE(a.IsEqual(same));
    EXPECT_FALSE(a.IsEqual(otherLayer));
    EXPECT_FALSE(a.IsEqual(longer));
    EXPECT_FALSE(longer.IsEqual(a));
    EXPECT_TRUE(CLayerParameterStack().IsEqual(CLayerParameterStack()));
}

TEST(LayerParameterStack, CopiesOfAStackOfManySetsAreDeepAndEqual)
{
    CLayerParameterStack stack;
    for (uint8_t i = 0; i < 6; ++i)
        stack.PushParameterSet(LayerSet(i % 2 == 0 ? k_Layer_Device : k_Layer_Protocol, "NodeId", i));
    CLayerParameterStack copy = stack;
    EXPECT_TRUE(copy.IsEqual(stack));
    stack = CLayerParameterStack();

    ASSERT_EQ(copy.GetCount(), 6u);
    uint8_t value = 0xFF;
    EXPECT_TRUE(copy.GetParameterData(k_Layer_Protocol, "NodeId", &value, 1));
    EXPECT_EQ(value, 1);
    const auto* last = copy.GetSet(5)->AsLayerSet();
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->GetLayer(), k_Layer_Protocol);
    EXPECT_TRUE(last->GetParameterData("NodeId", &value, 1));
    EXPECT_EQ(value, 5);
}

TEST(LayerParameterSet, CloneKeepsTheLayerAndAssignKeepsTheTargetsLayer)
{
    const CLayerParameterSet device = LayerSet(k_Layer_Device, "NodeId", 3);
    const std::unique_ptr<CParameterSet> clone = device.Clone();
    const auto* layerClone = dynamic_cast<const CLayerParameterSet*>(clone.get());
    ASSERT_NE(layerClone, nullptr);
    EXPECT_EQ(layerClone->GetLayer(), k_Layer_Device);
    EXPECT_TRUE(layerClone->IsEqualLayerSet(device));

    CLayerParameterSet target(k_Layer_Application);
    target.Assign(device);
    EXPECT_EQ(target.GetLayer(), k_Layer_Application);
    EXPECT_TRUE(target.IsEqual(device));
    EXPECT_FALSE(target.IsEqualLayerSet(device));

    target.AssignLayerSet(device);
    EXPECT_EQ(target.GetLayer(), k_Layer_Device);
    EXPECT_TRUE(target.IsEqualLayerSet(device));
    EXPECT_EQ(CLayerParameterSet().GetLayer(), k_Layer_None);
}

}  // namespace
}  // namespace arvo
