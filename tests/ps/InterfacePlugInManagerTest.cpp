// tests/ps/InterfacePlugInManagerTest.cpp
// Hot plug of a protocol stack end to end: device changes reach the stack's listening manager on
// its own thread, a burst settles into one update, and the update reopens the stack's port under
// the key handles of both layers; another process holding the update semaphore delays it only
// up to the bound.
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "drivers/UsbTree.h"
#include "interface/InterfaceManager.h"
#include "platform/QorSemaphore.h"
#include "ps/InterfacePlugInManager.h"
#include "ps/ProtocolGatewayFactory.h"
#include "ps/ProtocolStackBase.h"
#include "ps/ProtocolStackFactory.h"
#include "ps/ProtocolStackManager.h"
#include "support/FakeDriverGateway.h"
#include "support/FakeInterfaceManager.h"
#include "support/FakeUsbSysfs.h"
#include "support/ScopedLogCapture.h"
#include "support/ScriptedPlugInEvents.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>

namespace arvo {
namespace {

using namespace std::chrono_literals;
using testing::CScopedInterfaceGateway;
using testing::CScriptedPlugInEvents;
using testing::SFakeDriverState;

constexpr const char* k_InterfacePlugInManagerStack = "DRAVO SERIAL V2";
constexpr const char* k_Port = "/dev/ttyS0";
constexpr uint32_t k_SettleMs = 500;  // the serial V2 stack's settle time

int32_t NextInstanceId()
{
    static int32_t id = 8800;
    return ++id;
}

// Every stack made in the scope gets a listening manager on the test's events and clock.
class CScopedListeningManagers {
public:
    CScopedListeningManagers(CScriptedPlugInEvents& events, std::chrono::milliseconds updateWaitBound)
    {
        m_previous = CStackPlugInManager::SetCreator([&events, updateWaitBound](CProtocolStackBase& owner) {
            auto manager = std::make_unique<CInterfacePlugInManager>(
                owner, CInterfacePlugInManager::SSeams{events.Maker(), events.Ticks()});
            manager->SetUpdateWaitBound(updateWaitBound);
            return manager;
        });
    }
    ~CScopedListeningManagers() { CStackPlugInManager::SetCreator(std::move(m_previous)); }

private:
    CStackPlugInManager::Creator m_previous;
};

class InterfacePlugInManagerTest : public ::testing::Test {
protected:
    explicit InterfacePlugInManagerTest(std::chrono::milliseconds updateWaitBound = 5s)
        : m_listening(m_events, updateWaitBound)
    {
        m_driver->portNames = {k_Port, "/dev/ttyS1"};
    }

    void SetUp() override
    {
        ASSERT_TRUE(m_stacks.InitProtocolStackInterface(k_InterfacePlugInManagerStack, "RS232", &m_error)) << std::hex << m_error.GetErrorCode();
        m_key = m_stacks.OpenProtocolStack(k_InterfacePlugInManagerStack, "RS232", k_Port, &m_error);
        ASSERT_NE(m_key, 0u) << std::hex << m_error.GetErrorCode();
        ASSERT_TRUE(m_stacks.SetProtocolStackSettings(m_key, 57600, 321, false, &m_error));
        std::shared_ptr<CInterfaceManagerBase> interfaces;
        ASSERT_TRUE(m_stacks.FindInterfaceManager(k_InterfacePlugInManagerStack, "RS232", interfaces));
        m_interfaces = dynamic_cast<CInterfaceManager*>(interfaces.get());
        ASSERT_NE(m_interfaces, nullptr);
    }

    // A plug event now, then the clock past the settle time, and back to idle.
    void PlugAndSettle(EPlugEvent event)
    {
        m_events.Push(event);
        ASSERT_TRUE(m_events.WaitUntilIdle());
        m_events.Advance(k_SettleMs + 1);
        m_events.Push(EPlugEvent::Other);
        ASSERT_TRUE(m_events.WaitUntilIdle());
    }

    size_t Updates() const { return m_log.Count("Event PlugIn") + m_log.Count("Event PlugOut"); }

