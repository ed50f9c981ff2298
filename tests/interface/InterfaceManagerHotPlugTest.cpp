// tests/interface/InterfaceManagerHotPlugTest.cpp
// The interface manager after a plug event: ports whose device came back are opened again under
// their key handles, a port that stays away keeps its number taken, and a busy port is left for
// the next round instead of blocking the manager.
#include "core/CommandJournal.h"
#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "interface/HandleRegistrationMap_I.h"
#include "interface/InterfaceManager.h"
#include "interface/PortBase.h"
#include "platform/QorSemaphore.h"
#include "support/BoundedCall.h"
#include "support/FakeDriverGateway.h"
#include "support/JournalStub.h"
#include "support/ScopedLogCapture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

namespace arvo {
namespace {

using testing::InstallFakeDriver;
using testing::SFakeDriverState;

// Runs the manager against a fake RS232 driver whose shared state both scripts the driver's
// answers and counts its calls. A typical test opens a port, names it in pluggedBack, calls
// UpdateInterfacePorts and then compares the counters, the registry entry under the key and the
// captured log. Scripted answers stay in the state until a test clears them, so the order of
// setting, updating and clearing matters. Two tests add contention, one on the port semaphore and
// one on the key handle, and shorten the wait bound first.
constexpr const char* k_Port = "/dev/ttyS0";

// The counter is raised before it is read, so the first id is 7601. Managers of one id share a
// registry, so a repeated id would let key handles of one test show up in the next.
int32_t InterfaceManagerHotPlugNextManagerId()
{
    static int32_t id = 7600;
    return ++id;
}

class InterfaceManagerHotPlugTest : public ::testing::Test {
protected:
    // The order counts: the state gets its names, the fake driver is installed, and only then is
    // the interface initialised, which looks for the driver. The check is an EXPECT because a
    // fatal ASSERT cannot be used in a constructor.
    InterfaceManagerHotPlugTest()
    {
        m_state->portNames = {k_Port, "/dev/ttyS1"};
        m_state->settingNames = {"ReopenProbe"};
        m_maker = InstallFakeDriver("RS232", m_state);
        m_manager = std::make_unique<CInterfaceManager>(InterfaceManagerHotPlugNextManagerId());
        EXPECT_TRUE(m_manager->InitInterface("RS232", nullptr));
    }
    // Opens the port and gives it settings, mode, a driver setting and a journal of its own.
    uint64_t OpenConfiguredPort()
    {
        const uint64_t key = m_manager->OpenInterfacePort("RS232", k_Port, &m_error);
        EXPECT_NE(key, 0u);
        // The reopen test reads back just these values, 57600, 321 and mode 3, so a change here
        // must be made there too.
        EXPECT_TRUE(m_manager->SetPortSettings(key, 57600, 321, false, &m_error));
        EXPECT_TRUE(m_manager->SetPortMode(key, 3, &m_error));
        EXPECT_TRUE(m_manager->SetParameterText(0, key, "ReopenProbe", "kept", &m_error));
        EXPECT_TRUE(m_manager->InitHandleJournal(key, &m_journal));
        return key;
    }

    bool Logged(const std::string& text) const { return m_log.Contains(text); }

    // Gives null when the key has no registration. The local registration reference ends on
    // return, so use the pointer at once and do not keep it across a close.
    CPortBase* RegisteredPort(uint64_t key) const
    {
        RegistrationPtr registration = m_manager->GetRegistry()->FindRegistration(key);
        return registration ? registration->GetPort() : nullptr;
    }

