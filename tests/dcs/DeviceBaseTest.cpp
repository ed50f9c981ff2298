// tests/dcs/DeviceBaseTest.cpp
#include "support/FakeProtocolStackManager.h"

#include "dcs/DeviceFactory.h"
#include "dcs/Device_Arvo4.h"

#include <gtest/gtest.h>

namespace arvo::testing {
namespace {

TEST(MergeNameSelection, KeepsTargetOrderAndSpellingAndDropsDuplicates)
{
    std::vector<std::string> target = {"rs232", "CANopen"};
    const std::vector<std::string> source = {"USB", "RS232", "usb"};
    EXPECT_TRUE(MergeNameSelection(&target, &source));
    EXPECT_EQ(target, (std::vector<std::string>{"rs232", "CANopen", "USB"}));
    EXPECT_FALSE(MergeNameSelection(nullptr, &source));
    EXPECT_FALSE(MergeNameSelection(&target, nullptr));
}

TEST(IsSameName, IgnoresCaseButNeedsEqualLength)
{
    EXPECT_TRUE(IsSameName("EtherCAT-CoE", "ethercat-coe"));
    EXPECT_FALSE(IsSameName("ARVO", "ARVO2"));
    EXPECT_FALSE(IsSameName("ARVO2", "ARVO"));
    EXPECT_TRUE(IsSameName("", ""));
}

class DeviceBase : public ::testing::Test {
protected:
    CFakeLowerLayer m_lower;
    CDevice_Arvo4 m_device;
};

TEST_F(DeviceBase, AManagerAddedTwiceIsHeldAndFreedOnce)
{
    auto* manager = new CFakeProtocolStackManager(0);  // ownership passes to the device
    EXPECT_TRUE(m_device.AddProtocolStackManager(manager));
    EXPECT_TRUE(m_device.AddProtocolStackManager(manager));
    EXPECT_EQ(m_device.GetProtocolStackManagerCount(), 1u);
    EXPECT_FALSE(m_device.AddProtocolStackManager(nullptr));
    // The device's destructor frees it once; a second entry would free it twice (ASan).
}

TEST_F(DeviceBase, RemovedManagerGoesBackToTheCaller)
{
    auto manager = std::make_unique<CFakeProtocolStackManager>(0);
    ASSERT_TRUE(m_device.AddProtocolStackManager(manager.get()));
    EXPECT_TRUE(m_device.RemoveProtocolStackManager(manager.get()));
    EXPECT_EQ(m_device.GetProtocolStackManagerCount(), 0u);
    EXPECT_FALSE(m_device.RemoveProtocolStackManager(nullptr));
}

TEST_F(DeviceBase, EmptyStackNameSucceedsWithoutAManager)
{
    EXPECT_TRUE(m_device.InitProtocolStack("", nullptr));
    EXPECT_TRUE(m_lower.managers.empty());
}

TEST_F(DeviceBase, UnsupportedStackLeavesTheListEmpty)
{
    EXPECT_FALSE(m_device.InitProtocolStack("DRAVO_RS232", nullptr));
    EXPECT_EQ(m_device.GetProtocolStackManagerCount(), 0u);
}

TEST_F(DeviceBase, SelectionOfAStackNoManagerHoldsIsBadProtocolStackName)
{
    std::vector<std::string> names;
    CErrorInfo error;
    EXPECT_FALSE(m_device.GetInterfaceNameSelection("CANopen", names, &error));
    EXPECT_EQ(error.GetErrorCode(), k_Error_BadProtocolStackName);
    EXPECT_FALSE(m_device.GetProtocolStackNameSelection(nullptr, &error));
    EXPECT_EQ(error.GetErrorCode(), k_Error_NullPointer);
}

TEST_F(DeviceBase, StackNamesOfEveryManagerAreMerged)
{
    ASSERT_TRUE(m_device.InitProtocolStackInterface("CANopen", "IXXAT", nullptr));
    ASSERT_TRUE(m_device.InitProtocolStackPort("canopen", "IXXAT", "CAN0", nullptr));
    ASSERT_TRUE(m_device.InitProtocolStack("DRAVO SERIAL V2", nullptr));
    std::vector<std::string> names{"stale"};
    ASSERT_TRUE(m_device.GetProtocolStackNameSelection(&names, nullptr));
    EXPECT_EQ(names, (std::vector<std::string>{"CANopen", "DRAVO SERIAL V2"}));
    EXPECT_EQ(m_device.GetProtocolStackManagerCount(), 1u);
}

TEST_F(DeviceBase, WithoutAProtocolStackLayerSetUpFailsWithInternalError)
{
    CLowerLayerFactory::SetProtocolStackManagerCreator(nullptr);
    CErrorInfo error;
    EXPECT_FALSE(m_device.InitProtocolStack("CANopen", &error));
    EXPECT_EQ(error.GetErrorCode(), k_Error_Internal);
}

TEST_F(DeviceBase, ACloneHoldsNoManagerAndItsSettingsSucceedWithoutEffect)
{
    ASSERT_TRUE(m_device.InitProtocolStack("CANopen", nullptr));
    auto clone = m_device.Clone();
    EXPECT_EQ(clone->GetProtocolStackManagerCount(), 0u);
    EXPECT_TRUE(clone->InitBaudrateSelection("CANopen", "IXXAT", {125000}));
    EXPECT_TRUE(clone->SetDefaultProtocolStackSettings("CANopen", "IXXAT", 125000, 100));
}

TEST_F(DeviceBase, EqualityComparesNameWithCaseAndManagerId)
{
    CDevice_Arvo4 other;
    EXPECT_TRUE(m_device.IsEqual(&other));
    other.SetName("arvo4");
    EXPECT_FALSE(m_device.IsEqual(&other));
    other.SetName("ARVO4");
    other.SetManagerId(2);
    EXPECT_FALSE(m_device.IsEqual(&other));
    EXPECT_FALSE(m_device.IsEqual(nullptr));
}

TEST_F(DeviceBase, ExecutePlantsTheGatewayForOneRunOnly)
{
    ASSERT_TRUE(m_device.InitGateway("CANopen"));
    CFakeProtocolStackManager lower(0);
    CCommandRoot command;
    command.SetCommand("ReadObject", k_Layer_Device, k_FakeSimpleCommand);
    EXPECT_TRUE(m_device.ExecuteCommand(&command, &lower, 0x20001, 0));
    EXPECT_EQ(command.GetStatus(), k_CommandStatus_Successful);
    EXPECT_EQ(command.GetGateway(), nullptr);
    EXPECT_FALSE(m_device.ExecuteCommand(nullptr, &lower, 0x20001, 0));
}

TEST(DeviceFactory, ListsElevenNamesAndBuildsInTheTableSpelling)
{
    std::vector<std::string> names{"old"};
    ASSERT_TRUE(GetSupportedDeviceNames(names));
    EXPECT_EQ(names, (std::vector<std::string>{"ARVO", "ARVO2", "ARVO3", "ARVO4", "ORBIK", "ARVO P", "ARVO2 P", "ZELTA",
                                               "PELIRA", "VOSK", "YELVO"}));
    std::unique_ptr<CDeviceBase> device;
    ASSERT_TRUE(CreateDevice("arvo2 p", device));
    EXPECT_EQ(device->GetName(), "ARVO2 P");
    EXPECT_EQ(device->GetManagerId(), 0);

    std::unique_ptr<CDeviceBase> untouched;
    EXPECT_FALSE(CreateDevice("ARVO5", untouched));
    EXPECT_FALSE(untouched);
}

}  // namespace
}  // namespace arvo::testing
