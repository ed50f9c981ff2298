// tests/interface/InterfaceManagerTest.cpp
#include "catalogue/Command_I_CAN.h"
#include "catalogue/Command_I_RS232.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "core/PortSettingsGeneration.h"
#include "interface/HandleRegistrationMap_I.h"
#include "interface/InterfaceBase.h"
#include "interface/InterfaceManager.h"
#include "support/FakeDriverGateway.h"
#include "platform/ProcessSemaphoreTable.h"
#include "platform/QorCriticalSectionEx.h"
#include "support/BoundedCall.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <iterator>
#include <thread>

namespace arvo {
namespace {

using testing::CallWithin;
using testing::InstallFakeDriver;
using testing::SFakeDriverState;

// Follows a key handle from the interface name down to the driver: creation, opening, commands,
// locking, settings and closing, with fake drivers in place of real ones. The fixture puts one
// fake behind RS232 and another behind IPC, and the list of commands in each state shows which
// port a call reached. Tests steer the fakes through these states, for example with keepLockIds,
// which leaves a gateway locked after a command, and then check results, error codes and counters.
// Tests of missing libraries, USB and CAN build their own manager, because a driver has to be
// installed before its interface is initialised.
constexpr uint32_t k_Rs232Write = 1;
constexpr uint32_t k_Rs232Read = 2;

// Manager ids of their own per test, so that no registry is shared with another test.
int32_t InterfaceManagerNextManagerId()
{
    // The hot-plug tests count from 7600, so the ids 7001 to 7600 can be given out here before the
    // two ranges would meet in one process.
    static int32_t id = 7000;
    return ++id;
}

// The state is shared: the installed fake works on the same object the test holds, so later
// changes to it take effect and its counters can be read at any time.
std::shared_ptr<SFakeDriverState> MakeState(std::vector<std::string> portNames)
{
    auto state = std::make_shared<SFakeDriverState>();
    state->portNames = std::move(portNames);
    return state;
}

// Only RS232 and IPC are initialised here, and tests rely on that when they use Kvaser, Vector or
// USB as interfaces the manager does not know.
class InterfaceManagerTest : public ::testing::Test {
protected:
    // Members are built in the order of their declaration, so states come before makers and makers
    // before the manager. The IPC interface is served by the driver named NAMED PIPE, hence the
    // two different names.
    InterfaceManagerTest()
        : m_serial(MakeState({"/dev/ttyS0", "/dev/ttyS1"})),
          m_pipe(MakeState({"SimPipeA", "SimPipeB"})),
          m_serialMaker(InstallFakeDriver("RS232", m_serial)),
          m_pipeMaker(InstallFakeDriver("NAMED PIPE", m_pipe)),
          m_manager(std::make_unique<CInterfaceManager>(InterfaceManagerNextManagerId()))
    {
        EXPECT_TRUE(m_manager->InitInterface("RS232", nullptr));
        EXPECT_TRUE(m_manager->InitInterface("IPC", nullptr));
    }

    // Reads what the last failing call left in m_error. Reset the error first where two calls in a
    // row are expected to give the same code, or the old one passes the check.
    uint32_t Code() const { return m_error.GetErrorCode(); }