    // Declared first, so it is in place before the manager is made and outlives it.
    testing::CScopedLogCapture m_log;
    std::shared_ptr<SFakeDriverState> m_state = std::make_shared<SFakeDriverState>();
    std::unique_ptr<CScopedDriverGatewayMaker> m_maker;
    std::unique_ptr<CInterfaceManager> m_manager;
    testing::CJournalStub m_journal;
    CErrorInfo m_error;
};

TEST_F(InterfaceManagerHotPlugTest, APortWhoseDeviceCameBackIsReopenedUnderItsKeyWithEverythingItHad)
{
    const uint64_t key = OpenConfiguredPort();
    // The second port is not in pluggedBack, so it shows that the update touches flagged ports
    // only.
    const uint64_t other = m_manager->OpenInterfacePort("RS232", "/dev/ttyS1", &m_error);
    m_state->pluggedBack = {k_Port};

    EXPECT_TRUE(m_manager->UpdateInterfacePorts("RS232", nullptr));

    EXPECT_EQ(m_state->closePortCalls, 1) << "the port without the flag is left alone";
    // Two opens by the test and one by the reopen make 3, against a single close.
    EXPECT_EQ(m_state->openPortCalls, 3);
    uint32_t baudrate = 0;
    uint32_t timeoutMs = 0;
    uint16_t mode = 0;
    std::string probe;
    ASSERT_TRUE(m_manager->GetPortSettings(key, &baudrate, &timeoutMs, &m_error)) << std::hex << m_error.GetErrorCode();
    EXPECT_EQ(baudrate, 57600u);
    EXPECT_EQ(timeoutMs, 321u);
    ASSERT_TRUE(m_manager->GetPortMode(key, &mode, &m_error));
    EXPECT_EQ(mode, 3u);
    ASSERT_TRUE(m_manager->GetParameterText(0, key, "ReopenProbe", probe, &m_error));
    EXPECT_EQ(probe, "kept");
    ASSERT_NE(RegisteredPort(key), nullptr);
    EXPECT_EQ(RegisteredPort(key)->GetJournal(), &m_journal);
    // A flag left set would make the next update close and open the port again.
    EXPECT_FALSE(RegisteredPort(key)->GetReopenFlag());
    EXPECT_NE(m_manager->GetRegistry()->FindRegistration(other), nullptr);
    EXPECT_TRUE(Logged("ReopenInterfacePort: RS232:/dev/ttyS0"));
    EXPECT_TRUE(Logged("I_CloseInterfacePort: /dev/ttyS0 - Succeeded"));
    EXPECT_TRUE(Logged("I_OpenInterfacePort: /dev/ttyS0 - Succeeded"));
}

TEST_F(InterfaceManagerHotPlugTest, AFailedOpenIsTriedOnceMoreOnlyAfterADriverReloadThatSucceeds)
{
    // In the first row the open fails, the reload succeeds and the second open works, so 2 opens
    // are tried. In the last row the reload fails, so it stays at 1 open and no retry is logged.
    const struct {
        std::vector<bool> opens;  // results of the reopen's opens
        bool reload;
        bool reopened;
        int opensTried;
        bool retryLogged;
    } cases[] = {
        {{false, true}, true, true, 2, true},
        {{false, false}, true, false, 2, true},
        {{false}, false, false, 1, false},
    };
    for (const auto& entry : cases) {
        m_log.Clear();
        const uint64_t key = m_manager->OpenInterfacePort("RS232", k_Port, &m_error);
        ASSERT_NE(key, 0u);
        // The counter runs on through all rows, so only the difference belongs to this reopen.
        const int opensBefore = m_state->openPortCalls;
        m_state->nextOpenResults = entry.opens;
        m_state->reloadSucceeds = entry.reload;
        m_state->pluggedBack = {k_Port};

        m_manager->UpdateInterfacePorts("RS232", nullptr);

        EXPECT_EQ(m_state->openPortCalls - opensBefore, entry.opensTried);
        EXPECT_EQ(Logged("I_OpenInterfacePort - Retry: /dev/ttyS0"), entry.retryLogged);
        // A fresh error object per row, since the reopened case expects code 0 and m_error may
        // hold an older code.
        CErrorInfo error;
        uint32_t baudrate = 0;
        EXPECT_EQ(m_manager->GetPortSettings(key, &baudrate, nullptr, &error), entry.reopened);
        EXPECT_EQ(error.GetErrorCode(), entry.reopened ? 0u : k_Error_HandleNotValid);
        m_state->pluggedBack.clear();
        // Results left in the script would be used up by the plain open at the start of the next
        // row.
        m_state->nextOpenResults.clear();
        EXPECT_TRUE(m_manager->CloseInterfacePort(key, &m_error)) << "the holder's close always ends the key";
        EXPECT_EQ(m_manager->GetRegistry()->FindRegistration(key), nullptr);
    }
}

TEST_F(InterfaceManagerHotPlugTest, AKeyLostByHotPlugIsNotHandedToAnotherPortUntilItsHolderClosesIt)
{
    const uint64_t lost = m_manager->OpenInterfacePort("RS232", k_Port, &m_error);
    // The scripted failure makes the reopen lose the port while its holder still has the key.
    m_state->nextOpenResults = {false};
    m_state->pluggedBack = {k_Port};
    m_manager->UpdateInterfacePorts("RS232", nullptr);
    m_state->pluggedBack.clear();

    const uint64_t other = m_manager->OpenInterfacePort("RS232", "/dev/ttyS1", &m_error);
    EXPECT_NE(other, 0u);
    EXPECT_NE(other, lost);
    const uint64_t samePortAgain = m_manager->OpenInterfacePort("RS232", k_Port, &m_error);
    EXPECT_NE(samePortAgain, 0u);
    EXPECT_NE(samePortAgain, lost) << "a new open of the lost port gets a key of its own";
    std::string name;
    CErrorInfo error;
    EXPECT_FALSE(m_manager->GetPortName(lost, &name, &error));
    EXPECT_EQ(error.GetErrorCode(), k_Error_HandleNotValid);
    EXPECT_FALSE(m_manager->AreAllInterfacePortsClosed());

    EXPECT_TRUE(m_manager->CloseInterfacePort(lost, &m_error));
    // This close is needed as well: with the port still open, the next open would return
    // samePortAgain instead of a free number.
    EXPECT_TRUE(m_manager->CloseInterfacePort(samePortAgain, &m_error));
    // If lost was 0x10001, the others got 0x10002 and 0x10003; of the two numbers now free, the
    // open takes the first.
    EXPECT_EQ(m_manager->OpenInterfacePort("RS232", k_Port, &m_error), lost) << "closed, the number is free again";
}

// The hot-plug path holds the manager lock; a port whose command runs past the bound is skipped
// (its flag stays) rather than waited for, and the next update reopens it.
TEST_F(InterfaceManagerHotPlugTest, APortBusyPastTheBoundKeepsItsFlagForTheNextUpdate)
{
    const uint64_t key = m_manager->OpenInterfacePort("RS232", k_Port, &m_error);
    m_manager->SetHotPlugWaitBound(std::chrono::milliseconds(20));
    m_state->pluggedBack = {k_Port};
    {
        std::shared_ptr<CQorSemaphore> portSemaphore = CInterfaceManager::CreatePortSemaphore("RS232", k_Port);
        ASSERT_TRUE(portSemaphore->Lock(0));  // a command of a host thread runs on the port
        // A skipped port does not make the update fail; only the flag and the log tell of it.
        EXPECT_TRUE(m_manager->UpdateInterfacePorts("RS232", nullptr));
        EXPECT_EQ(m_state->closePortCalls, 0);
        EXPECT_TRUE(RegisteredPort(key)->GetReopenFlag());
        EXPECT_TRUE(Logged("ReopenInterfacePort - Port busy: RS232:/dev/ttyS0"));
        portSemaphore->Unlock();
    }
    // With nothing reported as plugged back, the second update can reopen the port only because
    // the flag was kept.
    m_state->pluggedBack.clear();
    EXPECT_TRUE(m_manager->UpdateInterfacePorts("RS232", nullptr));
    EXPECT_EQ(m_state->closePortCalls, 1);
    EXPECT_FALSE(RegisteredPort(key)->GetReopenFlag());
}

// The hot-plug path holds the manager lock when it wants the key handle's lock; a host thread
// that keeps the key handle for a sequence and then closes it wants them the other way round.
TEST_F(InterfaceManagerHotPlugTest, AnUpdateAndAHostThreadClosingTheKeyHandleItKeepsBothFinish)
{
    const uint64_t key = m_manager->OpenInterfacePort("RS232", k_Port, &m_error);
    constexpr uint32_t k_SequenceStep = 0x77;  // leaves the gateway, and so the key handle, locked
    m_state->keepLockIds = {k_SequenceStep};
    m_state->pluggedBack = {k_Port};
    // Each side wants the lock the other holds, so one has to give way; 50 ms is far below the 5 s
    // allowed for the whole sequence.
    m_manager->SetHotPlugWaitBound(std::chrono::milliseconds(50));
    // Fulfilled from inside the update, so the close starts only once the update is under way.
    std::promise<void> refreshing;
    m_state->onUpdateDeviceInfos = [&] {
        m_state->onUpdateDeviceInfos = nullptr;
        refreshing.set_value();
    };
    std::thread hotPlug;
    // The host thread: a sequence step keeps the key handle, then, while the update holds the
    // manager lock, it closes the key handle.
    const bool closed = testing::CallWithin(std::chrono::seconds(5), "sequence and close", [&] {
        CCommandRoot step;
        step.SetCommand("Step", 1, k_SequenceStep);
        if (!m_manager->ExecuteCommand(&step, key, 0)) {
            return false;
        }
        hotPlug = std::thread([&] { m_manager->UpdateInterfacePorts("RS232", nullptr); });
        refreshing.get_future().wait();
        return m_manager->CloseInterfacePort(key, &m_error);
    });
    hotPlug.join();
    EXPECT_TRUE(closed) << std::hex << m_error.GetErrorCode();
    EXPECT_EQ(m_manager->GetRegistry()->FindRegistration(key), nullptr);
    // The one open is the test's own.
    EXPECT_EQ(m_state->openPortCalls, 1) << "the closed port is not opened again";
}

TEST_F(InterfaceManagerHotPlugTest, OnlyTheExactInterfaceNameReopensAndAnUnknownNameChangesNothing)
{
    const uint64_t key = m_manager->OpenInterfacePort("RS232", k_Port, &m_error);
    // Set by hand, so the reopen is tested without a driver report.
    RegisteredPort(key)->SetReopenFlag();
    // Returns true although nothing matched: unlike opening a port, this compares the name with
    // case, and no match is not an error.
    EXPECT_TRUE(m_manager->ReopenInterfacePorts("rs232"));
    EXPECT_TRUE(m_manager->UpdateInterfacePorts("NoSuchInterface", nullptr));
    EXPECT_EQ(m_state->closePortCalls, 0);
    EXPECT_TRUE(m_manager->ReopenInterfacePorts("RS232"));
    EXPECT_EQ(m_state->closePortCalls, 1);
    // The reopened port is still registered under the number its holder knows.
    EXPECT_EQ(m_manager->GetRegistry()->FindRegistration(key)->GetKeyHandle(), key);
}

}  // namespace
}  // namespace arvo
