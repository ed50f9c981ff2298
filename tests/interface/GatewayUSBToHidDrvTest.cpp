// tests/interface/GatewayUSBToHidDrvTest.cpp
#include "interface/GatewayUSBToHidDrv.h"

#include "catalogue/Command_I_USB.h"
#include "constants/GlobalLocks.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "drivers/UsbTree.h"
#include "interface/DeviceInfoHandling.h"
#include "platform/QorSingleLock.h"
#include "support/FakeHidDevice.h"
#include "support/ScopedTempRegistry.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <numeric>
#include <thread>

namespace arvo {
namespace {

using test::HidBytes;

// A HID controller on hidraw5 that answers each output report with one input report of its
// data bytes plus 100 (mod 256), filled up to 64 bytes.
class GatewayHidFixture : public ::testing::Test {
protected:
    // The device is created on the fake root, so root has to be declared before it. The global
    // tree is replaced here and put back in the destructor.
    GatewayHidFixture() : device(root, "1-2", 0x2A5D, 0xA401, "hidraw5")
    {
        root.Sysfs().AddRootHub(1, 4);
        previousTree = SetGlobalUsbTree(&tree);
    }
    ~GatewayHidFixture() override
    {
        (void)gateway.ClosePort(nullptr);
        SetGlobalUsbTree(previousTree);
    }
    // The handler and the driver name with its vendor and product pair must be set before the
    // enumeration, which uses both. The port is left closed, so each test decides when to open it.
    void SetUp() override
    {
        ASSERT_TRUE(gateway.SetDeviceInfoHandling(&handler));
        ASSERT_TRUE(gateway.SetDriverName("HID", "VID_2A5D&PID_A401"));
        ASSERT_TRUE(gateway.InitDeviceInfos());
    }
    void Open()
    {
        CErrorInfo error;
        ASSERT_TRUE(gateway.OpenPort("USB0", &error)) << std::hex << error.GetErrorCode();
    }
    // The first byte of the output report is the report id and is dropped from the answer. Data
    // byte 1 becomes 101, a fill byte 0 becomes 100, and 200 wraps to 44.
    void EchoPlus100()
    {
        device.SetResponder([](const HidBytes& report) {
            HidBytes answer(report.begin() + 1, report.end());
            for (uint8_t& byte : answer)
                byte = static_cast<uint8_t>(byte + 100);
            return std::vector<HidBytes>{answer};
        });
    }
    bool Run(CCommandRoot& command) { return command.ExecuteThrough(&gateway, nullptr, nullptr, 0, 0); }
    static uint32_t CodeOf(const CCommandRoot& command)
    {
        uint32_t code = 0;
        command.GetErrorCode(&code);
        return code;
    }
    // The written count is fetched whether or not the command succeeded, so a caller can check it
    // after a failure too.
    bool Write(const HidBytes& data, uint32_t& written)
    {
        CCommand_I_USB write(0x20001);
        write.SetParameterData(0, data.data(), static_cast<uint32_t>(data.size()));
        const bool ok = Run(write);
        write.GetReturnParameterData(0, &written, sizeof written);
        return ok;
    }
    // The caller's data is replaced by a buffer of the returned length, so bytes of an earlier
    // read do not linger when a read hands back nothing.
    bool Read(uint32_t count, HidBytes& data, uint32_t& code)
    {
        CCommand_I_USB read(0x20002);
        read.SetParameterData(0, &count, sizeof count);
        const bool ok = Run(read);
        data.assign(read.GetReturnParameterLength(0), 0);
        if (!data.empty())
            read.GetReturnParameterData(0, data.data(), static_cast<uint32_t>(data.size()));
        code = CodeOf(read);
        return ok;
    }

