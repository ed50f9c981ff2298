#include "VcsTestSupport.h"

#include "api/HandleRegistrationMap_VCS.h"
#include "core/Command_VCS_Motion.h"
#include "core/ParameterSet.h"
#include "core/LayerParameterSet.h"
#include "core/LayerParameterStack.h"
#include "ps/ProtocolStackManagerBase.h"
#include "support/BoundedCall.h"
#include "vcs/VirtualDeviceBase.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>

namespace arvo::testing {
namespace {

constexpr uint32_t k_GetPositionIs = 0x90004;
constexpr uint32_t k_KeepLockedId = 0x90001;

class VirtualCommandSet_ManagerTest : public VcsFixture {};

uint64_t OpenUsb(CVirtualCommandSet_Manager& manager, const std::string& port, CErrorInfo* errorInfo = nullptr)
{
    return manager.OpenDevice("VAVAD 2", "ARVO4", "DRAVO SERIAL V2", "USB", port, errorInfo);
}

bool RunCommand(CVirtualCommandSet_Manager& manager, uint64_t keyHandle, uint32_t id)
{
    CCommand_VCS_Motion command(id);
    return manager.ExecuteCommand(&command, keyHandle, 0);
}

TEST_F(VirtualCommandSet_ManagerTest, TheSamePathOpenedTwiceGivesTwoKeyHandles)
{
    auto manager = MakeManager(101);
    EXPECT_EQ(OpenUsb(*manager, "USB0"), 0x40001u);
    EXPECT_EQ(OpenUsb(*manager, "USB0"), 0x40002u);
    EXPECT_TRUE(manager->CloseDevice(0x40001, nullptr));
    EXPECT_TRUE(RunCommand(*manager, 0x40002, k_GetPositionIs));
    EXPECT_EQ(m_script->RunIds(), std::vector<uint32_t>{k_GetPositionIs});
}

TEST_F(VirtualCommandSet_ManagerTest, AClosedKeyHandlesEntryIsReusedAndLaterOnesAreAppended)
{
    auto manager = MakeManager(102);
    ASSERT_EQ(OpenUsb(*manager, "USB0"), 0x40001u);
    ASSERT_EQ(OpenUsb(*manager, "USB1"), 0x40002u);
    ASSERT_TRUE(manager->CloseDevice(0x40001, nullptr));
    EXPECT_EQ(OpenUsb(*manager, "USB2"), 0x40001u);
    EXPECT_EQ(OpenUsb(*manager, "USB3"), 0x40003u);
    std::string port;
    EXPECT_TRUE(manager->GetPortName(0x40001, port, nullptr));
    EXPECT_EQ(port, "USB2");
}

TEST_F(VirtualCommandSet_ManagerTest, VirtualDeviceNamesMatchWithoutRegardToCase)
{
    auto manager = MakeManager(103);
    EXPECT_EQ(manager->OpenDevice("vavad 2", "arvo4", "DRAVO SERIAL V2", "USB", "USB0", nullptr), 0x40001u);
    std::string name;
    EXPECT_TRUE(manager->GetVirtualDeviceName(0x40001, name, nullptr));
    EXPECT_EQ(name, "VAVAD 2");
}

TEST_F(VirtualCommandSet_ManagerTest, RegisteringAnUnknownVirtualDeviceFailsAndAddsNoPrototype)
{
    CVirtualCommandSet_Manager manager(104);
    CErrorInfo errorInfo;
    EXPECT_FALSE(manager.InitVirtualDeviceInterface("VAVAD2", "ARVO4", "CANopen", "IXXAT", &errorInfo));
    EXPECT_EQ(errorInfo.GetErrorCode(), k_Error_BadVirtualDeviceName);
    std::vector<std::string> names{"stale"};
    EXPECT_TRUE(manager.GetVirtualDeviceNameSelection(&names, nullptr));
    EXPECT_TRUE(names.empty());
    EXPECT_TRUE(manager.InitBaudrateSelection("PLC", "ARVO4", "CANopen", "IXXAT", {1000000}, nullptr));
}

TEST_F(VirtualCommandSet_ManagerTest, OpeningAnUnregisteredDeviceNameFailsWithBadDeviceName)
{
    auto manager = MakeManager(105);
    CErrorInfo errorInfo;
    EXPECT_EQ(manager->OpenDevice("VAVAD 2", "ARVO2", "CANopen", "IXXAT", "CAN0", &errorInfo), 0u);
    EXPECT_EQ(errorInfo.GetErrorCode(), k_Error_BadDeviceName);
    EXPECT_EQ(manager->OpenDevice("PLC", "ARVO4", "CANopen", "IXXAT", "CAN0", &errorInfo), 0u);
    EXPECT_EQ(errorInfo.GetErrorCode(), k_Error_BadVirtualDeviceName);
}

// A close-all that stops at a failure must leave the remaining key handles unique: the literal
// form deleted the closed entries, so the next open was numbered like a handle still open.
TEST_F(VirtualCommandSet_ManagerTest, ACloseAllStoppingAtAFailureNeverHandsOutAKeyHandleInUse)
{
    auto manager = MakeManager(106);
    ASSERT_EQ(OpenUsb(*manager, "USB0"), 0x40001u);
    ASSERT_EQ(OpenUsb(*manager, "USB1"), 0x40002u);
    Device().FailCloseOf(0x30002);
    CErrorInfo errorInfo;
    EXPECT_FALSE(manager->CloseAllDevices(&errorInfo));
    EXPECT_EQ(errorInfo.GetErrorCode(), k_Error_ClosingPort);
    EXPECT_FALSE(manager->AreAllDevicesClosed());

    const uint64_t reopened = OpenUsb(*manager, "USB2");
    EXPECT_EQ(reopened, 0x40001u);
    std::string port;
    ASSERT_TRUE(manager->GetPortName(0x40002, port, nullptr));
    EXPECT_EQ(port, "USB1");
    ASSERT_TRUE(manager->GetPortName(reopened, port, nullptr));
    EXPECT_EQ(port, "USB2");
}

TEST_F(VirtualCommandSet_ManagerTest, CloseAllClosesEveryOpenKeyHandle)
{
    auto manager = MakeManager(107);
    OpenUsb(*manager, "USB0");
    OpenUsb(*manager, "USB1");
    ASSERT_TRUE(manager->CloseDevice(0x40001, nullptr));
    EXPECT_TRUE(manager->CloseAllDevices(nullptr));
    EXPECT_TRUE(manager->AreAllDevicesClosed());
    EXPECT_FALSE(Device().IsOpen(0x30002));
}

TEST_F(VirtualCommandSet_ManagerTest, AnUnknownKeyHandleFailsTheCommandWithHandleNotValid)
{
    auto manager = MakeManager(108);
    CCommand_VCS_Motion command(k_GetPositionIs);
    EXPECT_FALSE(manager->ExecuteCommand(&command, 0x40005, 0));
    EXPECT_EQ(command.GetStatus(), k_CommandStatus_Failed);
    uint32_t code = 0;
    ASSERT_TRUE(command.GetErrorCode(&code));
    EXPECT_EQ(code, k_Error_HandleNotValid);
}

// The literal form answered 0 and left the command without error, so the export said "failed, code 0".
TEST_F(VirtualCommandSet_ManagerTest, AnEntryWithoutVirtualDeviceFailsTheCommandWithAnErrorCode)
{
    auto manager = MakeManager(109);
    CHandleRegistrationMap_VCS& registry = *manager->GetHandleRegistrationMap();
    CHandleRegistration_VCS* entry = registry.Register();
    ASSERT_TRUE(registry.Fill(entry, nullptr, &Device(), 0x30009));
    CCommand_VCS_Motion command(k_GetPositionIs);
    EXPECT_FALSE(manager->ExecuteCommand(&command, entry->GetKeyHandle(), 0));
    uint32_t code = 0;
    ASSERT_TRUE(command.GetErrorCode(&code));
    EXPECT_EQ(code, k_Error_Internal);
    EXPECT_EQ(command.GetStatus(), k_CommandStatus_Failed);
}

TEST_F(VirtualCommandSet_ManagerTest, ACommandOfALowerLayerRunsOnTheDeviceHandle)
{
    auto manager = MakeManager(110);
    const uint64_t keyHandle = OpenUsb(*manager, "USB0");
    CCommandRoot command;
    command.SetCommand("ReadObject", k_Layer_Device, 0x1001);
    EXPECT_TRUE(manager->ExecuteCommand(&command, keyHandle, 0));
    EXPECT_TRUE(Device().WasCalled("ExecuteCommand " + std::to_string(0x30001)));
    EXPECT_TRUE(m_script->RunIds().empty());
}

TEST_F(VirtualCommandSet_ManagerTest, ACommandThatKeepsTheGatewayLockedKeepsTheKeyHandleForItsThread)
{
    auto manager = MakeManager(111);
    const uint64_t keyHandle = OpenUsb(*manager, "USB0");
    m_script->keepLockedIds.insert(k_KeepLockedId);

    ASSERT_TRUE(RunCommand(*manager, keyHandle, k_KeepLockedId));  // the sequence starts, lock kept
    std::promise<void> started;
    auto other = std::async(std::launch::async, [&] {
        started.set_value();
        return RunCommand(*manager, keyHandle, k_GetPositionIs);
    });
    started.get_future().wait();
    EXPECT_EQ(other.wait_for(std::chrono::milliseconds(100)), std::future_status::timeout);
    ASSERT_TRUE(RunCommand(*manager, keyHandle, k_KeepLockedId));   // still this thread's sequence
    ASSERT_TRUE(RunCommand(*manager, keyHandle, k_GetPositionIs));  // ends the sequence, frees the key handle
    EXPECT_TRUE(other.get());

    const std::vector<uint32_t> expected = {k_KeepLockedId, k_KeepLockedId, k_GetPositionIs, k_GetPositionIs};
    EXPECT_EQ(m_script->RunIds(), expected);
    EXPECT_EQ(m_script->runs.front().first, std::this_thread::get_id());
    EXPECT_NE(m_script->runs.back().first, std::this_thread::get_id());
}

// Before, the close held the manager lock while it waited for the key handle: the keeping
// thread's open then waited for the close, and the close for the keeping thread.
TEST_F(VirtualCommandSet_ManagerTest, AThreadThatKeepsAKeyHandleOpensWhileAnotherThreadClosesIt)
{
    auto manager = MakeManager(112);
    const uint64_t keyHandle = OpenUsb(*manager, "USB0");
    m_script->keepLockedIds.insert(k_KeepLockedId);
    ASSERT_TRUE(RunCommand(*manager, keyHandle, k_KeepLockedId));

    auto closing = std::async(std::launch::async, [&] { return manager->CloseDevice(keyHandle, nullptr); });
    EXPECT_EQ(closing.wait_for(std::chrono::milliseconds(100)), std::future_status::timeout)
        << "the close waits for the sequence";
    EXPECT_NE(CallWithin(std::chrono::seconds(2), "OpenDevice", [&] { return OpenUsb(*manager, "USB1"); }), 0u);
    ASSERT_TRUE(RunCommand(*manager, keyHandle, k_GetPositionIs));  // ends the sequence
    EXPECT_TRUE(CallWithin(std::chrono::seconds(2), "CloseDevice", [&] { return closing.get(); }));
}

TEST_F(VirtualCommandSet_ManagerTest, ACloseThatASequenceOutlastsFailsWithTimeoutAndLeavesTheKeyHandleOpen)
{
    auto manager = MakeManager(113);
    const uint64_t keyHandle = OpenUsb(*manager, "USB0");
    m_script->keepLockedIds.insert(k_KeepLockedId);
    ASSERT_TRUE(RunCommand(*manager, keyHandle, k_KeepLockedId));

    CErrorInfo error;
    // Another thread's close: this one holds the key handle and would simply go through.
    EXPECT_FALSE(
        CallWithin(std::chrono::seconds(5), "CloseDevice", [&] { return manager->CloseDevice(keyHandle, &error); }));
    EXPECT_EQ(error.GetErrorCode(), k_Error_Timeout);
    ASSERT_TRUE(RunCommand(*manager, keyHandle, k_GetPositionIs)) << "the key handle and its sequence stay";
    EXPECT_TRUE(manager->CloseDevice(keyHandle, nullptr));
}

TEST_F(VirtualCommandSet_ManagerTest, ParametersAreRoutedByLayer)
{
    auto manager = MakeManager(112);
    const uint64_t keyHandle = OpenUsb(*manager, "USB0");
    // The virtual device gives a new gateway no settings of its own; this one gets one.
    CGateway* gateway = manager->GetHandleRegistrationMap()->Find(keyHandle)->GetVirtualDevice()->GetGateway();
    ASSERT_TRUE(gateway->GetSettings()->DefineTextParameter("TestSetting", "0"));
    const uint8_t nodeId = 7;
    struct Case {
        int32_t layer;
        const char* name;
        bool result;
        uint32_t code;
    };
    const Case cases[] = {
        {k_Layer_Device, "NodeId", true, 0},
        {k_Layer_Protocol, "NodeId", true, 0},
        {k_Layer_Application, "TestSetting", true, 0},
        {k_Layer_Application, "Unknown", false, k_Error_BadParameter},
        {5, "NodeId", false, 0},
        {k_Layer_None, "NodeId", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.layer) + " " + c.name);
        CErrorInfo errorInfo;
        const bool result = c.layer == k_Layer_Application
                                ? manager->SetParameterText(c.layer, keyHandle, c.name, "1", &errorInfo)
                                : manager->SetParameterData(c.layer, keyHandle, c.name, &nodeId, 1, &errorInfo);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(errorInfo.GetErrorCode(), c.code);
    }
    EXPECT_TRUE(Device().WasCalled("SetParameterData 3 " + std::to_string(0x30001) + " NodeId"));
    EXPECT_TRUE(Device().WasCalled("SetParameterData 2 " + std::to_string(0x30001) + " NodeId"));
    uint8_t read = 0;
    EXPECT_TRUE(manager->GetParameterData(k_Layer_Device, keyHandle, "NodeId", &read, 1, nullptr));
    EXPECT_EQ(read, nodeId);
    EXPECT_FALSE(manager->SetParameterData(k_Layer_Device, 0x40007, "NodeId", &nodeId, 1, nullptr));
}

TEST_F(VirtualCommandSet_ManagerTest, GetKeyHandleReportsTheLevelAfterTheDeepestMatch)
{
    auto manager = MakeManager(113);
    ASSERT_EQ(OpenUsb(*manager, "USB0"), 0x40001u);
    ASSERT_EQ(OpenUsb(*manager, "USB1"), 0x40002u);
    struct Case {
        const char* virtualDevice;
        const char* device;
        const char* stack;
        const char* interfaceName;
        const char* port;
        uint64_t keyHandle;
        uint32_t code;
    };
    const Case cases[] = {
        {"VAVAD 2", "ARVO4", "DRAVO SERIAL V2", "USB", "USB1", 0x40002, 0},
        {"vavad 2", "Arvo4", "dravo serial v2", "usb", "usb0", 0x40001, 0},
        {"PLC", "ARVO4", "DRAVO SERIAL V2", "USB", "USB0", 0, k_Error_BadVirtualDeviceName},
        {"VAVAD 2", "ARVO2", "DRAVO SERIAL V2", "USB", "USB0", 0, k_Error_BadDeviceName},
        {"VAVAD 2", "ARVO4", "ARVO2_USB", "USB", "USB0", 0, k_Error_BadProtocolStackName},
        {"VAVAD 2", "ARVO4", "DRAVO SERIAL V2", "RS232", "USB0", 0, k_Error_BadInterfaceName},
        {"VAVAD 2", "ARVO4", "DRAVO SERIAL V2", "USB", "USB2", 0, k_Error_BadPortName},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stack) + " " + c.port);
        uint64_t keyHandle = 99;
        CErrorInfo errorInfo;
        EXPECT_EQ(
            manager->GetKeyHandle(c.virtualDevice, c.device, c.stack, c.interfaceName, c.port, keyHandle, &errorInfo),
            c.keyHandle != 0);
        EXPECT_EQ(keyHandle, c.keyHandle);
        EXPECT_EQ(errorInfo.GetErrorCode(), c.code);
    }
    ASSERT_TRUE(manager->CloseDevice(0x40001, nullptr));
    uint64_t keyHandle = 0;
    EXPECT_TRUE(manager->GetKeyHandle("VAVAD 2", "ARVO4", "DRAVO SERIAL V2", "USB", "USB1", keyHandle, nullptr));
    EXPECT_EQ(keyHandle, 0x40002u);
}

