// tests/interface/GatewayUSBToMcpDrvTest.cpp
#include "interface/GatewayUSBToMcpDrv.h"

#include "catalogue/Command_I_USB.h"
#include "constants/GlobalLocks.h"
#include "core/ErrorInfo.h"
#include "drivers/UsbTree.h"
#include "interface/DeviceInfoHandling.h"
#include "interface/McpBlockBuffer.h"
#include "platform/DebugOutput.h"
#include "platform/QorSingleLock.h"
#include "platform/Registry.h"
#include "support/FakeMcp2210.h"
#include "support/ScopedTempRegistry.h"
#include "util/Log.h"
#include "util/LogFilter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <future>
#include <numeric>
#include <sstream>
#include <thread>

namespace arvo {
namespace {

using test::HidBytes;

// A bridge on hidraw6 whose SPI device answers with a running count (1, 2, 3, ...) of the bytes
// it has clocked, so each received byte tells its place in the stream.
class GatewayMcpFixture : public ::testing::Test {
protected:
    // The responder uses the fixture's counter, so the count runs on across transfers: a first
    // block of 60 receives 1 to 60, the next 61 to 120. After 255 the byte wraps to 0.
    GatewayMcpFixture() : bridge(root, "1-3", "hidraw6")
    {
        root.Sysfs().AddRootHub(1, 4);
        previousTree = SetGlobalUsbTree(&tree);
        bridge.SetSpiDevice([this](const HidBytes& in) {
            HidBytes out(in.size());
            for (uint8_t& byte : out)
                byte = static_cast<uint8_t>(++clocked);
            return out;
        });
    }
    // Closing in the destructor's body happens while the bridge, the tree and the counter still
    // exist.
    ~GatewayMcpFixture() override
    {
        (void)gateway.ClosePort(nullptr);
        SetGlobalUsbTree(previousTree);
    }
    // The port is already open when a test body starts. Handler and driver name come before the
    // enumeration, and that before opening, because USB0 exists only once the devices have been
    // collected.
    void SetUp() override
    {
        ASSERT_TRUE(gateway.SetDeviceInfoHandling(&handler));
        ASSERT_TRUE(gateway.SetDriverName("MCP", ""));
        ASSERT_TRUE(gateway.InitDeviceInfos());
        CErrorInfo error;
        ASSERT_TRUE(gateway.OpenPort("USB0", &error)) << std::hex << error.GetErrorCode();
    }
    bool Run(CCommandRoot& command) { return command.ExecuteThrough(&gateway, nullptr, nullptr, 0, 0); }
    static uint32_t CodeOf(const CCommandRoot& command)
    {
        uint32_t code = 0;
        command.GetErrorCode(&code);
        return code;
    }
    bool Write(const HidBytes& data)
    {
        CCommand_I_USB write(0x20001);
        write.SetParameterData(0, data.data(), static_cast<uint32_t>(data.size()));
        return Run(write);
    }
    // Success is expected inside the helper, so tests of failing reads build their command by
    // hand.
    HidBytes Read(uint32_t count)
    {
        CCommand_I_USB read(0x20002);
        read.SetParameterData(0, &count, sizeof count);
        EXPECT_TRUE(Run(read));
        HidBytes data(read.GetReturnParameterLength(0));
        if (!data.empty())
            read.GetReturnParameterData(0, data.data(), static_cast<uint32_t>(data.size()));
        return data;
    }
    // Both ends are included, so Count(11, 15) gives five bytes. The first value must not be above
    // the last.
    static HidBytes Count(uint8_t from, uint8_t to)
    {
        HidBytes bytes(to - from + 1);
        std::iota(bytes.begin(), bytes.end(), from);
        return bytes;
    }

