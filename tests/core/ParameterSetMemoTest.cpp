#include "core/ParameterSetMemo.h"

#include "core/Layer.h"
#include "core/LayerParameterSet.h"
#include "core/LayerParameterStack.h"
#include "support/LayerSets.h"

#include <gtest/gtest.h>

namespace arvo {
namespace {

CLayerParameterStack StackWith(CLayerParameterSet set)
{
    CLayerParameterStack stack;
    EXPECT_TRUE(stack.PushParameterSet(set));
    return stack;
}

// The value of a stack's set of one layer follows every stack it is read of: a copy of the stack
// read last answers without a read, any other stack (a changed value, no such set, another
// layer) is read anew.
TEST(LayerParameterMemo, FollowsTheStackItIsReadOf)
{
    CLayerParameterMemo<uint8_t> memo;
    const CLayerParameterStack first = StackWith(testing::OneByteLayerSet(k_Layer_Device, "NodeId", 7));
    uint8_t value = 0;
    EXPECT_EQ(memo.Found(first, k_Layer_Device), nullptr) << "nothing read yet";
    ASSERT_TRUE(memo.Read(first, k_Layer_Device, "NodeId", value));
    EXPECT_EQ(value, 7);

    const CLayerParameterStack copy = first;
    ASSERT_NE(memo.Found(copy, k_Layer_Device), nullptr) << "a copy keeps its original's version";
    EXPECT_EQ(*memo.Found(copy, k_Layer_Device), 7);
    EXPECT_EQ(memo.Found(copy, k_Layer_Application), nullptr) << "another layer";

    const CLayerParameterStack changed = StackWith(testing::OneByteLayerSet(k_Layer_Device, "NodeId", 9));
    EXPECT_EQ(memo.Found(changed, k_Layer_Device), nullptr);
    ASSERT_TRUE(memo.Read(changed, k_Layer_Device, "NodeId", value));
    EXPECT_EQ(value, 9);

    const CLayerParameterStack otherLayer = StackWith(testing::OneByteLayerSet(k_Layer_Application, "NodeId", 3));
    value = 0;
    EXPECT_FALSE(memo.Read(otherLayer, k_Layer_Device, "NodeId", value)) << "no set of the layer";
    EXPECT_EQ(value, 0) << "the value is left as it was";
    EXPECT_EQ(memo.Found(otherLayer, k_Layer_Device), nullptr) << "nothing found is no answer";
    ASSERT_TRUE(memo.Read(first, k_Layer_Device, "NodeId", value));
    EXPECT_EQ(value, 7) << "back to the first stack";
}

}  // namespace
}  // namespace arvo
