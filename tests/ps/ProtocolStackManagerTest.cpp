// tests/ps/ProtocolStackManagerTest.cpp
#include "ps/ProtocolStackManager.h"

#include "support/FakeInterfaceManager.h"
#include "catalogue/Command_PS_DravoSerialV2.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "core/LayerParameterSet.h"
#include "core/LayerParameterStack.h"
#include "support/BoundedCall.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace arvo {
namespace {

using testing::CFakeGatewayPStoI;
using testing::CFakeInterfaceManager;
using testing::CScopedFakeInterfaceManagers;
using testing::CScopedInterfaceGateway;

constexpr const char* k_ProtocolStackManagerStack = "DRAVO SERIAL V2";
constexpr const char* k_ProtocolStackManagerPort = "/dev/ttyUSB0";
constexpr auto k_ProtocolStackManagerBlocked = std::chrono::milliseconds(100);  // long enough to see a wait that should last

class ProtocolStackManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(manager.InitProtocolStack(k_ProtocolStackManagerStack, nullptr));
        interfaces = managers.Last();
        ASSERT_NE(interfaces, nullptr);
    }

    std::unique_ptr<CCommand_PS_DravoSerialV2> MakeCommand()
    {
        auto command = std::make_unique<CCommand_PS_DravoSerialV2>();
        command->InitCommand(0x30001);
        return command;
    }

    uint64_t Open(const std::string& interfaceName = "USB", const std::string& port = k_ProtocolStackManagerPort)
    {
        return manager.OpenProtocolStack(k_ProtocolStackManagerStack, interfaceName, port, nullptr);
    }

    // Three threads run commands and read the port name on the key handle while `churn` runs its
    // 200 rounds on this thread; every command must have reached the gateway or failed cleanly.
    void RunCommandsOnKeyWhile(uint64_t key, const std::function<void(int round)>& churn)
    {
        std::atomic<bool> stop{false};
        std::vector<std::thread> workers;
        for (int i = 0; i < 3; ++i) {
            workers.emplace_back([&] {
                auto command = MakeCommand();
                std::string port;
                while (!stop) {
                    manager.ExecuteCommand(command.get(), key, 0);
                    manager.GetPortName(key, port, nullptr);
                }
            });
        }
        // 200 rounds at least, and on until a worker has run a command among them: on a loaded
        // machine the rounds may all end before any worker is first scheduled.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        for (int round = 0; round < 200 || (gateway->commands == 0 && std::chrono::steady_clock::now() < deadline);
             ++round) {
            churn(round);
        }
        stop = true;
        for (auto& worker : workers) {
            worker.join();
        }
        EXPECT_GT(gateway->commands, 0);
    }

    CScopedFakeInterfaceManagers managers;
    std::shared_ptr<CFakeGatewayPStoI::SShared> gateway = std::make_shared<CFakeGatewayPStoI::SShared>();
    CScopedInterfaceGateway usbGateway{k_GatewayDravoSerialV2ToUSB, gateway};
    CScopedInterfaceGateway rs232Gateway{k_GatewayDravoSerialV2ToRS232, gateway};
    CProtocolStackManager manager{41};
    CFakeInterfaceManager* interfaces = nullptr;
};

TEST_F(ProtocolStackManagerTest, HandsOutKeyHandlesFrom0x20001AndReusesAFreedOne)
{
    const uint64_t first = Open("USB");
    const uint64_t second = Open("RS232", "/dev/ttyS0");
    EXPECT_EQ(first, 0x20001u);
    EXPECT_EQ(second, 0x20002u);
    EXPECT_EQ(Open("usb"), first) << "the same path gives the same key handle";
    ASSERT_TRUE(manager.CloseProtocolStack(first, nullptr));
    EXPECT_EQ(Open("USB"), 0x20001u);
    EXPECT_EQ(manager.GetRegistry()->GetEntryCount(), 2u);
}

TEST_F(ProtocolStackManagerTest, TwoManagersOfOneInstanceIdNumberTheirHandlesInOneSequence)
{
    CProtocolStackManager sibling{41};
    ASSERT_TRUE(sibling.InitProtocolStack(k_ProtocolStackManagerStack, nullptr));
    EXPECT_EQ(Open(), 0x20001u);
    EXPECT_EQ(sibling.OpenProtocolStack(k_ProtocolStackManagerStack, "USB", "/dev/ttyUSB1", nullptr), 0x20002u);
}