TEST_F(VirtualCommandSet_ManagerTest, AnEmptyRegistryGivesBadVirtualDeviceName)
{
    auto manager = MakeManager(114);
    uint64_t keyHandle = 5;
    CErrorInfo errorInfo;
    EXPECT_FALSE(manager->GetKeyHandle("VAVAD 2", "ARVO4", "DRAVO SERIAL V2", "USB", "USB0", keyHandle, &errorInfo));
    EXPECT_EQ(errorInfo.GetErrorCode(), k_Error_BadVirtualDeviceName);
    EXPECT_EQ(keyHandle, 0u);
}

TEST_F(VirtualCommandSet_ManagerTest, GetKeyHandleByParametersMatchesTheNodeId)
{
    auto manager = MakeManager(115);
    const uint64_t keyHandle = OpenUsb(*manager, "USB0");
    const uint8_t nodeId = 3;
    ASSERT_TRUE(manager->SetParameterData(k_Layer_Device, keyHandle, "NodeId", &nodeId, 1, nullptr));
    auto stackWith = [](uint8_t value) {
        CLayerParameterSet set(k_Layer_Device);
        set.AddParameter("NodeId", &value, 1, 0);
        CLayerParameterStack stack;
        stack.PushParameterSet(set);
        return stack;
    };
    uint64_t found = 0;
    EXPECT_TRUE(manager->GetKeyHandleByParameters("VAVAD 2", "ARVO4", stackWith(3), found, nullptr));
    EXPECT_EQ(found, keyHandle);
    CErrorInfo errorInfo;
    EXPECT_FALSE(manager->GetKeyHandleByParameters("VAVAD 2", "ARVO4", stackWith(4), found, &errorInfo));
    EXPECT_EQ(errorInfo.GetErrorCode(), k_Error_BadAddressParameter);
}

