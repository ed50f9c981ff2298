// tests/dcs/DeviceCommandSetManagerTest.cpp
#include "support/FakeProtocolStackManager.h"

#include "dcs/DeviceBase.h"
#include "dcs/DeviceCommandSetManager.h"
#include "dcs/HandleRegistrationMap_DCS.h"
#include "support/BoundedCall.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>
#include <utility>

namespace arvo::testing {
namespace {

using namespace std::chrono_literals;

// A manager whose ARVO4 device has the CANopen stack, on a manager id no other test uses.
class DeviceManager : public ::testing::Test {
protected:
    static int32_t NextManagerId()
    {
        static int32_t id = 100;
        return ++id;
    }

    void SetUp() override { ASSERT_TRUE(m_manager.InitDeviceProtocolStack("ARVO4", "CANopen", nullptr)); }

    uint64_t Open(const std::string& port, CErrorInfo* error = nullptr)
    {
        return m_manager.OpenDevice("ARVO4", "CANopen", "IXXAT", port, error);
    }

    CFakeProtocolStackManager& Lower() { return *m_lower.managers.front(); }

    bool Execute(uint64_t keyHandle, uint32_t id, CCommandRoot* command = nullptr)
    {
        CCommandRoot local;
        CCommandRoot& target = command ? *command : local;
        target.SetCommand("Test", k_Layer_Device, id);
        return m_manager.ExecuteCommand(&target, keyHandle, 0);
    }

    std::shared_ptr<CHandleRegistration_DCS> Entry(uint64_t keyHandle)
    {
        SRegistrationView_DCS view;
        EXPECT_TRUE(m_manager.GetRegistry()->GetView(keyHandle, view));
        return view.entry;
    }