TEST_F(ProtocolStackManagerTest, ACommandWithoutTimeoutRunsWithThePortsTimeoutAndLeavesWithout)
{
    const uint64_t key = Open();
    uint32_t seen = 0;
    gateway->handler = [&seen](CCommandRoot& command) {
        seen = command.GetTimeout();
        return true;
    };
    auto command = MakeCommand();
    ASSERT_TRUE(manager.ExecuteCommand(command.get(), key, 0));
    EXPECT_EQ(seen, 321u);
    EXPECT_EQ(command->GetTimeout(), k_Timeout_Default);
    EXPECT_EQ(command->GetGateway(), nullptr);

    command->SetTimeout(200);
    ASSERT_TRUE(manager.ExecuteCommand(command.get(), key, 0));
    EXPECT_EQ(seen, 200u);

    ASSERT_TRUE(manager.SetProtocolStackSettings(key, 57600, 77, false, nullptr));
    command->SetTimeout(k_Timeout_Default);
    ASSERT_TRUE(manager.ExecuteCommand(command.get(), key, 0));
    EXPECT_EQ(seen, 77u);
}

TEST_F(ProtocolStackManagerTest, ACommandOfALowerLayerGoesToTheInterfaceManager)
{
    const uint64_t key = Open();
    CCommandRoot lower;
    lower.SetCommand("RS232 WriteData", k_Layer_Interface, 1);
    EXPECT_TRUE(manager.ExecuteCommand(&lower, key, 0));
    EXPECT_EQ(interfaces->lowerCommands, 1);
    EXPECT_EQ(gateway->commands, 0);
}

TEST_F(ProtocolStackManagerTest, AnUnknownKeyHandleRunsNothingAndReportsNothing)
{
    auto command = MakeCommand();
    EXPECT_FALSE(manager.ExecuteCommand(command.get(), 0x20009, 0));
    EXPECT_FALSE(manager.ExecuteCommand(command.get(), 0, 0));
    EXPECT_FALSE(manager.ExecuteCommand(nullptr, Open(), 0));
    EXPECT_EQ(gateway->commands, 0);
}

TEST_F(ProtocolStackManagerTest, GetKeyHandleTellsHowFarTheBestCandidateCame)
{
    const uint64_t key = Open("USB");
    struct SCase {
        const char* stack;
        const char* interfaceName;
        const char* port;
        uint32_t error;
    };
    const SCase cases[] = {
        {"CANopen", "USB", k_ProtocolStackManagerPort, k_Error_BadProtocolStackName},
        {k_ProtocolStackManagerStack, "RS232", k_ProtocolStackManagerPort, k_Error_BadInterfaceName},
        {k_ProtocolStackManagerStack, "USB", "/dev/ttyUSB7", k_Error_BadPortName},
        {"dravo serial v2", "usb", k_ProtocolStackManagerPort, 0},
    };
    for (const SCase& entry : cases) {
        SCOPED_TRACE(std::string(entry.stack) + " " + entry.interfaceName + " " + entry.port);
        CErrorInfo error;
        uint64_t found = 99;
        const bool ok = manager.GetKeyHandle(entry.stack, entry.interfaceName, entry.port, found, &error);
        EXPECT_EQ(ok, entry.error == 0);
        EXPECT_EQ(found, entry.error == 0 ? key : 0u);
        EXPECT_EQ(error.GetErrorCode(), entry.error);
    }
}

TEST_F(ProtocolStackManagerTest, GetKeyHandleSkipsAFreedFirstRegistration)
{
    const uint64_t first = Open("USB");
    const uint64_t second = Open("RS232", "/dev/ttyS0");
    ASSERT_TRUE(manager.CloseProtocolStack(first, nullptr));
    uint64_t found = 0;
    ASSERT_TRUE(manager.GetKeyHandle(k_ProtocolStackManagerStack, "RS232", "/dev/ttyS0", found, nullptr));
    EXPECT_EQ(found, second);
}