// The literal form went on to the device layer after a failed name check.
TEST_F(VirtualCommandSet_ManagerTest, OpenSubDeviceStopsAtAFailedNameCheck)
{
    auto manager = MakeManager(116);
    const uint64_t gateway = OpenUsb(*manager, "USB0");
    CErrorInfo errorInfo;
    EXPECT_EQ(manager->OpenSubDevice("VAVAD 2", "VOSK", "CANopen", gateway, &errorInfo), 0u);
    EXPECT_EQ(errorInfo.GetErrorCode(), k_Error_BadDeviceName);
    EXPECT_FALSE(Device().WasCalled("OpenSubDevice"));

    const uint64_t sub = manager->OpenSubDevice("VAVAD 2", "ARVO4", "CANopen", gateway, nullptr);
    EXPECT_EQ(sub, 0x40002u);
    uint64_t gatewayKeyHandle = 0;
    EXPECT_TRUE(manager->GetGatewayKeyHandle(sub, &gatewayKeyHandle, nullptr));
    EXPECT_EQ(gatewayKeyHandle, gateway);
    EXPECT_TRUE(manager->CloseAllSubDevices(gateway, nullptr));
    EXPECT_FALSE(Device().IsOpen(0x30002));
    EXPECT_TRUE(Device().IsOpen(0x30001));
}