    test::CScopedTempRegistry registry;
    test::CFakeHidRoot root;
    test::CFakeMcp2210 bridge;
    CUsbTree tree;
    CUsbTree* previousTree = nullptr;
    CUsbDeviceInfoHandling handler;
    CGatewayUSBToMcpDrv gateway;
    uint32_t clocked = 0;
};

TEST_F(GatewayMcpFixture, AShortWriteRunsOneBlockWhoseAnswerTheNextReadsTake)
{
    // Ten bytes are filled up to a block of 60. What comes in while they go out is dropped, and
    // the 50 bytes received during the fill, 11 to 60, are kept for reading.
    ASSERT_TRUE(Write(Count(1, 10)));
    EXPECT_EQ(bridge.Transactions(), (std::vector<size_t>{60}));
    HidBytes clockedOut = Count(1, 10);
    clockedOut.resize(60, 0);
    EXPECT_EQ(bridge.SpiReceived(), clockedOut) << "10 data bytes, 50 zeros";
    EXPECT_EQ(bridge.TransferSize(), 60);

    EXPECT_EQ(Read(5), Count(11, 15)) << "received bytes 11 to 15, without a transfer";
    EXPECT_EQ(bridge.Transactions().size(), 1u);
    // After the first read 45 bytes are left, 16 to 60. The missing five come from a second block,
    // 61 to 120, of which 55 stay unread.
    EXPECT_EQ(Read(50), [] {
        HidBytes expected = Count(16, 60);
        const HidBytes next = Count(61, 65);
        expected.insert(expected.end(), next.begin(), next.end());
        return expected;
    }());
    EXPECT_EQ(bridge.Transactions().size(), 2u);
    EXPECT_EQ(gateway.GetBlockBuffer().GetUnreadByteCount(), 55u);
    EXPECT_EQ(bridge.SpiSettingsWrites(), 1u) << "the size is set once and then known";
}

TEST_F(GatewayMcpFixture, LongWritesSendWholeBlocksAndReadBackOnlyAfterTheLast)
{
    HidBytes data(130);
    std::iota(data.begin(), data.end(), 0);
    // 130 bytes make blocks of 60, 60 and 10 with 50 bytes of fill. Only that fill yields unread
    // data, hence the 50.
    ASSERT_TRUE(Write(data));
    EXPECT_EQ(bridge.Transactions(), (std::vector<size_t>{60, 60, 60}));
    EXPECT_EQ(gateway.GetBlockBuffer().GetUnreadByteCount(), 50u);

    // A write that ends exactly on a block has no fill. The unread count falls to 0, so the 50
    // bytes kept from the write before are discarded too.
    ASSERT_TRUE(Write(HidBytes(60, 7)));
    EXPECT_EQ(gateway.GetBlockBuffer().GetUnreadByteCount(), 0u) << "a whole block reads nothing back";
    EXPECT_EQ(Read(1).size(), 1u);
    // Three blocks for the first write, one for the second and one for the read of a single byte,
    // which found the buffer empty.
    EXPECT_EQ(bridge.Transactions().size(), 5u);
    EXPECT_FALSE(Write({}));
}

TEST_F(GatewayMcpFixture, ABusyBridgeFailsTheTransferAfterTheTimeoutWithoutCode)
{
    bridge.SetBusy(true);
    CCommand_I_USB write(0x20001);
    const HidBytes data = Count(1, 10);
    write.SetParameterData(0, data.data(), static_cast<uint32_t>(data.size()));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(Run(write));
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(CodeOf(write), 0u);
    // The lower bound shows that the bridge was given its time before the write gave up, the upper
    // one that the waiting ends. No error code is set, so the false result has to be heeded.
    EXPECT_GE(took, std::chrono::milliseconds(90));
    EXPECT_LT(took, std::chrono::seconds(2));

    // A read that needs a block of the busy bridge fails the same way, and hands back nothing.
    CCommand_I_USB read(0x20002);
    const uint32_t count = 10;
    read.SetParameterData(0, &count, sizeof count);
    EXPECT_FALSE(Run(read));
    EXPECT_EQ(CodeOf(read), 0u);
    EXPECT_EQ(read.GetReturnParameterLength(0), 0u);

    // A closed port fails both without a code.
    bridge.SetBusy(false);
    // The bridge is no longer busy, so the failures below come from the closed port alone.
    ASSERT_TRUE(gateway.ClosePort(nullptr));
    EXPECT_FALSE(Write(data));
    CCommand_I_USB closedRead(0x20002);
    closedRead.SetParameterData(0, &count, sizeof count);
    EXPECT_FALSE(Run(closedRead));
    EXPECT_EQ(CodeOf(closedRead), 0u);
}

TEST_F(GatewayMcpFixture, WritingAndReadingWaitWhileAnotherThreadHoldsTheProcessWideUsbDriverLock)
{
    using namespace std::chrono_literals;
    struct SOperation {
        const char* what;
        std::function<bool()> run;
    };
    // The write has to run first. It leaves 50 unread bytes, so the read of 100 cannot be served
    // from the buffer and needs the bridge, with one further block for the other 50.
    const SOperation operations[] = {
        {"write", [this] { return Write(Count(1, 10)); }},
        {"read",
         [this] {
             // 50 bytes of the write's block are unread: the rest takes a transfer of its own.
             CCommand_I_USB read(0x20002);
             const uint32_t count = 100;
             read.SetParameterData(0, &count, sizeof count);
             return Run(read);
         }},
    };
    for (const SOperation& operation : operations) {
        SCOPED_TRACE(operation.what);
        std::packaged_task<bool()> task(operation.run);
        std::future<bool> done = task.get_future();
        std::thread caller;
        {
            // Taken before the thread starts, so the transfer must meet a held lock, and freed
            // before the join, which would otherwise wait for a thread that is itself waiting.
            CQorSingleLock held(&UsbDriverLock, true);
            caller = std::thread(std::move(task));
            // Bounded on purpose: with the lock in place the operation cannot end before it is freed.
            EXPECT_EQ(done.wait_for(200ms), std::future_status::timeout) << "ran past the held lock";
        }
        caller.join();
        EXPECT_TRUE(done.get());
    }
    EXPECT_EQ(bridge.Transactions().size(), 2u) << "one block for the write, one more for the read";
}

TEST_F(GatewayMcpFixture, ThePasswordReachesTheBridgeButNeitherTrace)
{
    const std::string traceFile = root.Root() + "/trace.txt";
    ASSERT_TRUE(gateway.StartTracing(traceFile, nullptr));
    {
        // Every line of every level and type through.
        CRegistryKey key;
        // The filter is written to the temporary registry before the log is reset, so the log that
        // starts afterwards can take it up. A line filtered out would make the search for the
        // password meaningless.
        ASSERT_EQ(CRegistryKey::Create(RegistryHive::CurrentUser, GetLogFilterKeyPath(), key), RegistryStatus::Ok);
        for (const char* name : {"Level", "ProcessId", "ThreadId", "Type"})
            ASSERT_EQ(key.SetString(name, "*"), RegistryStatus::Ok);
    }
    ResetGlobalLogForTesting();
    CScopedDebugOutputCapture capture;
    const HidBytes password = {0xC1, 0xA2, 0xB3, 0xD4, 0xE5, 0xF6, 0x17, 0x28};
    CCommand_I_USB send(0x23001);
    send.SetParameterData(0, password.data(), static_cast<uint32_t>(password.size()));
    ASSERT_TRUE(Run(send));
    EXPECT_EQ(bridge.Password(), password);
    // Tracing is stopped before the file is read, so that the trace is finished by then.
    ASSERT_TRUE(gateway.StopTracing(nullptr));
    ResetGlobalLogForTesting();

    std::stringstream trace;
    trace << std::ifstream(traceFile).rdbuf();
    // The two searches that must succeed, this one and the one for the command's name, prove that
    // trace and log were really written. Without them empty output would pass the checks for
    // absence.
    EXPECT_NE(trace.str().find("WriteData Succeeded: ToDo 64, Done 64:"), std::string::npos) << trace.str();
    std::string logged;
    for (const std::string& text : capture.GetTexts())
        logged += text;
    EXPECT_NE(logged.find("MCP SendAccessPassword"), std::string::npos);
    // The leading bytes are looked for in several spellings, with and without spaces and in both
    // letter cases, since the two outputs may format bytes differently.
    for (const char* piece : {"C1 A2 B3", "C1A2B3", "c1a2b3", "0xC1", "A2 B3 D4"}) {
        EXPECT_EQ(trace.str().find(piece), std::string::npos) << piece;
        EXPECT_EQ(logged.find(piece), std::string::npos) << piece;
    }
}

TEST_F(GatewayMcpFixture, NvramWritesNeverSetTheLockBitAndReadBackEveryBlock)
{
    CCommand_I_USB write(0x23002);
    HidBytes chip(60, 0x11);
    // Byte 14 goes in as 0xFF and must be stored as 0x7F: the top bit is cleared on the way, the
    // other seven are kept.
    chip[14] = 0xFF;
    write.SetParameterData(0, chip.data(), static_cast<uint32_t>(chip.size()));
    const HidBytes name = {'S', 'P', 'I'};
    write.SetParameterData(3, name.data(), static_cast<uint32_t>(name.size()));
    ASSERT_TRUE(Run(write));
    EXPECT_EQ(bridge.Nvram(0x20)[14], 0x7F);

    CCommand_I_USB read(0x23003);
    ASSERT_TRUE(Run(read));
    HidBytes product(read.GetReturnParameterLength(3));
    // The name was written with three bytes but comes back as a whole block of 60, so a reader has
    // to find the end of the text itself.
    ASSERT_EQ(product.size(), 60u);
    read.GetReturnParameterData(3, product.data(), 60);
    EXPECT_EQ(HidBytes(product.begin(), product.begin() + 3), name);
}

TEST_F(GatewayMcpFixture, ARawTransferCancelsFirstAndHandsBackTheAnswer)
{
    CCommand_I_USB transfer(0x2300C);
    const HidBytes send = {9, 9};
    // Two bytes sent and four to read make one transaction of six. The counts 1 and 2 arrive
    // during the sending and are left out, so the answer is 3 to 6.
    const uint32_t toRead = 4;
    transfer.SetParameterData(0, send.data(), static_cast<uint32_t>(send.size()));
    transfer.SetParameterData(1, &toRead, sizeof toRead);
    ASSERT_TRUE(Run(transfer));
    uint32_t sent = 0;
    transfer.GetReturnParameterData(0, &sent, sizeof sent);
    EXPECT_EQ(sent, 2u);
    HidBytes answer(4);
    transfer.GetReturnParameterData(1, answer.data(), 4);
    EXPECT_EQ(answer, Count(3, 6));
    EXPECT_EQ(bridge.Transactions(), (std::vector<size_t>{6}));
}

TEST_F(GatewayMcpFixture, AnyBitRateIsKeptAndTheBridgeRefusalCodeIsReported)
{
    CErrorInfo error;
    // This gateway takes 115200, which the tests of the FTD2xx and HID gateways expect to be
    // refused.
    EXPECT_TRUE(gateway.SetPortSettings(115200, 100, false, &error));
    uint32_t baudrate = 0;
    ASSERT_TRUE(gateway.GetPortSettings(&baudrate, nullptr, nullptr));
    EXPECT_EQ(baudrate, 115200u);
    EXPECT_TRUE(gateway.SetTransferSize(60));
    // 70000 is more than a 16-bit size can hold (65535), and it is refused rather than cut down.
    EXPECT_FALSE(gateway.SetTransferSize(70000));
}

}  // namespace
}  // namespace arvo