    std::shared_ptr<SFakeDriverState> m_serial;
    std::shared_ptr<SFakeDriverState> m_pipe;
    std::unique_ptr<CScopedDriverGatewayMaker> m_serialMaker;
    std::unique_ptr<CScopedDriverGatewayMaker> m_pipeMaker;
    // Declared after the makers, so it is destroyed before the fake drivers are taken away.
    std::unique_ptr<CInterfaceManager> m_manager;
    CErrorInfo m_error;
};

// Asks for each kind in some mix of case and expects the fixed spelling back, since that spelling
// is what callers see as the interface name.
TEST(InterfaceFactory, MakesEveryKindByNameInAnyCaseWithItsOwnSpelling)
{
    const struct {
        const char* asked;
        const char* name;
        const char* className;
    } cases[] = {
        {"NI", "NI", "CInterface_NI"},
        {"ixxat", "IXXAT", "CInterface_IXXAT"},
        {"VECTOR", "Vector", "CInterface_Vector"},
        {"kVaSeR", "Kvaser", "CInterface_Kvaser"},
        {"rs232", "RS232", "CInterface_RS232"},
        {"usb", "USB", "CInterface_USB"},
        {"socket", "Socket", "CInterface_Socket"},
        {"twincat", "TwinCAT", "CInterface_TwinCAT"},
        {"ipc", "IPC", "CInterface_IPC"},
    };
    for (const auto& kind : cases) {
        std::unique_ptr<CInterfaceBase> interface = CInterfaceManager::CreateInterface(kind.asked);
        ASSERT_NE(interface, nullptr) << kind.asked;
        EXPECT_EQ(interface->GetName(), kind.name);
        EXPECT_EQ(interface->GetClassName(), kind.className);
    }
    // The whole name has to match: neither a leading part nor a name with a trailing blank makes
    // an interface, and the result is null.
    EXPECT_EQ(CInterfaceManager::CreateInterface("US"), nullptr);
    EXPECT_EQ(CInterfaceManager::CreateInterface("USB "), nullptr);
    EXPECT_EQ(
        CInterfaceManager::GetSupportedInterfaceNames(),
        (std::vector<std::string>{"NI", "IXXAT", "Vector", "Kvaser", "RS232", "USB", "Socket", "TwinCAT", "IPC"}));
}

TEST_F(InterfaceManagerTest, OpensTheFirstPortAs0x10001AndTheSamePortAgainUnderTheSameKey)
{
    EXPECT_TRUE(m_manager->ContainsInterface("rs232"));
    const uint64_t first = m_manager->OpenInterfacePort("rs232", "/dev/ttyS0", &m_error);
    EXPECT_EQ(first, 0x10001u);
    // The interface name differs in case from the first open, yet it is the same port: the key is
    // returned again and the driver sees no second open.
    EXPECT_EQ(m_manager->OpenInterfacePort("RS232", "/dev/ttyS0", &m_error), first);
    EXPECT_EQ(m_serial->openPortCalls, 1);
    // Numbers go up by one per new port, whichever open repeated a key in between.
    EXPECT_EQ(m_manager->OpenInterfacePort("RS232", "/dev/ttyS1", &m_error), 0x10002u);

    std::string name;
    EXPECT_TRUE(m_manager->GetInterfaceName(first, &name, &m_error));
    // The port was opened as rs232, but the name reported is the interface's own spelling.
    EXPECT_EQ(name, "RS232");
    EXPECT_TRUE(m_manager->GetPortName(first, &name, &m_error));
    EXPECT_EQ(name, "/dev/ttyS0");
}

TEST_F(InterfaceManagerTest, ExecuteCommandRunsOnTheFakeDriverGatewayOfThePort)
{
    const uint64_t key = m_manager->OpenInterfacePort("RS232", "/dev/ttyS0", &m_error);
    CCommand_I_RS232 write(k_Rs232Write);
    EXPECT_TRUE(m_manager->ExecuteCommand(&write, key, 0));
    EXPECT_EQ(write.GetStatus(), k_CommandStatus_Successful);
    // The gateway is set only for the run; a command that kept it could point to a gateway closed
    // since.
    EXPECT_EQ(write.GetGateway(), nullptr);
    EXPECT_EQ(m_serial->Commands(), std::vector<uint32_t>{k_Rs232Write});

    CCommand_I_RS232 unknownKey(k_Rs232Write);
    // No port was opened under 0x10009, so the command is refused before it gets to a driver.
    EXPECT_FALSE(m_manager->ExecuteCommand(&unknownKey, 0x10009, 0));
    CCommandRoot deviceLayerCommand;
    // A command of another layer is refused even on a valid key.
    deviceLayerCommand.SetCommand("ReadObject", 3, 0x70010);
    EXPECT_FALSE(m_manager->ExecuteCommand(&deviceLayerCommand, key, 0));
    // The count is still 1, so neither refused command reached the driver.
    EXPECT_EQ(m_serial->Commands().size(), 1u);
}

TEST_F(InterfaceManagerTest, ReportsTheErrorTableCodesWithItsProducer)
{
    // Kvaser was not initialised, so the name is refused although the factory could make such an
    // interface. A failed open gives key 0.
    EXPECT_EQ(m_manager->OpenInterfacePort("Kvaser", "can0", &m_error), 0u);
    EXPECT_EQ(Code(), k_Error_BadInterfaceName);
    ASSERT_NE(m_error.GetProducer(), nullptr);
    EXPECT_EQ(m_error.GetProducer()->GetProducerName(), "InterfaceManager");
    EXPECT_EQ(m_error.GetProducer()->GetLayer(), 1);

    // Here the interface is known and the port is not among the names its driver lists, which
    // gives the other code.
    EXPECT_EQ(m_manager->OpenInterfacePort("RS232", "/dev/ttyS9", &m_error), 0u);
    EXPECT_EQ(Code(), k_Error_BadPortName);

    EXPECT_FALSE(m_manager->CloseInterfacePort(0, &m_error));
    EXPECT_EQ(Code(), k_Error_HandleNotValid);
    // The next call should give the same code again; without the reset a call that sets no error
    // would pass.
    m_error.Reset();
    uint32_t baudrate = 0;
    EXPECT_FALSE(m_manager->GetPortSettings(0x10005, &baudrate, nullptr, &m_error));
    EXPECT_EQ(Code(), k_Error_HandleNotValid);
    m_error.Reset();
    EXPECT_FALSE(m_manager->EnableTracing(0x10005, "trace.txt", &m_error));
    EXPECT_EQ(Code(), k_Error_HandleNotValid);

    std::vector<std::string> names;
    EXPECT_FALSE(m_manager->GetPortNameSelection("Vector", &names, &m_error));
    EXPECT_EQ(Code(), k_Error_BadInterfaceName);
    // For an unknown interface this call reports the port name as bad, where the selection of port
    // names just above reports the interface name.
    EXPECT_FALSE(m_manager->GetPortModeSelection("Vector", "x", &names, &m_error));
    EXPECT_EQ(Code(), k_Error_BadPortName);
    EXPECT_FALSE(m_manager->GetInterfaceNameSelection(nullptr, &m_error));
    EXPECT_EQ(Code(), k_Error_NullPointer);
    // Setting baudrates for an interface that is not initialised succeeds, unlike the queries
    // above.
    EXPECT_TRUE(m_manager->SetBaudrateSelection("Vector", {1000000}, &m_error));
}

TEST_F(InterfaceManagerTest, FindsTheKeyHandleOfAPortOpenedAfterAnEarlierOneWasClosed)
{
    // The first port is closed so that the search has to get past a free place to find the second.
    const uint64_t first = m_manager->OpenInterfacePort("RS232", "/dev/ttyS0", &m_error);
    const uint64_t second = m_manager->OpenInterfacePort("RS232", "/dev/ttyS1", &m_error);
    ASSERT_TRUE(m_manager->CloseInterfacePort(first, &m_error));

    uint64_t key = 0;
    // Both the interface name and the port name are matched without regard to case.
    EXPECT_TRUE(m_manager->GetKeyHandle("rs232", "/DEV/TTYS1", &key, &m_error));
    EXPECT_EQ(key, second);
    EXPECT_FALSE(m_manager->GetKeyHandle("RS232", "/dev/ttyS0", &key, &m_error));
    EXPECT_EQ(Code(), k_Error_BadPortName);
    // The variable still held the second key, so a failed search must have set it to 0.
    EXPECT_EQ(key, 0u);
    EXPECT_FALSE(m_manager->GetKeyHandle("USB", "/dev/ttyS1", &key, &m_error));
    EXPECT_EQ(Code(), k_Error_BadInterfaceName);

    // The freed place is given to the next port.
    EXPECT_EQ(m_manager->OpenInterfacePort("RS232", "/dev/ttyS0", &m_error), first);
}

TEST_F(InterfaceManagerTest, AKeyHandleGivenToAnotherPortRunsTheNextCommandsOnThatPort)
{
    // The thread's commands find their registration again without the list; a key that a close
    // gave back and an open gave to another port must reach the new port, through every kind
    // of call on a key handle.
    const uint64_t key = m_manager->OpenInterfacePort("RS232", "/dev/ttyS0", &m_error);
    // One command object is used for all runs in this test, so a run must leave nothing in it that
    // ties it to the former port.
    CCommand_I_RS232 write(k_Rs232Write);
    std::string name;
    ASSERT_TRUE(m_manager->ExecuteCommand(&write, key, 0));
    ASSERT_TRUE(m_manager->GetPortName(key, &name, &m_error));
    ASSERT_TRUE(m_manager->CloseInterfacePort(key, &m_error));

    // The thread has just used this key with success, so a remembered registration must be noticed
    // as closed.
    EXPECT_FALSE(m_manager->ExecuteCommand(&write, key, 0));
    EXPECT_FALSE(m_manager->GetPortName(key, &name, &m_error));
    EXPECT_EQ(Code(), k_Error_HandleNotValid);

    // The freed number goes to a port of another interface, which makes a command sent to the old
    // port visible in the wrong state's list.
    ASSERT_EQ(m_manager->OpenInterfacePort("IPC", "SimPipeA", &m_error), key);
    EXPECT_TRUE(m_manager->ExecuteCommand(&write, key, 0));
    // The serial list still has its one entry from before the close; the second run is in the
    // pipe's list.
    EXPECT_EQ(m_serial->Commands(), std::vector<uint32_t>{k_Rs232Write});
    EXPECT_EQ(m_pipe->Commands(), std::vector<uint32_t>{k_Rs232Write});
    EXPECT_TRUE(m_manager->GetPortName(key, &name, &m_error));
    EXPECT_EQ(name, "SimPipeA");

    // Numbering starts again after a close of all: the first key comes back for a third port.
    ASSERT_TRUE(m_manager->CloseAllInterfacePorts(&m_error));
    ASSERT_EQ(m_manager->OpenInterfacePort("RS232", "/dev/ttyS1", &m_error), key);
    EXPECT_TRUE(m_manager->GetPortName(key, &name, &m_error));
    EXPECT_EQ(name, "/dev/ttyS1");
    EXPECT_TRUE(m_manager->ExecuteCommand(&write, key, 0));
    // One write came through ttyS0 and one through ttyS1, both on the serial fake, while the pipe
    // stays at 1.
    EXPECT_EQ(m_serial->Commands(), (std::vector<uint32_t>{k_Rs232Write, k_Rs232Write}));
    EXPECT_EQ(m_pipe->Commands().size(), 1u);
}

TEST_F(InterfaceManagerTest, AKeyHandleOfAManagerIdNamesNoPortOfAnotherId)
{
    // Both registries number from 0x10001; the one key is two ports, one per manager id.
    CInterfaceManager other(InterfaceManagerNextManagerId());
    ASSERT_TRUE(other.InitInterface("IPC", nullptr));
    const uint64_t key = m_manager->OpenInterfacePort("RS232", "/dev/ttyS0", &m_error);
    // Equal keys are the precondition of this test; with different numbers a mix-up between the
    // registries could not show.
    ASSERT_EQ(other.OpenInterfacePort("IPC", "SimPipeB", &m_error), key);
    CCommand_I_RS232 write(k_Rs232Write);
    // The managers take turns twice, so from the second call on, the registration last used by
    // this thread belongs to the other manager.
    for (int round = 0; round < 2; ++round) {
        EXPECT_TRUE(m_manager->ExecuteCommand(&write, key, 0));
        EXPECT_TRUE(other.ExecuteCommand(&write, key, 0));
    }
    EXPECT_EQ(m_serial->Commands().size(), 2u);
    EXPECT_EQ(m_pipe->Commands().size(), 2u);
    EXPECT_TRUE(other.CloseAllInterfacePorts(&m_error));
}

TEST_F(InterfaceManagerTest, KeepsTheKeyHandleLockedForTheThreadWhoseSequenceHoldsThePortGateway)
{
    const uint64_t key = m_manager->OpenInterfacePort("RS232", "/dev/ttyS0", &m_error);
    constexpr uint32_t k_SequenceStep = 0x77;  // leaves the gateway locked
    // After a command with this id the fake keeps its gateway locked, which stands for a sequence
    // that is not finished.
    m_serial->keepLockIds = {k_SequenceStep};
    std::promise<void> otherArrived;
    // Called with the id of a command that reaches the driver. Only the other thread sends a read,
    // and just once, as a promise can be fulfilled only one time.
    m_serial->onCommand = [&](uint32_t id) {
        if (id == k_Rs232Read) {
            otherArrived.set_value();
        }
    };

    CCommandRoot step;
    step.SetCommand("Step", 1, k_SequenceStep);
    ASSERT_TRUE(m_manager->ExecuteCommand(&step, key, 0));

    // Waiting for this first makes the 150 ms below cover a thread that already runs, not its
    // start.
    std::promise<void> otherStarted;
    std::thread other([&] {
        CCommand_I_RS232 read(k_Rs232Read);
        otherStarted.set_value();
        m_manager->ExecuteCommand(&read, key, 0);
    });
    otherStarted.get_future().wait();
    std::future<void> arrival = otherArrived.get_future();
    // While the sequence goes on, the other thread's command must not reach the driver.
    EXPECT_EQ(arrival.wait_for(std::chrono::milliseconds(150)), std::future_status::timeout);
    // The thread that keeps the key handle can go on using it, while the other one waits.
    ASSERT_TRUE(m_manager->ExecuteCommand(&step, key, 0));

    // This id is not in keepLockIds, so the gateway is unlocked after it and the key handle with
    // it.
    CCommand_I_RS232 last(k_Rs232Write);
    ASSERT_TRUE(m_manager->ExecuteCommand(&last, key, 0));
    EXPECT_EQ(arrival.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    other.join();
    // The read comes last although it was sent before the second step, which shows that it waited
    // for the end of the sequence.
    EXPECT_EQ(m_serial->Commands(), (std::vector<uint32_t>{k_SequenceStep, k_SequenceStep, k_Rs232Write, k_Rs232Read}));
}

TEST_F(InterfaceManagerTest, AThreadThatKeepsAKeyHandleOpensWhileAnotherThreadClosesIt)
{
    using namespace std::chrono_literals;
    const uint64_t key = m_manager->OpenInterfacePort("RS232", "/dev/ttyS0", &m_error);
    constexpr uint32_t k_SequenceStep = 0x77;  // leaves the gateway locked
    m_serial->keepLockIds = {k_SequenceStep};
    CCommandRoot step;
    step.SetCommand("Step", 1, k_SequenceStep);
    ASSERT_TRUE(m_manager->ExecuteCommand(&step, key, 0));

    // The close passes no error object, because m_error would then be used by two threads.
    auto closing = std::async(std::launch::async, [&] { return m_manager->CloseInterfacePort(key, nullptr); });
    EXPECT_EQ(closing.wait_for(100ms), std::future_status::timeout) << "the close waits for the sequence";
    // The waiting close must not hold the manager lock. If it did, this open would wait for the
    // close and the close for the sequence, which this thread can no longer end.
    EXPECT_NE(
        CallWithin(2s, "OpenInterfacePort", [&] { return m_manager->OpenInterfacePort("IPC", "SimPipeA", nullptr); }),
        0u);
    CCommand_I_RS232 last(k_Rs232Write);
    ASSERT_TRUE(m_manager->ExecuteCommand(&last, key, 0));
    // The last command ended the sequence, so the close that was waiting now goes through.
    EXPECT_TRUE(CallWithin(2s, "CloseInterfacePort", [&] { return closing.get(); }));
}

TEST_F(InterfaceManagerTest, ACloseThatASequenceOutlastsFailsWithTimeoutAndLeavesTheKeyHandleOpen)
{
    using namespace std::chrono_literals;
    const uint64_t key = m_manager->OpenInterfacePort("RS232", "/dev/ttyS0", &m_error);
    constexpr uint32_t k_SequenceStep = 0x77;
    m_serial->keepLockIds = {k_SequenceStep};
    CCommandRoot step;
    step.SetCommand("Step", 1, k_SequenceStep);
    ASSERT_TRUE(m_manager->ExecuteCommand(&step, key, 0));

    // Nobody ends the sequence here, so the close has to give up by its own limit; the 5 s are
    // only the outer bound of the test.
    EXPECT_FALSE(CallWithin(5s, "CloseInterfacePort", [&] { return m_manager->CloseInterfacePort(key, &m_error); }));
    EXPECT_EQ(Code(), k_Error_Timeout);
    CCommand_I_RS232 last(k_Rs232Write);
    // A timed-out close must not have taken anything apart: the command still runs, and as it is
    // no sequence step it frees the key handle for the next close.
    ASSERT_TRUE(m_manager->ExecuteCommand(&last, key, 0)) << "the key handle and its sequence stay";
    EXPECT_TRUE(m_manager->CloseInterfacePort(key, &m_error));
}

TEST_F(InterfaceManagerTest, OpensAnInterfaceOnceForAllItsPortsAndClosesItWithTheLast)
{
    const uint64_t a = m_manager->OpenInterfacePort("IPC", "SimPipeA", &m_error);
    // The other spelling must find the same interface; a second one would raise openInterfaceCalls
    // to 2.
    const uint64_t b = m_manager->OpenInterfacePort("ipc", "SimPipeB", &m_error);
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    EXPECT_EQ(m_pipe->openInterfaceCalls, 1);
    EXPECT_EQ(m_pipe->openPortCalls, 2);

    EXPECT_TRUE(m_manager->CloseInterfacePort(a, &m_error));
    // Port b still uses the interface, so closing a leaves it open; the count goes to 1 only with
    // the close of b.
    EXPECT_EQ(m_pipe->closeInterfaceCalls, 0);
    EXPECT_TRUE(m_manager->CloseInterfacePort(b, &m_error));
    EXPECT_EQ(m_pipe->closeInterfaceCalls, 1);
    EXPECT_TRUE(m_manager->AreAllInterfacePortsClosed());
}

TEST_F(InterfaceManagerTest, AFailedOpenLeavesNoRegistrationAndClosesTheInterfaceItOpened)
{
    // Only the opening of the port fails, so by then the interface has been opened and has to be
    // closed again.
    m_pipe->openPortSucceeds = false;
    EXPECT_EQ(m_manager->OpenInterfacePort("IPC", "SimPipeA", &m_error), 0u);
    EXPECT_EQ(Code(), k_Error_OpeningPort);
    EXPECT_EQ(m_pipe->closeInterfaceCalls, 1);
    EXPECT_TRUE(m_manager->AreAllInterfacePortsClosed());
    m_pipe->openPortSucceeds = true;
    // The failed attempt used up no number: the next open is still the first key.
    EXPECT_EQ(m_manager->OpenInterfacePort("IPC", "SimPipeA", &m_error), 0x10001u);
}

TEST_F(InterfaceManagerTest, StartsNumberingAgainAfterClosingAllPorts)
{
    m_manager->OpenInterfacePort("RS232", "/dev/ttyS0", &m_error);
    m_manager->OpenInterfacePort("RS232", "/dev/ttyS1", &m_error);
    m_manager->OpenInterfacePort("IPC", "SimPipeA", &m_error);
    EXPECT_TRUE(m_manager->CloseAllInterfacePorts(&m_error));
    EXPECT_TRUE(m_manager->AreAllInterfacePortsClosed());
    // The two serial ports are counted here; the third port closed belongs to the pipe's state.
    EXPECT_EQ(m_serial->closePortCalls, 2);
    // With numbering carried on, this would be 0x10004.
    EXPECT_EQ(m_manager->OpenInterfacePort("IPC", "SimPipeB", &m_error), 0x10001u);
}

TEST_F(InterfaceManagerTest, ManagersOfOneIdShareTheirKeyHandles)
{
    // Built with the id of the fixture's manager, so it joins that registry and does not start an
    // empty one.
    auto second = std::make_unique<CInterfaceManager>(m_manager->GetInstanceId());
    ASSERT_TRUE(second->InitInterface("RS232", nullptr));
    EXPECT_EQ(second->GetRegistry(), m_manager->GetRegistry());

    const uint64_t key = m_manager->OpenInterfacePort("RS232", "/dev/ttyS0", &m_error);
    // The second manager opened nothing itself and still gets the key, without another open in the
    // driver.
    EXPECT_EQ(second->OpenInterfacePort("RS232", "/dev/ttyS0", &m_error), key);
    EXPECT_EQ(m_serial->openPortCalls, 1);

    // Destroying one manager must not close ports that another manager of the same id can still
    // use.
    m_manager.reset();
    CCommand_I_RS232 write(k_Rs232Write);
    EXPECT_TRUE(second->ExecuteCommand(&write, key, 0));
    EXPECT_TRUE(second->CloseInterfacePort(key, &m_error));
}

TEST_F(InterfaceManagerTest, SettingsOfOtherLayersAndOfAMissingGatewayAreRefused)
{
    const uint64_t key = m_manager->OpenInterfacePort("RS232", "/dev/ttyS0", &m_error);
    uint8_t value = 1;
    // The first argument is the layer. Layer 2 is not served here, and the refusal comes back as
    // plain false without an error.
    EXPECT_FALSE(m_manager->SetParameterData(2, key, "NodeId", &value, 1, &m_error));
    EXPECT_FALSE(m_error.HasError());
    // RS232 has no driver at interface level.
    EXPECT_FALSE(m_manager->SetParameterData(1, key, "NodeId", &value, 1, &m_error));
    EXPECT_EQ(Code(), k_Error_BadParameter);
    EXPECT_EQ(m_error.GetProducer()->GetProducerName(), "HandleRegistrationMap_I");
}

TEST_F(InterfaceManagerTest, KeyHandleOperationsReachThePortsGateway)
{
    const uint64_t key = m_manager->OpenInterfacePort("RS232", "/dev/ttyS0", &m_error);
    EXPECT_TRUE(m_manager->SetPortSettings(key, 115200, 500, false, &m_error));
    uint32_t baudrate = 0;
    uint32_t timeout = 0;
    EXPECT_TRUE(m_manager->GetPortSettings(key, &baudrate, &timeout, &m_error));
    EXPECT_EQ(baudrate, 115200u);
    EXPECT_EQ(timeout, 500u);
    // The largest 16-bit value, so a loss of bits on the way down or back would show.
    EXPECT_TRUE(m_manager->SetInterfaceValue(key, 0xFFFF, &m_error));
    uint16_t value = 0;
    EXPECT_TRUE(m_manager->GetInterfaceValue(key, &value, &m_error));
    EXPECT_EQ(value, 0xFFFF);
    std::string driver;
    std::string tail;
    EXPECT_TRUE(m_manager->GetDriverName(key, &driver, &tail, &m_error));
    EXPECT_EQ(driver, "RS232");
    std::string info;
    EXPECT_TRUE(m_manager->GetCommandInfo(key, 1, info));
    EXPECT_NE(info.find("RS232 WriteData"), std::string::npos);
}

// A stack above may keep a port's settings between its commands while the generation stands:
// every operation that can change what they read moves it on, whether it succeeds or not.
TEST_F(InterfaceManagerTest, EveryChangeOfWhatAPortsSettingsReadMovesTheGenerationOn)
{
    // Filled by the first entry of the table and read by all that need a port, so the open has to
    // stay first and the close last.
    uint64_t key = 0;
    const struct {
        const char* name;
        std::function<void()> change;
    } k_Changes[] = {
        {"open", [&] { key = m_manager->OpenInterfacePort("RS232", "/dev/ttyS0", &m_error); }},
        {"port settings", [&] { (void)m_manager->SetPortSettings(key, 9600, 700, false, &m_error); }},
        {"port reset", [&] { (void)m_manager->ResetPort(key, &m_error); }},
        {"port mode", [&] { (void)m_manager->SetPortMode(key, 1, &m_error); }},
        {"interface value", [&] { (void)m_manager->SetInterfaceValue(key, 0x1234, &m_error); }},
        {"the interface's port settings", [&] { (void)m_manager->InitPortSettings("RS232", 19200, 50, &m_error); }},
        {"default port settings", [&] { (void)m_manager->SetDefaultPortSettings("RS232", 38400, 60, &m_error); }},
        {"close", [&] { (void)m_manager->CloseInterfacePort(key, &m_error); }},
    };
    for (const auto& entry : k_Changes) {
        const uint64_t before = PortSettingsGeneration();
        entry.change();
        // Only growth is required, as one operation may move the generation on more than once.
        EXPECT_GT(PortSettingsGeneration(), before) << entry.name;
    }
    // Makes sure that the entries in between worked on a real key and not on 0.
    EXPECT_NE(key, 0u);
}

TEST_F(InterfaceManagerTest, AnExchangeEndsTheKeyHandleLockAsItsLastCommandWould)
{
    constexpr uint32_t k_SequenceStep = 0x77;  // leaves the gateway locked
    m_serial->keepLockIds = {k_SequenceStep};
    // The last command of the exchange decides whether the lock stays; without commands, the state
    // before the exchange does. A write followed by a step ends kept, a step before the exchange
    // and a write in it ends free, and looking at settings changes nothing.
    const struct {
        const char* name;
        bool keptBefore;                 // a sequence step ran before the exchange
        std::vector<uint32_t> commands;  // run in the exchange after a look at the settings
        bool keptAfter;
    } cases[] = {
        {"settings only", false, {}, false},
        {"settings only, sequence kept before", true, {}, true},
        {"write and read", false, {k_Rs232Write, k_Rs232Read}, false},
        {"sequence ended in the exchange", true, {k_Rs232Write}, false},
        {"sequence goes on", false, {k_Rs232Write, k_SequenceStep}, true},
    };
    const uint64_t key = m_manager->OpenInterfacePort("RS232", "/dev/ttyS0", &m_error);
    // The reference belongs to the registration, so it is good only because the key stays open
    // through all rows.
    const CQorCriticalSectionEx& lock = m_manager->GetRegistry()->FindRegistration(key)->GetLock();
    for (const auto& entry : cases) {
        CCommandRoot step;
        step.SetCommand("Step", 1, k_SequenceStep);
        if (entry.keptBefore) {
            ASSERT_TRUE(m_manager->ExecuteCommand(&step, key, 0)) << entry.name;
        }
        ASSERT_TRUE(m_manager->BeginExchange(key)) << entry.name;
        // Refused for the same thread and the same key too; exchanges do not nest.
        EXPECT_FALSE(m_manager->BeginExchange(key)) << entry.name << ": one exchange at a time";
        uint32_t baudrate = 0;
        EXPECT_TRUE(m_manager->GetPortSettings(key, &baudrate, nullptr, &m_error)) << entry.name;
        for (const uint32_t id : entry.commands) {
            // The step needs the plain command object made above, so for its id this one is built
            // with a harmless id and not run.
            CCommand_I_RS232 command(id == k_SequenceStep ? k_Rs232Write : id);
            CCommandRoot& run = id == k_SequenceStep ? step : command;
            EXPECT_TRUE(m_manager->ExecuteCommand(&run, key, 0)) << entry.name;
        }
        // Holds even after a write, which outside an exchange would have let the key handle go.
        EXPECT_TRUE(lock.IsLocked()) << entry.name;
        m_manager->EndExchange();
        EXPECT_EQ(lock.IsLocked(), entry.keptAfter) << entry.name;
        // Brings all rows to the same start. Where the sequence was kept this ends it; in the
        // other rows it is an ordinary command.
        CCommand_I_RS232 end(k_Rs232Write);
        ASSERT_TRUE(m_manager->ExecuteCommand(&end, key, 0)) << entry.name;  // ends a sequence that went on
        EXPECT_FALSE(lock.IsLocked()) << entry.name;
    }
    EXPECT_FALSE(m_manager->BeginExchange(0x10009)) << "an unknown key";
}

TEST_F(InterfaceManagerTest, AnExchangeOnAKeyHandleGivenToAnotherPortRunsOnThatPort)
{
    // An exchange finds the registration of the exchange before it again; a key that a close
    // gave back and an open gave to another port must reach the new port.
    const struct {
        const char* name;
        bool closeAll;  // else the one port is closed
    } cases[] = {{"closed alone", false}, {"all closed, numbering starts again", true}};
    // The key is opened once, and each round leaves it open on a new port for the round after it.
    const uint64_t key = m_manager->OpenInterfacePort("RS232", "/dev/ttyS0", &m_error);
    const char* ports[] = {"SimPipeA", "/dev/ttyS1"};
    const char* interfaces[] = {"IPC", "RS232"};
    CCommand_I_RS232 write(k_Rs232Write);
    std::string name;
    // Round 0 goes from ttyS0 to SimPipeA by closing the one port; round 1 goes from SimPipeA to
    // ttyS1 by closing all. The key number is the same throughout.
    for (size_t round = 0; round < std::size(cases); ++round) {
        const auto& entry = cases[round];
        ASSERT_TRUE(m_manager->BeginExchange(key)) << entry.name;
        EXPECT_TRUE(m_manager->ExecuteCommand(&write, key, 0)) << entry.name;
        m_manager->EndExchange();
        ASSERT_TRUE(entry.closeAll ? m_manager->CloseAllInterfacePorts(&m_error)
                                   : m_manager->CloseInterfacePort(key, &m_error))
            << entry.name;
        // The exchange just before used this key, so what was remembered from it must not be taken
        // for an open port.
        EXPECT_FALSE(m_manager->BeginExchange(key)) << entry.name << ": a closed key";

        ASSERT_EQ(m_manager->OpenInterfacePort(interfaces[round], ports[round], &m_error), key) << entry.name;
        ASSERT_TRUE(m_manager->BeginExchange(key)) << entry.name;
        EXPECT_TRUE(m_manager->GetPortName(key, &name, &m_error)) << entry.name;
        EXPECT_EQ(name, ports[round]) << entry.name;
        EXPECT_TRUE(m_manager->ExecuteCommand(&write, key, 0)) << entry.name;
        m_manager->EndExchange();
        // The write was no sequence step, so nothing may keep the lock after the exchange.
        EXPECT_FALSE(m_manager->GetRegistry()->FindRegistration(key)->IsLocked()) << entry.name;
    }
    // ttyS0 and the pipe before their closes, then the pipe and ttyS1 after the opens.
    EXPECT_EQ(m_serial->Commands(), (std::vector<uint32_t>{k_Rs232Write, k_Rs232Write}));
    EXPECT_EQ(m_pipe->Commands(), (std::vector<uint32_t>{k_Rs232Write, k_Rs232Write}));
}

TEST_F(InterfaceManagerTest, AnotherThreadsCloseWaitsForTheExchangeAndThenSucceeds)
{
    using namespace std::chrono_literals;
    const uint64_t key = m_manager->OpenInterfacePort("RS232", "/dev/ttyS0", &m_error);
    // Taken on the test's thread, which therefore also has to end it.
    ASSERT_TRUE(m_manager->BeginExchange(key));
    std::future<bool> closing = std::async(std::launch::async, [&] {
        // A second exchange is refused at once, while the close in the next line waits. The two
        // answers to a busy key handle differ.
        EXPECT_FALSE(m_manager->BeginExchange(key)) << "another thread's exchange runs";
        return m_manager->CloseInterfacePort(key, nullptr);
    });
    EXPECT_EQ(closing.wait_for(100ms), std::future_status::timeout) << "the close waits for the exchange";
    uint32_t baudrate = 0;
    // The waiting close must not disturb the thread in the exchange: settings and both commands
    // still go through.
    EXPECT_TRUE(m_manager->GetPortSettings(key, &baudrate, nullptr, &m_error));
    CCommand_I_RS232 write(k_Rs232Write);
    EXPECT_TRUE(m_manager->ExecuteCommand(&write, key, 0));
    CCommand_I_RS232 read(k_Rs232Read);
    EXPECT_TRUE(m_manager->ExecuteCommand(&read, key, 0));
    m_manager->EndExchange();
    // Safe to wait for only after EndExchange, since the close is held up until then.
    EXPECT_TRUE(CallWithin(2s, "CloseInterfacePort", [&] { return closing.get(); }));
    // The key is gone for good after the close, for settings as well as for a new exchange.
    EXPECT_FALSE(m_manager->GetPortSettings(key, &baudrate, nullptr, &m_error));
    EXPECT_EQ(Code(), k_Error_HandleNotValid);
    EXPECT_FALSE(m_manager->BeginExchange(key)) << "a closed key";
    EXPECT_EQ(m_serial->Commands(), (std::vector<uint32_t>{k_Rs232Write, k_Rs232Read}));
}

TEST(InterfaceManagerLibraries, ListsEveryKindAndAMissingLibraryFailsOnlyOnUse)
{
    // Keep this result in a variable: it holds the other drivers out for as long as it lives.
    const auto noOtherDrivers = testing::RemoveEveryDriver();
    auto serial = MakeState({"/dev/ttyS0"});
    auto absentPipe = MakeState({"SimPipeA"});
    // This driver is installed but reports its library as not loaded, whereas the other kinds have
    // no driver at all. Both must give the same error.
    absentPipe->loaded = false;
    auto serialMaker = InstallFakeDriver("RS232", serial);
    auto pipeMaker = InstallFakeDriver("NAMED PIPE", absentPipe);
    CInterfaceManager manager(InterfaceManagerNextManagerId());

    // Missing libraries do not make the initialisation fail, and every kind is listed; the error
    // comes when a port is asked for.
    EXPECT_TRUE(manager.InitAllInterfaces(nullptr));
    std::vector<std::string> names;
    ASSERT_TRUE(manager.GetInterfaceNameSelection(&names, nullptr));
    EXPECT_EQ(names, CInterfaceManager::GetSupportedInterfaceNames());

    // All kinds but RS232, the only one with a loaded driver.
    for (const char* kind : {"NI", "IXXAT", "Vector", "Kvaser", "USB", "Socket", "TwinCAT", "IPC"}) {
        CErrorInfo error;
        EXPECT_EQ(manager.OpenInterfacePort(kind, "port", &error), 0u) << kind;
        EXPECT_EQ(error.GetErrorCode(), k_Error_LibraryNotLoaded) << kind;
        // The port list is expected to fail with the same code, so the old one is removed first.
        error.Reset();
        std::vector<std::string> ports;
        EXPECT_FALSE(manager.GetPortNameSelection(kind, &ports, &error)) << kind;
        EXPECT_EQ(error.GetErrorCode(), k_Error_LibraryNotLoaded) << kind;
    }
    CErrorInfo error;
    // The present driver works although its neighbours are missing.
    EXPECT_NE(manager.OpenInterfacePort("RS232", "/dev/ttyS0", &error), 0u);
}

TEST(InterfaceManagerLibraries, MergesThePortNamesOfTheUsbDriversWithoutDuplicates)
{
    // Of the 7 names given by the three drivers 5 remain: USB0 is dropped because usb0 was taken
    // first, and Usb2 because USB2 was.
    auto ftdi = MakeState({"USB1", "usb0", "USB10"});
    auto hid = MakeState({"USB0", "USB2"});
    auto mcp = MakeState({"Usb2", "USB3"});
    auto ftdiMaker = InstallFakeDriver("FTD2xx", ftdi);
    auto hidMaker = InstallFakeDriver("HID", hid);
    auto mcpMaker = InstallFakeDriver("MCP", mcp);
    CInterfaceManager manager(InterfaceManagerNextManagerId());
    ASSERT_TRUE(manager.InitInterface("usb", nullptr));

    std::vector<std::string> names;
    ASSERT_TRUE(manager.GetPortNameSelection("USB", &names, nullptr));
    // "usb0" and "Usb2" only differ in case from names taken before; byte order puts capitals first.
    EXPECT_EQ(names, (std::vector<std::string>{"USB1", "USB10", "USB2", "USB3", "usb0"}));
}

TEST(InterfaceManagerLibraries, GivesUsbThePortsOfTheDriversThatArePresent)
{
    // Only one of the drivers behind USB is installed by this test, and that is enough for the
    // interface to be initialised.
    auto hid = MakeState({"HID0"});
    auto hidMaker = InstallFakeDriver("HID", hid);
    CInterfaceManager manager(InterfaceManagerNextManagerId());
    ASSERT_TRUE(manager.InitInterface("USB", nullptr));
    CErrorInfo error;
    const uint64_t key = manager.OpenInterfacePort("USB", "HID0", &error);
    ASSERT_NE(key, 0u);
    std::string driver;
    std::string tail;
    EXPECT_TRUE(manager.GetDriverName(key, &driver, &tail, &error));
    // The key handle leads to the driver that listed the port, not to the name of the interface.
    EXPECT_EQ(driver, "HID");
}

TEST(InterfaceManagerLibraries, NamesCanBoardsAfterWhatTheDriverEnumerates)
{
    auto kvaser = MakeState({"CAN0", "CAN1"});
    // The driver reports two boards, so the manager lists these names in place of the plain
    // Kvaser.
    kvaser->interfaceNames = {"Kvaser_Leaf 1", "Kvaser_Leaf 2"};
    auto kvaserMaker = InstallFakeDriver("Kvaser CAN", kvaser);
    CInterfaceManager manager(InterfaceManagerNextManagerId());
    ASSERT_TRUE(manager.InitInterface("Kvaser", nullptr));
    std::vector<std::string> names;
    manager.GetInterfaceNameSelection(&names, nullptr);
    EXPECT_EQ(names, (std::vector<std::string>{"Kvaser_Leaf 1", "Kvaser_Leaf 2"}));

    CErrorInfo error;
    // A board name is matched without regard to case, just like the fixed interface names.
    const uint64_t key = manager.OpenInterfacePort("kvaser_leaf 2", "CAN1", &error);
    ASSERT_NE(key, 0u);
    std::string info;
    ASSERT_TRUE(manager.GetCommandInfo(key, 1, info));
    size_t receives = 0;
    // Counts the elements with this id. Each search starts one character after the last match, so
    // the loop moves on and ends at npos.
    for (size_t at = info.find("CommandId=\"65539\""); at != std::string::npos;
         at = info.find("CommandId=\"65539\"", at + 1)) {
        ++receives;
    }
    EXPECT_EQ(receives, 2u) << info << "each receive command has its own element";
    EXPECT_NE(info.find("Transmit CAN-Frame"), std::string::npos);

    // Re-initialising another kind with its default driver prunes the boards.
    auto serial = MakeState({"/dev/ttyS0"});
    auto serialMaker = InstallFakeDriver("RS232", serial);
    // Initialising with the default driver replaces the list of interfaces, so the boards are gone
    // from it although a port of one is still open.
    EXPECT_TRUE(manager.InitInterfaceDefaultDriver("RS232", nullptr));
    EXPECT_FALSE(manager.ContainsInterface("Kvaser_Leaf 1"));
    CCommand_I_CAN transmit(0x10001);
    EXPECT_TRUE(manager.ExecuteCommand(&transmit, key, 0));  // the registration keeps its clones
}

// The protocol stacks reach the manager through its base; these are the base operations the
// manager serves on its own terms.
TEST_F(InterfaceManagerTest, ReadiesTheWholeInterfaceWhenAskedForOnePortThroughItsBase)
{
    // The fixture's manager already has RS232 initialised and would show nothing, so a new one is
    // used.
    auto fresh = std::make_unique<CInterfaceManager>(InterfaceManagerNextManagerId());
    CInterfaceManagerBase& base = *fresh;
    EXPECT_TRUE(base.InitInterfacePort("RS232", "/dev/ttyS1", &m_error));
    EXPECT_TRUE(base.ContainsInterface("RS232"));
    std::vector<std::string> ports;
    EXPECT_TRUE(base.GetPortNameSelection("RS232", &ports, &m_error));
    // Only ttyS1 was asked for, yet both ports are listed: the manager initialises the interface
    // as a whole.
    EXPECT_EQ(ports, (std::vector<std::string>{"/dev/ttyS0", "/dev/ttyS1"}));
}

TEST_F(InterfaceManagerTest, TracingThroughItsBaseNeedsAnOpenPort)
{
    // Called through the base reference, so the test sees what callers get who know the base class
    // only.
    CInterfaceManagerBase& base = *m_manager;
    EXPECT_FALSE(base.EnableTracing(0x4711, "trace.txt", &m_error));
    EXPECT_NE(Code(), 0u);
    EXPECT_FALSE(base.DisableTracing(0x4711, &m_error));
}

TEST(InterfaceManagerPortSemaphore, IsTheOneTheProtocolStacksUseForThePort)
{
    auto semaphore = CInterfaceManager::CreatePortSemaphore("USB", "USB0");
    // Same object, not just an equal name: a lock taken on one side has to be seen by the other.
    // The check below makes sure that another port gets another semaphore.
    EXPECT_EQ(semaphore,
              CProcessSemaphoreTable::Acquire(CProcessSemaphoreTable::FormatPortSemaphoreName("USB", "USB0")));
    EXPECT_NE(semaphore, CInterfaceManager::CreatePortSemaphore("USB", "USB1"));
}

TEST_F(InterfaceManagerTest, ClosingAllPortsIsSafeWhileOtherThreadsUseTheKeyHandles)
{
    // Read by the user threads without a lock, therefore atomic.
    std::atomic<bool> stop{false};
    std::vector<std::thread> users;
    for (int t = 0; t < 2; ++t) {
        // Results are ignored, because at any moment the ports may be open or closed. The error
        // pointers are null, as one shared error object would be written by several threads.
        users.emplace_back([&] {
            while (!stop) {
                CCommand_I_RS232 write(k_Rs232Write);
                // The fixed keys keep hitting open ports because numbering starts again after each
                // close of all, so every round hands out 0x10001 and 0x10002.
                m_manager->ExecuteCommand(&write, 0x10001, 0);
                uint64_t key = 0;
                m_manager->GetKeyHandle("RS232", "/dev/ttyS0", &key, nullptr);
                uint32_t baudrate = 0;
                m_manager->GetPortSettings(0x10002, &baudrate, nullptr, nullptr);
            }
        });
    }
    for (int round = 0; round < 50; ++round) {
        // EXPECT and not ASSERT: leaving the test early would destroy threads that were not
        // joined, which ends the process.
        EXPECT_NE(m_manager->OpenInterfacePort("RS232", "/dev/ttyS0", nullptr), 0u);
        EXPECT_NE(m_manager->OpenInterfacePort("RS232", "/dev/ttyS1", nullptr), 0u);
        EXPECT_TRUE(m_manager->CloseAllInterfacePorts(nullptr));
    }
    // Must come before the joins, since the user threads loop until they see it.
    stop = true;
    for (std::thread& user : users) {
        user.join();
    }
    EXPECT_TRUE(m_manager->AreAllInterfacePortsClosed());
}

}  // namespace
}  // namespace arvo
