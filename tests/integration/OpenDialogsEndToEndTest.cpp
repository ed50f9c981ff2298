// tests/integration/OpenDialogsEndToEndTest.cpp
// The open dialogs of the communication model, run by scripted views against the simulator:
// "Open Device" picks the path to a simulated ARVO4 on the virtual CAN bus, "Open Subdevice"
// the node behind a simulated ARVO4 gateway on a pseudo-terminal.

#include "api/ExportFrame.h"
#include "api/VirtualDeviceCommunicationModelBase.h"
#include "core/ErrorInfo.h"
#include "sim/Arvo4CanGateway.h"
#include "sim/CanSimulatedDevice.h"
#include "sim/SimulatedDevice.h"
#include "support/FakeCanLibrary.h"
#include "support/ScopedTempRegistry.h"
#include "ui/model/OpenDeviceDlg.h"
#include "ui/model/OpenSubDeviceDlg.h"

#include "ArvoCmd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace arvo::test {
namespace {

constexpr uint8_t kOpenDialogsEndToEndNode = 1;
const char* const k_Board = "Kvaser_Bench Board v2 0";

// Installs a script as the view of the dialogs for the lifetime of this object, then restores the
// view it replaced. Scripts here capture test locals by reference, so declare it after those
// locals: it is then destroyed first and no dialog can run a script whose variables are gone.
class CScriptedDialog {
public:
    explicit CScriptedDialog(CDialogModel::View script) : m_previous(CDialogModel::SetView(std::move(script))) {}
    ~CScriptedDialog() { CDialogModel::SetView(m_previous); }

private:
    CDialogModel::View m_previous;
};

// Selects an entry by its text, as a user would, by turning its position into the index. With
// entries A, B and C, the text C selects index 2. If the text isn't offered it returns false and
// leaves the selection alone.
bool Choose(CDialogModel& dialog, int id, const std::string& text)
{
    const std::vector<std::string> entries = dialog.GetEntryTexts(id);
    const auto found = std::find(entries.begin(), entries.end(), text);
    if (found == entries.end())
        return false;
    dialog.Select(id, static_cast<int>(found - entries.begin()));
    return true;
}

class OpenDialogsEndToEnd : public ::testing::Test {
protected:
    // Closes what a test left open, including after a failed ASSERT; the gateway of the subdevice
    // test is closed here.
    void TearDown() override
    {
        unsigned int code = 0;
        VCS_CloseAllDevices(&code);
    }