TEST_F(VirtualCommandSet_ManagerTest, PerHandleOperationsOnAnUnknownKeyHandleReportHandleNotValid)
{
    auto manager = MakeManager(117);
    CErrorInfo errorInfo;
    std::string name;
    EXPECT_FALSE(manager->GetDeviceName(0x40001, name, &errorInfo));
    EXPECT_EQ(errorInfo.GetErrorCode(), k_Error_HandleNotValid);
    EXPECT_FALSE(manager->CloseDevice(0, &errorInfo));
    EXPECT_EQ(errorInfo.GetErrorCode(), k_Error_HandleNotValid);
    CLayerManagerBase* layerManager = nullptr;
    uint64_t handle = 0;
    EXPECT_TRUE(manager->GetLayerManager(0x40009, k_Layer_Application, layerManager, handle));
    EXPECT_EQ(layerManager, manager.get());
    EXPECT_EQ(handle, 0x40009u);
}

TEST_F(VirtualCommandSet_ManagerTest, SetProtocolStackSettingsAdaptsTheGatewayFirst)
{
    auto manager = MakeManager(118);
    const uint64_t keyHandle = OpenUsb(*manager, "USB0");
    EXPECT_TRUE(manager->SetProtocolStackSettings(keyHandle, 1000000, 750, false, nullptr));
    EXPECT_EQ(m_script->frameTimeouts, std::vector<uint32_t>{750});
    uint32_t baudrate = 0;
    uint32_t timeout = 0;
    EXPECT_TRUE(manager->GetProtocolStackSettings(keyHandle, baudrate, timeout, nullptr));
    EXPECT_EQ(baudrate, 1000000u);
    EXPECT_EQ(timeout, 750u);
}