TEST_F(ProtocolStackManagerTest, AKeptLockSequenceHoldsTheRegistrationAgainstAnotherThread)
{
    const uint64_t key = Open();
    auto first = MakeCommand();
    gateway->keepLocked = true;
    ASSERT_TRUE(manager.ExecuteCommand(first.get(), key, 0));
    EXPECT_TRUE(manager.GetRegistry()->Find(key)->IsLocked());

    std::promise<void> started;
    auto other = std::async(std::launch::async, [&] {
        auto command = MakeCommand();
        command->SetTimeout(10);
        started.set_value();
        return manager.ExecuteCommand(command.get(), key, 0);
    });
    started.get_future().wait();
    EXPECT_EQ(other.wait_for(k_ProtocolStackManagerBlocked), std::future_status::timeout) << "the other thread must wait";
    EXPECT_EQ(gateway->commands, 1);

    // The sequence's last command ends with the gateway unlocked and gives the registration back.
    gateway->keepLocked = false;
    ASSERT_TRUE(manager.ExecuteCommand(first.get(), key, 0));
    EXPECT_TRUE(other.get());
    EXPECT_EQ(gateway->commands, 3);
}

TEST_F(ProtocolStackManagerTest, SettingsDuringAKeptSequenceLeaveTheSequencesHoldInPlace)
{
    const uint64_t key = Open();
    auto command = MakeCommand();
    gateway->keepLocked = true;
    ASSERT_TRUE(manager.ExecuteCommand(command.get(), key, 0));
    auto entry = manager.GetRegistry()->Find(key);
    // Opening empties the gateway's settings; the clone's gateway gets one to work on.
    static_cast<CFakeGatewayPStoI*>(entry->GetPath().stack->GetGatewayPStoI())->DefineParameterText("Mode", "none");

    EXPECT_TRUE(manager.SetParameterText(k_Layer_Protocol, key, "Mode", "fast", nullptr));
    EXPECT_TRUE(entry->IsLocked()) << "SetParameterText released a hold it did not take";
    EXPECT_TRUE(manager.SetParameterData(k_Layer_Protocol, key, "Mode", "slow", 4, nullptr));
    EXPECT_TRUE(entry->IsLocked()) << "SetParameterData released a hold it did not take";
    EXPECT_TRUE(manager.SetProtocolStackSettings(key, 9600, 100, false, nullptr));
    EXPECT_TRUE(entry->IsLocked()) << "SetProtocolStackSettings released a hold it did not take";
    std::string text;
    EXPECT_TRUE(manager.GetParameterText(k_Layer_Protocol, key, "mode", text, nullptr));
    EXPECT_EQ(text, "slow");
    EXPECT_TRUE(entry->IsLocked());

    gateway->keepLocked = false;
    ASSERT_TRUE(manager.ExecuteCommand(command.get(), key, 0));
    EXPECT_FALSE(entry->IsLocked());
    // Outside a sequence the same operations leave no hold behind.
    EXPECT_TRUE(manager.SetParameterText(k_Layer_Protocol, key, "Mode", "fast", nullptr));
    EXPECT_FALSE(entry->IsLocked());
}

TEST_F(ProtocolStackManagerTest, AGatewaySettingThatDoesNotExistIsABadParameterOfTheRegistry)
{
    const uint64_t key = Open();
    CErrorInfo error;
    uint32_t value = 0;
    EXPECT_FALSE(manager.GetParameterData(k_Layer_Protocol, key, "Missing", &value, sizeof value, &error));
    EXPECT_EQ(error.GetErrorCode(), k_Error_BadParameter);
    ASSERT_NE(error.GetProducer(), nullptr);
    EXPECT_EQ(error.GetProducer()->GetProducerName(), "HandleRegistrationMap_PS");
}

TEST_F(ProtocolStackManagerTest, CloseAllWaitsForAKeptSequenceAndLeavesItsLaterCommandsHarmless)
{
    const uint64_t key = Open();
    auto command = MakeCommand();
    gateway->keepLocked = true;
    ASSERT_TRUE(manager.ExecuteCommand(command.get(), key, 0));

    auto closing = std::async(std::launch::async, [&] { return manager.CloseAllProtocolStacks(nullptr); });
    EXPECT_EQ(closing.wait_for(k_ProtocolStackManagerBlocked), std::future_status::timeout) << "close-all must wait for the sequence";
    gateway->keepLocked = false;
    EXPECT_TRUE(manager.ExecuteCommand(command.get(), key, 0));
    EXPECT_TRUE(closing.get());
    EXPECT_EQ(manager.GetRegistry()->GetEntryCount(), 0u);
    EXPECT_EQ(interfaces->OpenPortCount(), 0u);
    EXPECT_FALSE(manager.ExecuteCommand(command.get(), key, 0));
}