    // The order of the members sets their lifetime: the gateway is destroyed first, then the
    // handler and tree it works with, and the device before the root it was built on.
    test::CScopedTempRegistry registry;
    test::CFakeHidRoot root;
    test::CFakeHidDevice device;
    CUsbTree tree;
    CUsbTree* previousTree = nullptr;
    CUsbDeviceInfoHandling handler;
    CGatewayUSBToHidDrv gateway;
};

TEST_F(GatewayHidFixture, TheDeviceBecomesAPortWithItsReportLengths)
{
    std::vector<std::string> names;
    ASSERT_TRUE(gateway.GetPortNames(&names, nullptr));
    EXPECT_EQ(names, (std::vector<std::string>{"USB0"}));
    Open();
    // The length of 65 is one byte of report id plus 64 data bytes.
    EXPECT_EQ(gateway.GetHandle().GetOutputReportLength(), 65);
    EXPECT_EQ(gateway.GetHandle().GetInputReportLength(), 65);
    EXPECT_EQ(handler.FindDeviceInfo("USB0")->GetDevicePath(), "/dev/hidraw5");
}

TEST_F(GatewayHidFixture, WritesGoOutInWholeReportsOfIdZeroDataAndFill)
{
    Open();
    uint32_t written = 0;
    ASSERT_TRUE(Write({1, 2, 3}, written));
    // The count covers the caller's three bytes, not the 65 that went out with the id and the
    // fill.
    EXPECT_EQ(written, 3u);
    HidBytes expected(65, 0);
    expected[1] = 1;
    expected[2] = 2;
    expected[3] = 3;
    EXPECT_EQ(device.WaitForOutputReports(1), (std::vector<HidBytes>{expected}));

    // 130 bytes need three reports of 64, 64 and 2 data bytes. With the report of the first write
    // that makes four, so reports[3] starts its data with byte 128.
    HidBytes data(130);
    std::iota(data.begin(), data.end(), 0);
    ASSERT_TRUE(Write(data, written));
    EXPECT_EQ(written, 130u);
    const std::vector<HidBytes> reports = device.WaitForOutputReports(4);
    ASSERT_EQ(reports.size(), 4u);
    EXPECT_EQ(reports[3][1], 128);
    EXPECT_EQ(reports[3][3], 0) << "2 data bytes, then fill";
}

TEST_F(GatewayHidFixture, EveryByteOfAnInputReportJoinsTheStreamAndWaitsForTheNextRead)
{
    EchoPlus100();
    Open();
    uint32_t written = 0;
    ASSERT_TRUE(Write({1, 2, 3}, written));
    HidBytes data;
    uint32_t code = 0;
    ASSERT_TRUE(Read(10, data, code));
    // One report of 64 bytes answered the write. The first three are the data plus 100, the rest
    // the fill plus 100; ten are taken and 54 stay for later reads.
    EXPECT_EQ(data, (HidBytes{101, 102, 103, 100, 100, 100, 100, 100, 100, 100}));
    EXPECT_EQ(gateway.GetUnreadByteCount(), 54u);
    // The responder answers once per output report and nothing more has been written, so a read
    // that asked the device again would fail here.
    ASSERT_TRUE(Read(54, data, code)) << "from the buffer, no report";
    EXPECT_EQ(gateway.GetUnreadByteCount(), 0u);
}

TEST_F(GatewayHidFixture, ALongStreamOfReportsKeepsTheBufferBounded)
{
    Open();
    HidBytes data;
    uint32_t code = 0;
    // 64 reports of 64 bytes are 4096 bytes through a buffer that starts at 1024.
    for (int report = 0; report < 64; ++report) {
        // Each round sends 64 bytes and takes 40, which leaves 24 over, or 1536 after 64 rounds.
        // The unread count must stay below two reports all the same, so the surplus has to wait
        // outside the gateway's buffer.
        device.Send(HidBytes(64, static_cast<uint8_t>(report)));
        ASSERT_TRUE(Read(40, data, code)) << report;
        EXPECT_LT(gateway.GetUnreadByteCount(), 128u);
    }
}

TEST_F(GatewayHidFixture, FailedReadsCarryTheHidCodeAndEndInTime)
{
    Open();
    CErrorInfo error;
    // The short time-out keeps the silent read far below the two second limit checked further
    // down.
    ASSERT_TRUE(gateway.SetPortSettings(1000000, 30, true, &error));
    HidBytes data;
    uint32_t code = 0;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(Read(10, data, code)) << "the device sends nothing";
    EXPECT_EQ(code, k_Error_HidReadData);
    EXPECT_TRUE(data.empty());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));

    // A read of no bytes fails too. The device has seen no output report either, so reading does
    // not send anything by itself.
    EXPECT_FALSE(Read(0, data, code));
    EXPECT_EQ(device.OutputReports().size(), 0u);

    // A device that hung up reads as reports of no bytes: the read gives up instead of asking for ever.
    device.HangUp();
    EXPECT_FALSE(Read(10, data, code));
    EXPECT_EQ(code, k_Error_HidReadData);
}