    CFakeLowerLayer m_lower;
    CDeviceCommandSetManager m_manager{NextManagerId()};
};

TEST_F(DeviceManager, HandlesCountFrom0x30001AndAClosedEntryIsReused)
{
    EXPECT_EQ(Open("CAN0"), 0x30001u);
    EXPECT_EQ(Open("CAN1"), 0x30002u);
    EXPECT_EQ(Open("CAN2"), 0x30003u);
    ASSERT_TRUE(m_manager.CloseDevice(0x30002, nullptr));
    EXPECT_EQ(Open("CAN3"), 0x30002u);
    ASSERT_TRUE(m_manager.CloseAllDevices(nullptr));
    EXPECT_TRUE(m_manager.AreAllDevicesClosed());
    EXPECT_EQ(m_manager.GetRegistry()->GetEntryCount(), 0u);
    EXPECT_EQ(Open("CAN4"), 0x30001u);
}

TEST_F(DeviceManager, ASharedLowerHandleIsClosedOnlyByItsLastUser)
{
    const uint64_t first = Open("CAN0");
    const uint64_t second = Open("CAN0");
    ASSERT_NE(first, second);
    uint64_t lowerFirst = 0;
    uint64_t lowerSecond = 0;
    ASSERT_TRUE(m_manager.GetProtocolStackKeyHandle(first, lowerFirst, nullptr));
    ASSERT_TRUE(m_manager.GetProtocolStackKeyHandle(second, lowerSecond, nullptr));
    ASSERT_EQ(lowerFirst, lowerSecond);

    ASSERT_TRUE(m_manager.CloseDevice(first, nullptr));
    EXPECT_TRUE(Lower().HasOpenPath(lowerFirst));
    ASSERT_TRUE(m_manager.CloseDevice(second, nullptr));
    EXPECT_FALSE(Lower().HasOpenPath(lowerFirst));
}

TEST_F(DeviceManager, KeyHandlesOnTheCallersLowerHandleShareItUntilTheLastClose)
{
    const uint64_t lower = Lower().OpenProtocolStack("CANopen", "IXXAT", "CAN7", nullptr);
    const uint64_t first = m_manager.OpenDeviceOnProtocolStackHandle("arvo4", lower, nullptr);
    const uint64_t second = m_manager.OpenDeviceOnProtocolStackHandle("ARVO4", lower, nullptr);
    ASSERT_NE(first, 0u);
    ASSERT_NE(second, 0u);
    ASSERT_TRUE(m_manager.CloseDevice(first, nullptr));
    EXPECT_TRUE(Lower().HasOpenPath(lower));
    ASSERT_TRUE(m_manager.CloseDevice(second, nullptr));
    EXPECT_FALSE(Lower().HasOpenPath(lower));
}

TEST_F(DeviceManager, OpenOnAnUnknownLowerHandleIsBadProtocolStackHandle)
{
    CErrorInfo error;
    EXPECT_EQ(m_manager.OpenDeviceOnProtocolStackHandle("ARVO4", 0x2FFFF, &error), 0u);
    EXPECT_EQ(error.GetErrorCode(), k_Error_BadProtocolStackHandle);
    EXPECT_EQ(m_manager.OpenDeviceOnProtocolStackHandle("ZELTA", 0x20001, &error), 0u);
    EXPECT_EQ(error.GetErrorCode(), k_Error_BadProtocolStackHandle);
}

TEST_F(DeviceManager, AnOpenWhoseGatewayCannotBeBuiltClosesTheLowerPathAgain)
{
    CLowerLayerFactory::SetGatewayCreator("CGatewayArvo4ToCANopen", nullptr);
    CErrorInfo error;
    EXPECT_EQ(Open("CAN0", &error), 0u);
    EXPECT_EQ(error.GetErrorCode(), k_Error_Internal);
    EXPECT_TRUE(Lower().paths.empty());
    EXPECT_EQ(Lower().closed.size(), 1u);
    EXPECT_EQ(m_manager.GetRegistry()->GetEntryCount(), 0u);
}

TEST_F(DeviceManager, AFailedOpenDoesNotCloseALowerHandleAnotherKeyHandleUses)
{
    const uint64_t first = Open("CAN0");
    CLowerLayerFactory::SetGatewayCreator("CGatewayArvo4ToCANopen", nullptr);
    EXPECT_EQ(Open("CAN0"), 0u);
    uint64_t lower = 0;
    ASSERT_TRUE(m_manager.GetProtocolStackKeyHandle(first, lower, nullptr));
    EXPECT_TRUE(Lower().HasOpenPath(lower));
}

TEST_F(DeviceManager, ACloseThatFailsBelowLeavesTheKeyHandleUnlocked)
{
    const uint64_t keyHandle = Open("CAN0");
    ASSERT_TRUE(Execute(keyHandle, k_FakeKeepLockedCommand));
    ASSERT_TRUE(Entry(keyHandle)->IsLocked()) << "a sequence keeps the key handle";
    Lower().failClose = true;
    CErrorInfo error;
    EXPECT_FALSE(m_manager.CloseDevice(keyHandle, &error));
    EXPECT_EQ(error.GetErrorCode(), k_Error_ClosingPort);
    EXPECT_FALSE(Entry(keyHandle)->IsLocked());
    Lower().failClose = false;
    EXPECT_TRUE(Execute(keyHandle, k_FakeUnlockCommand));
}

TEST_F(DeviceManager, CloseOfAnUnknownKeyHandleIsHandleNotValid)
{
    CErrorInfo error;
    EXPECT_FALSE(m_manager.CloseDevice(0x30009, &error));
    EXPECT_EQ(error.GetErrorCode(), k_Error_HandleNotValid);
    EXPECT_FALSE(m_manager.UnregisterKeyHandle(0, 0, &error));
}

TEST_F(DeviceManager, AKeptLockBlocksAnotherThreadUntilTheUnlockingCommand)
{
    const uint64_t keyHandle = Open("CAN0");
    std::mutex orderMutex;
    std::vector<uint32_t> order;
    m_lower.script->onProcess = [&](uint32_t id) {
        std::lock_guard<std::mutex> hold(orderMutex);
        order.push_back(id);
    };

    ASSERT_TRUE(Execute(keyHandle, k_FakeKeepLockedCommand));
    std::promise<void> started;
    auto other = std::async(std::launch::async, [&] {
        started.set_value();
        return Execute(keyHandle, k_FakeSimpleCommand);
    });
    started.get_future().wait();
    EXPECT_EQ(other.wait_for(100ms), std::future_status::timeout) << "the other thread must wait";
    ASSERT_TRUE(Execute(keyHandle, k_FakeUnlockCommand));
    ASSERT_EQ(other.wait_for(5s), std::future_status::ready);
    EXPECT_TRUE(other.get());
    EXPECT_EQ(order, (std::vector<uint32_t>{k_FakeKeepLockedCommand, k_FakeUnlockCommand, k_FakeSimpleCommand}));
}

TEST_F(DeviceManager, AThreadThatKeepsAKeyHandleOpensWhileAnotherThreadClosesIt)
{
    const uint64_t keyHandle = Open("CAN0");
    ASSERT_TRUE(Execute(keyHandle, k_FakeKeepLockedCommand));
    auto closing = std::async(std::launch::async, [&] { return m_manager.CloseDevice(keyHandle, nullptr); });
    EXPECT_EQ(closing.wait_for(100ms), std::future_status::timeout) << "the close waits for the sequence";
    EXPECT_NE(CallWithin(2s, "OpenDevice", [&] { return Open("CAN1"); }), 0u);
    ASSERT_TRUE(Execute(keyHandle, k_FakeUnlockCommand));
    EXPECT_TRUE(CallWithin(2s, "CloseDevice", [&] { return closing.get(); }));
}

TEST_F(DeviceManager, ACloseThatASequenceOutlastsFailsWithTimeoutAndLeavesTheKeyHandleOpen)
{
    const uint64_t keyHandle = Open("CAN0");
    ASSERT_TRUE(Execute(keyHandle, k_FakeKeepLockedCommand));
    CErrorInfo error;
    EXPECT_FALSE(CallWithin(5s, "CloseDevice", [&] { return m_manager.CloseDevice(keyHandle, &error); }));
    EXPECT_EQ(error.GetErrorCode(), k_Error_Timeout);
    EXPECT_TRUE(Entry(keyHandle)->IsLocked()) << "the sequence keeps its hold";
    ASSERT_TRUE(Execute(keyHandle, k_FakeUnlockCommand));
    EXPECT_TRUE(m_manager.CloseDevice(keyHandle, nullptr));
}

TEST_F(DeviceManager, SetHandleLockingModeWaitsForTheKeyHandleAndSetsEveryFlag)
{
    const uint64_t keyHandle = Open("CAN0");
    ASSERT_TRUE(Execute(keyHandle, k_FakeKeepLockedCommand));
    auto other = std::async(std::launch::async, [&] { return m_manager.SetHandleLockingMode(keyHandle, true); });
    EXPECT_EQ(other.wait_for(100ms), std::future_status::timeout) << "must take the key handle's lock";
    ASSERT_TRUE(Execute(keyHandle, k_FakeUnlockCommand));
    ASSERT_EQ(other.wait_for(5s), std::future_status::ready);
    EXPECT_TRUE(other.get());

    SRegistrationView_DCS view;
    ASSERT_TRUE(m_manager.GetRegistry()->GetView(keyHandle, view));
    EXPECT_TRUE(view.entry->GetLockingModeFlag());
    EXPECT_EQ(view.device->GetGateway()->GetLockingMode(), 1);
    EXPECT_EQ(Lower().lockingModes[view.protocolStackHandle], 1);
    EXPECT_FALSE(m_manager.SetHandleLockingMode(0x3FFFF, true));
}

TEST_F(DeviceManager, CloseAllWhileAnotherThreadWaitsOnAKeyHandleLeavesNothingDangling)
{
    const uint64_t keyHandle = Open("CAN0");
    ASSERT_TRUE(Execute(keyHandle, k_FakeKeepLockedCommand));
    std::promise<void> started;
    auto waiter = std::async(std::launch::async, [&] {
        started.set_value();
        CCommandRoot command;
        Execute(keyHandle, k_FakeSimpleCommand, &command);
        return command.GetStatus();
    });
    started.get_future().wait();
    EXPECT_EQ(waiter.wait_for(50ms), std::future_status::timeout);
    // This thread holds the key handle, so its close goes through while the waiter still waits;
    // the entry (and its lock) must outlive the registry's hold on it.
    ASSERT_TRUE(m_manager.CloseAllDevices(nullptr));
    ASSERT_EQ(waiter.wait_for(5s), std::future_status::ready);
    EXPECT_EQ(waiter.get(), k_CommandStatus_Idle);
    EXPECT_EQ(m_manager.GetRegistry()->GetEntryCount(), 0u);
}

TEST_F(DeviceManager, ConcurrentOpensThroughTwoManagersOfOneIdGetDistinctKeyHandles)
{
    CDeviceCommandSetManager sibling(m_manager.GetInstanceId());
    ASSERT_EQ(sibling.GetRegistry(), m_manager.GetRegistry());
    ASSERT_TRUE(sibling.InitDeviceProtocolStack("ARVO4", "CANopen", nullptr));
    constexpr int k_Opens = 40;
    auto openMany = [](CDeviceCommandSetManager& manager, const char* prefix) {
        std::vector<uint64_t> handles;
        for (int i = 0; i < k_Opens; ++i) {
            handles.push_back(manager.OpenDevice("ARVO4", "CANopen", "IXXAT", prefix + std::to_string(i), nullptr));
        }
        return handles;
    };
    auto fromSibling = std::async(std::launch::async, openMany, std::ref(sibling), "B");
    std::vector<uint64_t> all = openMany(m_manager, "A");
    const std::vector<uint64_t> other = fromSibling.get();
    all.insert(all.end(), other.begin(), other.end());
    std::sort(all.begin(), all.end());
    EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end()) << "two opens shared a key handle";
    EXPECT_EQ(all.front(), 0x30001u);
    EXPECT_EQ(all.back(), 0x30001u + 2 * k_Opens - 1);
    ASSERT_TRUE(sibling.CloseAllDevices(nullptr));
}

TEST_F(DeviceManager, GetKeyHandleMatchesNamesWithoutCaseAndNamesTheDeepestMismatch)
{
    const uint64_t keyHandle = Open("CAN0");
    uint64_t found = 0;
    EXPECT_TRUE(m_manager.GetKeyHandle("arvo4", "canopen", "ixxat", "can0", &found, nullptr));
    EXPECT_EQ(found, keyHandle);

    struct {
        const char* device;
        const char* stack;
        const char* interfaceName;
        const char* port;
        uint32_t error;
    } const cases[] = {
        {"ZELTA", "CANopen", "IXXAT", "CAN0", k_Error_BadDeviceName},
        {"ARVO4", "DRAVO SERIAL V2", "IXXAT", "CAN0", k_Error_BadProtocolStackName},
        {"ARVO4", "CANopen", "Vector", "CAN0", k_Error_BadInterfaceName},
        {"ARVO4", "CANopen", "IXXAT", "CAN9", k_Error_BadPortName},
    };
    for (const auto& c : cases) {
        CErrorInfo error;
        found = 7;
        EXPECT_FALSE(m_manager.GetKeyHandle(c.device, c.stack, c.interfaceName, c.port, &found, &error));
        EXPECT_EQ(found, 0u);
        EXPECT_EQ(error.GetErrorCode(), c.error) << c.device << " " << c.stack << " " << c.port;
    }
}

TEST_F(DeviceManager, SubDeviceOnTheGatewaysOwnStackIsRefused)
{
    const uint64_t gateway = Open("CAN0");
    CErrorInfo error;
    EXPECT_EQ(m_manager.OpenSubDevice("ARVO4", "CANopen", gateway, &error), 0u);
    EXPECT_EQ(error.GetErrorCode(), k_Error_BadDeviceHandle);
    EXPECT_EQ(m_manager.GetRegistry()->GetEntryCount(), 1u);
}

TEST_F(DeviceManager, SubDeviceRunsOverTheGatewayDevice)
{
    const uint64_t gateway = Open("CAN0");
    ASSERT_TRUE(m_manager.InitDeviceProtocolStack("ARVO4", "DRAVO SERIAL V2", nullptr));
    const uint64_t sub = m_manager.OpenSubDevice("ARVO4", "DRAVO SERIAL V2", gateway, nullptr);
    ASSERT_NE(sub, 0u);
    std::string name;
    ASSERT_TRUE(m_manager.GetInterfaceName(sub, name, nullptr));
    EXPECT_EQ(name, "ARVO4");
}

TEST_F(DeviceManager, ExecuteOnAnUnknownKeyHandleLeavesTheCommandIdle)
{
    CCommandRoot command;
    EXPECT_FALSE(Execute(0x30077, k_FakeSimpleCommand, &command));
    EXPECT_EQ(command.GetStatus(), k_CommandStatus_Idle);
    EXPECT_FALSE(command.GetStoredErrorInfo());
}

TEST_F(DeviceManager, InitAllDevicesListsTheElevenNamesInOrder)
{
    ASSERT_TRUE(m_manager.InitAllDevices(nullptr));
    std::vector<std::string> names;
    ASSERT_TRUE(m_manager.GetDeviceNameSelection(&names, nullptr));
    EXPECT_EQ(names, (std::vector<std::string>{"ARVO", "ARVO2", "ARVO3", "ARVO4", "ORBIK", "ARVO P", "ARVO2 P", "ZELTA",
                                               "PELIRA", "VOSK", "YELVO"}));
    CErrorInfo error;
    EXPECT_FALSE(m_manager.GetDeviceNameSelection(nullptr, &error));
    EXPECT_EQ(error.GetErrorCode(), k_Error_NullPointer);
}

TEST_F(DeviceManager, SettingsOfADeviceItDoesNotHoldSucceedWithoutEffect)
{
    EXPECT_TRUE(m_manager.InitBaudrateSelection("PELIRA", "EtherCAT-CoE", "Ethernet", {100000000}, nullptr));
    EXPECT_TRUE(m_manager.SetDefaultProtocolStackSettings("PELIRA", "EtherCAT-CoE", "Ethernet", 1, 2, nullptr));
    CErrorInfo error;
    std::vector<std::string> names;
    EXPECT_FALSE(m_manager.GetInterfaceNameSelection("PELIRA", "EtherCAT-CoE", names, &error));
    EXPECT_EQ(error.GetErrorCode(), k_Error_BadDeviceName);
}

TEST_F(DeviceManager, UnknownDeviceNameIsNotCreatedForAPath)
{
    CErrorInfo error;
    EXPECT_FALSE(m_manager.InitDevice("ARVO9", &error));
    EXPECT_EQ(error.GetErrorCode(), k_Error_BadDeviceName);
    EXPECT_TRUE(m_manager.InitDevice("", nullptr));
    EXPECT_FALSE(m_manager.ContainsDevice("ARVO9"));
    EXPECT_TRUE(m_manager.ContainsDevice("Arvo4"));
}

TEST_F(DeviceManager, GatewaySettingsRouteByLayer)
{
    const uint64_t keyHandle = Open("CAN0");
    const uint8_t node = 5;
    EXPECT_TRUE(m_manager.SetParameterData(k_Layer_Device, keyHandle, "NodeId", &node, 1, nullptr));
    uint8_t read = 0;
    EXPECT_TRUE(m_manager.GetParameterData(k_Layer_Device, keyHandle, "nodeid", &read, 1, nullptr));
    EXPECT_EQ(read, 5);
    EXPECT_FALSE(m_manager.SetParameterData(k_Layer_Application, keyHandle, "NodeId", &node, 1, nullptr));
    CErrorInfo error;
    EXPECT_FALSE(m_manager.SetParameterText(k_Layer_Device, keyHandle, "NoSuchSetting", "1", &error));
    EXPECT_EQ(error.GetErrorCode(), k_Error_BadParameter);
    EXPECT_FALSE(m_manager.SetParameterData(k_Layer_Device, 0x30050, "NodeId", &node, 1, nullptr));
}

TEST_F(DeviceManager, ASettingWithOnlyItsInitialValueAnswersOnlyTheLookupThatAcceptsIt)
{
    const uint64_t keyHandle = Open("CAN0");
    uint8_t read = 0;
    EXPECT_FALSE(m_manager.GetParameterData(k_Layer_Device, keyHandle, "NodeId", &read, 1, nullptr));
    ASSERT_TRUE(m_manager.GetParameterDataOrInitial(k_Layer_Device, keyHandle, "NodeId", &read, 1, nullptr));
    EXPECT_EQ(read, 1);  // the family's initial node id
    const uint8_t node = 5;
    ASSERT_TRUE(m_manager.SetParameterData(k_Layer_Device, keyHandle, "NodeId", &node, 1, nullptr));
    ASSERT_TRUE(m_manager.GetParameterDataOrInitial(k_Layer_Device, keyHandle, "NodeId", &read, 1, nullptr));
    EXPECT_EQ(read, 5);

    uint16_t wide = 0;
    EXPECT_FALSE(m_manager.GetParameterDataOrInitial(k_Layer_Device, keyHandle, "NodeId", &wide, 2, nullptr));
    CErrorInfo error;
    EXPECT_FALSE(m_manager.GetParameterDataOrInitial(k_Layer_Device, keyHandle, "PortNumber", &read, 1, &error));
    EXPECT_EQ(error.GetErrorCode(), k_Error_BadParameter);  // no such setting on this family
}

TEST_F(DeviceManager, KeyHandleQueriesNameThePath)
{
    const uint64_t keyHandle = Open("CAN0");
    std::string name;
    ASSERT_TRUE(m_manager.GetDeviceName(keyHandle, name, nullptr));
    EXPECT_EQ(name, "ARVO4");
    ASSERT_TRUE(m_manager.GetPortName(keyHandle, name, nullptr));
    EXPECT_EQ(name, "CAN0");
    CLayerManagerBase* layerManager = nullptr;
    uint64_t handle = 0;
    ASSERT_TRUE(m_manager.GetLayerManager(keyHandle, k_Layer_Device, layerManager, handle));
    EXPECT_EQ(layerManager, &m_manager);
    CErrorInfo error;
    EXPECT_FALSE(m_manager.GetDeviceName(0x30040, name, &error));
    EXPECT_EQ(error.GetErrorCode(), k_Error_HandleNotValid);
    std::string info;
    EXPECT_TRUE(m_manager.GetCommandInfo(keyHandle, k_Layer_Device, info));
    EXPECT_NE(info.find("CommandGroup"), std::string::npos);
}

TEST(HandleRegistry, ManagersOfOneIdShareItUntilTheLastGoes)
{
    CFakeLowerLayer lower;
    auto first = std::make_unique<CDeviceCommandSetManager>(7);
    auto second = std::make_unique<CDeviceCommandSetManager>(7);
    CDeviceCommandSetManager other(8);
    ASSERT_EQ(first->GetRegistry(), second->GetRegistry());
    EXPECT_NE(first->GetRegistry(), other.GetRegistry());
    ASSERT_TRUE(first->InitDeviceProtocolStack("ARVO4", "CANopen", nullptr));
    const uint64_t keyHandle = first->OpenDevice("ARVO4", "CANopen", "IXXAT", "CAN0", nullptr);
    ASSERT_NE(keyHandle, 0u);
    ASSERT_TRUE(first->UnregisterKeyHandle(keyHandle, 0, nullptr));
    const uint64_t again = first->OpenDevice("ARVO4", "CANopen", "IXXAT", "CAN0", nullptr);
    first.reset();  // the devices (and their lower manager) go; the registry stays for `second`
    SRegistrationView_DCS view;
    EXPECT_TRUE(second->GetRegistry()->GetView(again, view));
    EXPECT_TRUE(second->GetRegistry()->Unregister(again));
}

TEST(HandleRegistry, RegisterNeedsEveryPartAndUnsharedLooksAtOthersOnly)
{
    CHandleRegistrationMap_DCS registry;
    CFakeProtocolStackManager manager(0);
    EXPECT_EQ(registry.Register(nullptr, &manager, 0x20001), 0u);
    EXPECT_EQ(registry.Register(std::make_unique<CDeviceBase>(), nullptr, 0x20001), 0u);
    EXPECT_EQ(registry.Register(std::make_unique<CDeviceBase>(), &manager, 0), 0u);
    const uint64_t first = registry.Register(std::make_unique<CDeviceBase>(), &manager, 0x20001);
    EXPECT_TRUE(registry.IsLowerHandleUnshared(first, 0x20001));
    const uint64_t second = registry.Register(std::make_unique<CDeviceBase>(), &manager, 0x20001);
    EXPECT_FALSE(registry.IsLowerHandleUnshared(first, 0x20001));
    EXPECT_TRUE(registry.Unregister(second));
    EXPECT_TRUE(registry.IsLowerHandleUnshared(first, 0x20001));
    EXPECT_FALSE(registry.Unregister(second));
    EXPECT_FALSE(registry.SetParameterData(k_Layer_Application, first, "NodeId", "x", 1, nullptr));
}

// A close-all takes entries off the front of the list, so the ones behind keep numbers that no
// longer match their places: an open after it must not be handed a number still in use.
TEST(HandleRegistry, AnOpenAfterAnEntryLeftTheFrontGetsANumberNoEntryHolds)
{
    CHandleRegistrationMap_DCS registry;
    CFakeProtocolStackManager manager(0);
    const uint64_t first = registry.Register(std::make_unique<CDeviceBase>(), &manager, 0x20001);
    const uint64_t second = registry.Register(std::make_unique<CDeviceBase>(), &manager, 0x20002);
    const uint64_t third = registry.Register(std::make_unique<CDeviceBase>(), &manager, 0x20003);
    ASSERT_TRUE(registry.Unregister(first));
    std::shared_ptr<CHandleRegistration_DCS> front;
    uint64_t frontKeyHandle = 0;
    ASSERT_TRUE(registry.GetFirstEntry(front, frontKeyHandle));
    ASSERT_TRUE(registry.RemoveEntryIfFree(front));

    const uint64_t opened = registry.Register(std::make_unique<CDeviceBase>(), &manager, 0x20004);
    EXPECT_NE(opened, 0u);
    EXPECT_NE(opened, second);
    EXPECT_NE(opened, third);
    SRegistrationView_DCS view;
    ASSERT_TRUE(registry.GetView(third, view));
    EXPECT_EQ(view.protocolStackHandle, 0x20003u);
    ASSERT_TRUE(registry.GetView(opened, view));
    EXPECT_EQ(view.protocolStackHandle, 0x20004u);
    // The entry that left the list lived on and came back: a command holds its entry by pointer.
    EXPECT_EQ(view.entry, front);
    // The hold that every command takes finds the entries off their places as well.
    const std::pair<uint64_t, uint64_t> offPlace[] = {{third, 0x20003}, {opened, 0x20004}};
    for (const auto& [keyHandle, lowerHandle] : offPlace) {
        CRegistrationHold_DCS hold(&registry, keyHandle, CRegistrationHold_DCS::Mode::kReleaseAtEnd);
        ASSERT_TRUE(hold.IsHeld()) << keyHandle;
        EXPECT_EQ(hold.View().keyHandle, keyHandle);
        EXPECT_EQ(hold.View().protocolStackHandle, lowerHandle);
    }
}

// Opens and closes of another thread while this one looks the key handle up: a view is whole
// (its key handle, device and lower path), and a hold that got the entry's lock ends it again.
TEST(HandleRegistry, LookupsWhileAnotherThreadOpensAndClosesSeeWholeViews)
{
    CHandleRegistrationMap_DCS registry;
    CFakeProtocolStackManager manager(0);
    std::atomic<bool> done{false};
    std::thread opener([&] {
        for (int round = 0; round < 300; ++round) {
            const uint64_t keyHandle = registry.Register(std::make_unique<CDeviceBase>(), &manager, 0x20001);
            CRegistrationHold_DCS closing(&registry, keyHandle, CRegistrationHold_DCS::Mode::kReleaseAtEnd);
            registry.Unregister(keyHandle);
        }
        done = true;
    });
    int wrong = 0;
    while (!done) {
        SRegistrationView_DCS view;
        if (registry.GetView(k_FirstDeviceKeyHandle, view)) {
            wrong += view.keyHandle == k_FirstDeviceKeyHandle && view.device && view.manager == &manager &&
                             view.protocolStackHandle == 0x20001
                         ? 0
                         : 1;
        }
        CRegistrationHold_DCS hold(&registry, k_FirstDeviceKeyHandle, CRegistrationHold_DCS::Mode::kReleaseAtEnd);
        if (hold.IsHeld()) {
            wrong += hold.View().entry && hold.View().keyHandle == k_FirstDeviceKeyHandle ? 0 : 1;
        }
    }
    opener.join();
    EXPECT_EQ(wrong, 0);
    EXPECT_TRUE(registry.AreAllFree());
}

}  // namespace
}  // namespace arvo::testing