TEST_F(ProtocolStackManagerTest, AThreadThatKeepsAKeyHandleOpensWhileAnotherThreadClosesIt)
{
    using namespace std::chrono_literals;
    const uint64_t key = Open();
    auto command = MakeCommand();
    gateway->keepLocked = true;
    ASSERT_TRUE(manager.ExecuteCommand(command.get(), key, 0));

    auto closing = std::async(std::launch::async, [&] { return manager.CloseProtocolStack(key, nullptr); });
    EXPECT_EQ(closing.wait_for(k_ProtocolStackManagerBlocked), std::future_status::timeout) << "the close waits for the sequence";
    EXPECT_NE(testing::CallWithin(2s, "OpenProtocolStack", [&] { return Open("RS232", "/dev/ttyS0"); }), 0u);
    gateway->keepLocked = false;
    ASSERT_TRUE(manager.ExecuteCommand(command.get(), key, 0));
    EXPECT_TRUE(testing::CallWithin(2s, "CloseProtocolStack", [&] { return closing.get(); }));
}

TEST_F(ProtocolStackManagerTest, ACloseThatASequenceOutlastsFailsWithTimeoutAndLeavesTheKeyHandleOpen)
{
    using namespace std::chrono_literals;
    const uint64_t key = Open();
    auto command = MakeCommand();
    gateway->keepLocked = true;
    ASSERT_TRUE(manager.ExecuteCommand(command.get(), key, 0));

    CErrorInfo error;
    EXPECT_FALSE(
        testing::CallWithin(5s, "CloseProtocolStack", [&] { return manager.CloseProtocolStack(key, &error); }));
    EXPECT_EQ(error.GetErrorCode(), k_Error_Timeout);
    gateway->keepLocked = false;
    ASSERT_TRUE(manager.ExecuteCommand(command.get(), key, 0)) << "the key handle and its sequence stay";
    EXPECT_TRUE(manager.CloseProtocolStack(key, nullptr));
}

// A close by the thread that keeps the key handle ends that hold with the key handle: the entry
// goes to the next open, whose commands must not wait for the closer.
TEST_F(ProtocolStackManagerTest, ClosingAKeyHandleItsOwnThreadKeepsLeavesNoHoldOnTheReusedEntry)
{
    const uint64_t key = Open();
    auto command = MakeCommand();
    gateway->keepLocked = true;
    ASSERT_TRUE(manager.ExecuteCommand(command.get(), key, 0));
    gateway->keepLocked = false;
    ASSERT_TRUE(manager.CloseProtocolStack(key, nullptr));
    EXPECT_FALSE(manager.GetRegistry()->GetEntries().front()->IsLocked());
}

TEST_F(ProtocolStackManagerTest, CommandsFromManyThreadsWhileOthersOpenAndCloseStaySound)
{
    const uint64_t key = Open();
    RunCommandsOnKeyWhile(key, [&](int) {
        const uint64_t extra = manager.OpenProtocolStack(k_ProtocolStackManagerStack, "RS232", "/dev/ttyS1", nullptr);
        EXPECT_NE(extra, 0u);
        EXPECT_TRUE(manager.CloseProtocolStack(extra, nullptr));
    });
}

TEST_F(ProtocolStackManagerTest, AKeyHandleReusedForAnotherPortReachesTheNewPort)
{
    const uint64_t key = Open("USB");
    ASSERT_TRUE(manager.CloseProtocolStack(key, nullptr));
    ASSERT_EQ(Open("RS232", "/dev/ttyS0"), key);
    std::string port;
    ASSERT_TRUE(manager.GetPortName(key, port, nullptr));
    EXPECT_EQ(port, "/dev/ttyS0");
    CCommandRoot lower;
    lower.SetCommand("RS232 WriteData", k_Layer_Interface, 1);
    EXPECT_TRUE(manager.ExecuteCommand(&lower, key, 0));
    EXPECT_EQ(interfaces->lowerCommands, 1);
}