    CScopedTempRegistry m_registry;
};

TEST_F(OpenDialogsEndToEnd, OpenDevicePicksTheSimulatorOnTheCanBusAndOffersTheTimeoutAgain)
{
    const std::string bus = UniqueBusName();
    CFakeCanLibrary library("libcanlib32.so");
    // The bus name links the two sides: the library's channel and the simulated device both use
    // it. The channel gets a pointer into the string, which is declared first and so outlives the
    // library.
    library.SetChannels({{bus.c_str(), 7001, "Kvaser Bench Board v2", 2, 0, "", 0}});
    arvosim::CCanSimulatedDevice device{kOpenDialogsEndToEndNode};
    ASSERT_TRUE(device.Start(bus));

    bool chosen = false;
    uint64_t offeredTimeout = 0;
    // This script serves both showings. The first makes the choices and enters 750; the second
    // recognises the 750 it is offered and cancels. Were 750 already offered the first time, it
    // would cancel at once and chosen would stay false.
    CScriptedDialog view([&](CDialogModel& dialog) {
        offeredTimeout = dynamic_cast<COpenDeviceDlg&>(dialog).GetTimeout();
        if (offeredTimeout == 750) {
            dialog.Command(k_IdCancel);
            return;
        }
        // Runs from device to port and stops at the first entry that isn't offered, leaving chosen
        // false.
        chosen = Choose(dialog, COpenDeviceDlg::k_IdDeviceName, "ARVO4") &&
                 Choose(dialog, COpenDeviceDlg::k_IdProtocolStackName, "CANopen") &&
                 Choose(dialog, COpenDeviceDlg::k_IdInterfaceName, k_Board) &&
                 Choose(dialog, COpenDeviceDlg::k_IdPortName, "CAN0");
        dialog.SetEditText(COpenDeviceDlg::k_IdTimeout, "750");
        // Leaves the field before OK, as a user would, so the edited text goes through the
        // dialog's focus handling.
        dialog.KillFocus(COpenDeviceDlg::k_IdTimeout);
        dialog.Command(k_IdOk);
    });

    // Through the export: an opened dialog leaves the caller's error code as it was.
    unsigned int code = 0x12345678;
    const ArvoHandle handle = VCS_OpenDeviceDlg(&code);
    // Checked before the handle, because OK is sent even after a missing entry and this names the
    // cause of a failed open.
    ASSERT_TRUE(chosen);
    ASSERT_NE(handle, nullptr) << std::hex << code;
    EXPECT_EQ(code, 0x12345678u);
    const CModelAccess model = GetCommunicationModel();
    ASSERT_TRUE(model);
    CErrorInfo errorInfo;
    char name[32] = {};
    uint32_t read = 0;
    // One byte less than the buffer is offered, and the text is built from the count read, so the
    // check doesn't rely on a terminator from the device.
    ASSERT_TRUE(VCS_GetObject(handle, kOpenDialogsEndToEndNode, 0x1008, 0, name, sizeof name - 1, &read, &code)) << std::hex << code;
    EXPECT_EQ(std::string(name, read), "ARVO4");
    uint32_t baudrate = 0;
    uint32_t timeout = 0;
    ASSERT_TRUE(VCS_GetProtocolStackSettings(handle, &baudrate, &timeout, &code)) << std::hex << code;
    // Read back from the open stack, which shows that the text typed in the dialog reached the
    // communication settings.
    EXPECT_EQ(timeout, 750u);
    ASSERT_TRUE(VCS_CloseDevice(handle, &code));

    // Shown again, the dialog offers the timeout chosen before; cancelled, it opens nothing.
    uint64_t again = 0;
    model->OpenDeviceDlg({"VAVAD 2"}, &again, &errorInfo);
    // The second showing overwrote this variable, so it now holds the offered value and not the
    // one from the first.
    EXPECT_EQ(offeredTimeout, 750u);
    EXPECT_EQ(again, 0u);
    device.Stop();
}

TEST_F(OpenDialogsEndToEnd, OpenSubdeviceBehindAnArvo4GatewayOpensTheChosenNodeAndSetsTheBitRate)
{
    arvosim::CSimulatedDevice gatewayDevice(std::make_unique<arvosim::CScaledClock>(1.0), kOpenDialogsEndToEndNode,
                                            [](const arvosim::CSimClock& clock, uint8_t node) {
                                                return std::make_unique<arvosim::CArvo4CanGateway>(clock, node, 2);
                                            });
    ASSERT_TRUE(gatewayDevice.StartOnPty());
    unsigned int code = 0;
    // The pseudo-terminal's path serves as the RS232 port name, so the simulator has to be started
    // before the open.
    const ArvoHandle gateway =
        VCS_OpenDevice("ARVO4", "DRAVO SERIAL V2", "RS232", gatewayDevice.PtyPath().c_str(), &code);
    ASSERT_NE(gateway, nullptr) << std::hex << code;

    COpenSubDeviceDlgInterface::Choice shown;
    CScriptedDialog view([&](CDialogModel& dialog) {
        // A missing entry is recorded as a failure, but the script still goes on to OK so that the
        // dialog ends.
        EXPECT_TRUE(Choose(dialog, COpenSubDeviceDlg::k_IdBitRate, "500000"));
        // The names are copied out while the dialog exists and compared after the export has
        // returned.
        shown.deviceName = dialog.GetEntryText(COpenSubDeviceDlg::k_IdDeviceName, 0);
        shown.protocolStackName = dialog.GetEntryText(COpenSubDeviceDlg::k_IdProtocolStackName, 0);
        dialog.Command(k_IdOk);
    });
    // Through the export: an opened dialog leaves the caller's error code as it was.
    code = 0x12345678;
    const ArvoHandle subDevice = VCS_OpenSubDeviceDlg(gateway, &code);
    ASSERT_NE(subDevice, nullptr) << std::hex << code;
    EXPECT_EQ(code, 0x12345678u);
    const uint64_t keyHandle = ToKeyHandle(subDevice);
    EXPECT_EQ(shown.deviceName, "ARVO4");
    EXPECT_EQ(shown.protocolStackName, "CANopen");

    char deviceName[32] = {};
    // The handle is turned into its key and back before use, so these reads also check that the
    // conversion keeps the value.
    ASSERT_TRUE(VCS_GetDeviceName(ToArvoHandle(keyHandle), deviceName, sizeof deviceName, &code)) << std::hex << code;
    EXPECT_STREQ(deviceName, "ARVO4");
    char stackName[32] = {};
    ASSERT_TRUE(VCS_GetProtocolStackName(ToArvoHandle(keyHandle), stackName, sizeof stackName, &code));
    EXPECT_STREQ(stackName, "CANopen");
    uint32_t bitRate = 0;
    // Asked of the gateway, not the subdevice: the entry 500000 picked in the dialog must have
    // been set there as a number.
    ASSERT_TRUE(VCS_GetGatewaySettings(gateway, &bitRate, &code)) << std::hex << code;
    EXPECT_EQ(bitRate, 500000u);
    // The subdevices are closed while the simulated gateway is still running to answer.
    EXPECT_TRUE(VCS_CloseAllSubDevices(gateway, &code));
    gatewayDevice.Stop();
}

}  // namespace
}  // namespace arvo::test
