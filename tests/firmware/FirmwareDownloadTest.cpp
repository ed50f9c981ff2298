// tests/firmware/FirmwareDownloadTest.cpp
// The firmware update of a node as the export runs it, on the real layer stack: against the
// simulated ARVO4 (method choice by device version, the gateway checks and what the update
// changes on a gateway and puts back), and on a scripted ARVO4 device layer (the device state
// checks and an unanswered device name).

#include "SimulatedArvo4Download.h"
#include "api/ExportFirmwareDeviceAccess.h"

#include "core/ErrorCodes.h"
#include "dcs/DeviceCommandSetManagerFactory.h"
#include "firmware/FirmwareDownload.h"
#include "firmware/ui/FirmwareDownloadDlg.h"
#include "support/BuildPaths.h"
#include "support/FakeArvo4DeviceLayer.h"
#include "support/VirtualDisplay.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <optional>

namespace arvo::test {
namespace {

// What the update had changed when the family's manager was asked for.
struct SSeenAtManager {
    // Stays at -1 when the update ends before it asks for a manager, which tells a refusal from a
    // timeout that was read.
    int64_t frameTimeout = -1;
    // Empty when the parameter could not be read, which is not the same as a node id of 0.
    std::optional<uint8_t> gatewayNodeId;
    std::optional<uint8_t> nodeId;
};

class FirmwareUpdate : public CSimulatedArvo4DownloadTest {
protected:
    FirmwareUpdate()
    {
        // No view even where a display is: the dialog's own loop runs.
        m_previousView = CFirmwareDownloadDlg::SetView([](CFirmwareDownloadDlg&) { return 0; });
    }
    ~FirmwareUpdate() override { CFirmwareDownloadDlg::SetView(m_previousView); }

    // The update through the ARVO4 manager (none when `withManager` is false).
    bool Update(uint8_t nodeId, const std::string& package, uint32_t& code, bool withManager = true,
                int32_t showDialog = 0)
    {
        // Declared before the download object, which gets its address and so is destroyed first.
        CFirmwareDownloadManagerTable table(Model());
        // The creator runs after the gateway steps and before any download, so it is the place to
        // record what these steps have changed. Returning no manager ends the update there with
        // k_Error_FunctionNotSupported.
        table.SetCreator("ARVO4", [this, withManager]() -> std::unique_ptr<CFirmwareDownloadManager> {
            m_seen = {GetObject(0x2005, 0), Parameter("GatewayNodeId"), Parameter("NodeId")};
            if (!withManager)
                return nullptr;
            return Manager();
        });
        CFirmwareDownload download(CExportFirmwareDeviceAccess::Instance());
        download.SetDlgModuleFactory(&table);
        download.SetCommunicationModel(Model());
        download.SetDialogClock(m_clock);
        const bool result = download.UpdateFirmware(KeyHandle(), nodeId, package, showDialog, 0, 0, &code);
        // Read while the download object still exists, since the tests look at the method after
        // Update has returned.
        m_methodId = download.GetDownloadMethodId();
        return result;
    }
    std::optional<uint8_t> Parameter(const char* name)
    {
        uint8_t value = 0;
        if (!Model()->GetParameterData(3, KeyHandle(), name, &value, sizeof value, nullptr))
            return std::nullopt;
        return value;
    }
    void SetDeviceName(const std::string& name)
    {
        WithDevice([&](arvosim::CArvo4Device& device) {
            // The bytes go in as they are, without a closing zero.
            device.Dictionary().SetBytes(0x1008, 0, std::vector<uint8_t>(name.begin(), name.end()));
        });
    }