TEST_F(ProtocolStackManagerTest, CommandsOnAKeyHandleThatIsClosedAndReopenedMeanwhileStaySound)
{
    const uint64_t key = Open();
    RunCommandsOnKeyWhile(key, [&](int round) {
        EXPECT_TRUE(manager.CloseProtocolStack(key, nullptr));
        EXPECT_EQ(round % 2 == 0 ? Open("RS232", "/dev/ttyS1") : Open(), key);
    });
}

TEST_F(ProtocolStackManagerTest, AnOpenWhoseCloneCannotRunClosesThePortAgain)
{
    gateway->cloneFails = true;
    CErrorInfo error;
    EXPECT_EQ(manager.OpenProtocolStack(k_ProtocolStackManagerStack, "USB", k_ProtocolStackManagerPort, &error), 0u);
    EXPECT_EQ(error.GetErrorCode(), k_Error_Internal);
    EXPECT_EQ(interfaces->OpenPortCount(), 0u) << "the port stayed open and unreachable";
    EXPECT_FALSE(manager.GetRegistry()->HoldsAnyKeyHandle());
}

TEST_F(ProtocolStackManagerTest, OpeningReportsAnInterfaceWithoutGatewayAndAnUnknownStack)
{
    struct SCase {
        const char* stack;
        const char* interfaceName;
        uint32_t error;
    };
    const SCase cases[] = {
        {"CANopen", "USB", k_Error_BadProtocolStackName},
        {k_ProtocolStackManagerStack, "Kvaser", k_Error_BadInterfaceName},
        {k_ProtocolStackManagerStack, "IPC", k_Error_BadInterfaceName},  // no gateway class installed for it
    };
    for (const SCase& entry : cases) {
        SCOPED_TRACE(entry.interfaceName);
        CErrorInfo error;
        EXPECT_EQ(manager.OpenProtocolStack(entry.stack, entry.interfaceName, k_ProtocolStackManagerPort, &error), 0u);
        EXPECT_EQ(error.GetErrorCode(), entry.error);
    }
    EXPECT_EQ(interfaces->OpenPortCount(), 0u);
}

TEST_F(ProtocolStackManagerTest, KeyHandleOperationsReportAWrongKindAndAnUnknownHandle)
{
    const uint64_t key = Open();
    CErrorInfo error;
    std::string name;
    EXPECT_FALSE(manager.GetDeviceName(key, name, &error));
    EXPECT_EQ(error.GetErrorCode(), k_Error_Internal);
    EXPECT_FALSE(manager.GetPortName(0x20005, name, &error));
    EXPECT_EQ(error.GetErrorCode(), k_Error_HandleNotValid);
    EXPECT_FALSE(manager.UnregisterKeyHandle(key, 0, &error));
    EXPECT_EQ(error.GetErrorCode(), k_Error_Internal);
    ASSERT_TRUE(manager.GetPortName(key, name, nullptr)) << "the handle stays usable";
    EXPECT_EQ(name, k_ProtocolStackManagerPort);
    ASSERT_TRUE(manager.GetInterfaceName(key, name, nullptr));
    EXPECT_EQ(name, "USB");
}

TEST_F(ProtocolStackManagerTest, InitProtocolStackRefusesUnknownAndEmptyNames)
{
    CErrorInfo error;
    EXPECT_FALSE(manager.InitProtocolStack("CANopen2", &error));
    EXPECT_EQ(error.GetErrorCode(), k_Error_BadProtocolStackName);
    CErrorInfo untouched;
    EXPECT_FALSE(manager.InitProtocolStack("", &untouched));
    EXPECT_FALSE(untouched.HasError());
    EXPECT_FALSE(manager.ContainsProtocolStack("CANopen2"));
    EXPECT_TRUE(manager.ContainsProtocolStack("dravo serial v2"));
}

