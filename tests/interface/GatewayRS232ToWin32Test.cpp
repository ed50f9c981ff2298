// tests/interface/GatewayRS232ToWin32Test.cpp
#include "catalogue/Command_I_RS232.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "interface/DeviceInfoHandling.h"
#include "interface/DriverGatewayFactory.h"
#include "interface/GatewayRS232ToWin32.h"
#include "interface/InterfaceManager.h"
#include "platform/SerialDeviceList.h"
#include "support/PseudoTerminal.h"
#include "support/ScopedLogCapture.h"

#include <gtest/gtest.h>

#include <sys/file.h>
#include <termios.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace arvo {
namespace {

using test::CPseudoTerminal;

// Drives the RS232 gateway over pseudo terminals, whose far end the test holds, first directly and
// then through the interface manager. Commands built by WriteCommand and ReadCommand carry the
// bytes or the count in parameter 0, and their result comes back in return value 0. A gateway
// needs its device handler before a port can be opened. Outcomes are read from three places: the
// command with its error code, the far end of the terminal, and the trace file or the log.
constexpr uint32_t k_WriteData = 1;
constexpr uint32_t k_ReadData = 2;

// The process id in the name keeps test processes running at the same time from sharing a trace
// file.
std::string TempPath(const std::string& name)
{
    return (std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()))).string();
}

std::string ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// An empty vector gives a parameter of length 0, which the test for writing nothing relies on.
std::unique_ptr<CCommand_I_RS232> WriteCommand(const std::vector<uint8_t>& data)
{
    auto command = std::make_unique<CCommand_I_RS232>(k_WriteData);
    command->SetParameterData(0, data.data(), static_cast<uint32_t>(data.size()));
    return command;
}

std::unique_ptr<CCommand_I_RS232> ReadCommand(uint32_t count)
{
    auto command = std::make_unique<CCommand_I_RS232>(k_ReadData);
    // Stores the count as the four bytes of the integer, not as data to be sent.
    command->SetParameterData(0, &count, sizeof count);
    return command;
}

std::vector<uint8_t> RS232ToWin32ReturnedData(const CCommandRoot& command)
{
    // The length is asked first, so the vector has exactly the size of what was returned; with
    // nothing returned the copy is left out.
    std::vector<uint8_t> data(command.GetReturnParameterLength(0));
    if (!data.empty()) {
        command.GetReturnParameterData(0, data.data(), static_cast<uint32_t>(data.size()));
    }
    return data;
}

// Opens the port on the terminal and only then starts the trace, so the trace covers what the test
// itself does. Each step of SetUp needs the one before: the handler for the scan and the open, and
// an open line for the transfers.
class GatewayRS232OnPty : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_gateway.SetDeviceInfoHandling(&m_handler));
        ASSERT_TRUE(m_gateway.InitDeviceInfos());
        ASSERT_TRUE(m_gateway.OpenPort(m_pty.SlavePath(), &m_error)) << std::hex << m_error.GetErrorCode();
        ASSERT_TRUE(m_gateway.StartTracing(m_tracePath, &m_error));
    }
    void TearDown() override { std::filesystem::remove(m_tracePath); }

    bool Run(CCommandRoot& command) { return command.ExecuteThrough(&m_gateway, nullptr, nullptr, 0, 0); }
    uint32_t CodeOf(const CCommandRoot& command) const
    {
        uint32_t code = 0;
        command.GetErrorCode(&code);
        return code;
    }

    // Members are destroyed in reverse order, so the gateway goes first, while the handler it was
    // given and the terminal it has open still exist.
    CPseudoTerminal m_pty;
    CRs232DeviceInfoHandling m_handler;
    CGatewayRS232ToWin32 m_gateway;
    CErrorInfo m_error;
    std::string m_tracePath = TempPath("arvo-rs232-trace");
};