    SSeenAtManager m_seen;
    int32_t m_methodId = 0;
    // Sizes of the images in the same container that the tests pack, so that the expected values
    // follow the file and are not written down here.
    const SImageSizes m_container = ContainerSizes("package_crc16.qsd");
    CFirmwareDownloadDlg::View m_previousView;
};

TEST_F(FirmwareUpdate, ChoosesStandardOrRecoveryByTheDeviceVersionAndDownloads)
{
    const std::string package = Arvo4Package(m_folder, "container.bin", "package_crc16.qsd");
    // With a software version, as 0x0120 in the high word of 0x01200005, the update takes method
    // 1. Without one, the version words decide: 0x01100080 gives method 2 and the whole container,
    // 0x0110007F still method 2 but just the program code, and 0x01100000 method 1 with the
    // program code. The last row repeats the first one through the dialog and must come to the
    // same result.
    const struct {
        const char* name;
        uint32_t revision;      // 0x1018 sub 3: software version, application version
        uint32_t product;       // 0x1018 sub 2: hardware version, application number
        uint32_t versionWords;  // 0x2EC0 sub 3
        int32_t showDialog;
        int32_t method;
        size_t sent;
    } cases[] = {
        {"firmware 0x120", 0x01200005, 0x66000001, 0x01100080, 0, 1, m_container.whole},
        {"no firmware, version words 0x110/0x80", 0, 0x66000000, 0x01100080, 0, 2, m_container.whole},
        {"no firmware, version words 0x110/0x7F", 0, 0x66000000, 0x0110007F, 0, 2, m_container.programCode},
        {"no firmware, zero low word", 0, 0x66000000, 0x01100000, 0, 1, m_container.programCode},
        {"in the dialog", 0x01200005, 0x66000001, 0x01100080, 1, 1, m_container.whole},
    };
    for (const auto& c : cases) {
        SetObject(0x1018, 3, c.revision);
        SetObject(0x1018, 2, c.product);
        WithDevice([&](arvosim::CArvo4Device& device) {
            device.Program().SetVersionWords(c.versionWords, 0x00020001, 0x0150);
            // The device lives through all rows. Without this step the images of earlier rows
            // would be counted with those of the current one.
            device.Program().ForgetRecords();
        });
        // Preset to 1, so that the 0 expected below must have been written by the update.
        uint32_t code = 1;
        EXPECT_TRUE(Update(1, package, code, true, c.showDialog)) << c.name << std::hex << " " << code;
        EXPECT_EQ(code, 0u) << c.name;
        EXPECT_EQ(m_methodId, c.method) << c.name;
        EXPECT_EQ(ImageSizes(), std::vector<size_t>{c.sent}) << c.name;
    }
}

TEST_F(FirmwareUpdate, AFailedDownloadGivesTheManagersCodeAndTheDialogsCode)
{
    const std::string package = Arvo4Package(m_folder, "other-hardware.bin", "package_crc16.qsd", "0x6010");
    for (int32_t showDialog : {0, 1}) {
        uint32_t code = 0;
        // Without the dialog the code comes from the manager, with it from the dialog. Both ways
        // must give the same one.
        EXPECT_FALSE(Update(1, package, code, true, showDialog)) << showDialog;
        EXPECT_EQ(code, k_Error_FirmwareNotMatchingHardware) << showDialog;
        // The package is refused before any image goes to the device.
        EXPECT_TRUE(ImageSizes().empty());
    }
}

TEST_F(FirmwareUpdate, WithoutModelOrFactoryNothingHappens)
{
    CFirmwareDownload download(CExportFirmwareDeviceAccess::Instance());
    uint32_t code = 0;
    // With no model there is nothing the key handle could be looked up in, so it counts as not
    // valid.
    EXPECT_FALSE(download.UpdateFirmware(KeyHandle(), 1, "package.bin", 0, 0, 0, &code));
    EXPECT_EQ(code, k_Error_HandleNotValid);

    download.SetCommunicationModel(Model());
    // The model is there now, but there is still no table that could make a manager.
    EXPECT_FALSE(download.UpdateFirmware(KeyHandle(), 1, "package.bin", 0, 0, 0, &code));
    // The offset gives a key handle that the model does not know.
    EXPECT_FALSE(download.UpdateFirmware(KeyHandle() + 1000, 1, "package.bin", 0, 0, 0, &code));
    EXPECT_NE(code, 0u) << "an unknown key handle";
}

TEST_F(FirmwareUpdate, AManagerThatCannotBeBoundEndsWithInternalError)
{
    CFirmwareDownloadManagerTable table(Model());
    // A manager without communication: neither model nor key handle can be given to it.
    table.SetCreator("ARVO4", [] { return std::make_unique<CFirmwareDownloadManager>(); });
    CFirmwareDownload download(CExportFirmwareDeviceAccess::Instance());
    download.SetDlgModuleFactory(&table);
    download.SetCommunicationModel(Model());
    uint32_t code = 0;
    EXPECT_FALSE(download.UpdateFirmware(KeyHandle(), 1, "package.bin", 0, 0, 0, &code));
    // A creator that returns no manager gives k_Error_FunctionNotSupported instead. This code
    // stands for a manager that was made but could not be bound.
    EXPECT_EQ(code, k_Error_Internal);
}

TEST_F(FirmwareUpdate, ANodeBehindTheControllerNeedsAGatewayThatTakesIt)
{
    // The high word of the revision is the software version. ARVO4 is taken as a gateway from
    // 0x0150 and ORBIK from 0x0170, and each has a row one below its limit. The first generation
    // is refused even with 0x0200, so the name counts as well as the number. Since Update gets no
    // manager here, k_Error_FunctionNotSupported means that the gateway was accepted.
    const struct {
        const char* name;
        const char* connected;  // 0x1008 of the controller on the terminal
        uint32_t revision;
        uint32_t code;
        int64_t frameTimeout;  // 0x2005 while the manager is asked for; -1: not asked
    } cases[] = {
        {"ARVO4 0x14F", "ARVO4", 0x014F0000, k_Error_GatewayNotSupported, -1},
        {"ARVO4 0x150", "ARVO4", 0x01500000, k_Error_FunctionNotSupported, 25000},
        {"ORBIK 0x16F", "ORBIK", 0x016F0000, k_Error_GatewayNotSupported, -1},
        {"ORBIK 0x170: no RS232 frame timeout of its own", "ORBIK", 0x01700000, k_Error_FunctionNotSupported, 500},
        {"first generation", "ARVO", 0x02000000, k_Error_GatewayNotSupported, -1},
    };
    for (const auto& c : cases) {
        SetDeviceName(c.connected);
        SetObject(0x1018, 3, c.revision);
        // Read anew for each row, because an accepted gateway leaves a value behind: after the
        // second row both parameters hold one, even if they could not be read at first.
        const std::optional<uint8_t> gatewayBefore = Parameter("GatewayNodeId");
        const std::optional<uint8_t> nodeBefore = Parameter("NodeId");
        // Without this reset a refused row would still show the frame timeout that an earlier row
        // recorded.
        m_seen = {};
        uint32_t code = 0;
        // Node 2 is not the controller on the terminal (node 1): it is reached through it.
        EXPECT_FALSE(Update(2, "package.bin", code, false)) << c.name;
        EXPECT_EQ(code, c.code) << c.name;
        // The gateway checks come before the request for a manager, so a refused gateway means
        // that nothing has been changed yet.
        const bool reached = c.code != k_Error_GatewayNotSupported;
        EXPECT_EQ(m_seen.frameTimeout, c.frameTimeout) << c.name;
        if (reached) {
            EXPECT_EQ(m_seen.gatewayNodeId, std::optional<uint8_t>(1)) << c.name;
            EXPECT_EQ(m_seen.nodeId, std::optional<uint8_t>(2)) << c.name;
        }
        // Put back after the failed update; an unread value comes back as 255.
        EXPECT_EQ(GetObject(0x2005, 0), 500) << c.name;
        // Two cases: an accepted gateway writes the old value back, or 255 if there was none,
        // while a refused one leaves the parameter as it was, unreadable if it was so before.
        EXPECT_EQ(Parameter("GatewayNodeId"), reached ? gatewayBefore.value_or(255) : gatewayBefore) << c.name;
        EXPECT_EQ(Parameter("NodeId"), reached ? nodeBefore.value_or(255) : nodeBefore) << c.name;
    }
}

TEST_F(FirmwareUpdate, TheControllerOnTheTerminalItselfGetsNoGatewaySteps)
{
    // As a gateway this version gives k_Error_GatewayNotSupported. Getting past it shows that the
    // gateway check is skipped when the target is the connected node itself.
    SetObject(0x1018, 3, 0x014F0000);  // refused as a gateway
    const std::optional<uint8_t> gatewayBefore = Parameter("GatewayNodeId");
    uint32_t code = 0;
    EXPECT_FALSE(Update(1, "package.bin", code, false));
    EXPECT_EQ(code, k_Error_FunctionNotSupported) << "the manager was asked for";
    // The frame timeout has not been raised to 25000, and the gateway node id below is unchanged
    // too.
    EXPECT_EQ(m_seen.frameTimeout, 500);
    EXPECT_EQ(m_seen.gatewayNodeId, gatewayBefore);
}

// The update in the view library's download dialog on a virtual display, in a child process of
// its own: the display and the view stay out of the other tests.
TEST(FirmwareUpdateOnDisplay, RunsInTheShownDialogWithoutParent)
{
    CVirtualDisplay display;
    if (display.Number().empty())
        GTEST_SKIP() << "no virtual display (Xvfb) on this machine";
    // Folder and package are made before the fork, so the parent owns them and the child just uses
    // them.
    CTempPackageFolder folder;
    const std::string package = Arvo4Package(folder, "container.bin", "package_crc16.qsd");
    const pid_t child = ::fork();
    // The alarm ends a child that hangs, after 60 seconds. The child leaves through _exit, which
    // runs no destructors, so it does not take down the display or the folder that the parent
    // still holds.
    if (child == 0) {
        ::alarm(60);
        ::setenv("DISPLAY", (":" + display.Number()).c_str(), 1);
        ::setenv("ARVO_UI_LIBRARY", arvo::test::UiLibraryPath(), 1);
        CScopedTempRegistry registry;
        // Clock and simulated device get the same factor, so waits and answers keep their
        // proportion while the run gets shorter.
        constexpr double k_Scale = 10.0;
        auto clock = std::make_shared<CScaledDownloadClock>(k_Scale);
        arvosim::CSimulatedDevice device(1, k_Scale);
        unsigned int code = 0;
        // If the device cannot start, the handle stays null and the child leaves with status 2, as
        // it does when the port cannot be opened or set up.
        ArvoHandle handle = device.StartOnPty()
                                ? VCS_OpenDevice("ARVO4", "DRAVO SERIAL V2", "RS232", device.PtyPath().c_str(), &code)
                                : nullptr;
        if (handle == nullptr || !VCS_SetProtocolStackSettings(handle, 115200, 2000, &code))
            ::_exit(2);
        CVirtualDeviceCommunicationModelBase* model = GetDllApp().GetModuleFactory()->GetCommunicationModel();
        CFirmwareDownloadManagerTable table(model);
        // The clock is captured by value, so the creator shares in its ownership. Manager and
        // dialog then run on the same scaled time.
        table.SetCreator("ARVO4", [clock] {
            auto manager = std::make_unique<CArvo4FirmwareDownloadManager>();
            manager->SetClock(clock);
            return std::unique_ptr<CFirmwareDownloadManager>(std::move(manager));
        });
        CFirmwareDownload download(CExportFirmwareDeviceAccess::Instance());
        download.SetDlgModuleFactory(&table);
        download.SetCommunicationModel(model);
        download.SetDialogClock(clock);
        uint32_t error = 1;
        const bool updated = download.UpdateFirmware(reinterpret_cast<uintptr_t>(handle), 1, package, 1, 1, 0, &error);
        // RTLD_NOLOAD loads nothing: it gives a handle only if the library is already in the
        // process. A non-null result therefore shows that the update itself has brought in the
        // view.
        const bool shown = ::dlopen(arvo::test::UiLibraryPath(), RTLD_NOW | RTLD_NOLOAD) != nullptr;
        // The connection is closed while the simulated device is still running, and the device is
        // stopped afterwards.
        VCS_CloseAllDevices(&code);
        device.Stop();
        ::_exit(!shown ? 3 : updated && error == 0 ? 0 : 4);
    }
    int status = -1;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child ended by the alarm dies from a signal and has no exit status, so this has to be
    // checked before WEXITSTATUS is read.
    ASSERT_TRUE(WIFEXITED(status)) << "the update did not end";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "2: no simulated device, 3: no view shown, 4: the update failed";
}

// ---- device state, on a scripted device layer ---------------------------------------------

class FirmwareUpdateDeviceState : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The next layer stack is built with the scripted device layer.
        GetDllApp().DeleteFactories();
        // The creator replaces the device layer for the whole process. The one before is kept for
        // TearDown.
        m_previous = CDeviceCommandSetManagerFactory::SetCreator([this](int32_t managerId) {
            auto device = std::make_unique<CFakeArvo4DeviceLayer>(std::make_shared<CTestWaitClock>(), managerId);
            // The name ends at the zero byte. Taken with the bytes behind it, it would not match
            // the ARVO4 entry of the family table.
            device->SetObject(0x1008, 0, {'A', 'R', 'V', 'O', '4', 0, 'X', 'Y'});
            // Object 0x2000 holds the node id of the connected device. With 1 it equals the target
            // in Update, so no gateway steps run unless a test changes it.
            device->SetValue<uint8_t>(0x2000, 0, 1);
            // Taken before the move, which hands the ownership to the layers. Valid as long as
            // that layer stack exists.
            m_device = device.get();
            return std::unique_ptr<CDeviceCommandSetManagerBase>(std::move(device));
        });
        Open("DRAVO SERIAL V2", "USB", "USB0");
    }
    // Closes what is open before it connects anew. The creator may have put another layer into
    // m_device by then, so values belong on the device after this call, not before it.
    void Open(const char* stack, const char* interfaceName, const char* port)
    {
        unsigned int code = 0;
        if (m_handle != nullptr)
            VCS_CloseAllDevices(&code);
        m_handle = VCS_OpenDevice("ARVO4", stack, interfaceName, port, &code);
        ASSERT_NE(m_handle, nullptr) << std::hex << code;
    }
    void TearDown() override
    {
        unsigned int code = 0;
        VCS_CloseAllDevices(&code);
        // The order counts: the devices are closed first, then the old creator is put back, and
        // then the factories are deleted, so that the next test builds its layers without the
        // scripted device.
        CDeviceCommandSetManagerFactory::SetCreator(m_previous);
        GetDllApp().DeleteFactories();
    }
    // The update with a family table that makes no manager: the result of the checks. The action
    // runs where the download would.
    bool Update(uint32_t& code, const std::function<void()>& duringDownload = {})
    {
        CVirtualDeviceCommunicationModelBase* model = GetDllApp().GetModuleFactory()->GetCommunicationModel();
        CFirmwareDownloadManagerTable table(model);
        // With no action the table stays without a creator. Both ways end with
        // k_Error_FunctionNotSupported, which in these tests means that all checks before the
        // download have passed.
        if (duringDownload)
            table.SetCreator("ARVO4", [&duringDownload]() -> std::unique_ptr<CFirmwareDownloadManager> {
                // Runs while the changes of the gateway steps are still in place. The reference is
                // good, because the table does not outlive this call.
                duringDownload();
                return nullptr;
            });
        CFirmwareDownload download(CExportFirmwareDeviceAccess::Instance());
        download.SetDlgModuleFactory(&table);
        download.SetCommunicationModel(model);
        return download.UpdateFirmware(reinterpret_cast<uintptr_t>(m_handle), 1, "package.bin", 0, 0, 0, &code);
    }