    testing::CScopedLogCapture m_log;
    CScriptedPlugInEvents m_events;
    std::shared_ptr<SFakeDriverState> m_driver = std::make_shared<SFakeDriverState>();
    std::unique_ptr<CScopedDriverGatewayMaker> m_driverMaker = testing::InstallFakeDriver("RS232", m_driver);
    std::shared_ptr<testing::CFakeGatewayPStoI::SShared> m_wire = std::make_shared<testing::CFakeGatewayPStoI::SShared>();
    CScopedInterfaceGateway m_protocolGateway{k_GatewayDravoSerialV2ToRS232, m_wire};
    CScopedListeningManagers m_listening;
    CProtocolStackManager m_stacks{NextInstanceId()};
    CInterfaceManager* m_interfaces = nullptr;
    uint64_t m_key = 0;
    CErrorInfo m_error;
};

TEST_F(InterfacePlugInManagerTest, ABurstOfPlugEventsGivesOneUpdateAfterTheSettleTimeThatReopensThePort)
{
    m_driver->pluggedBack = {k_Port};
    m_events.Push(EPlugEvent::PlugIn);
    m_events.Push(EPlugEvent::PlugOut);
    m_events.Push(EPlugEvent::Other);
    ASSERT_TRUE(m_events.WaitUntilIdle());
    m_events.Advance(k_SettleMs);
    m_events.Push(EPlugEvent::Other);
    ASSERT_TRUE(m_events.WaitUntilIdle());
    EXPECT_EQ(Updates(), 0u) << "not before the settle time has passed";

    m_events.Advance(1);
    m_events.Push(EPlugEvent::Other);
    ASSERT_TRUE(m_events.WaitUntilIdle());
    EXPECT_EQ(m_log.Count("Event PlugIn"), 1u);
    EXPECT_EQ(Updates(), 1u);
    EXPECT_EQ(m_driver->closePortCalls, 1);
    EXPECT_EQ(m_driver->openPortCalls, 2);

    uint32_t baudrate = 0;
    uint32_t timeoutMs = 0;
    EXPECT_TRUE(m_stacks.GetProtocolStackSettings(m_key, &baudrate, &timeoutMs, &m_error))
        << std::hex << m_error.GetErrorCode();
    EXPECT_EQ(baudrate, 57600u);
    EXPECT_EQ(timeoutMs, 321u);

    m_driver->pluggedBack.clear();
    PlugAndSettle(EPlugEvent::PlugOut);
    EXPECT_EQ(m_log.Count("Event PlugOut"), 1u) << "a later burst is an update of its own";
    EXPECT_EQ(m_driver->closePortCalls, 1) << "no flagged port, nothing reopened";
}

TEST_F(InterfacePlugInManagerTest, APortThatDoesNotComeBackLeavesItsKeysAnsweringHandleNotValidUntilClosed)
{
    m_driver->pluggedBack = {k_Port};
    m_driver->nextOpenResults = {false};
    PlugAndSettle(EPlugEvent::PlugIn);
    m_driver->pluggedBack.clear();

    uint32_t baudrate = 0;
    CErrorInfo error;
    EXPECT_FALSE(m_stacks.GetProtocolStackSettings(m_key, &baudrate, nullptr, &error));
    EXPECT_EQ(error.GetErrorCode(), k_Error_HandleNotValid);
    const uint64_t other = m_stacks.OpenProtocolStack(k_InterfacePlugInManagerStack, "RS232", "/dev/ttyS1", &m_error);
    ASSERT_NE(other, 0u);
    std::string portName;
    EXPECT_TRUE(m_stacks.GetPortName(other, portName, &m_error));
    EXPECT_EQ(portName, "/dev/ttyS1") << "the lost interface key was not handed to the new port";
    EXPECT_TRUE(m_stacks.CloseProtocolStack(m_key, &m_error)) << std::hex << m_error.GetErrorCode();
    EXPECT_TRUE(m_stacks.CloseProtocolStack(other, &m_error));
}

TEST_F(InterfacePlugInManagerTest, AnUpdateMakesTheNextUsbEnumerationWalkTheTreeAgain)
{
    test::CFakeUsbSysfs sysfs;
    sysfs.AddRootHub(1, 4);
    sysfs.AddDevice("1-1", 0x0403, 0x6001, "FT01");
    CUsbTree tree{sysfs.Root(), [] { return 1000u; }};  // a clock that stands still: only Invalidate rebuilds
    CUsbTree* previous = SetGlobalUsbTree(&tree);
    ASSERT_TRUE(tree.Refresh());
    sysfs.Remove("1-1");

    PlugAndSettle(EPlugEvent::PlugOut);
    SetGlobalUsbTree(previous);

    std::vector<std::string> chains;
    ASSERT_TRUE(tree.Refresh());
    ASSERT_TRUE(tree.FindPortChains(0x0403, 0x6001, chains));
    EXPECT_TRUE(chains.empty());
}

TEST_F(InterfacePlugInManagerTest, WatchesEachExactNameOnceAndStopsWithoutNames)
{
    std::unique_ptr<CProtocolStackBase> owner;
    ASSERT_TRUE(CreateProtocolStack(k_InterfacePlugInManagerStack, owner));
    CStackPlugInManager base(*owner);
    EXPECT_TRUE(base.AddInterface("USB"));
    EXPECT_TRUE(base.AddInterface("USB"));
    EXPECT_TRUE(base.AddInterface("usb"));
    EXPECT_TRUE(base.AddInterfaceDriver("RS232", "  RS232 Board 7 "));
    size_t index = 0;
    EXPECT_TRUE(base.FindInterface("usb", &index));
    EXPECT_EQ(index, 1u);
    ASSERT_EQ(base.GetEntries().size(), 3u);
    EXPECT_EQ(base.GetEntries()[2].driverName, "RS232");
    EXPECT_EQ(base.GetEntries()[2].driverNameTail, "Board 7");

    CScriptedPlugInEvents quiet;
    CInterfacePlugInManager listening(*owner, {quiet.Maker(), quiet.Ticks()});
    EXPECT_TRUE(listening.StartMonitor()) << "no names: the thread stays stopped";
    EXPECT_FALSE(listening.GetThread()->IsActive());
    EXPECT_TRUE(listening.AddInterface("RS232"));
    EXPECT_TRUE(listening.GetThread()->IsActive());
    EXPECT_TRUE(listening.GetThread()->HasMonitor());
    EXPECT_TRUE(listening.StopMonitor());
    EXPECT_FALSE(listening.GetThread()->IsActive());
}

class InterfacePlugInManagerBoundTest : public InterfacePlugInManagerTest {
protected:
    static constexpr auto k_Bound = 300ms;
    InterfacePlugInManagerBoundTest() : InterfacePlugInManagerTest(k_Bound) {}
};

TEST_F(InterfacePlugInManagerBoundTest, AnotherProcessHoldingTheUpdateSemaphoreDelaysTheUpdateOnlyUpToTheBound)
{
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        CQorSemaphore update(k_PlugInUpdateSemaphoreName);
        const char answer = update.Lock(2000) ? '1' : '0';
        (void)!::write(ready[1], &answer, 1);
        ::pause();
        ::_exit(0);
    }
    char answer = 0;
    ASSERT_EQ(::read(ready[0], &answer, 1), 1);
    ASSERT_EQ(answer, '1');

    m_driver->pluggedBack = {k_Port};
    const auto start = std::chrono::steady_clock::now();
    PlugAndSettle(EPlugEvent::PlugIn);
    const auto took = std::chrono::steady_clock::now() - start;
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);

    EXPECT_GE(took, k_Bound);
    EXPECT_LT(took, k_Bound + 3s);
    EXPECT_TRUE(m_log.Contains("Update semaphore Dravo-InterfacePlugInManager-Update not free within 300 ms"));
    EXPECT_EQ(m_log.Count("Event PlugIn"), 1u);
    EXPECT_EQ(m_driver->openPortCalls, 2) << "the update ran all the same";
}

}  // namespace
}  // namespace arvo
