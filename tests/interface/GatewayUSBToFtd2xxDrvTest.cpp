// tests/interface/GatewayUSBToFtd2xxDrvTest.cpp
#include "interface/GatewayUSBToFtd2xxDrv.h"

#include "catalogue/Command_I_USB.h"
#include "constants/GlobalLocks.h"
#include "constants/UsbIdList.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "drivers/UsbTree.h"
#include "interface/DeviceInfoHandling.h"
#include "interface/DriverGatewayFactory.h"
#include "platform/QorSingleLock.h"
#include "support/FakeD2xx.h"
#include "support/FakeUsbSysfs.h"
#include "support/ScopedTempRegistry.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <numeric>
#include <thread>

namespace arvo {
namespace {

// Two FTDI devices in the tree and the stand-in driver; USB0 (FT01) is opened as a loopback.
class GatewayFtd2xxFixture : public ::testing::Test {
protected:
    // FT01 sits behind a hub on port 3 and FT02 directly on port 4, which gives two kinds of port
    // chain. The tree member is built before these devices are added, so it has to read the
    // directory later than its own construction. The global tree is swapped last and the old one
    // kept for the destructor.
    GatewayFtd2xxFixture()
    {
        sysfs.AddRootHub(1, 4);
        sysfs.AddHub("1-3", 4);
        sysfs.AddDevice("1-3.2", 0x0403, 0x6001, "FT01");
        sysfs.AddDevice("1-4", 0x0403, 0x6001, "FT02");
        sysfs.AddDevice("1-1", 0x1234, 0x5678, "H1");  // registered for the HID driver only
        d2xx.AddDevice("FT01", 0x0403, 0x6001, 0x11);
        d2xx.AddDevice("FT02");
        previousTree = SetGlobalUsbTree(&tree);
    }
    // The port is closed while the test's tree is still the global one. The result is ignored
    // because a test may have closed the port already or never opened it.
    ~GatewayFtd2xxFixture() override
    {
        (void)gateway.ClosePort(nullptr);
        SetGlobalUsbTree(previousTree);
    }
    // The HID registration has to precede InitDeviceInfos, or H1 would not yet be known as another
    // driver's device when the ports are collected. The handler and driver name are also set
    // first, since the enumeration fills that handler for that driver.
    void SetUp() override
    {
        handler.SetId(3);
        ASSERT_TRUE(RegisterUsbDeviceId("HID", "VID_1234&PID_5678"));
        ASSERT_TRUE(gateway.SetDeviceInfoHandling(&handler));
        ASSERT_TRUE(gateway.SetDriverName("FTD2xx", ""));
        ASSERT_TRUE(gateway.InitDeviceInfos());
    }
    // A failed ASSERT in this helper leaves the helper only, and the test body goes on. Tests that
    // need a port without loopback call OpenPort directly instead.
    void Open()
    {
        CErrorInfo error;
        ASSERT_TRUE(gateway.OpenPort("USB0", &error)) << std::hex << error.GetErrorCode();
        d2xx.SetLoopback("FT01", true);
    }
    bool Run(CCommandRoot& command) { return command.ExecuteThrough(&gateway, nullptr, nullptr, 0, 0); }
    // The code starts at 0, so a command that carries no error code reads as 0.
    static uint32_t CodeOf(const CCommandRoot& command)
    {
        uint32_t code = 0;
        command.GetErrorCode(&code);
        return code;
    }
    // The length is asked first and sizes the buffer. With no returned data the second call is
    // skipped, as an empty vector may have a null data pointer.
    static std::vector<uint8_t> Returned(const CCommandRoot& command)
    {
        std::vector<uint8_t> data(command.GetReturnParameterLength(0));
        if (!data.empty())
            command.GetReturnParameterData(0, data.data(), static_cast<uint32_t>(data.size()));
        return data;
    }
    std::unique_ptr<CCommand_I_USB> Read(uint32_t count)
    {
        auto command = std::make_unique<CCommand_I_USB>(0x20002);
        command->SetParameterData(0, &count, sizeof count);
        return command;
    }