    CScopedTempRegistry m_registry;
    CDeviceCommandSetManagerFactory::Creator m_previous;
    CFakeArvo4DeviceLayer* m_device = nullptr;  // owned by the layers
    ArvoHandle m_handle = nullptr;
};

TEST_F(FirmwareUpdateDeviceState, AnEnabledOrRemoteDeviceIsRefused)
{
    // 0x0240 is the accepted 0x0040 with bit 9 added, so that bit alone makes the difference
    // between the last two rows.
    const struct {
        const char* name;
        uint16_t statusword;
        uint32_t code;
    } cases[] = {
        {"operation enabled", 0x0637, k_Error_BadDeviceState},
        {"bit 9", 0x0240, k_Error_BadDeviceState},
        {"switch on disabled", 0x0040, k_Error_FunctionNotSupported},  // on to the family table
    };
    for (const auto& c : cases) {
        m_device->SetStatusword(c.statusword);
        uint32_t code = 0;
        EXPECT_FALSE(Update(code)) << c.name;
        EXPECT_EQ(code, c.code) << c.name;
    }
}

TEST_F(FirmwareUpdateDeviceState, AnUnansweredDeviceNameEndsWithTheCodeOfTheRead)
{
    // Reading the device name now fails with this code. The update must hand on the code itself
    // and not one of its own.
    m_device->readErrors[{0x1008, 0}] = 0x06020000;
    uint32_t code = 0;
    EXPECT_FALSE(Update(code));
    EXPECT_EQ(code, 0x06020000u);
}