TEST_F(GatewayRS232OnPty, WriteDataReachesThePeerAndCountsTheBytes)
{
    auto command = WriteCommand({0x90, 0x02, 0x1F});
    EXPECT_TRUE(Run(*command));
    EXPECT_EQ(m_pty.Receive(3), (std::vector<uint8_t>{0x90, 0x02, 0x1F}));
    uint32_t written = 0;
    command->GetReturnParameterData(0, &written, sizeof written);
    EXPECT_EQ(written, 3u);
    // Read while the trace is still running, so each line has to reach the file without waiting
    // for StopTracing.
    EXPECT_NE(ReadFile(m_tracePath).find("WriteData Succeeded: ToDo 3, Done 3:90 02 1F \r\n"), std::string::npos);
}

TEST_F(GatewayRS232OnPty, ShortReadFailsWithItsCodeReturnsWhatCameAndIsTraced)
{
    // A read that lacks bytes ends only at its time-out; 100 ms keeps the test short.
    ASSERT_TRUE(m_gateway.SetPortSettings(115200, 100, false, &m_error));
    ASSERT_TRUE(m_pty.Send({0xA1, 0xB2, 0xC3, 0xD4}));
    // Ten bytes are wanted and four come. The command fails, yet the four are returned and the
    // trace names both counts.
    auto command = ReadCommand(10);
    EXPECT_FALSE(Run(*command));
    EXPECT_EQ(CodeOf(*command), k_Error_Rs232ReadData);
    EXPECT_EQ(RS232ToWin32ReturnedData(*command), (std::vector<uint8_t>{0xA1, 0xB2, 0xC3, 0xD4}));
    EXPECT_NE(ReadFile(m_tracePath).find("ReadData Failed: ToDo 10, Done 4:A1 B2 C3 D4 \r\n"), std::string::npos);

    // The failed read must leave nothing behind: the next one gets exactly the two new bytes.
    ASSERT_TRUE(m_pty.Send({5, 6}));
    auto whole = ReadCommand(2);
    EXPECT_TRUE(Run(*whole));
    EXPECT_EQ(RS232ToWin32ReturnedData(*whole), (std::vector<uint8_t>{5, 6}));
}

TEST_F(GatewayRS232OnPty, AShortReadAfterALongerOneHandsOnAndTracesOnlyTheBytesThatCame)
{
    // The reads share one transfer buffer, which keeps the bytes of the longer read before.
    ASSERT_TRUE(m_gateway.SetPortSettings(115200, 100, false, &m_error));
    ASSERT_TRUE(m_pty.Send({0xA1, 0xB2, 0xC3, 0xD4, 0xE5, 0xF6}));
    auto whole = ReadCommand(6);
    ASSERT_TRUE(Run(*whole));
    ASSERT_TRUE(m_pty.Send({0x07}));
    // Asks for four bytes when one is there. The result must be 07 alone, not 07 followed by B2 C3
    // D4 from the read before.
    auto partial = ReadCommand(4);
    EXPECT_FALSE(Run(*partial));
    EXPECT_EQ(RS232ToWin32ReturnedData(*partial), std::vector<uint8_t>{0x07});
    EXPECT_NE(ReadFile(m_tracePath).find("ReadData Failed: ToDo 4, Done 1:07 \r\n"), std::string::npos);
}