TEST_F(VirtualCommandSet_ManagerTest, DeviceNameSelectionsMergeWithoutDuplicates)
{
    auto manager = MakeManager(119, {"ARVO4", "ARVO2"});
    auto second = std::make_unique<CFakeDeviceManager>(119);
    second->m_devices = {"arvo4", "ARVO", "Arvo2"};
    ASSERT_TRUE(manager->AddDeviceCommandSetManager("vavad 2", std::move(second)));
    std::vector<std::string> names{"stale"};
    ASSERT_TRUE(manager->GetDeviceNameSelection("VAVAD 2", &names, nullptr));
    EXPECT_EQ(names, (std::vector<std::string>{"ARVO4", "ARVO2", "ARVO"}));
    CErrorInfo errorInfo;
    EXPECT_FALSE(manager->GetDeviceNameSelection("PLC", &names, &errorInfo));
    EXPECT_EQ(errorInfo.GetErrorCode(), k_Error_Internal);
    EXPECT_TRUE(manager->GetVirtualDeviceNameSelection(&names, nullptr));
    EXPECT_EQ(names, std::vector<std::string>{"VAVAD 2"});
}

TEST_F(VirtualCommandSet_ManagerTest, OnlyAProtocolStackManagerIsHandedToTheDeviceLayer)
{
    auto manager = MakeManager(120);
    CLayerManagerBase stranger(120);
    CProtocolStackManagerBase stackManager(120);
    EXPECT_FALSE(manager->AddProtocolStackManagerByNames("VAVAD 2", "ARVO4", &stranger));
    EXPECT_EQ(Device().m_stackManager, nullptr);
    ASSERT_TRUE(manager->AddProtocolStackManagerByNames("VAVAD 2", "ARVO4", &stackManager));
    CLayerManagerBase* found = nullptr;
    ASSERT_TRUE(manager->FindProtocolStackManagerByNames("VAVAD 2", "ARVO4", "CANopen", found));
    EXPECT_EQ(found, &stackManager);
    EXPECT_FALSE(manager->RemoveProtocolStackManagerByNames("VAVAD 2", "ARVO4", &stranger));
    EXPECT_TRUE(manager->RemoveProtocolStackManagerByNames("VAVAD 2", "ARVO4", &stackManager));
    EXPECT_FALSE(manager->FindProtocolStackManagerByNames("VAVAD 2", "ARVO4", "CANopen", found));
}