TEST_F(FirmwareUpdateDeviceState, OnlyANodeBehindAUsbOrRs232ControllerGetsTheGatewaySteps)
{
    // Both rows have the same mismatch of node ids and differ in the connection. On CAN the target
    // is reached directly, so a different id in 0x2000 does not make the connected device a
    // gateway.
    const struct {
        const char* name;
        const char* stack;
        const char* interfaceName;
        const char* port;
        bool gateway;
    } cases[] = {
        {"USB", "DRAVO SERIAL V2", "USB", "USB0", true},
        {"CAN", "CANopen", "IXXAT", "CAN0", false},
    };
    for (const auto& c : cases) {
        Open(c.stack, c.interfaceName, c.port);
        m_device->SetStatusword(0x0040);
        m_device->SetValue<uint8_t>(0x2000, 0, 5);  // the node on the interface is not node 1
        // The lowest ARVO4 version that is taken as a gateway.
        m_device->SetValue<uint32_t>(0x1018, 3, 0x01500000);
        m_device->SetValue<uint16_t>(0x2006, 0, 500);  // a 16-bit frame timeout: raised in its own size
        // Opening and preparing the device may have left records. From here on the lists hold what
        // the update does.
        m_device->calls.clear();
        m_device->nodeIdChanges.clear();
        uint32_t code = 0;
        EXPECT_FALSE(Update(code)) << c.name;
        EXPECT_EQ(code, k_Error_FunctionNotSupported) << c.name;
        std::vector<uint32_t> frameTimeouts;
        // Keeps the values for the frame timeout object in the order of the calls, so that raising
        // and putting back can be told apart.
        for (const DeviceCall& call : m_device->CallsOf(0x70013))
            if (call.index == 0x2006)
                frameTimeouts.push_back(call.value);
        EXPECT_EQ(m_device->CallsOf(0x70020).size(), c.gateway ? 1u : 0u) << c.name << ": reset communication";
        const std::vector<uint32_t> raisedAndPutBack = {25000, 500};
        EXPECT_EQ(frameTimeouts, c.gateway ? raisedAndPutBack : std::vector<uint32_t>()) << c.name;
        // The node id is switched for a gateway and left alone on CAN.
        EXPECT_EQ(m_device->nodeIdChanges.empty(), !c.gateway) << c.name;
    }
}