TEST_F(ProtocolStackManagerTest, NameSelectionsListTheStacksOfEachKind)
{
    std::vector<std::string> names;
    ASSERT_TRUE(manager.GetProtocolStackNameSelection(&names, nullptr));
    EXPECT_EQ(names, std::vector<std::string>{k_ProtocolStackManagerStack});
    ASSERT_TRUE(manager.GetProtocolStackNameSelectionOfGateways(&names, nullptr));
    EXPECT_TRUE(names.empty());
    CErrorInfo error;
    EXPECT_FALSE(manager.GetProtocolStackNameSelection(nullptr, &error));
    EXPECT_EQ(error.GetErrorCode(), k_Error_NullPointer);
    ASSERT_TRUE(manager.GetInterfaceNameSelection(k_ProtocolStackManagerStack, &names, nullptr));
    EXPECT_EQ(names, (std::vector<std::string>{"RS232", "USB", "IPC"}));
}

TEST_F(ProtocolStackManagerTest, TheLastManagerOfAnInstanceIdTakesItsRegistryAlong)
{
    {
        CProtocolStackManager lonely{77};
        ASSERT_TRUE(lonely.InitProtocolStack(k_ProtocolStackManagerStack, nullptr));
        EXPECT_EQ(lonely.OpenProtocolStack(k_ProtocolStackManagerStack, "USB", "/dev/ttyACM0", nullptr), 0x20001u);
        EXPECT_EQ(lonely.OpenProtocolStack(k_ProtocolStackManagerStack, "USB", "/dev/ttyACM1", nullptr), 0x20002u);
    }
    CProtocolStackManager next{77};
    ASSERT_TRUE(next.InitProtocolStack(k_ProtocolStackManagerStack, nullptr));
    EXPECT_EQ(next.OpenProtocolStack(k_ProtocolStackManagerStack, "USB", "/dev/ttyACM0", nullptr), 0x20001u);
}

// ---- paths over a device ----

class ProtocolStackManagerOverDeviceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        previous = CDeviceCommandSetManagerLink::SetCreator([this](int32_t) {
            auto made = std::make_unique<testing::CFakeDeviceManager>();
            devices = made.get();
            return made;
        });
        reverse.emplace(CProtocolGatewayFactory::DeviceGatewayCreators(), std::string(k_GatewayCANopenToArvo4),
                        [] { return std::make_unique<testing::CFakeGatewayPStoDCS>(); });
        ASSERT_TRUE(manager.InitProtocolStackOverDevice("CANopen", "ARVO4", k_ProtocolStackManagerStack, nullptr));
        ASSERT_NE(devices, nullptr);
    }
    void TearDown() override
    {
        CDeviceCommandSetManagerLink::SetCreator(previous);
        reverse.reset();
    }

    CDeviceCommandSetManagerLink::Creator previous;
    std::optional<CScopedCreator<CProtocolGatewayFactory::DeviceGatewayCreator>> reverse;
    testing::CFakeDeviceManager* devices = nullptr;
    CProtocolStackManager manager{51};
};

TEST_F(ProtocolStackManagerOverDeviceTest, OpensOnceAndFindsTheKeyByDeviceAndNode)
{
    const uint64_t key = manager.OpenProtocolStackOverDeviceHandle("CANopen", "ARVO4", 0x20001, nullptr);
    ASSERT_EQ(key, 0x20001u);
    uint64_t deviceKey = 0;
    ASSERT_TRUE(manager.GetGatewayKeyHandle(key, deviceKey, nullptr));
    EXPECT_EQ(manager.OpenProtocolStackOverDevice("CANopen", deviceKey, "ARVO4", nullptr), key);
    EXPECT_TRUE(manager.IsKeyHandleOpenedBy(deviceKey, key));

    CLayerParameterStack parameters;
    CLayerParameterSet set(k_Layer_Device);
    const uint8_t node = 1;
    set.AddParameter("NodeId", &node, 1, 0);
    parameters.PushParameterSet(set);
    uint64_t found = 0;
    EXPECT_TRUE(manager.GetKeyHandleOverDevice("CANopen", "arvo4", parameters, found, nullptr));
    EXPECT_EQ(found, key);
    CErrorInfo error;
    EXPECT_FALSE(manager.GetKeyHandleOverDevice("CANopen", "ARVO4", CLayerParameterStack(), found, &error));
    EXPECT_EQ(error.GetErrorCode(), k_Error_BadAddressParameter);
}

