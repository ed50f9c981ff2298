// tests/integration/ZeltaEndToEndTest.cpp
//
// A ZELTA servo controller behind the named pipe: the library starts arvo-sim for a simulation
// file that names the ZELTA model and commands it as "SERVO" / "ZELTA" / "DRAVO SERIAL V2" /
// "IPC" through the real layers: enable and disable, store and restore (refused while enabled),
// identity, and object access of expedited and segmented lengths. A device fault, which only an
// in-process model can raise, is cleared over a pseudo-terminal.

#include "api/ARVO_WinDLLApp.h"
#include "api/ExportFrame.h"
#include "api/ModuleFactory.h"
#include "api/VirtualCommandSet_Manager.h"
#include "api/VirtualDeviceCommunicationModelBase.h"
#include "core/Command_VCS_Firmware.h"
#include "core/Command_VCS_Parameter.h"
#include "core/Command_VCS_Scanning.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "drivers/QorNamedPipeHndl.h"
#include "interface/DeviceInfoHandling.h"
#include "sim/SimulatedDevice.h"
#include "sim/ZeltaDevice.h"
#include "support/BuildPaths.h"
#include "support/ScopedTempRegistry.h"
#include "util/QorUserSettings.h"

#include "ArvoCmd.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace arvo::test {
namespace {

namespace fs = std::filesystem;

// Drives a ZELTA controller through the library with two fixtures that differ in where the
// simulated device lives. The first writes a simulation file to a new temporary folder, points the
// IPC settings at that folder and at the simulator program, and opens IPC0. The second holds the
// device model in the test process, where a test can reach into it. Both open the device through
// the command set manager, then use the resulting handle with the ordinary exports. Commands that
// have no export are run by their id through the same path an export takes. The settings have to
// be written before the device is opened.
constexpr uint16_t k_ZeltaEndToEndNode = 1;

class ZeltaIpcEndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* base = std::getenv("ARVO_TEST_TMP");
        // An empty variable counts as unset. mkdtemp replaces the six X characters in place, so it
        // needs the string's writable buffer, and afterwards the pattern holds the folder's real
        // name.
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/arvo-zelta-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before anything looks for it.
        std::ofstream(m_folder / "zelta.sim") << "model = zelta\nnode-id = 1\ntime-scale = 20\n";
        // Needs the folder to exist already, since the simulator may be copied into it.
        Setting(CIpcInfoHandling::k_ServerProgramValue, SafeSimulatorPath());
        Setting(CIpcInfoHandling::k_SearchFolderValue, m_folder.string());