TEST_F(GatewayRS232OnPty, OneReadCommandRunAgainHandsBackExactlyTheBytesOfEachRead)
{
    // The bytes are read into the command's return value itself: a read shorter than the one
    // before, one that is cut off, and one of nothing must each leave only their own bytes.
    ASSERT_TRUE(m_gateway.SetPortSettings(115200, 100, false, &m_error));
    const struct {
        uint32_t count;
        // A read succeeds only where both numbers are equal. The sizes fall and rise, so a value
        // left too long or too short by one round shows in the next; {8, 0} is the read that gets
        // nothing at all.
        size_t sent;
    } reads[] = {{40, 40}, {30, 20}, {20, 5}, {8, 0}, {4, 4}, {24, 3}, {2, 2}};
    auto command = ReadCommand(0);
    // Counts on through all rounds: the first sends 1 to 40, the second 41 to 60, the third 61 to
    // 65. The 74 bytes in all fit without wrapping, so no value repeats and any leftover byte is
    // recognised.
    uint8_t next = 1;
    for (const auto& entry : reads) {
        std::vector<uint8_t> sent(entry.sent);
        for (uint8_t& byte : sent) {
            byte = next++;
        }
        if (!sent.empty()) {
            ASSERT_TRUE(m_pty.Send(sent));
        }
        // Only the count is replaced. The command object stays the same, and with it the return
        // value and error code of the round before, which a whole read must set back to 0.
        command->SetParameterData(0, &entry.count, sizeof entry.count);
        const bool whole = entry.sent == entry.count;
        EXPECT_EQ(Run(*command), whole) << entry.count << " of " << entry.sent;
        EXPECT_EQ(CodeOf(*command), whole ? 0u : k_Error_Rs232ReadData) << entry.count << " of " << entry.sent;
        EXPECT_EQ(RS232ToWin32ReturnedData(*command), sent) << entry.count << " of " << entry.sent;
    }
}

TEST_F(GatewayRS232OnPty, NothingToWriteOrToReadIsANullPointer)
{
    auto write = WriteCommand({});
    EXPECT_FALSE(Run(*write));
    EXPECT_EQ(CodeOf(*write), k_Error_NullPointer);
    // Starts at 9 so that the 0 must come from the command.
    uint32_t written = 9;
    write->GetReturnParameterData(0, &written, sizeof written);
    EXPECT_EQ(written, 0u);
    auto read = ReadCommand(0);
    EXPECT_FALSE(Run(*read));
    EXPECT_EQ(CodeOf(*read), k_Error_NullPointer);
    EXPECT_TRUE(RS232ToWin32ReturnedData(*read).empty());
}

TEST_F(GatewayRS232OnPty, AnotherCommandIdIsNotSupported)
{
    CCommand_I_RS232 command(k_ReadData);
    // The object begins as a supported read and is then given another identity, so the refusal
    // follows from the command's values and not from its class.
    command.SetCommand("Other", 1, 3);
    EXPECT_FALSE(Run(command));
    EXPECT_EQ(CodeOf(command), k_Error_FunctionNotSupported);
}