// Closes and commands on other threads must never meet a deleted entry or lock; the literal form
// deleted entries in the bulk close while lookups walked the list without a lock.
TEST_F(VirtualCommandSet_ManagerTest, CommandsStaySafeWhileOtherThreadsOpenAndCloseAll)
{
    auto manager = MakeManager(120);
    std::atomic<bool> stop{false};
    std::vector<std::thread> workers;
    for (int worker = 0; worker < 2; ++worker) {
        workers.emplace_back([&] {
            while (!stop) {
                RunCommand(*manager, 0x40001, k_GetPositionIs);
                RunCommand(*manager, 0x40002, k_GetPositionIs);
                uint64_t keyHandle = 0;
                manager->GetKeyHandle("VAVAD 2", "ARVO4", "DRAVO SERIAL V2", "USB", "USB1", keyHandle, nullptr);
            }
        });
    }
    for (int round = 0; round < 200; ++round) {
        OpenUsb(*manager, "USB0");
        OpenUsb(*manager, "USB1");
        EXPECT_TRUE(manager->CloseAllDevices(nullptr));
    }
    stop = true;
    for (std::thread& worker : workers) {
        worker.join();
    }
    EXPECT_TRUE(manager->AreAllDevicesClosed());
    EXPECT_EQ(manager->GetHandleRegistrationMap()->GetEntryCount(), 2u);
}

}  // namespace
}  // namespace arvo::testing
