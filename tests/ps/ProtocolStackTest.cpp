// tests/ps/ProtocolStackTest.cpp
#include "ps/ProtocolStackFactory.h"
#include "ps/ProtocolStacks.h"

#include "support/FakeInterfaceManager.h"
#include "catalogue/Command_PS_CANopen.h"
#include "core/ErrorHandling.h"
#include "support/XmlLint.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <typeinfo>

namespace arvo {
namespace {

using testing::CFakeGatewayPStoI;
using testing::CFakeInterfaceManager;

// Creates protocol stacks by name through the factory and checks what a caller sees of them: name
// matching, accepted interfaces and devices, gateway choice, timeouts, locking and command
// descriptions. A failed creation is recorded here but still returns, so the result can be null.
// The gateway tests first install a fake gateway creator under the key the stack looks up, then
// call InitGateway and ExecuteCommand. The fakes report through a shared state object that counts
// commands and can run a handler in the middle of one.
std::unique_ptr<CProtocolStackBase> Make(const std::string& name)
{
    std::unique_ptr<CProtocolStackBase> stack;
    EXPECT_TRUE(CreateProtocolStack(name, stack)) << name;
    return stack;
}

TEST(ProtocolStackFactory, MakesEachStackInItsOwnSpellingWhateverTheCaseAskedFor)
{
    struct SCase {
        const char* asked;
        const char* name;
        // A reference because std::type_info cannot be copied; the object a typeid expression
        // names lives until the program ends.
        const std::type_info& type;
        const char* producer;
        uint32_t settleTimeMs;  // 0: no hot-plug manager
    };
    const SCase cases[] = {
        {"dravo_rs232", "DRAVO_RS232", typeid(CProtocolStack_DravoSerialV1), "ProtocolStack_DravoSerialV1", 500},
        {"dravo serial v2", "DRAVO SERIAL V2", typeid(CProtocolStack_DravoSerialV2), "ProtocolStack_DravoSerialV2",
         500},
        {"canopen", "CANopen", typeid(CProtocolStack_CANopen), "ProtocolStack_CANopen", 0},
        {"Infoteam Serial", "INFOTEAM SERIAL", typeid(CProtocolStack_InfoteamSerial), "ProtocolStack_InfoteamSerial",
         5000},
        {"ETHERCAT-COE", "EtherCAT-CoE", typeid(CProtocolStack_EtherCAT), "ProtocolStack_EtherCAT", 0},
    };
    for (const SCase& entry : cases) {
        SCOPED_TRACE(entry.asked);
        auto stack = Make(entry.asked);
        // Make records a failure without stopping the test, so this check has to end it before the
        // dereferences below.
        ASSERT_NE(stack, nullptr);
        // typeid on the dereferenced base pointer yields the dynamic type, so the stack must be
        // exactly this class and not one derived from it.
        EXPECT_EQ(typeid(*stack), entry.type);
        EXPECT_EQ(stack->GetName(), entry.name);
        ASSERT_NE(stack->GetErrorHandling()->GetErrorProducer(), nullptr);
        EXPECT_EQ(stack->GetErrorHandling()->GetErrorProducer()->GetProducerName(), entry.producer);
        EXPECT_EQ(stack->GetErrorHandling()->GetErrorProducer()->GetLayer(), k_Layer_Protocol);
        // The zero in the table stands for a missing manager: CANopen and EtherCAT-CoE must return
        // null here, the three serial stacks must not.
        EXPECT_EQ(stack->GetPlugInManager() != nullptr, entry.settleTimeMs != 0);
        if (stack->GetPlugInManager() != nullptr) {
            EXPECT_EQ(stack->GetPlugInManager()->GetSettleTime(), entry.settleTimeMs);
        }
        EXPECT_EQ(stack->GetTimeout(), 0u);
        EXPECT_EQ(stack->GetInstanceId(), 0);
    }
}

TEST(ProtocolStackFactory, MakesNothingForNamesThatAreNotWhole)
{
    // Case may differ, but the rest of the name must match in full: a trailing space, an inner
    // space, an added digit and a mere beginning of "DRAVO SERIAL V2" all fail, as does the empty
    // name.
    for (const char* name : {"CANopen ", "CAN open", "", "CANopen2", "DRAVO SERIAL"}) {
        std::unique_ptr<CProtocolStackBase> stack;
        EXPECT_FALSE(CreateProtocolStack(name, stack)) << '"' << name << '"';
        EXPECT_EQ(stack, nullptr);
    }
}

TEST(ProtocolStackFactory, ListsExactlyTheFiveNamesInOrder)
{
    // The entry already in the list must be gone afterwards, which shows that the call replaces
    // the contents instead of appending to them.
    std::vector<std::string> names = {"left over"};
    ASSERT_TRUE(GetSupportedProtocolStackNames(names));
    EXPECT_EQ(names, (std::vector<std::string>{"DRAVO_RS232", "DRAVO SERIAL V2", "CANopen", "INFOTEAM SERIAL",
                                               "EtherCAT-CoE"}));
}

TEST(ProtocolStacks, AcceptInterfaceAndDeviceNamesAsTheirTablesSay)
{
    struct SCase {
        const char* stack;
        const char* name;
        bool interfaceAccepted;
        bool deviceAccepted;
    };
    // Whether case counts depends on the stack. EtherCAT-CoE takes "Socket" and "ARVO3" but
    // refuses "socket" and "arvo3", while the serial stacks take "ipc" and "rs232" in lower case.
    // The two columns are independent: "kvaser" is an interface for CANopen and not a device.
    const SCase cases[] = {
        {"CANopen", "RS232", false, false},        {"CANopen", "kvaser", true, false},
        {"CANopen", "ARVO3", false, false},        {"CANopen", "arvo2 p", false, true},
        {"EtherCAT-CoE", "Socket", true, false},   {"EtherCAT-CoE", "socket", false, false},
        {"EtherCAT-CoE", "ARVO3", false, true},    {"EtherCAT-CoE", "arvo3", false, false},
        {"DRAVO SERIAL V2", "ipc", true, false},   {"DRAVO_RS232", "USB", false, false},
        {"INFOTEAM SERIAL", "rs232", true, false},
    };
    for (const SCase& entry : cases) {
        SCOPED_TRACE(std::string(entry.stack) + " / " + entry.name);
        auto stack = Make(entry.stack);
        EXPECT_EQ(stack->IsInterfaceNameSupported(entry.name), entry.interfaceAccepted);
        EXPECT_EQ(stack->IsDeviceNameSupported(entry.name), entry.deviceAccepted);
    }
}

TEST(ProtocolStacks, TheSerialStacksCannotRunOverADevice)
{
    for (const char* name : {"DRAVO_RS232", "INFOTEAM SERIAL"}) {
        auto stack = Make(name);
        // Naming a device makes the call fail, whereas the empty device name below means there is
        // nothing to set up and succeeds.
        EXPECT_FALSE(stack->InitDevice("ARVO", "DRAVO SERIAL V2", nullptr)) << name;
        EXPECT_TRUE(stack->InitDevice("", "DRAVO SERIAL V2", nullptr)) << name;
    }
}

class ProtocolStackGatewayTest : public ::testing::Test {
protected:
    // The test keeps its own pointer to this state, so it can read counts and set the handler
    // while the stack holds the gateway. GoogleTest builds a new fixture for each test, so counts
    // start afresh.
    std::shared_ptr<CFakeGatewayPStoI::SShared> shared = std::make_shared<CFakeGatewayPStoI::SShared>();
};

TEST_F(ProtocolStackGatewayTest, CANopenChoosesItsGatewayByTheNameBeforeTheFirstUnderscore)
{
    testing::CScopedInterfaceGateway ixxat(k_GatewayCANopenToIXXAT, shared);
    auto stack = Make("CANopen");
    // The text up to the first underscore is "IXXAT", which selects the installed gateway; the
    // rest of the name plays no part in the choice.
    EXPECT_TRUE(stack->InitGateway("IXXAT_CANstick V2 0"));
    EXPECT_NE(stack->GetGatewayPStoI(), nullptr);
    // Here the underscore comes first, so the part that decides is empty and the "IXXAT" behind it
    // does not help.
    EXPECT_FALSE(stack->InitGateway("_IXXAT"));
    EXPECT_EQ(stack->GetGatewayPStoI(), nullptr) << "a failed choice drops the old gateway";
    EXPECT_FALSE(stack->InitGateway("Vector")) << "no Vector gateway class is installed";
}

TEST_F(ProtocolStackGatewayTest, EtherCATTakesTwinCATForTwinCATAndTheSocketForAnythingElse)
{
    // A second state keeps the two gateways' command counts apart, which is how the test sees
    // which one ran.
    auto twinCat = std::make_shared<CFakeGatewayPStoI::SShared>();
    testing::CScopedInterfaceGateway socketGateway(k_GatewayEtherCATToSocket, shared);
    testing::CScopedInterfaceGateway twinCatGateway(k_GatewayEtherCATToTwinCAT, twinCat);
    auto stack = Make("EtherCAT-CoE");
    CFakeInterfaceManager lower;
    CCommandRoot command;
    command.SetCommand("probe", k_Layer_Protocol, 1);
    // One stack is switched from gateway to gateway. "socket" and "eth0" both land on the socket
    // gateway, giving 2, and "twincat" gives the other 1. The gateway choice accepts "socket"
    // although IsInterfaceNameSupported refuses that spelling.
    for (const char* name : {"socket", "eth0", "twincat"}) {
        ASSERT_TRUE(stack->InitGateway(name)) << name;
        stack->ExecuteCommand(&command, &lower, 1, 0);
    }
    EXPECT_EQ(shared->commands, 2);
    EXPECT_EQ(twinCat->commands, 1);
    EXPECT_FALSE(stack->InitReverseGateway("ARVO4"));
}

TEST_F(ProtocolStackGatewayTest, ACommandWithoutTimeoutRunsWithTheStacksTimeout)
{
    testing::CScopedInterfaceGateway usb(k_GatewayDravoSerialV2ToUSB, shared);
    auto stack = Make("DRAVO SERIAL V2");
    ASSERT_TRUE(stack->InitGateway("USB"));
    stack->SetTimeout(750);
    uint32_t seen = 0;
    // The timeout is read while the command is running, because the stack's value is visible on
    // the command just for that time.
    shared->handler = [&seen](CCommandRoot& command) {
        seen = command.GetTimeout();
        return true;
    };
    CFakeInterfaceManager lower;
    CCommandRoot command;
    command.SetCommand("probe", k_Layer_Protocol, 0x30001);
    EXPECT_TRUE(stack->ExecuteCommand(&command, &lower, 1, 0));
    EXPECT_EQ(seen, 750u);
    // The 750 ms were lent for the run: afterwards the command holds the default marker again, so
    // a later run would take the stack's timeout anew.
    EXPECT_EQ(command.GetTimeout(), k_Timeout_Default);
    // A timeout set on the command itself wins over the stack's 750 and is still there after the
    // run.
    command.SetTimeout(200);
    EXPECT_TRUE(stack->ExecuteCommand(&command, &lower, 1, 0));
    EXPECT_EQ(seen, 200u);
    EXPECT_EQ(command.GetTimeout(), 200u);
}

TEST_F(ProtocolStackGatewayTest, TwoClonesOnOnePortSerialiseTheirCommands)
{
    testing::CScopedInterfaceGateway usb(k_GatewayDravoSerialV2ToUSB, shared);
    auto prototype = Make("DRAVO SERIAL V2");
    ASSERT_TRUE(prototype->InitGateway("USB"));
    // The clones are taken after InitGateway and run commands without calling it themselves, so
    // they depend on the prototype's gateway being set first.
    auto first = prototype->Clone();
    auto second = prototype->Clone();
    ASSERT_TRUE(first->CreateSemaphore("USB", "/dev/serial/by-id/usb-0"));
    ASSERT_TRUE(second->CreateSemaphore("USB", "/dev/serial/by-id/usb-0"));
    // The same interface and port names lead to the same semaphore object, and that is what makes
    // the two clones wait for each other.
    EXPECT_EQ(first->GetSemaphore(), second->GetSemaphore());
    EXPECT_FALSE(first->CreateSemaphore("USB", "/dev/other")) << "a stack keeps its semaphore";

    std::promise<void> firstInside;
    std::promise<void> releaseFirst;
    std::shared_future<void> release = releaseFirst.get_future().share();
    std::atomic<int> inside{0};
    std::atomic<int> mostInside{0};
    shared->handler = [&](CCommandRoot& command) {
        const int now = ++inside;
        mostInside = std::max(mostInside.load(), now);
        // Command 1 alone stops inside the gateway. Command 2 must not reach set_value, since a
        // promise throws when it is set twice.
        if (command.GetCommandId() == 1) {
            firstInside.set_value();
            release.wait();
        }
        --inside;
        return true;
    };
    CFakeInterfaceManager lower;
    auto run = [&lower](CProtocolStackBase& stack, uint32_t id) {
        CCommandRoot command;
        command.SetCommand("probe", k_Layer_Protocol, id);
        return stack.ExecuteCommand(&command, &lower, 1, 0);
    };
    // The async policy forces a thread of its own; a deferred call would not start before get()
    // and the wait below would hang. std::ref is needed because std::async copies its arguments.
    auto one = std::async(std::launch::async, run, std::ref(*first), 1u);
    // Without this wait the second clone might take the semaphore first, and the check below would
    // prove nothing.
    firstInside.get_future().wait();
    auto two = std::async(std::launch::async, run, std::ref(*second), 2u);
    EXPECT_EQ(two.wait_for(std::chrono::milliseconds(100)), std::future_status::timeout)
        << "the second clone ran while the first held the port";
    // The release must come before the get() calls, as the first command stays in the handler
    // until then and the second waits behind it.
    releaseFirst.set_value();
    EXPECT_TRUE(one.get());
    EXPECT_TRUE(two.get());
    EXPECT_EQ(mostInside, 1);
}

TEST_F(ProtocolStackGatewayTest, AStackWithoutSemaphoreRunsWithoutWaiting)
{
    testing::CScopedInterfaceGateway usb(k_GatewayDravoSerialV2ToUSB, shared);
    auto stack = Make("DRAVO SERIAL V2");
    ASSERT_TRUE(stack->InitGateway("USB"));
    // No semaphore exists until CreateSemaphore is called, and ExecuteCommand must then run
    // unlocked instead of failing.
    EXPECT_EQ(stack->GetSemaphore(), nullptr);
    CFakeInterfaceManager lower;
    CCommandRoot command;
    command.SetCommand("probe", k_Layer_Protocol, 1);
    EXPECT_TRUE(stack->ExecuteCommand(&command, &lower, 1, 0));
}

TEST(ProtocolStacks, ClonesOfTheInfoteamStackWatchForPlugEventsAndOthersDoNot)
{
    // The prototype is a temporary that is destroyed at the end of this statement, so the clone's
    // plug-in manager must not depend on it.
    auto infoteam = Make("INFOTEAM SERIAL")->Clone();
    ASSERT_NE(infoteam->GetPlugInManager(), nullptr);
    EXPECT_EQ(infoteam->GetPlugInManager()->GetSettleTime(), 5000u);
    // The DRAVO_RS232 stack from the factory does have a plug-in manager, with 500 ms; it is its
    // clone that goes without.
    EXPECT_EQ(Make("DRAVO_RS232")->Clone()->GetPlugInManager(), nullptr);
}

TEST(ProtocolStacks, IsEqualComparesNameAndInstanceId)
{
    auto one = Make("CANopen");
    auto two = Make("CANopen");
    one->SetManagerId(1);
    two->SetManagerId(2);
    // Both stacks have the same name, so the manager id alone makes them differ, and giving both
    // the id 1 makes them equal.
    EXPECT_FALSE(one->IsEqual(two.get()));
    two->SetManagerId(1);
    EXPECT_TRUE(one->IsEqual(two.get()));
    EXPECT_FALSE(one->IsEqual(nullptr));
}

TEST(ProtocolStacks, TheCANopenCommandInfoListsItsElevenCommandsInOrder)
{
    auto stack = Make("CANopen");
    std::string text;
    ASSERT_TRUE(stack->GetCommandInfo(text));
    EXPECT_NE(text.find("<CommandInfo"), std::string::npos);
    EXPECT_NE(text.find("Name=\"CANopen\""), std::string::npos);
    const char* names[] = {"Initiate SDO Upload", "Upload SDO Segment", "Initiate SDO Download", "Download SDO Segment",
                           "Abort SDO Transfer",  "Network Indication", "Send NMT Service",      "Send CAN Frame",
                           "Request CAN Frame",   "Send LSS Frame",     "Read LSS Frame"};
    size_t position = 0;
    for (const char* name : names) {
        // Each search starts at the previous hit, so a name that stands earlier in the text is not
        // found. The quotes keep a name from matching inside a longer one.
        const size_t found = text.find(std::string("\"") + name + "\"", position);
        ASSERT_NE(found, std::string::npos) << name << " missing or out of order";
        position = found;
    }
    EXPECT_EQ(text.find("Read CAN Frame"), std::string::npos);
    EXPECT_EQ(text.find("Cleanup Communication"), std::string::npos);
    // The skip comes last because it leaves the test; the checks on names and order have run by
    // then.
    if (!testing::IsXmllintAvailable()) {
        GTEST_SKIP() << "xmllint is not installed";
    }
    EXPECT_TRUE(testing::IsWellFormedXml(text)) << text;
}

TEST(ProtocolStacks, EveryStackDescribesItsCommandsInWellFormedXml)
{
    std::vector<std::string> names;
    GetSupportedProtocolStackNames(names);
    for (const std::string& name : names) {
        std::string text;
        ASSERT_TRUE(Make(name)->GetCommandInfo(text)) << name;
        // Without xmllint the loop goes on, so each stack must still deliver its command
        // description.
        if (testing::IsXmllintAvailable()) {
            EXPECT_TRUE(testing::IsWellFormedXml(text)) << name;
        }
    }
}

TEST(ProtocolStacks, TheSerialV1StackGivesRS232ItsDefaultsOnlyWhenTheInterfaceCameUp)
{
    testing::CScopedFakeInterfaceManagers managers;
    auto stack = Make("DRAVO_RS232");
    ASSERT_TRUE(stack->InitInterface("RS232", nullptr));
    CFakeInterfaceManager* lower = managers.Last();
    EXPECT_EQ(lower->baudrateSelections["RS232"], (std::vector<uint32_t>{9600, 14400, 19200, 38400, 57600, 115200}));
    EXPECT_EQ(lower->portDefaults["RS232"], std::make_pair(115200u, 500u));

    auto failing = Make("DRAVO_RS232");
    auto manager = std::make_shared<CFakeInterfaceManager>();
    // The interface fails to come up, yet InitInterface on the stack returns true: the default
    // settings are left out, and the plug-in manager watches RS232 all the same.
    manager->failInitInterface = true;
    failing->AddInterfaceManager(manager);
    EXPECT_TRUE(failing->InitInterface("RS232", nullptr));
    EXPECT_TRUE(manager->baudrateSelections.empty());
    EXPECT_EQ(failing->GetPlugInManager()->GetWatchedInterfaces(), std::vector<std::string>{"RS232"});
    // An empty interface name is accepted as nothing to do, while a name outside the stack's table
    // is refused.
    EXPECT_TRUE(failing->InitInterface("", nullptr));
    EXPECT_FALSE(failing->InitInterface("USB", nullptr));
}

TEST(ProtocolStacks, InterfaceNameSelectionsMergeWithoutDuplicates)
{
    auto stack = Make("DRAVO SERIAL V2");
    auto first = std::make_shared<CFakeInterfaceManager>();
    auto second = std::make_shared<CFakeInterfaceManager>();
    first->interfaces = {"USB", "RS232"};
    // "usb" counts as the "USB" already listed, so the first spelling and its place stay and just
    // "IPC" is added.
    second->interfaces = {"usb", "IPC"};
    stack->AddInterfaceManager(first);
    stack->AddInterfaceManager(second);
    std::vector<std::string> names;
    ASSERT_TRUE(stack->GetInterfaceNameSelection(&names, nullptr));
    EXPECT_EQ(names, (std::vector<std::string>{"USB", "RS232", "IPC"}));
}

}  // namespace
}  // namespace arvo