    // Members are destroyed in reverse order, so the gateway goes before the handler and the tree
    // it was given, and those go before the fakes. The tree's initialiser also reads sysfs.Root(),
    // which needs sysfs to be declared ahead of it.
    test::CScopedTempRegistry registry;
    test::CFakeUsbSysfs sysfs;
    test::CFakeD2xx d2xx;
    CUsbTree tree{sysfs.Root()};
    CUsbTree* previousTree = nullptr;
    CUsbDeviceInfoHandling handler;
    CGatewayUSBToFtd2xxDrv gateway;
};

TEST_F(GatewayFtd2xxFixture, FtdiDevicesBecomePortsAndAnotherDriversDeviceDoesNot)
{
    std::vector<std::string> names;
    ASSERT_TRUE(gateway.GetPortNames(&names, nullptr));
    EXPECT_EQ(names, (std::vector<std::string>{"USB0", "USB1"}));
    ASSERT_EQ(handler.GetDeviceInfos().size(), 2u);
    // The chain is the sysfs name 1-3.2 with the dot turned into a dash: bus 1, port 3, then port
    // 2 of the hub.
    EXPECT_EQ(handler.FindDeviceInfo("USB0")->GetPortChain(), "1-3-2");
}

TEST_F(GatewayFtd2xxFixture, UnpluggedDeviceKeepsItsNameAndTheTableShowsTheOpener)
{
    Open();
    // The 3 is the id given to the handler in SetUp. Closing must clear the owner again, which the
    // process number 0 below shows.
    EXPECT_EQ(handler.FindDeviceInfo("USB0")->GetOpenedByInstance(), 3u);
    EXPECT_EQ(d2xx.BaudRate("FT01"), 1000000u);
    ASSERT_TRUE(gateway.ClosePort(nullptr));
    EXPECT_EQ(handler.FindDeviceInfo("USB0")->GetOpenedByProcess(), 0u);
    CErrorInfo error;
    // Closing twice is an error here, not a silent success.
    EXPECT_FALSE(gateway.ClosePort(&error));
    EXPECT_EQ(error.GetErrorCode(), k_Error_ClosingPort);

    // The device has to vanish from the directory and from the driver, and the tree must drop what
    // it has cached, before the update can see the change. The entry then stays in the table
    // marked as unplugged, so USB1 does not move up to USB0.
    sysfs.Remove("1-3.2");
    d2xx.SetPresent("FT01", false);
    tree.Invalidate();
    ASSERT_TRUE(gateway.UpdateDeviceInfos({}));
    EXPECT_EQ(handler.FindDeviceInfo("USB0")->GetPluggedIn(), 0);
    EXPECT_EQ(handler.FindDeviceInfo("USB1")->GetPluggedIn(), 1);
}

TEST_F(GatewayFtd2xxFixture, A130ByteWriteGoesOutIn62ByteChunksAndComesBack)
{
    Open();
    std::vector<uint8_t> data(130);
    // The values 0 to 129 tell each byte's place, so a chunk sent or stored at a wrong offset
    // breaks the comparison at the end.
    std::iota(data.begin(), data.end(), 0);
    CCommand_I_USB write(0x20001);
    write.SetParameterData(0, data.data(), static_cast<uint32_t>(data.size()));
    ASSERT_TRUE(Run(write));
    // 130 bytes split into 62, 62 and the remaining 6. The count reported to the caller is the sum
    // over the chunks, not the size of the last one.
    EXPECT_EQ(d2xx.WriteSizes("FT01"), (std::vector<uint32_t>{62, 62, 6}));
    uint32_t written = 0;
    write.GetReturnParameterData(0, &written, sizeof written);
    EXPECT_EQ(written, 130u);

    d2xx.SetMoveLimit("FT01", 40);  // each read gives 40 bytes: the rest is asked for at its offset
    auto read = Read(130);
    ASSERT_TRUE(Run(*read));
    EXPECT_EQ(Returned(*read), data);
}

TEST_F(GatewayFtd2xxFixture, TransferFailuresCarryTheirCodes)
{
    Open();
    auto silent = Read(10);
    EXPECT_FALSE(Run(*silent));
    EXPECT_EQ(CodeOf(*silent), k_Error_UsbReadData);
    EXPECT_TRUE(Returned(*silent).empty());

    d2xx.PushReceived("FT01", {1, 2, 3});
    // Three of ten bytes arrive. The read fails, yet its return parameter has length 3 and holds
    // them, so a caller can still use what came.
    auto shortRead = Read(10);
    EXPECT_FALSE(Run(*shortRead));
    EXPECT_EQ(Returned(*shortRead), (std::vector<uint8_t>{1, 2, 3})) << "what came is handed up";

    // A read of zero bytes and a write without data are both refused with the null pointer code
    // instead of passing as transfers with nothing to do.
    auto none = Read(0);
    EXPECT_FALSE(Run(*none));
    EXPECT_EQ(CodeOf(*none), k_Error_NullPointer);
    CCommand_I_USB empty(0x20001);
    EXPECT_FALSE(Run(empty));
    EXPECT_EQ(CodeOf(empty), k_Error_NullPointer);
}

// Each transfer's code on each failure, with what it hands up: the driver moves nothing, only
// part comes, the port was closed.
TEST_F(GatewayFtd2xxFixture, EachTransferFailsWithItsOwnCodeOnEachFailure)
{
    struct SCase {
        const char* what;
        uint32_t moveLimit;           // bytes the driver moves per call
        std::vector<uint8_t> waiting;  // bytes queued before the read
        bool closed;
        bool write;
        uint32_t code;
        std::vector<uint8_t> handedUp;  // a read's data
    };
    // A move limit of 0xFFFFFFFF leaves these short transfers unrestricted. In the last case bytes
    // are waiting but the port is closed, so nothing may be handed up, while the partial read
    // before it hands up its two.
    const SCase cases[] = {
        {"write the driver takes nothing of", 0, {}, false, true, k_Error_UsbWriteData, {}},
        {"read from a silent device", 0xFFFFFFFF, {}, false, false, k_Error_UsbReadData, {}},
        {"read of which only part comes", 0xFFFFFFFF, {7, 8}, false, false, k_Error_UsbReadData, {7, 8}},
        {"write on the closed port", 0xFFFFFFFF, {}, true, true, k_Error_UsbWriteData, {}},
        {"read on the closed port", 0xFFFFFFFF, {7, 8}, true, false, k_Error_UsbReadData, {}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        CErrorInfo error;
        // The port is opened directly and not through Open(), so loopback stays off and the bytes
        // a read finds are just those queued by its case.
        ASSERT_TRUE(gateway.OpenPort("USB0", &error)) << std::hex << error.GetErrorCode();
        d2xx.SetMoveLimit("FT01", c.moveLimit);
        if (!c.waiting.empty()) {
            d2xx.PushReceived("FT01", c.waiting);
        }
        // Closing comes after the bytes are queued, so the closed read is tried with data really
        // waiting in the fake.
        if (c.closed) {
            ASSERT_TRUE(gateway.ClosePort(&error));
        }
        std::unique_ptr<CCommand_I_USB> command = Read(3);
        if (c.write) {
            command = std::make_unique<CCommand_I_USB>(0x20001);
            const std::vector<uint8_t> data{1, 2, 3};
            command->SetParameterData(0, data.data(), static_cast<uint32_t>(data.size()));
        }
        EXPECT_FALSE(Run(*command));
        EXPECT_EQ(CodeOf(*command), c.code);
        if (c.write) {
            // The start value 99 shows that the failed write really reports 0 bytes, rather than
            // leaving the variable untouched.
            uint32_t written = 99;
            command->GetReturnParameterData(0, &written, sizeof written);
            EXPECT_EQ(written, 0u);
        } else {
            EXPECT_EQ(Returned(*command), c.handedUp);
        }
        // The limit lives in the fake and would carry over, so it is lifted before the next round
        // opens the port.
        d2xx.SetMoveLimit("FT01", 0xFFFFFFFF);
        (void)gateway.ClosePort(nullptr);
    }
}

TEST_F(GatewayFtd2xxFixture, ReadingAndWritingWaitWhileAnotherThreadHoldsTheProcessWideUsbDriverLock)
{
    using namespace std::chrono_literals;
    Open();
    struct SOperation {
        const char* what;
        std::function<bool()> run;
    };
    // The order matters: the read takes the three bytes that the write before it has looped back.
    // Run alone, it would find nothing and fail.
    const SOperation operations[] = {
        {"write",
         [this] {
             CCommand_I_USB write(0x20001);
             const std::vector<uint8_t> data{1, 2, 3};
             write.SetParameterData(0, data.data(), static_cast<uint32_t>(data.size()));
             return Run(write);
         }},
        {"read", [this] { return Run(*Read(3)); }},  // the write's bytes, looped back
    };
    for (const SOperation& operation : operations) {
        SCOPED_TRACE(operation.what);
        // The task carries the operation's result, or an exception from it, back to this thread
        // through the future. The future is fetched first because the task is then moved into the
        // thread.
        std::packaged_task<bool()> task(operation.run);
        std::future<bool> done = task.get_future();
        std::thread caller;
        {
            // The lock is taken before the thread starts, so the operation cannot slip through
            // ahead of it. The inner block ends its hold before the join below; joining while
            // still holding it would leave both threads waiting for each other.
            CQorSingleLock held(&UsbDriverLock, true);
            caller = std::thread(std::move(task));
            // Bounded on purpose: with the lock in place the operation cannot end before it is freed.
            EXPECT_EQ(done.wait_for(200ms), std::future_status::timeout) << "ran past the held lock";
        }
        caller.join();
        EXPECT_TRUE(done.get());
    }
}

TEST_F(GatewayFtd2xxFixture, SettingsAcceptOnlyTheBridgeRatesAndADrainIsBounded)
{
    Open();
    CErrorInfo error;
    // A refused rate leaves the former one in force: the getter still gives 1000000, the rate set
    // on opening. The accepted 38400 must reach the driver and not merely be stored.
    EXPECT_FALSE(gateway.SetPortSettings(115200, 100, false, &error));
    EXPECT_EQ(error.GetErrorCode(), k_Error_ConfiguringPortSettings);
    uint32_t baudrate = 0;
    ASSERT_TRUE(gateway.GetPortSettings(&baudrate, nullptr, nullptr));
    EXPECT_EQ(baudrate, 1000000u);
    EXPECT_TRUE(gateway.SetPortSettings(38400, 100, true, &error));
    EXPECT_EQ(d2xx.BaudRate("FT01"), 38400u);

    d2xx.PushReceived("FT01", {9, 9});
    EXPECT_TRUE(gateway.ResetPort(&error));
    // The first reset could empty the queue of its two bytes. Now the driver keeps announcing five
    // bytes that it does not deliver, so a drain that waited for the count to reach zero would not
    // end.
    d2xx.SetPhantomBytes("FT01", 5);  // reported, never given
    EXPECT_FALSE(gateway.ResetPort(&error));
    EXPECT_EQ(error.GetErrorCode(), k_Error_ResettingPort);
}

TEST_F(GatewayFtd2xxFixture, OpeningNeedsAnFtdiEntryAndRescanNeedsTheCall)
{
    CErrorInfo error;
    EXPECT_FALSE(gateway.OpenPort("USB7", &error));
    EXPECT_EQ(error.GetErrorCode(), k_Error_OpeningPort);
    CCommand_I_USB rescan(0x20010);
    EXPECT_FALSE(Run(rescan));
    EXPECT_EQ(CodeOf(rescan), k_Error_UsbRescanningDevices);
}

TEST_F(GatewayFtd2xxFixture, EepromCommandsReadAndProgramTheBridge)
{
    Open();
    // Parameters 3 and 4 are left unset, and programming still succeeds. The text is passed with
    // its terminating zero, so "Maker" has length 6, which is the length expected back.
    CCommand_I_USB program(0x21002);
    const uint16_t vendorId = 0x0403;
    const uint16_t productId = 0x6001;
    const char manufacturer[] = "Maker";
    const uint32_t virtualComPort = 1;
    program.SetParameterData(0, &vendorId, sizeof vendorId);
    program.SetParameterData(1, &productId, sizeof productId);
    program.SetParameterData(2, manufacturer, sizeof manufacturer);
    program.SetParameterData(5, &virtualComPort, sizeof virtualComPort);
    ASSERT_TRUE(Run(program));

    CCommand_I_USB read(0x21001);
    ASSERT_TRUE(Run(read));
    char text[16] = {};
    ASSERT_EQ(read.GetReturnParameterLength(2), sizeof manufacturer);
    read.GetReturnParameterData(2, text, sizeof text);
    EXPECT_STREQ(text, "Maker");
    // The flag went in as a 32-bit value but comes back as one byte.
    uint8_t flag = 0;
    read.GetReturnParameterData(5, &flag, sizeof flag);
    EXPECT_EQ(flag, 1);
}

}  // namespace
}  // namespace arvo