        CVirtualCommandSet_Manager* manager = Manager();
        ASSERT_NE(manager, nullptr);
        CErrorInfo error;
        // The interface is initialised first, with the same four names that OpenDevice then
        // receives along with the port.
        ASSERT_TRUE(manager->InitVirtualDeviceInterface("SERVO", "ZELTA", "DRAVO SERIAL V2", "IPC", &error))
            << std::hex << error.GetErrorCode();
        const uint64_t key = manager->OpenDevice("SERVO", "ZELTA", "DRAVO SERIAL V2", "IPC", "IPC0", &error);
        ASSERT_NE(key, 0u) << std::hex << error.GetErrorCode();
        // Set only once the key is known to be nonzero, so a null handle tells TearDown that there
        // is nothing to close.
        m_handle = ToArvoHandle(key);
        // The store test later expects to read this same 500 ms timeout back.
        ASSERT_TRUE(VCS_SetProtocolStackSettings(m_handle, 115200, 500, &m_code)) << std::hex << m_code;
    }
    // Closes the device before deleting the folder, which holds the simulation file and possibly
    // the simulator program itself.
    void TearDown() override
    {
        if (m_handle != nullptr) {
            EXPECT_TRUE(VCS_CloseDevice(m_handle, &m_code)) << std::hex << m_code;
        }
        fs::remove_all(m_folder);
    }

    static CVirtualCommandSet_Manager* Manager()
    {
        CVirtualDeviceCommunicationModelBase* model = GetDllApp().GetModuleFactory()->GetCommunicationModel();
        return model != nullptr ? model->GetVirtualCommandSetManager() : nullptr;
    }
    // Returns void because ASSERT_TRUE can only be used in a function that does.
    static void Setting(const char* name, const std::string& value)
    {
        CQorUserSettings settings(CIpcInfoHandling::k_SettingsKey, true);
        ASSERT_TRUE(settings.SetString(name, value));
    }
    // The built simulator, copied to the temporary folder when the build left it group-writable.
    std::string SafeSimulatorPath() const
    {
        if (CQorNamedPipeHndlBase::IsServerProgramSafe(arvo::test::SimProgramPath())) {
            return arvo::test::SimProgramPath();
        }
        const fs::path copy = m_folder / "arvo-sim";
        fs::copy_file(arvo::test::SimProgramPath(), copy);
        // Replaces the copied mode instead of adding to it: 0775 becomes 0700, which takes the
        // group's write permission away and keeps the program executable for its owner.
        fs::permissions(copy, fs::perms::owner_all);
        return copy.string();
    }

    // Commands without an export of their own, run as an export runs them.
    template <class Group>
    bool Run(uint32_t id, std::initializer_list<CommandInput> inputs, std::initializer_list<arvo::CommandOutput> outputs)
    {
        // Group cannot be deduced and must be named by the caller. The error code lands in m_code,
        // as it does for the exports called directly.
        return RunCommandExport<Group>(id, m_handle, k_ZeltaEndToEndNode, inputs, outputs, &m_code);
    }
    bool Store() { return Run<CCommand_VCS_Parameter>(0xB0011, {}, {}); }
    bool Restore() { return Run<CCommand_VCS_Parameter>(0xB0012, {}, {}); }
    // The size of data on entry is the capacity announced to the command. The vector is not
    // resized, so the caller sizes it beforehand and learns from count how much was read.
    bool GetObject(uint16_t index, uint8_t subIndex, std::vector<uint8_t>& data, uint32_t& count)
    {
        const auto size = static_cast<uint32_t>(data.size());
        return Run<CCommand_VCS_Parameter>(0xB0001, {In(index), In(subIndex), In(size)},
                                           {OutBytes(data.data(), size), Out(&count)});
    }
    bool SetObject(uint16_t index, uint8_t subIndex, const std::vector<uint8_t>& data)
    {
        const auto size = static_cast<uint32_t>(data.size());
        uint32_t written = 0;
        const bool result = Run<CCommand_VCS_Parameter>(
            0xB0002, {In(index), In(subIndex), InBytes(data.data(), size), In(size)}, {Out(&written)});
        // On success the whole buffer must have been written. On failure the number is compared
        // with itself, so it is not judged and callers can test refusals.
        EXPECT_EQ(written, result ? size : written);
        return result;
    }
    // Takes the export itself, as the state queries share one signature. The query has to succeed,
    // so this does not suit a state the device does not support.
    bool StateIs(ArvoBool (*query)(ArvoHandle, uint16_t, ArvoBool*, unsigned int*))
    {
        ArvoBool flag = 0;
        EXPECT_TRUE(query(m_handle, k_ZeltaEndToEndNode, &flag, &m_code)) << std::hex << m_code;
        return flag != 0;
    }

    CScopedTempRegistry m_registry;  // before the settings are written
    fs::path m_folder;
    ArvoHandle m_handle = nullptr;
    // Holds the code of the latest call only, and the helpers overwrite it too, so check it
    // directly after the call in question.
    unsigned int m_code = 0;
};

TEST_F(ZeltaIpcEndToEnd, EnablesAndDisables)
{
    EXPECT_TRUE(StateIs(VCS_GetDisableState));
    EXPECT_FALSE(StateIs(VCS_GetFaultState));

    ASSERT_TRUE(VCS_SetEnableState(m_handle, k_ZeltaEndToEndNode, &m_code)) << std::hex << m_code;
    EXPECT_TRUE(StateIs(VCS_GetEnableState));
    EXPECT_FALSE(StateIs(VCS_GetDisableState));
    ASSERT_TRUE(VCS_SetEnableState(m_handle, k_ZeltaEndToEndNode, &m_code)) << "enabling again is no error";

    ASSERT_TRUE(VCS_SetDisableState(m_handle, k_ZeltaEndToEndNode, &m_code)) << std::hex << m_code;
    EXPECT_TRUE(StateIs(VCS_GetDisableState));
    EXPECT_FALSE(StateIs(VCS_GetEnableState));

    // The family has no quick stop.
    ArvoBool quickStopped = 0;
    // Called directly because the query itself must fail here, which StateIs would report as an
    // error.
    EXPECT_FALSE(VCS_GetQuickStopState(m_handle, k_ZeltaEndToEndNode, &quickStopped, &m_code));
    EXPECT_EQ(m_code, k_Error_FunctionNotSupported);
}

