#include "core/LayerParameterHandDown.h"

#include "core/CommandRoot.h"
#include "core/Layer.h"
#include "core/LayerParameterSet.h"
#include "core/LayerParameterStack.h"
#include "support/LayerSets.h"

#include <gtest/gtest.h>

#include <functional>

namespace arvo {
namespace {

uint8_t NodeIdOf(const CCommandRoot& command)
{
    uint8_t node = 0;
    return command.GetLayerParameterStack().GetParameterData(k_Layer_Device, "NodeId", &node, 1) ? node : 0;
}

// What the lower commands hold is the upper stack without its front set of the layer, after the
// first hand-down and after every change of the upper one.
TEST(LayerParameterHandDown, LowerCommandsHoldTheUpperStackWithoutTheFrontSetAndFollowItsChanges)
{
    CCommandRoot upper;
    upper.AddLayerParameterSet(testing::OneByteLayerSet(k_Layer_Application, "Axis", 1));
    upper.AddLayerParameterSet(testing::OneByteLayerSet(k_Layer_Device, "NodeId", 2));
    CCommandRoot first;
    CCommandRoot second;
    CLayerParameterHandDown handDown;
    for (int call = 0; call < 2; ++call) {
        handDown.HandDown(upper.GetLayerParameterStack(), k_Layer_Application, {&first, nullptr, &second});
        for (const CCommandRoot* lower : {&first, &second}) {
            EXPECT_TRUE(lower->GetLayerParameterStack().IsEqual(
                upper.GetLayerParameterStack().WithoutFrontSetOfLayer(k_Layer_Application)));
        }
    }

    CCommandRoot changed;
    changed.AddLayerParameterSet(testing::OneByteLayerSet(k_Layer_Application, "Axis", 1));
    changed.AddLayerParameterSet(testing::OneByteLayerSet(k_Layer_Device, "NodeId", 3));
    handDown.HandDown(changed.GetLayerParameterStack(), k_Layer_Application, {&first, nullptr, &second});
    EXPECT_EQ(NodeIdOf(first), 3);
    EXPECT_EQ(NodeIdOf(second), 3);

    // An upper command without parameters leaves the lower ones none either.
    handDown.HandDown(CCommandRoot().GetLayerParameterStack(), k_Layer_Application, {&first, nullptr, &second});
    EXPECT_TRUE(first.GetLayerParameterStack().IsEmpty());
    EXPECT_TRUE(second.GetLayerParameterStack().IsEmpty());
}

// Unchanged parameters are not handed down again; after Forget, and for a copy of the hand-down
// (a cloned gateway owns other lower commands), they are.
TEST(LayerParameterHandDown, UnchangedParametersGoDownAgainOnlyAfterForgetOrInACopy)
{
    CCommandRoot upper;
    upper.AddLayerParameterSet(testing::OneByteLayerSet(k_Layer_Device, "NodeId", 2));
    CCommandRoot lower;
    CLayerParameterHandDown handDown;
    handDown.HandDown(upper.GetLayerParameterStack(), k_Layer_Application, {&lower});
    ASSERT_EQ(NodeIdOf(lower), 2);

    CLayerParameterStack other;
    other.PushParameterSet(testing::OneByteLayerSet(k_Layer_Device, "NodeId", 7));
    lower.SetLayerParameterStack(other);  // as a handler that points a lower command elsewhere
    handDown.HandDown(upper.GetLayerParameterStack(), k_Layer_Application, {&lower});
    EXPECT_EQ(NodeIdOf(lower), 7);
    handDown.Forget();
    handDown.HandDown(upper.GetLayerParameterStack(), k_Layer_Application, {&lower});
    EXPECT_EQ(NodeIdOf(lower), 2);

    CCommandRoot cloneLower;
    CLayerParameterHandDown copy(handDown);
    copy.HandDown(upper.GetLayerParameterStack(), k_Layer_Application, {&cloneLower});
    EXPECT_EQ(NodeIdOf(cloneLower), 2);
    CCommandRoot assignedLower;
    CLayerParameterHandDown assigned;
    assigned.HandDown(upper.GetLayerParameterStack(), k_Layer_Application, {&lower});
    assigned = handDown;
    assigned.HandDown(upper.GetLayerParameterStack(), k_Layer_Application, {&assignedLower});
    EXPECT_EQ(NodeIdOf(assignedLower), 2);
}

// A gateway that hands down to two lists of its commands on one call reaches both every time.
TEST(LayerParameterHandDown, TwoListsHandedDownInTurnBothGetTheParameters)
{
    CCommandRoot frame;
    CCommandRoot indication;
    CLayerParameterHandDown handDown;
    for (const uint8_t node : {uint8_t{2}, uint8_t{2}, uint8_t{5}}) {
        CCommandRoot call;
        call.AddLayerParameterSet(testing::OneByteLayerSet(k_Layer_Device, "NodeId", node));
        handDown.HandDown(call.GetLayerParameterStack(), k_Layer_Application, {&frame, nullptr});
        handDown.HandDown(call.GetLayerParameterStack(), k_Layer_Application, {&indication});
        EXPECT_EQ(NodeIdOf(frame), node);
        EXPECT_EQ(NodeIdOf(indication), node);
    }
}

// One upper command changed in place between calls (a set added, its stack replaced, taken
// whole from another, emptied), and one handed down at another layer: the lower command follows
// every change.
TEST(LayerParameterHandDown, ChangesOfTheSameUpperCommandAndOfTheLayerReachTheLowerCommand)
{
    CCommandRoot upper;
    CCommandRoot lower;
    CLayerParameterHandDown handDown;
    CLayerParameterStack nodeSeven;
    nodeSeven.PushParameterSet(testing::OneByteLayerSet(k_Layer_Device, "NodeId", 7));
    const CLayerParameterStack deviceFront = [] {
        CLayerParameterStack stack;
        stack.PushParameterSet(testing::OneByteLayerSet(k_Layer_Device, "NodeId", 8));
        stack.PushParameterSet(testing::OneByteLayerSet(k_Layer_Device, "NodeId", 9));
        return stack;
    }();
    const struct {
        const char* change;
        std::function<void()> apply;
        int32_t layer;
        uint8_t node;
    } steps[] = {
        {"none yet", [] {}, k_Layer_Application, 0},
        {"set added",
         [&] { upper.AddLayerParameterSet(testing::OneByteLayerSet(k_Layer_Device, "NodeId", 2)); },
         k_Layer_Application, 2},
        {"unchanged", [] {}, k_Layer_Application, 2},
        {"stack taken from another", [&] { upper.SetLayerParameterStack(nodeSeven); }, k_Layer_Application, 7},
        {"unchanged again", [] {}, k_Layer_Application, 7},
        {"two sets of the device layer", [&] { upper.SetLayerParameterStack(deviceFront); }, k_Layer_Application, 8},
        {"handed down at the device layer", [] {}, k_Layer_Device, 9},
        {"back at the application layer", [] {}, k_Layer_Application, 8},
        {"emptied", [&] { upper.SetLayerParameterStack(CLayerParameterStack()); }, k_Layer_Application, 0},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.change);
        step.apply();
        handDown.HandDown(upper.GetLayerParameterStack(), step.layer, {&lower});
        EXPECT_EQ(NodeIdOf(lower), step.node);
        EXPECT_TRUE(lower.GetLayerParameterStack().IsEqual(
            upper.GetLayerParameterStack().WithoutFrontSetOfLayer(step.layer)));
    }
}

// IsHeld, the callers' look before a hand-down, says true exactly while a hand-down would find
// nothing due: not before the first, nor for a changed stack, another layer or other commands,
// nor after Forget.
TEST(LayerParameterHandDown, IsHeldOnlyWhileNothingIsDue)
{
    CCommandRoot upper;
    upper.AddLayerParameterSet(testing::OneByteLayerSet(k_Layer_Device, "NodeId", 2));
    CCommandRoot lower;
    CCommandRoot other;
    CCommandRoot* const list[] = {&lower};
    CCommandRoot* const otherList[] = {&other};
    CCommandRoot* const longer[] = {&lower, &other};
    CLayerParameterHandDown handDown;
    EXPECT_FALSE(handDown.IsHeld(upper.GetLayerParameterStack(), k_Layer_Application, list));
    handDown.HandDown(upper.GetLayerParameterStack(), k_Layer_Application, list);
    EXPECT_TRUE(handDown.IsHeld(upper.GetLayerParameterStack(), k_Layer_Application, list));
    EXPECT_FALSE(handDown.IsHeld(upper.GetLayerParameterStack(), k_Layer_Device, list));
    EXPECT_FALSE(handDown.IsHeld(upper.GetLayerParameterStack(), k_Layer_Application, otherList));
    EXPECT_FALSE(handDown.IsHeld(upper.GetLayerParameterStack(), k_Layer_Application, longer));
    upper.AddLayerParameterSet(testing::OneByteLayerSet(k_Layer_Protocol, "Timeout", 5));
    EXPECT_FALSE(handDown.IsHeld(upper.GetLayerParameterStack(), k_Layer_Application, list));
    handDown.HandDown(upper.GetLayerParameterStack(), k_Layer_Application, list);
    EXPECT_TRUE(handDown.IsHeld(upper.GetLayerParameterStack(), k_Layer_Application, list));
    handDown.Forget();
    EXPECT_FALSE(handDown.IsHeld(upper.GetLayerParameterStack(), k_Layer_Application, list));
}

}  // namespace
}  // namespace arvo
