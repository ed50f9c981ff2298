// tests/interface/GatewayIToDrvTest.cpp
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "interface/GatewayRS232ToWin32.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace arvo {
namespace {

namespace fs = std::filesystem;

// Checks the base behaviour of a driver gateway without opening a port: the text of trace lines,
// the life of the trace file, and the settings a gateway keeps and hands to its clone. Line texts
// are compared through the static format functions, file behaviour through the GatewayTraceFile
// fixture. There a port setting is enough to produce a line, as long as it comes between
// StartTracing and StopTracing.
TEST(GatewayTraceLine, ReadsAsTheTraceFileFormatHasIt)
{
    const uint8_t bytes[] = {0x90, 0x02, 0x1F};
    EXPECT_EQ(CGatewayIToDrv::FormatTraceLineHead(4, 5120, 230, 18) +
                  CGatewayIToDrv::FormatTransferLineBody("WriteData", true, "", 3, 3, bytes, 3),
              "Line 00000004: Thread 5120 Time: 00000230ms, 00000018ms; WriteData Succeeded: ToDo 3, Done 3:90 02 1F ");
    // The last argument limits the bytes printed and is independent of the count after "Done".
    // With 3 done and 1 shown the line says "Done 3:90 ", and with 0 shown it ends at the colon.
    // An empty comment drops the parentheses as well.
    const struct {
        bool succeeded;
        const char* comment;
        uint32_t shown;
        const char* body;
    } cases[] = {
        {false, "", 3, "ReadData Failed: ToDo 10, Done 3:90 02 1F "},
        {true, "chunk", 1, "ReadData Succeeded (chunk): ToDo 10, Done 3:90 "},
        {false, "retry", 0, "ReadData Failed (retry): ToDo 10, Done 3:"},
    };
    for (const auto& entry : cases) {
        EXPECT_EQ(CGatewayIToDrv::FormatTransferLineBody("ReadData", entry.succeeded, entry.comment, 10, 3, bytes,
                                                         entry.shown),
                  entry.body);
    }
}

class GatewayTraceFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes running side by side apart; clearing the folder
        // first removes what an earlier process with the same id may have left.
        m_folder = fs::temp_directory_path() / ("arvo-trace-" + std::to_string(::getpid()));
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
    }
    void TearDown() override { fs::remove_all(m_folder); }

    static std::string ReadFile(const fs::path& path)
    {
        std::ifstream file(path, std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    fs::path m_folder;
    CGatewayRS232ToWin32 m_gateway;  // without a port: settings lines only
    CErrorInfo m_error;
};

TEST_F(GatewayTraceFile, IsCreatedPrivateAndNumbersItsCrLfLinesFromZero)
{
    const fs::path path = m_folder / "port.trace";
    // Old text under the same name shows that starting a trace replaces the content and does not
    // append to it.
    std::ofstream(path) << "stale content";
    ASSERT_TRUE(m_gateway.StartTracing(path.string(), &m_error));
    m_gateway.SetPortSettings(115200, 500, true, nullptr);
    m_gateway.SetPortSettings(115200, 500, true, nullptr);
    ASSERT_TRUE(m_gateway.StopTracing(&m_error));
    const std::string trace = ReadFile(path);
    // Searching backwards from position 0 can match only at the very start, so this is a
    // starts-with test.
    EXPECT_EQ(trace.rfind("Line 00000000: Thread ", 0), 0u) << trace;
    EXPECT_NE(trace.find("Time: 00000000ms, 00000000ms; Baudrate=115200, Timeout=500\r\nLine 00000001: "),
              std::string::npos)
        << trace;
    EXPECT_EQ(trace.find("stale"), std::string::npos);

    // The mode is read from a file that tracing itself creates, as port.trace already existed with
    // the mode the test gave it.
    const fs::path fresh = m_folder / "fresh.trace";
    ASSERT_TRUE(m_gateway.StartTracing(fresh.string(), &m_error));
    struct stat info {};
    ASSERT_EQ(::stat(fresh.c_str(), &info), 0);
    // The mask removes the file type bits and leaves the permissions, which must be read and write
    // for the owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(GatewayTraceFile, RefusesASymbolicLinkAndLeavesItsTargetAlone)
{
    const fs::path target = m_folder / "precious";
    std::ofstream(target) << "keep me";
    const fs::path link = m_folder / "port.trace";
    fs::create_symlink(target, link);
    // Following the link would empty or overwrite the target, so the start has to fail and the
    // target is read back.
    EXPECT_FALSE(m_gateway.StartTracing(link.string(), &m_error));
    EXPECT_EQ(m_error.GetErrorCode(), k_Error_Internal);
    EXPECT_FALSE(m_gateway.IsTracing());
    EXPECT_EQ(ReadFile(target), "keep me");
}

TEST_F(GatewayTraceFile, StartAndStopFailWhereTracingCannotChange)
{
    EXPECT_FALSE(m_gateway.StopTracing(&m_error));  // never started
    EXPECT_FALSE(m_gateway.StartTracing("", &m_error));
    EXPECT_EQ(m_error.GetErrorCode(), k_Error_Internal);
    EXPECT_FALSE(m_gateway.IsTracing());
    // The missing folder is not created, and a null error pointer is accepted on this failing
    // path.
    EXPECT_FALSE(m_gateway.StartTracing((m_folder / "missing" / "x.trace").string(), nullptr));

    const fs::path first = m_folder / "first.trace";
    ASSERT_TRUE(m_gateway.StartTracing(first.string(), &m_error));
    CErrorInfo second;
    // A start during a running trace is refused without an error code, unlike the empty name
    // above, and before the second file is created.
    EXPECT_FALSE(m_gateway.StartTracing((m_folder / "second.trace").string(), &second));
    EXPECT_FALSE(second.HasError());
    EXPECT_FALSE(fs::exists(m_folder / "second.trace"));

    // The clone starts without a trace, and cloning does not end the one of the original.
    std::unique_ptr<CGatewayIToDrv> copy = m_gateway.CloneDriverGateway();
    EXPECT_FALSE(copy->IsTracing());
    EXPECT_TRUE(m_gateway.IsTracing());
}

TEST(GatewayIToDrvBase, KeepsSettingsAndCopiesTheConfigurationButNotTheTrace)
{
    CGatewayRS232ToWin32 gateway;
    ASSERT_TRUE(gateway.InitPortSettings(57600, 250));
    uint32_t baudrate = 0;
    uint32_t timeout = 0;
    gateway.GetDefaultPortSettings(&baudrate, &timeout);
    EXPECT_EQ(baudrate, 57600u);
    EXPECT_EQ(timeout, 250u);
    // InitPortSettings fills the current settings along with the defaults, so both getters return
    // 57600.
    gateway.GetPortSettings(&baudrate, &timeout, nullptr);
    EXPECT_EQ(baudrate, 57600u);
    EXPECT_TRUE(gateway.SetDriverName("RS232", ""));
    gateway.SetPortInterfaceName("RS232");
    std::unique_ptr<CGatewayIToDrv> clone = gateway.CloneDriverGateway();
    std::string driver;
    std::string filter;
    clone->GetDriverName(driver, filter);
    EXPECT_EQ(driver, "RS232");
    EXPECT_EQ(clone->GetPortInterfaceName(), "RS232");
    clone->GetPortSettings(&baudrate, &timeout, nullptr);
    EXPECT_EQ(timeout, 250u);

    CErrorInfo error;
    EXPECT_FALSE(gateway.AcceptsPortName("/dev/ttyNoSuchPort7"));
    EXPECT_FALSE(gateway.GetPortNames(nullptr, &error));
    // Null is reported only for the missing list; the unknown port name before it is simply
    // answered with false.
    EXPECT_EQ(error.GetErrorCode(), k_Error_NullPointer);
    EXPECT_FALSE(gateway.AddPortName("COM1"));  // the base keeps its list to the enumeration
    EXPECT_FALSE(gateway.RemovePortName("COM1"));
}

}  // namespace
}  // namespace arvo
