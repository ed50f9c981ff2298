// tests/core/LayerManagerBaseTest.cpp
#include "core/LayerManagerBase.h"

#include "core/CommandRoot.h"
#include "core/ErrorHandling.h"

#include <gtest/gtest.h>

namespace arvo {
namespace {

TEST(LayerManagerBase, StartsWithoutLayerAndWithAProducerlessErrorHandling)
{
    CLayerManagerBase manager;
    EXPECT_EQ(manager.GetLayer(), 0);
    EXPECT_EQ(manager.GetInstanceId(), 0);
    EXPECT_EQ(manager.GetClassName(), "CLayerManagerBase");
    ASSERT_NE(manager.GetErrorHandling(), nullptr);
    EXPECT_EQ(manager.GetErrorHandling()->GetErrorProducer(), nullptr);
    EXPECT_EQ(CLayerManagerBase(7).GetInstanceId(), 7);
}

TEST(LayerManagerBase, BaseSlotsGiveTheirDefaults)
{
    CLayerManagerBase manager;
    CCommandRoot command;
    std::string text = "kept";
    uint8_t buffer[1] = {};
    CLayerManagerBase* lower = nullptr;
    uint64_t handle = 9;
    manager.InitJournal(nullptr);
    manager.ResetJournal();
    EXPECT_FALSE(manager.InitHandleJournal(1, nullptr));
    EXPECT_FALSE(manager.ResetHandleJournal(1));
    EXPECT_FALSE(manager.ExecuteCommand(&command, 1, 0));
    EXPECT_FALSE(manager.GetCommandInfo(1, 4, text));
    EXPECT_EQ(text, "kept");
    EXPECT_TRUE(manager.SetLockingMode(1, 1));
    EXPECT_FALSE(manager.SetParameterText(4, 1, "a", "b", nullptr));
    EXPECT_FALSE(manager.SetParameterData(4, 1, "a", buffer, 1, nullptr));
    EXPECT_FALSE(manager.SetParameterTextReentrant(4, 1, "a", "b", nullptr));
    EXPECT_FALSE(manager.GetParameterData(4, 1, "a", buffer, 1, nullptr));
    EXPECT_FALSE(manager.GetLayerManager(1, 4, lower, handle));
    EXPECT_EQ(lower, nullptr);
    EXPECT_EQ(handle, 9u);
    EXPECT_EQ(command.GetStatus(), k_CommandStatus_Idle);
}

TEST(LayerManagerBase, InitErrorHandlingTwiceLeavesOneWithoutProducer)
{
    CLayerManagerBase manager;
    EXPECT_TRUE(manager.InitErrorHandling());
    EXPECT_TRUE(manager.InitErrorHandling());
    ASSERT_NE(manager.GetErrorHandling(), nullptr);
    EXPECT_EQ(manager.GetErrorHandling()->GetErrorProducer(), nullptr);
    EXPECT_TRUE(manager.DeleteErrorHandling());
    EXPECT_EQ(manager.GetErrorHandling(), nullptr);
    EXPECT_TRUE(manager.DeleteErrorHandling());
}

}  // namespace
}  // namespace arvo