TEST_F(ZeltaIpcEndToEnd, StoresAndRestoresOnlyWhileDisabled)
{
    constexpr uint16_t kMaxCurrent = 0x3000;
    // Lowest byte first this is 0x0539, or 1337, chosen apart from the default so that the final
    // read can tell whether the restore took effect.
    ASSERT_TRUE(SetObject(kMaxCurrent, 0, {0x39, 0x05, 0, 0})) << std::hex << m_code;
    ASSERT_TRUE(VCS_SetEnableState(m_handle, k_ZeltaEndToEndNode, &m_code)) << std::hex << m_code;
    // Both commands are tried while the controller is enabled, and each must report the device
    // state as the reason.
    EXPECT_FALSE(Store());
    EXPECT_EQ(m_code, k_Error_BadDeviceState);
    EXPECT_FALSE(Restore());
    EXPECT_EQ(m_code, k_Error_BadDeviceState);

    ASSERT_TRUE(VCS_SetDisableState(m_handle, k_ZeltaEndToEndNode, &m_code)) << std::hex << m_code;
    ASSERT_TRUE(Store()) << std::hex << m_code;
    uint32_t timeoutMs = 0;
    uint32_t baudrate = 0;
    ASSERT_TRUE(VCS_GetProtocolStackSettings(m_handle, &baudrate, &timeoutMs, &m_code));
    EXPECT_EQ(timeoutMs, 500u) << "the store's longer timeout is put back";

    // The store has just saved 1337, so finding 0x07D0, or 2000, afterwards shows that this goes
    // back to the default and not to the stored value.
    ASSERT_TRUE(Restore()) << std::hex << m_code;
    std::vector<uint8_t> value(4);
    uint32_t count = 0;
    ASSERT_TRUE(GetObject(kMaxCurrent, 0, value, count)) << std::hex << m_code;
    EXPECT_EQ(value, (std::vector<uint8_t>{0xD0, 0x07, 0, 0})) << "the default, 2000 mA, is back";
}

TEST_F(ZeltaIpcEndToEnd, AnswersItsIdentity)
{
    uint16_t hardware = 0, software = 0, application = 0, applicationVersion = 0;
    ASSERT_TRUE(VCS_GetVersion(m_handle, k_ZeltaEndToEndNode, &hardware, &software, &application, &applicationVersion, &m_code))
        << std::hex << m_code;
    // Compared as one vector, so a mismatch prints all four numbers together.
    EXPECT_EQ(std::vector<uint16_t>({hardware, software, application, applicationVersion}),
              std::vector<uint16_t>({0x6110, 0x0215, 0x0001, 0x0003}));

    struct SCase {
        uint32_t id;
        uint32_t expected;
    };
    // Some of these repeat other answers: 0x61100001 joins the hardware version 0x6110 with the
    // application number 0x0001, and 0x02150003 the software version 0x0215 with the application
    // version 0x0003. 0x00C0FFEE is the low half of the serial number below. A change to the
    // simulated identity must keep them in step.
    for (const SCase& c : {SCase{0xD0001, 0x00002A5D}, SCase{0xD0002, 0x00020192}, SCase{0xD0004, 0x61100001},
                           SCase{0xD0005, 0x02150003}, SCase{0xD0006, 0x00C0FFEE}}) {
        uint32_t value = 0;
        EXPECT_TRUE(Run<CCommand_VCS_Scanning>(c.id, {}, {Out(&value)})) << std::hex << c.id << ": " << m_code;
        EXPECT_EQ(value, c.expected) << std::hex << c.id;
    }
    uint64_t serialNumber = 0;
    ASSERT_TRUE(Run<CCommand_VCS_Firmware>(0x70002, {}, {Out(&serialNumber)})) << std::hex << m_code;
    EXPECT_EQ(serialNumber, 0x5A17000000C0FFEEull);

    // Filled with x so that the command has to write the terminator itself; an x left right after
    // the name would make the comparison fail.
    std::vector<char> name(64, 'x');
    ASSERT_TRUE(Run<CCommand_VCS_Scanning>(0xD0003, {}, {OutBytes(name.data(), 64)})) << std::hex << m_code;
    EXPECT_STREQ(name.data(), "ZELTA 50/5");
}

TEST_F(ZeltaIpcEndToEnd, ReadsAndWritesObjectsOfAnyLengthWithinTheBuffer)
{
    constexpr uint16_t kUserData = 0x5010;
    // Exactly the object's length, and more than the four data bytes an expedited transfer can
    // carry, so this read is segmented.
    std::vector<uint8_t> data(10);
    uint32_t count = 0;
    ASSERT_TRUE(GetObject(kUserData, 0, data, count)) << std::hex << m_code;
    EXPECT_EQ(std::string(data.begin(), data.end()), "0123456789");
    EXPECT_EQ(count, 10u);

    // Two bytes short of the object. The count still holds 10 from the read above, so finding 0
    // proves that the failed call reset it.
    std::vector<uint8_t> small(8);
    EXPECT_FALSE(GetObject(kUserData, 0, small, count));
    EXPECT_EQ(m_code, k_Error_BufferTooSmall);
    EXPECT_EQ(count, 0u);

    // The aborted read left nothing open: a segmented write and an expedited read follow.
    const std::vector<uint8_t> written = {'z', 'e', 'l', 't', 'a', '-', 'd', 'a', 't', 'a'};
    ASSERT_TRUE(SetObject(kUserData, 0, written)) << std::hex << m_code;
    ASSERT_TRUE(GetObject(kUserData, 0, data, count)) << std::hex << m_code;
    EXPECT_EQ(data, written);
    std::vector<uint8_t> status(2);
    ASSERT_TRUE(GetObject(0x2001, 0, status, count)) << std::hex << m_code;
    EXPECT_EQ(status, (std::vector<uint8_t>{0x00, 0x01}));

    // The dictionary has no such object; 0x06020000 is the CANopen abort code for that, passed on
    // without being mapped to a library error.
    EXPECT_FALSE(GetObject(0x7777, 0, data, count));
    EXPECT_EQ(m_code, 0x06020000u) << "the device's abort code comes through";
}

