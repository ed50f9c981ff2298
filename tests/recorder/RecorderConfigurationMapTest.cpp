// The recorder's configurations per device key and layer parameter stack.

#include "recorder/RecorderConfigurationMap.h"

#include "core/Layer.h"
#include "core/LayerParameterSet.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace arvo {
namespace {

// Checks that a configuration entry takes its key and stack once and copies them, and that the map
// hands out one configuration for each pair of key and stack content. The tests build stacks that
// hold a single NodeId parameter in the device layer and read that byte back to tell one stack
// from another. The two file-level integers serve as device keys by address alone: both hold 0, so
// keys compared by their contents would fail these tests.
CLayerParameterStack StackWithNode(uint8_t nodeId)
{
    CLayerParameterSet set(k_Layer_Device);
    set.AddParameter("NodeId", &nodeId, sizeof nodeId, 0);
    CLayerParameterStack stack;
    stack.PushParameterSet(set);
    return stack;
}

// The id starts at 0, which no test uses as a node, so a failed read also shows in the caller's
// comparison.
uint8_t NodeOf(const CLayerParameterStack& stack)
{
    uint8_t nodeId = 0;
    EXPECT_TRUE(stack.GetParameterData(k_Layer_Device, "NodeId", &nodeId, sizeof nodeId));
    return nodeId;
}

int keyA = 0;
int keyB = 0;

TEST(RecorderConfigurationEntry, InitStoresKeyAndCopiesAndCreatesTheConfiguration)
{
    CLayerParameterStack stack = StackWithNode(3);
    CRecorderConfigurationEntry entry;
    EXPECT_EQ(entry.GetLayerParameterStack(), nullptr);
    EXPECT_EQ(entry.GetConfiguration(), nullptr);

    EXPECT_EQ(entry.Init(&keyA, stack), 1);
    stack = StackWithNode(9);  // the entry and its configuration hold copies
    EXPECT_EQ(entry.GetKeyHandle(), &keyA);
    ASSERT_NE(entry.GetLayerParameterStack(), nullptr);
    EXPECT_EQ(NodeOf(*entry.GetLayerParameterStack()), 3);
    ASSERT_NE(entry.GetConfiguration(), nullptr);
    EXPECT_EQ(entry.GetConfiguration()->GetKeyHandle(), &keyA);
    EXPECT_EQ(NodeOf(entry.GetConfiguration()->GetLayerParameterStack()), 3);
}

TEST(RecorderConfigurationEntry, ASecondInitChangesNothingAndReturnsZero)
{
    CRecorderConfigurationEntry entry;
    ASSERT_EQ(entry.Init(&keyA, StackWithNode(3)), 1);
    // Keeping the address shows that the second Init does not even rebuild the configuration,
    // which comparing values could not tell.
    const CRecorderCmdConfiguration* configuration = entry.GetConfiguration();
    EXPECT_EQ(entry.Init(&keyB, StackWithNode(4)), 0);
    EXPECT_EQ(entry.GetKeyHandle(), &keyA);
    EXPECT_EQ(NodeOf(*entry.GetLayerParameterStack()), 3);
    EXPECT_EQ(entry.GetConfiguration(), configuration);
}

TEST(RecorderConfigurationMap, KeepsOneConfigurationPerKeyAndStack)
{
    CRecorderConfigurationMap map;
    CRecorderCmdConfiguration* first = nullptr;
    CRecorderCmdConfiguration* again = nullptr;
    CRecorderCmdConfiguration* otherNode = nullptr;
    CRecorderCmdConfiguration* otherKey = nullptr;
    // Each stack is a temporary that is gone after its statement, so a later match has to rest on
    // content that the map kept.
    ASSERT_TRUE(map.FindOrCreate(&keyA, StackWithNode(1), &first));
    ASSERT_TRUE(map.FindOrCreate(&keyA, StackWithNode(1), &again));
    ASSERT_TRUE(map.FindOrCreate(&keyA, StackWithNode(2), &otherNode));
    ASSERT_TRUE(map.FindOrCreate(&keyB, StackWithNode(1), &otherKey));
    EXPECT_EQ(first, again);
    EXPECT_NE(first, otherNode);
    EXPECT_NE(first, otherKey);
    EXPECT_NE(otherNode, otherKey);
    // Four calls make three distinct pairs: key A with node 1 (twice), key A with node 2, and key
    // B with node 1.
    EXPECT_EQ(map.GetCount(), 3u);
    EXPECT_EQ(otherKey->GetKeyHandle(), &keyB);
    EXPECT_EQ(NodeOf(otherNode->GetLayerParameterStack()), 2);
}

TEST(RecorderConfigurationMap, RefusesAMissingOutPointer)
{
    CRecorderConfigurationMap map;
    // Key and stack are usable here, so the null pointer alone causes the refusal; the count of 0
    // shows that no entry is left behind.
    EXPECT_FALSE(map.FindOrCreate(&keyA, StackWithNode(1), nullptr));
    EXPECT_EQ(map.GetCount(), 0u);
}

}  // namespace
}  // namespace arvo
