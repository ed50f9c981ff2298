#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "support/JournalStub.h"
#include "vcs/VcsTestSupport.h"
#include "vcs/VirtualDevice.h"
#include "vcs/VirtualDeviceFactory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace arvo {
namespace {

using testing::CFakeDeviceManager;
using testing::CJournalStub;
using testing::ManagerLog;
using testing::ScopedDeviceManagerCreator;

std::unique_ptr<CVirtualDeviceBase> VirtualDeviceBaseMake(std::string_view name)
{
    return CVirtualDeviceFactory::CreateVirtualDevice(name);
}

TEST(VirtualDevicePaths, AnEmptyDeviceNameSucceedsWithoutAManager)
{
    ManagerLog log;
    ScopedDeviceManagerCreator creator(&log);
    auto device = VirtualDeviceBaseMake("VAVAD 2");
    EXPECT_TRUE(device->InitDevicePort("", "DRAVO SERIAL V2", "USB", "USB0", nullptr));
    EXPECT_EQ(log.created, 0);
    EXPECT_EQ(device->GetDeviceCommandSetManagerCount(), 0u);
}

TEST(VirtualDevicePaths, EveryDeviceGoesIntoTheOneFirstManager)
{
    ManagerLog log;
    ScopedDeviceManagerCreator creator(&log);
    auto device = VirtualDeviceBaseMake("VAVAD 2");
    EXPECT_TRUE(device->InitDevicePort("ARVO4", "DRAVO SERIAL V2", "USB", "USB0", nullptr));
    EXPECT_TRUE(device->InitDeviceInterface("ARVO2", "CANopen", "IXXAT", nullptr));
    EXPECT_TRUE(device->InitDeviceOverGateway("ARVO4", "CANopen", "ARVO", "DRAVO_RS232", nullptr));
    ASSERT_EQ(device->GetDeviceCommandSetManagerCount(), 1u);
    CDeviceCommandSetManagerBase* found = nullptr;
    EXPECT_TRUE(device->FindDeviceCommandSetManager("arvo2", &found));
    EXPECT_EQ(found, device->GetDeviceCommandSetManager(0));
    EXPECT_TRUE(device->FindDeviceCommandSetManager("ARVO4", &found));
    EXPECT_EQ(found, device->GetDeviceCommandSetManager(0));
    EXPECT_FALSE(device->FindDeviceCommandSetManager("ARVO", &found));
    EXPECT_EQ(found, nullptr);
    EXPECT_FALSE(device->FindDeviceCommandSetManager("ARVO", nullptr));
}

TEST(VirtualDevicePaths, AnUnsupportedDeviceNameFailsSilentlyAndKeepsTheList)
{
    ManagerLog log;
    ScopedDeviceManagerCreator creator(&log);
    auto device = VirtualDeviceBaseMake("VAVAD 2");
    CErrorInfo errorInfo;
    EXPECT_FALSE(device->InitDevicePort("ARVO3", "DRAVO SERIAL V2", "USB", "USB0", &errorInfo));
    EXPECT_FALSE(errorInfo.HasError());
    EXPECT_EQ(device->GetDeviceCommandSetManagerCount(), 0u);
    EXPECT_EQ(log.created, log.destroyed) << "the manager made for the call is gone";
    EXPECT_TRUE(log.calls.empty());
}

TEST(VirtualDevicePaths, AFailingSetUpDropsTheNewManagerAndKeepsItsError)
{
    ManagerLog log;
    ScopedDeviceManagerCreator creator(&log, {"ARVO4"});
    auto device = VirtualDeviceBaseMake("DRIVE 3");
    CErrorInfo errorInfo;
    EXPECT_FALSE(device->InitDevice("ARVO4", &errorInfo));
    EXPECT_EQ(errorInfo.GetErrorCode(), k_Error_BadDeviceName);
    EXPECT_EQ(device->GetDeviceCommandSetManagerCount(), 0u);
    EXPECT_EQ(log.created, 1);
    EXPECT_EQ(log.destroyed, 1);
}

TEST(VirtualDevicePaths, WithoutADeviceLayerNoPathCanBeSetUp)
{
    auto device = VirtualDeviceBaseMake("SERVO");
    CErrorInfo errorInfo;
    EXPECT_FALSE(device->InitDevice("ZELTA", &errorInfo));
    EXPECT_EQ(errorInfo.GetErrorCode(), k_Error_Internal);
}

TEST(VirtualDevicePaths, InitDevicesGoesOnWithPeliraAfterAFailure)
{
    ManagerLog log;
    ScopedDeviceManagerCreator creator(&log, {"ORBIK"});
    auto device = VirtualDeviceBaseMake("DRIVE 3");
    EXPECT_FALSE(device->InitDevices(nullptr));
    // ORBIK fails and ends the run of names; PELIRA is set up all the same.
    EXPECT_EQ(log.calls, (std::vector<std::string>{"InitDevice ARVO3", "InitDevice ARVO4", "InitDevice ORBIK",
                                                   "InitDevice PELIRA"}));

    ManagerLog controllerLog;
    ScopedDeviceManagerCreator controllerCreator(&controllerLog);
    auto controller = VirtualDeviceBaseMake("CONTROLLER");
    EXPECT_TRUE(controller->InitDevices(nullptr));
    EXPECT_EQ(controllerLog.calls, (std::vector<std::string>{"InitDevice ARVO4", "InitDevice VOSK", "InitDevice YELVO",
                                                             "InitDevice PELIRA"}));
}

TEST(VirtualDeviceManagers, AManagerAddedTwiceIsOwnedOnce)
{
    ManagerLog log;
    {
        auto device = VirtualDeviceBaseMake("PLC");
        auto owned = std::make_unique<CFakeDeviceManager>(&log);
        CDeviceCommandSetManagerBase* raw = owned.get();
        EXPECT_TRUE(device->AddDeviceCommandSetManager(std::move(owned)));
        EXPECT_TRUE(device->AddDeviceCommandSetManager(std::unique_ptr<CDeviceCommandSetManagerBase>(raw)));
        EXPECT_EQ(device->GetDeviceCommandSetManagerCount(), 1u);
        EXPECT_FALSE(device->AddDeviceCommandSetManager(nullptr));
    }
    EXPECT_EQ(log.created, 1);
    EXPECT_EQ(log.destroyed, 1);
}

TEST(VirtualDeviceManagers, RemoveHandsTheManagerBackAndKnowsNoStranger)
{
    ManagerLog log;
    auto device = VirtualDeviceBaseMake("PLC");
    auto owned = std::make_unique<CFakeDeviceManager>(&log);
    CDeviceCommandSetManagerBase* raw = owned.get();
    device->AddDeviceCommandSetManager(std::move(owned));
    CFakeDeviceManager stranger(&log);
    EXPECT_EQ(device->RemoveDeviceCommandSetManager(&stranger), nullptr);
    EXPECT_EQ(device->RemoveDeviceCommandSetManager(nullptr), nullptr);
    std::unique_ptr<CDeviceCommandSetManagerBase> removed = device->RemoveDeviceCommandSetManager(raw);
    EXPECT_EQ(removed.get(), raw);
    EXPECT_EQ(device->GetDeviceCommandSetManagerCount(), 0u);
    EXPECT_EQ(log.destroyed, 0);
}

TEST(VirtualDeviceSelections, DeviceNamesAreMergedWithoutRegardToCaseInFirstSpelling)
{
    ManagerLog log;
    auto device = VirtualDeviceBaseMake("VAVAD 2");
    device->AddDeviceCommandSetManager(
        std::make_unique<CFakeDeviceManager>(&log, std::vector<std::string>{"ARVO4", "ARVO2"}));
    device->AddDeviceCommandSetManager(
        std::make_unique<CFakeDeviceManager>(&log, std::vector<std::string>{"arvo4", "VOSK", "ARVO"}));
    std::vector<std::string> names{"left over"};
    EXPECT_TRUE(device->GetDeviceNameSelection(&names, nullptr));
    EXPECT_EQ(names, (std::vector<std::string>{"ARVO4", "ARVO2", "VOSK", "ARVO"}));

    CErrorInfo errorInfo;
    EXPECT_FALSE(device->GetDeviceNameSelection(nullptr, &errorInfo));
    EXPECT_EQ(errorInfo.GetErrorCode(), k_Error_NullPointer);
    ASSERT_NE(errorInfo.GetProducer(), nullptr);
    EXPECT_EQ(errorInfo.GetProducer()->GetProducerName(), "VAVAD 2");
}

TEST(VirtualDeviceSelections, ACloneHasNoManagersSoItsSelectionsFail)
{
    ManagerLog log;
    auto prototype = VirtualDeviceBaseMake("VAVAD 2");
    prototype->AddDeviceCommandSetManager(
        std::make_unique<CFakeDeviceManager>(&log, std::vector<std::string>{"ARVO4"}));
    std::vector<std::string> names;
    EXPECT_TRUE(prototype->GetProtocolStackNameSelection("ARVO4", &names, nullptr));
    EXPECT_EQ(names, (std::vector<std::string>{"DRAVO SERIAL V2", "CANopen"}));
    std::vector<uint32_t> baudrates;
    EXPECT_TRUE(prototype->GetBaudrateSelection("ARVO4", "CANopen", "USB", "USB0", &baudrates, nullptr));
    EXPECT_EQ(baudrates, (std::vector<uint32_t>{1000000}));

    auto clone = prototype->Clone();
    CErrorInfo errorInfo;
    EXPECT_FALSE(clone->GetProtocolStackNameSelection("ARVO4", &names, &errorInfo));
    EXPECT_EQ(errorInfo.GetErrorCode(), k_Error_Internal);
    EXPECT_FALSE(clone->ResetPortNameSelection("ARVO4", "CANopen", "USB", nullptr));
}

TEST(VirtualDeviceSettings, GoToEveryManagerAndFailWhenOneFails)
{
    ManagerLog log;
    auto device = VirtualDeviceBaseMake("VAVAD 2");
    auto failing = std::make_unique<CFakeDeviceManager>(&log);
    failing->m_failSettings = true;
    device->AddDeviceCommandSetManager(std::move(failing));
    device->AddDeviceCommandSetManager(std::make_unique<CFakeDeviceManager>(&log));
    EXPECT_FALSE(device->InitBaudrateSelection("ARVO4", "CANopen", "IXXAT", {1000000, 500000}));
    EXPECT_FALSE(device->SetDefaultProtocolStackSettings("ARVO4", "CANopen", "IXXAT", 1000000, 500));
    EXPECT_EQ(log.calls.size(), 4u);
    EXPECT_TRUE(VirtualDeviceBaseMake("PLC")->InitBaudrateSelection("ARVO P", "CANopen", "IXXAT", {}));
}

TEST(VirtualDeviceJournal, ReachesTheManagers)
{
    ManagerLog log;
    CJournalStub journal;
    auto device = VirtualDeviceBaseMake("AXIS");
    auto owned = std::make_unique<CFakeDeviceManager>(&log);
    CFakeDeviceManager* manager = owned.get();
    device->AddDeviceCommandSetManager(std::move(owned));
    device->InitJournal(&journal);
    EXPECT_EQ(manager->m_journal, &journal);
    device->ResetJournal();
    EXPECT_EQ(manager->m_journal, nullptr);
}

}  // namespace
}  // namespace arvo