// Each transfer's code on each failure: the device sends nothing within the time-out, it was
// pulled out (the line refuses the call), the port was closed. A closed port fails without a
// code; the device's own failures carry the HID codes.
TEST_F(GatewayHidFixture, EachTransferFailsWithItsOwnCodeOnEachFailure)
{
    // Each value picks what is done to the port after it was opened: nothing, a hang-up of the
    // device, or a close through the gateway.
    enum class EFailure { Silent, HungUp, Closed };
    struct SCase {
        const char* what;
        EFailure failure;
        bool write;
        uint32_t code;
    };
    const SCase cases[] = {
        {"read from a silent device", EFailure::Silent, false, k_Error_HidReadData},
        {"write to a device pulled out", EFailure::HungUp, true, k_Error_HidWriteData},
        {"read from a device pulled out", EFailure::HungUp, false, k_Error_HidReadData},
        {"write on the closed port", EFailure::Closed, true, 0},
        {"read on the closed port", EFailure::Closed, false, 0},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each round opens the port afresh, also after a round that hung the device up, so the
        // cases don't depend on the state the one before left behind.
        Open();
        CErrorInfo error;
        ASSERT_TRUE(gateway.SetPortSettings(1000000, 30, true, &error));
        if (c.failure == EFailure::HungUp) {
            device.HangUp();
        } else if (c.failure == EFailure::Closed) {
            ASSERT_TRUE(gateway.ClosePort(&error));
        }
        // The expected code is 0 for the closed port. There the false result is the sole sign of
        // failure, which is why the result is checked as well as the code.
        uint32_t code = 0;
        if (c.write) {
            // Starting at 99 makes sure that the 0 was reported by the command.
            uint32_t written = 99;
            CCommand_I_USB write(0x20001);
            const HidBytes data{1, 2, 3};
            write.SetParameterData(0, data.data(), static_cast<uint32_t>(data.size()));
            EXPECT_FALSE(Run(write));
            write.GetReturnParameterData(0, &written, sizeof written);
            code = CodeOf(write);
            EXPECT_EQ(written, 0u);
        } else {
            HidBytes data;
            EXPECT_FALSE(Read(3, data, code));
            EXPECT_TRUE(data.empty());
        }
        EXPECT_EQ(code, c.code);
        (void)gateway.ClosePort(nullptr);
    }
}

TEST_F(GatewayHidFixture, SettingsKeepOnlyTheControllersRates)
{
    Open();
    CErrorInfo error;
    EXPECT_TRUE(gateway.SetPortSettings(1041700, 500, true, &error));
    // One refused call changes half of the settings: the rate stays at 1041700 while the time-out
    // moves from 500 to 250. A caller can't assume that a false result left both as they were.
    EXPECT_FALSE(gateway.SetPortSettings(115200, 250, false, &error));
    EXPECT_EQ(error.GetErrorCode(), k_Error_ConfiguringPortSettings);
    uint32_t baudrate = 0;
    uint32_t timeout = 0;
    ASSERT_TRUE(gateway.GetPortSettings(&baudrate, &timeout, nullptr));
    EXPECT_EQ(baudrate, 1041700u);
    EXPECT_EQ(timeout, 250u) << "the timeout is stored before the rate is refused";
}

TEST_F(GatewayHidFixture, OpenAndCloseReportWhatIsMissing)
{
    CErrorInfo error;
    EXPECT_FALSE(gateway.OpenPort("USB7", &error));
    EXPECT_EQ(error.GetErrorCode(), k_Error_OpeningPort);
    // Closing a port that was not opened gives its own code, distinct from the one for a name that
    // is not in the table.
    EXPECT_FALSE(gateway.ClosePort(&error));
    EXPECT_EQ(error.GetErrorCode(), k_Error_PortNotOpen);
    uint32_t written = 0;
    CCommand_I_USB write(0x20001);
    const uint8_t byte = 1;
    write.SetParameterData(0, &byte, 1);
    EXPECT_FALSE(Run(write)) << "a closed port writes nothing";
    EXPECT_EQ(CodeOf(write), 0u);
    (void)written;

    Open();
    EXPECT_EQ(handler.FindDeviceInfo("USB0")->GetOpenedByProcess() != 0, true);
    EXPECT_TRUE(gateway.ClosePort(&error));
}

TEST_F(GatewayHidFixture, OpeningWritingAndReadingWaitWhileAnotherThreadHoldsTheProcessWideUsbDriverLock)
{
    using namespace std::chrono_literals;
    // The responder is set before any operation runs, as the read below lives on the answer to the
    // write. The port is deliberately not opened here, since opening is the first operation under
    // test.
    EchoPlus100();
    struct SOperation {
        const char* what;
        std::function<bool()> run;
    };
    // The entries build on each other: open makes the write possible, and the write's answer of
    // 101, 102, 103 and fill feeds the read.
    const SOperation operations[] = {
        {"open", [this] { return gateway.OpenPort("USB0", nullptr); }},
        {"write",
         [this] {
             uint32_t written = 0;
             return Write({1, 2, 3}, written);
         }},
        {"read",
         [this] {
             HidBytes data;
             uint32_t code = 0;
             return Read(3, data, code);  // the echo of the write
         }},
    };
    for (const SOperation& operation : operations) {
        SCOPED_TRACE(operation.what);
        std::packaged_task<bool()> task(operation.run);
        std::future<bool> done = task.get_future();
        std::thread caller;
        {
            // The lock is held before the thread exists and freed at the end of the inner block.
            // Joining inside the block would hang, because the operation can finish only after the
            // release.
            CQorSingleLock held(&UsbDriverLock, true);
            caller = std::thread(std::move(task));
            // Bounded on purpose: with the lock in place the operation cannot end before it is freed.
            EXPECT_EQ(done.wait_for(200ms), std::future_status::timeout) << "ran past the held lock";
        }
        caller.join();
        EXPECT_TRUE(done.get());
    }
}

}  // namespace
}  // namespace arvo