TEST_F(ProtocolStackManagerOverDeviceTest, AFailedLookUpTellsHowFarTheBestPathCame)
{
    ASSERT_EQ(manager.OpenProtocolStackOverDeviceHandle("CANopen", "ARVO4", 0x20001, nullptr), 0x20001u);
    CLayerParameterStack parameters;
    CLayerParameterSet set(k_Layer_Device);
    const uint8_t node = 1;
    set.AddParameter("NodeId", &node, 1, 0);
    parameters.PushParameterSet(set);
    const struct {
        const char* stack;
        const char* device;
        uint32_t error;
    } cases[] = {
        {"CAN", "ARVO4", k_Error_BadProtocolStackName},
        {"CANopen", "ARVO2", k_Error_BadDeviceName},
    };
    for (const auto& c : cases) {
        uint64_t found = 7;
        CErrorInfo error;
        EXPECT_FALSE(manager.GetKeyHandleOverDevice(c.stack, c.device, parameters, found, &error)) << c.device;
        EXPECT_EQ(found, 0u);
        EXPECT_EQ(error.GetErrorCode(), c.error) << c.stack << " " << c.device;
    }
}

TEST_F(ProtocolStackManagerOverDeviceTest, SettingsWithoutBitRateKeepThePathsAndMoveTheFrameTimeout)
{
    const uint64_t key = manager.OpenProtocolStackOverDeviceHandle("CANopen", "ARVO4", 0x20001, nullptr);
    testing::CFakeGatewayPStoDCS::frameTimeouts().clear();
    ASSERT_TRUE(manager.SetProtocolStackSettings(key, 0, 900, false, nullptr));
    EXPECT_EQ(devices->pathBaudrate, 1000000u);
    EXPECT_EQ(devices->pathTimeoutMs, 900u);
    EXPECT_EQ(testing::CFakeGatewayPStoDCS::frameTimeouts(), std::vector<uint32_t>{900});
    uint32_t timeout = 0;
    ASSERT_TRUE(manager.GetProtocolStackSettings(key, nullptr, &timeout, nullptr));
    EXPECT_EQ(timeout, 900u);
}

TEST_F(ProtocolStackManagerOverDeviceTest, ClosingLeavesTheDeviceOpenAndUnregisterAllEmptiesTheRegistry)
{
    const uint64_t key = manager.OpenProtocolStackOverDeviceHandle("CANopen", "ARVO4", 0x20001, nullptr);
    ASSERT_TRUE(manager.CloseProtocolStack(key, nullptr));
    EXPECT_EQ(devices->opened.size(), 1u);
    const uint64_t again = manager.OpenProtocolStackOverDeviceHandle("CANopen", "ARVO4", 0x20001, nullptr);
    EXPECT_EQ(again, 0x20001u);
    EXPECT_TRUE(manager.UnregisterAllKeyHandles(0, nullptr));
    EXPECT_EQ(manager.GetRegistry()->GetEntryCount(), 0u);
}

TEST_F(ProtocolStackManagerOverDeviceTest, ADeviceWithoutReverseGatewayIsClosedAgain)
{
    devices->devices.push_back("ARVO2");
    CErrorInfo error;
    EXPECT_EQ(manager.OpenProtocolStackOverDeviceHandle("CANopen", "ARVO2", 0x20001, &error), 0u);
    EXPECT_EQ(error.GetErrorCode(), k_Error_BadDeviceName);
    EXPECT_TRUE(devices->opened.empty());
}

class CDerivedProtocolStackManager : public CProtocolStackManager {};

// The device gateways take their lower manager as a stack manager this way: every kind must come
// out as the full cast gives it, the layers' own manager by its quick way included.
TEST(ProtocolStackManagerCast, AgreesWithTheFullCastForEveryKind)
{
    CProtocolStackManager manager;
    CDerivedProtocolStackManager derived;
    CProtocolStackManagerBase base(3);
    CLayerManagerBase plain;
    CLayerManagerBase* const managers[] = {&manager, &derived, &base, &plain, nullptr};
    for (CLayerManagerBase* entry : managers) {
        EXPECT_EQ(AsProtocolStackManager(entry), dynamic_cast<CProtocolStackManagerBase*>(entry));
    }
    EXPECT_EQ(AsProtocolStackManager(&manager), static_cast<CProtocolStackManagerBase*>(&manager));
    EXPECT_EQ(AsProtocolStackManager(&plain), nullptr);
}

}  // namespace
}  // namespace arvo