// The same controller in-process on a pseudo-terminal, so that the test can raise a fault.
class ZeltaFaultEndToEnd : public ::testing::Test {
protected:
    // The factory makes the simulator serve a ZELTA model. Its clock runs at the factor 20 that
    // the other fixture sets with time-scale in its file.
    ZeltaFaultEndToEnd()
        : m_sim(std::make_unique<arvosim::CScaledClock>(20.0), k_ZeltaEndToEndNode,
                [](const arvosim::CSimClock& clock, uint8_t node) {
                    return std::make_unique<arvosim::CZeltaDevice>(clock, node);
                })
    {}
    void SetUp() override
    {
        // Comes first because opening the device below needs the path of the pseudo-terminal.
        ASSERT_TRUE(m_sim.StartOnPty());
        CVirtualDeviceCommunicationModelBase* model = GetDllApp().GetModuleFactory()->GetCommunicationModel();
        CVirtualCommandSet_Manager* manager = model != nullptr ? model->GetVirtualCommandSetManager() : nullptr;
        ASSERT_NE(manager, nullptr);
        CErrorInfo error;
        ASSERT_TRUE(manager->InitVirtualDeviceInterface("SERVO", "ZELTA", "DRAVO SERIAL V2", "RS232", &error))
            << std::hex << error.GetErrorCode();
        const uint64_t key = manager->OpenDevice("SERVO", "ZELTA", "DRAVO SERIAL V2", "RS232", m_sim.PtyPath(), &error);
        ASSERT_NE(key, 0u) << std::hex << error.GetErrorCode();
        m_handle = ToArvoHandle(key);
        ASSERT_TRUE(VCS_SetProtocolStackSettings(m_handle, 115200, 500, &m_code)) << std::hex << m_code;
    }
    // The close is expected to succeed, so it happens while the simulator is still running.
    void TearDown() override
    {
        if (m_handle != nullptr) {
            EXPECT_TRUE(VCS_CloseDevice(m_handle, &m_code)) << std::hex << m_code;
        }
        m_sim.Stop();
    }

    CScopedTempRegistry m_registry;
    arvosim::CSimulatedDevice m_sim;
    ArvoHandle m_handle = nullptr;
    unsigned int m_code = 0;
};

TEST_F(ZeltaFaultEndToEnd, AFaultRefusesEnablingUntilCleared)
{
    ASSERT_TRUE(VCS_SetEnableState(m_handle, k_ZeltaEndToEndNode, &m_code)) << std::hex << m_code;
    // Raised inside the model while it is enabled, without any command from the library, which has
    // to learn of it by asking. The model's type is named to reach a member of the ZELTA device.
    m_sim.WithDevice<arvosim::CZeltaDevice>([](arvosim::CZeltaDevice& device) { device.RaiseDeviceError(0x3210); });
    ArvoBool flag = 0;
    ASSERT_TRUE(VCS_GetFaultState(m_handle, k_ZeltaEndToEndNode, &flag, &m_code));
    EXPECT_TRUE(flag);
    EXPECT_FALSE(VCS_SetEnableState(m_handle, k_ZeltaEndToEndNode, &m_code));
    EXPECT_EQ(m_code, k_Error_CommandFailed);
    // Unlike enabling, disabling is accepted in the fault state.
    ASSERT_TRUE(VCS_SetDisableState(m_handle, k_ZeltaEndToEndNode, &m_code)) << "a fault is safe already";

    ASSERT_TRUE(VCS_ClearFault(m_handle, k_ZeltaEndToEndNode, &m_code)) << std::hex << m_code;
    // The flag is still set from the earlier query, so reading it as clear shows that this query
    // wrote it.
    ASSERT_TRUE(VCS_GetFaultState(m_handle, k_ZeltaEndToEndNode, &flag, &m_code));
    EXPECT_FALSE(flag);
    ASSERT_TRUE(VCS_SetEnableState(m_handle, k_ZeltaEndToEndNode, &m_code)) << std::hex << m_code;
    ASSERT_TRUE(VCS_GetEnableState(m_handle, k_ZeltaEndToEndNode, &flag, &m_code));
    EXPECT_TRUE(flag);
}

}  // namespace
}  // namespace arvo::test