TEST_F(GatewayRS232OnPty, SettingsAndModeReachTheLine)
{
    // Refers to the port object inside the gateway, so the later checks see each change without
    // fetching it again.
    const CSerialPort& line = m_gateway.GetHandle().GetSerialPort();
    EXPECT_EQ(line.GetBaudrate(), 115200u);
    ASSERT_TRUE(m_gateway.SetPortMode(CGatewayRS232ToWin32::k_ModeEvenParity, &m_error));
    EXPECT_EQ(line.GetParity(), ESerialParity::Even);  // the pty itself keeps no parity
    termios settings{};
    // Asks the terminal driver itself, which shows that character size and speed arrived there and
    // were not just remembered by the port object.
    ASSERT_EQ(::tcgetattr(line.GetDescriptor(), &settings), 0);
    EXPECT_EQ(settings.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    EXPECT_EQ(::cfgetospeed(&settings), static_cast<speed_t>(B115200));
    uint16_t mode = 0;
    EXPECT_TRUE(m_gateway.GetPortMode(&mode, &m_error));
    // Mode 1 is k_ModeEvenParity, set above.
    EXPECT_EQ(mode, 1);

    EXPECT_TRUE(m_gateway.SetPortSettings(14400, 500, true, &m_error));
    EXPECT_EQ(line.GetBaudrate(), 14400u);
    // The rate is refused, and the getter below still returns 14400 and 500: a failed change
    // leaves the earlier settings in force.
    EXPECT_FALSE(m_gateway.SetPortSettings(1000000, 500, false, &m_error));
    EXPECT_EQ(m_error.GetErrorCode(), k_Error_ConfiguringPortSettings);
    uint32_t baudrate = 0;
    uint32_t timeout = 0;
    EXPECT_TRUE(m_gateway.GetPortSettings(&baudrate, &timeout, nullptr));
    EXPECT_EQ(baudrate, 14400u);
    EXPECT_EQ(timeout, 500u);
}

TEST_F(GatewayRS232OnPty, UnchangedSettingsTouchNoDeviceButAreTraced)
{
    // Closing keeps the settings, so 115200 and 500 still count as unchanged in the next call.
    ASSERT_TRUE(m_gateway.ClosePort(&m_error));
    // Without a device only an unchanged setting can succeed.
    EXPECT_TRUE(m_gateway.SetPortSettings(115200, 500, true, &m_error));
    // The same values with the flag off are applied regardless, and that fails without an open
    // line.
    EXPECT_FALSE(m_gateway.SetPortSettings(115200, 500, false, &m_error));
    const std::string trace = ReadFile(m_tracePath);
    const std::string line = "Baudrate=115200, Timeout=500\r\n";
    const size_t first = trace.find(line);
    ASSERT_NE(first, std::string::npos) << trace;
    // Searching on behind the first match proves a second line with the same settings.
    EXPECT_NE(trace.find(line, first + line.size()), std::string::npos) << trace;
    // The port is already closed, and closing again is an error with its own code.
    EXPECT_FALSE(m_gateway.ClosePort(&m_error));
    EXPECT_EQ(m_error.GetErrorCode(), k_Error_ClosingPort);
}

TEST(GatewayRS232, OpeningAPortNoOneListsAndNoDeviceHasFailsWithNothingOpen)
{
    CRs232DeviceInfoHandling handler;
    CGatewayRS232ToWin32 gateway;
    CErrorInfo error;
    EXPECT_FALSE(gateway.OpenPort("/dev/ttyNoSuchPort7", &error));  // no handler: no error
    EXPECT_FALSE(error.HasError());
    gateway.SetDeviceInfoHandling(&handler);
    EXPECT_FALSE(gateway.AcceptsPortName("/dev/ttyNoSuchPort7"));
    EXPECT_FALSE(gateway.OpenPort("/dev/ttyNoSuchPort7", &error));
    EXPECT_EQ(error.GetErrorCode(), k_Error_OpeningPort);
    // The error names the gateway that raised it as its producer, besides carrying the code.
    EXPECT_EQ(error.GetProducer()->GetProducerName(), "GatewayRS232ToWin32");
    EXPECT_FALSE(gateway.GetHandle().GetSerialPort().IsOpen());
}

// One code stands for every port the system would not open; the trace line says why.
TEST(GatewayRS232, AFailedOpenTracesTheSystemsReason)
{
    // Created before the gateway, so that it captures everything the opens below log.
    testing::CScopedLogCapture log;
    CRs232DeviceInfoHandling handler;
    CGatewayRS232ToWin32 gateway;
    ASSERT_TRUE(gateway.SetDeviceInfoHandling(&handler));
    CErrorInfo error;

    // Busy: another program holds the line.
    CPseudoTerminal held;
    const int holder = ::open(held.SlavePath().c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(holder, 0);
    // A flock belongs to the open file description, not to the process. The gateway's own open of
    // the same path therefore meets this lock as if another program held it.
    ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);
    EXPECT_FALSE(gateway.OpenPort(held.SlavePath(), &error));
    EXPECT_EQ(error.GetErrorCode(), k_Error_OpeningPort);
    EXPECT_TRUE(log.Contains("CGatewayRS232ToWin32::OpenPort: " + held.SlavePath() +
                             ": Device or resource busy (errno 16)"));
    ::close(holder);

    // A terminal whose other end never let it be opened: the line answers an I/O error.
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    char locked[128] = {};
    // grantpt is called but unlockpt is not. Linux answers an open of a terminal that is still
    // locked with EIO, the error expected below.
    ASSERT_TRUE(master >= 0 && ::grantpt(master) == 0 && ::ptsname_r(master, locked, sizeof locked) == 0);
    EXPECT_FALSE(gateway.OpenPort(locked, &error));
    EXPECT_TRUE(log.Contains(std::string("CGatewayRS232ToWin32::OpenPort: ") + locked +
                             ": Input/output error (errno 5)"));
    ::close(master);

    // No permission (the superuser has every one).
    CPseudoTerminal forbidden;
    // Mode 0 keeps out even the owner. The superuser passes such checks, so the case is left out
    // there.
    if (::geteuid() != 0 && ::chmod(forbidden.SlavePath().c_str(), 0) == 0) {
        EXPECT_FALSE(gateway.OpenPort(forbidden.SlavePath(), &error));
        EXPECT_TRUE(log.Contains(": Permission denied (errno 13)"));
    }
    // None of the failed opens may leave a descriptor behind in the gateway.
    EXPECT_FALSE(gateway.GetHandle().GetSerialPort().IsOpen());
}

// Each transfer's code on each failure: nothing comes within the time-out, the device hung up
// (the line refuses the call), the port was closed. A write fails with the write code and
// counts nothing, a read with the read code and hands back nothing.
TEST(GatewayRS232, EachTransferFailsWithItsOwnCodeOnEachFailure)
{
    enum class EFailure { Silent, HungUp, Closed };
    struct SCase {
        const char* what;
        EFailure failure;
        bool write;
        uint32_t code;
    };
    // Silence has no write case, since a write does not wait for the device to answer.
    const SCase cases[] = {
        {"read from a silent device", EFailure::Silent, false, k_Error_Rs232ReadData},
        {"write after the device hung up", EFailure::HungUp, true, k_Error_Rs232WriteData},
        {"read after the device hung up", EFailure::HungUp, false, k_Error_Rs232ReadData},
        {"write on the closed port", EFailure::Closed, true, k_Error_Rs232WriteData},
        {"read on the closed port", EFailure::Closed, false, k_Error_Rs232ReadData},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Held by pointer so that it can be destroyed in the middle of the case. Terminal, handler
        // and gateway are new for every case, so no failure carries over into the next.
        auto pty = std::make_unique<CPseudoTerminal>();
        CRs232DeviceInfoHandling handler;
        CGatewayRS232ToWin32 gateway;
        CErrorInfo error;
        ASSERT_TRUE(gateway.SetDeviceInfoHandling(&handler));
        // No InitDeviceInfos comes first: a path that belongs to a device can be opened without
        // having been scanned.
        ASSERT_TRUE(gateway.OpenPort(pty->SlavePath(), &error)) << std::hex << error.GetErrorCode();
        // The silent read waits out this time-out in full, so it is kept to 30 ms.
        ASSERT_TRUE(gateway.SetPortSettings(115200, 30, false, &error));
        if (c.failure == EFailure::HungUp) {
            // Destroying the terminal ends its far side while the gateway still has the line open,
            // which is how a hung-up device looks to it.
            pty.reset();
        } else if (c.failure == EFailure::Closed) {
            ASSERT_TRUE(gateway.ClosePort(&error));
        }
        std::unique_ptr<CCommand_I_RS232> command = c.write ? WriteCommand({1, 2, 3}) : ReadCommand(3);
        EXPECT_FALSE(gateway.ProcessCommand(command.get(), nullptr, 0, 0));
        uint32_t code = 0;
        command->GetErrorCode(&code);
        EXPECT_EQ(code, c.code);
        if (c.write) {
            // Starts at 99 so that the expected 0 must have been written by the failed command.
            uint32_t written = 99;
            command->GetReturnParameterData(0, &written, sizeof written);
            EXPECT_EQ(written, 0u);
        } else {
            EXPECT_TRUE(RS232ToWin32ReturnedData(*command).empty());
        }
        (void)gateway.ClosePort(nullptr);
    }
}

TEST(GatewayRS232, OffersTheSixRatesAndTwoModesAndKeepsOnlyItsOwnHandler)
{
    CGatewayRS232ToWin32 gateway;
    std::vector<uint32_t> rates;
    ASSERT_TRUE(gateway.GetBaudrateSelection(&rates, nullptr));
    EXPECT_EQ(rates, (std::vector<uint32_t>{9600, 14400, 19200, 38400, 57600, 115200}));
    // The old entry must be gone afterwards: the list is replaced, not extended.
    std::vector<std::string> modes{"old"};
    ASSERT_TRUE(gateway.GetPortModeSelection(&modes, nullptr));
    EXPECT_EQ(modes, (std::vector<std::string>{"Standard", "EvenParity"}));
    EXPECT_FALSE(gateway.GetPortModeSelection(nullptr, nullptr));
    CUsbDeviceInfoHandling usbHandler;
    // The call returns true for a handler of another kind, but the gateway does not use it, so the
    // scan that follows finds no handler and fails.
    EXPECT_TRUE(gateway.SetDeviceInfoHandling(&usbHandler));
    EXPECT_FALSE(gateway.InitDeviceInfos());
}

// ---- through the interface manager ----

int32_t NextManagerId()
{
    // Each call gives a new number, starting at 9101, so no two managers in this process share an
    // id.
    static int32_t id = 9100;
    return ++id;
}

// Registers the real gateway as the maker for "RS232" and then builds the manager. Members are set
// up in the order of their declaration and destroyed in reverse, so the maker is in place before
// the manager exists and stays until it is gone.
class Rs232ThroughInterfaceManager : public ::testing::Test {
protected:
    Rs232ThroughInterfaceManager()
        : m_maker(CDriverGatewayFactory::Makers(), "RS232", [] { return std::make_unique<CGatewayRS232ToWin32>(); }),
          m_manager(std::make_unique<CInterfaceManager>(NextManagerId()))
    {
        // EXPECT is used because the ASSERT macros return from the function, which a constructor
        // does not allow.
        EXPECT_TRUE(m_manager->InitInterface("RS232", &m_error));
    }

    CPseudoTerminal m_pty;
    CScopedDriverGatewayMaker m_maker;
    std::unique_ptr<CInterfaceManager> m_manager;
    CErrorInfo m_error;
};

TEST_F(Rs232ThroughInterfaceManager, PortNameSelectionIsTheMachinesSerialDevices)
{
    std::vector<std::string> names;
    ASSERT_TRUE(m_manager->GetPortNameSelection("RS232", &names, &m_error));
    // Compared with the platform's own list and not with fixed names, so the test holds on a
    // machine with any set of serial devices.
    EXPECT_EQ(names, ListSerialDevices());
}

TEST_F(Rs232ThroughInterfaceManager, BytesTravelBothWaysOverAnOpenedPseudoTerminal)
{
    const uint64_t key = m_manager->OpenInterfacePort("RS232", m_pty.SlavePath(), &m_error);
    // The key stands for the open port in every later call; 0 means that it was not opened.
    ASSERT_NE(key, 0u) << std::hex << m_error.GetErrorCode();
    const std::string tracePath = TempPath("arvo-rs232-manager-trace");
    ASSERT_TRUE(m_manager->EnableTracing(key, tracePath, &m_error));

    auto write = WriteCommand({0x90, 0x02, 0x1F});
    EXPECT_TRUE(m_manager->ExecuteCommand(write.get(), key, 0));
    EXPECT_EQ(m_pty.Receive(3), (std::vector<uint8_t>{0x90, 0x02, 0x1F}));
    ASSERT_TRUE(m_pty.Send({0x00, 0x02, 0x04}));
    auto read = ReadCommand(3);
    EXPECT_TRUE(m_manager->ExecuteCommand(read.get(), key, 0));
    EXPECT_EQ(RS232ToWin32ReturnedData(*read), (std::vector<uint8_t>{0x00, 0x02, 0x04}));

    EXPECT_TRUE(m_manager->SetPortMode(key, 1, &m_error));
    EXPECT_TRUE(m_manager->SetPortSettings(key, 19200, 500, true, &m_error));
    // The trace is ended before its file is read, while the port itself stays open until the end
    // of the test.
    EXPECT_TRUE(m_manager->DisableTracing(key, &m_error));
    const std::string trace = ReadFile(tracePath);
    EXPECT_NE(trace.find("ReadData Succeeded: ToDo 3, Done 3:00 02 04 \r\n"), std::string::npos) << trace;
    EXPECT_NE(trace.find("Baudrate=19200, Timeout=500\r\n"), std::string::npos) << trace;
    EXPECT_TRUE(m_manager->CloseInterfacePort(key, &m_error));
    std::filesystem::remove(tracePath);
}

TEST_F(Rs232ThroughInterfaceManager, AFrameReadAsHeadAndRestComesWholeAndAResetDropsWhatCameBeforeIt)
{
    const uint64_t key = m_manager->OpenInterfacePort("RS232", m_pty.SlavePath(), &m_error);
    ASSERT_NE(key, 0u) << std::hex << m_error.GetErrorCode();
    const std::string tracePath = TempPath("arvo-rs232-head-rest-trace");
    ASSERT_TRUE(m_manager->EnableTracing(key, tracePath, &m_error));
    // Checks with EXPECT, as a lambda that returns a value cannot use ASSERT. A failed read
    // therefore shows up again as a wrong byte list at the caller.
    const auto readThrough = [&](uint32_t count) {
        auto read = ReadCommand(count);
        EXPECT_TRUE(m_manager->ExecuteCommand(read.get(), key, 0));
        return RS232ToWin32ReturnedData(*read);
    };

    ASSERT_TRUE(m_pty.Send({0x00, 0x02, 0x04, 0x06, 0x08}));
    // All five bytes arrive together. The read of two must leave the other three in place for the
    // next read, in their order.
    EXPECT_EQ(readThrough(2), (std::vector<uint8_t>{0x00, 0x02}));
    EXPECT_EQ(readThrough(3), (std::vector<uint8_t>{0x04, 0x06, 0x08}));
    ASSERT_TRUE(m_pty.Send({1, 2, 3}));
    EXPECT_EQ(readThrough(1), std::vector<uint8_t>{1});
    // Bytes 2 and 3 are still unread at this point. Without the reset the last read would return
    // 2, not the 9 sent afterwards.
    ASSERT_TRUE(m_manager->ResetPort(key, &m_error));
    ASSERT_TRUE(m_pty.Send({9}));
    EXPECT_EQ(readThrough(1), std::vector<uint8_t>{9});

    EXPECT_TRUE(m_manager->DisableTracing(key, &m_error));
    const std::string trace = ReadFile(tracePath);
    // Each read has a line of its own with its own count; the dropped bytes 2 and 3 were never
    // handed out and belong to none of these lines.
    for (const char* line :
         {"ReadData Succeeded: ToDo 2, Done 2:00 02 \r\n", "ReadData Succeeded: ToDo 3, Done 3:04 06 08 \r\n",
          "ReadData Succeeded: ToDo 1, Done 1:01 \r\n", "ReadData Succeeded: ToDo 1, Done 1:09 \r\n"}) {
        EXPECT_NE(trace.find(line), std::string::npos) << line << trace;
    }
    EXPECT_TRUE(m_manager->CloseInterfacePort(key, &m_error));
    std::filesystem::remove(tracePath);
}

TEST_F(Rs232ThroughInterfaceManager, AMissingDevicePathOpensNothing)
{
    EXPECT_EQ(m_manager->OpenInterfacePort("RS232", "/dev/ttyNoSuchPort7", &m_error), 0u);
    // The manager answers with a code for the name itself, whereas the gateway used directly
    // reports k_Error_OpeningPort for the same path.
    EXPECT_EQ(m_error.GetErrorCode(), k_Error_BadPortName);
    EXPECT_TRUE(m_manager->AreAllInterfacePortsClosed());
}

}  // namespace
}  // namespace arvo