TEST_F(FirmwareUpdateDeviceState, WhatTheGatewayStepsChangedIsPutBackWhateverTheGatewayAnswersAfterwards)
{
    const struct {
        const char* name;
        // With 0 the test makes sure that a saved zero is not taken for a value that was not read
        // and so left out when putting back.
        uint16_t frameTimeout;  // 0x2006 before the update
        bool gatewayAnswersAfterwards;
    } cases[] = {
        {"frame timeout 500", 500, true},
        {"frame timeout 0 is a value too", 0, true},
        {"gateway silent after the download", 500, false},
    };
    for (const auto& c : cases) {
        // The silent row sets a read error from inside the update, and it must not reach into
        // another row.
        m_device->readErrors.clear();
        m_device->SetStatusword(0x0040);
        m_device->SetValue<uint8_t>(0x2000, 0, 5);  // the gateway is node 5, the target node 1
        m_device->SetValue<uint32_t>(0x1018, 3, 0x01500000);
        m_device->SetValue<uint16_t>(0x2006, 0, c.frameTimeout);
        // 7 is neither the target 1 nor the gateway 5, so finding it again at the end shows that
        // the old id was really restored.
        m_device->nodeId = 7;
        m_device->calls.clear();
        m_device->nodeIdChanges.clear();
        uint32_t code = 0;
        EXPECT_FALSE(Update(code, [&] {
            // Set at the point of the download, when the gateway checks have already read 0x2000.
            // The gateway thus answers before the download and is silent when things are put back.
            if (!c.gatewayAnswersAfterwards)
                m_device->readErrors[{0x2000, 0}] = 0x05040000;
        })) << c.name;
        // The silent gateway does not replace the code of the update: 0x05040000 is not what the
        // caller gets.
        EXPECT_EQ(code, k_Error_FunctionNotSupported) << c.name;
        std::vector<uint32_t> frameTimeouts;
        for (const DeviceCall& call : m_device->CallsOf(0x70013))
            if (call.index == 0x2006)
                frameTimeouts.push_back(call.value);
        // Two calls in this order, the raised value and then the old one, also when the old one is
        // 0 or the gateway no longer answers.
        EXPECT_EQ(frameTimeouts, (std::vector<uint32_t>{25000, c.frameTimeout})) << c.name;
        EXPECT_EQ(m_device->nodeIdChanges, (std::vector<uint8_t>{1, 7})) << c.name << ": target, then put back";
    }
}

}  // namespace
}  // namespace arvo::test
