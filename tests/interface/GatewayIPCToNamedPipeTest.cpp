// tests/interface/GatewayIPCToNamedPipeTest.cpp
#include "api/LayerWiring.h"
#include "catalogue/Command_I_IPC.h"
#include "catalogue/Command_PS_DravoSerialV2.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "drivers/QorNamedPipeHndl.h"
#include "interface/DeviceInfoHandling.h"
#include "interface/GatewayIPCToNamedPipe.h"
#include "ps/ProtocolStackManager.h"
#include "support/BuildPaths.h"
#include "support/CommandValues.h"
#include "support/ScopedTempRegistry.h"
#include "util/QorUserSettings.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace arvo {
namespace {

namespace fs = std::filesystem;
using testing::ErrorCode;
using testing::Returned;

// Runs the named-pipe gateway, its port list and its handle against simulator processes that are
// really started, and ends with a protocol stack on top of them. Each test begins in
// NamedPipeFixture, which builds a temporary search folder and writes the folder and the server
// program to the user settings, where a CIpcInfoHandling created later finds them. Scanning turns
// simulation files into ports named IPC0, IPC1 and so on. Opening such a port starts one simulator
// for its file, and closing it ends that process.
constexpr const char* k_QuotedName = "it's \"quoted\".sim";

// Copies the stream to its end without asking for a size first, because files below /proc report a
// size of 0. A file that cannot be opened gives an empty string.
std::string ReadAll(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

void WriteFile(const fs::path& path, const std::string& text, fs::perms mode = fs::perms::owner_read | fs::perms::owner_write)
{
    // The unnamed stream is closed at the end of this statement, so the text is on file before the
    // mode changes. A script must also no longer be open for writing when it is executed.
    std::ofstream(path) << text;
    fs::permissions(path, mode);
}

// The argument vector of a running process.
std::vector<std::string> CommandLineOf(pid_t pid)
{
    const std::string text = ReadAll("/proc/" + std::to_string(pid) + "/cmdline");
    std::vector<std::string> arguments;
    // The kernel ends each argument with a NUL. For "ab\0c\0" the first round finds the NUL at 2,
    // stores "ab" and goes on at 3; the second stores "c" and moves to 5, the size, which ends the
    // loop. Without a last NUL the rest of the text is taken as one argument.
    for (size_t start = 0; start < text.size();) {
        const size_t end = text.find('\0', start);
        arguments.push_back(text.substr(start, end - start));
        start = end == std::string::npos ? text.size() : end + 1;
    }
    return arguments;
}

bool IsReaped(pid_t pid)
{
    // Signal 0 delivers nothing and only asks whether the process exists. A child that has ended
    // but was not waited for still exists for this call, so ESRCH shows that it was reaped as well
    // as stopped.
    return ::kill(pid, 0) != 0 && errno == ESRCH;
}

// Two simulation files below a temporary search folder (one with quotes in its name), arvo-sim
// as the server program, both given through the user's settings.
class NamedPipeFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* base = std::getenv("ARVO_TEST_TMP");
        // mkdtemp overwrites the six X in place, so it needs a writable buffer of the string's
        // own; the folder name is valid only after the call.
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/arvo-ipc-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
        fs::create_directories(m_folder / "found" / "sub");
        WriteFile(m_folder / "found" / "sub" / "a.sim", "# a node of its own\nnode-id = 5\n");
        WriteFile(m_folder / "found" / "sub" / k_QuotedName, "node-id = 5\n");
        // Lies beside the simulations without their ending, and must not show up as a port in the
        // scans below.
        WriteFile(m_folder / "found" / "sub" / "notes.txt", "not a simulation\n");
        // Needs m_folder, since the simulator may be copied there.
        m_program = SafeSimulatorPath();
        Setting(CIpcInfoHandling::k_ServerProgramValue, m_program);
        Setting(CIpcInfoHandling::k_SearchFolderValue, (m_folder / "found").string());
    }
    void TearDown() override { fs::remove_all(m_folder); }

    void Setting(const char* name, const std::string& value)
    {
        CQorUserSettings settings(CIpcInfoHandling::k_SettingsKey, true);
        // A failed assertion leaves only this helper, but googletest then skips the test body
        // because SetUp recorded a fatal failure.
        ASSERT_TRUE(settings.SetString(name, value));
    }

    // The built simulator, copied to the temporary folder when the build left it group-writable.
    std::string SafeSimulatorPath()
    {
        if (CQorNamedPipeHndlBase::IsServerProgramSafe(arvo::test::SimProgramPath())) {
            return arvo::test::SimProgramPath();
        }
        const fs::path copy = m_folder / "arvo-sim";
        fs::copy_file(arvo::test::SimProgramPath(), copy);
        // Owner-only rights take away the group write permission for which the built file was
        // turned down.
        fs::permissions(copy, fs::perms::owner_all);
        return copy.string();
    }

    std::string SubFile(const std::string& name) const { return (m_folder / "found" / "sub" / name).string(); }

    test::CScopedTempRegistry m_registry;  // before the settings are written
    fs::path m_folder;
    std::string m_program;
};

TEST_F(NamedPipeFixture, EveryScanAppendsOnePortPerSimulationFileInOrder)
{
    CIpcInfoHandling handler;
    EXPECT_EQ(handler.GetServerProgram(), m_program);
    ASSERT_TRUE(handler.InitDeviceInfos());
    // The second scan keeps the records of the first and goes on counting: two files scanned twice
    // give IPC0 to IPC3, with the same two paths repeated.
    ASSERT_TRUE(handler.InitDeviceInfos());
    std::vector<std::pair<std::string, std::string>> records;
    for (const IpcPortInfo& record : handler.GetRecords()) {
        records.emplace_back(record.portName, record.simulationFile);
    }
    const std::string a = SubFile("a.sim");
    const std::string quoted = SubFile(k_QuotedName);
    EXPECT_EQ(records, (std::vector<std::pair<std::string, std::string>>{
                           {"IPC0", a}, {"IPC1", quoted}, {"IPC2", a}, {"IPC3", quoted}}));

    // A scan of a folder that does not exist fails and leaves the four earlier records in place.
    handler.SetSearchFolder((m_folder / "found" / "sub" / "nothing-here").string());
    EXPECT_FALSE(handler.InitDeviceInfos());
    EXPECT_EQ(handler.GetRecords().size(), 4u);
}

TEST_F(NamedPipeFixture, OpeningAPortStartsTheSimulatorWithItsFileAndClosingStopsIt)
{
    CIpcInfoHandling handler;
    CGatewayIPCToNamedPipe gateway;
    ASSERT_TRUE(gateway.SetDeviceInfoHandling(&handler));
    ASSERT_TRUE(gateway.InitDeviceInfos());
    std::vector<std::string> names;
    ASSERT_TRUE(gateway.GetPortNames(&names, nullptr));
    EXPECT_EQ(names, (std::vector<std::string>{"IPC0", "IPC1"}));

    CErrorInfo error;
    // IPC1 is the second record, the file with quotes in its name, so the argument check below
    // covers the difficult case.
    ASSERT_TRUE(gateway.OpenPort("IPC1", &error)) << std::hex << error.GetErrorCode();
    // Kept in a local because the process is looked up again after the port is closed.
    const pid_t pid = gateway.GetHandle().GetServerProcessId();
    ASSERT_GT(pid, 0);
    // One argument each, as they stand: the quotes of the file name reach the program unchanged.
    EXPECT_EQ(CommandLineOf(pid),
              (std::vector<std::string>{"arvo-sim", "-pn:" + CQorNamedPipeHndlBase::GetPipeFolder() + "/IPC1",
                                        "-cf:" + SubFile(k_QuotedName)}));

    auto write = std::make_unique<CCommand_I_IPC>(0x60001);
    testing::SetBytes(*write, 0, {0x01, 0x02, 0x03});
    EXPECT_TRUE(gateway.ProcessCommand(write.get(), nullptr, 0, 0));
    // Return value 0 of the write is the number of bytes written, here all three.
    EXPECT_EQ(Returned<uint32_t>(*write, 0), 3u);

    EXPECT_TRUE(gateway.ClosePort(&error));
    EXPECT_TRUE(IsReaped(pid)) << "the simulator is stopped and reaped";
    // With the port already closed, a second close has nothing to end and reports failure.
    EXPECT_FALSE(gateway.ClosePort(&error));
}

// No port is opened here, so every transfer fails. Only those that ask for something set a code:
// three bytes to write or a count of 4 to read. An empty write and a count of 0 return false with
// code 0.
TEST_F(NamedPipeFixture, TransfersFailWithTheirCodesOnAClosedPortAndEmptyOnesWithoutCode)
{
    CGatewayIPCToNamedPipe gateway;
    struct SCase {
        uint32_t id;
        std::vector<uint8_t> data;  // write: the bytes; read: the count as 4 bytes
        uint32_t code;
    };
    const uint32_t four = 4;
    // Takes the four bytes of the integer as they lie in memory, the form in which the command
    // holds its read count.
    const std::vector<uint8_t> count(reinterpret_cast<const uint8_t*>(&four), reinterpret_cast<const uint8_t*>(&four) + 4);
    for (const SCase& c : {SCase{0x60001, {1, 2, 3}, k_Error_NamedPipeWrite}, SCase{0x60001, {}, 0},
                           SCase{0x60002, count, k_Error_NamedPipeRead}, SCase{0x60002, {0, 0, 0, 0}, 0}}) {
        CCommand_I_IPC command(c.id);
        testing::SetBytes(command, 0, c.data);
        EXPECT_FALSE(gateway.ProcessCommand(&command, nullptr, 0, 0));
        EXPECT_EQ(ErrorCode(command), c.code) << std::hex << c.id;
    }
}

TEST_F(NamedPipeFixture, SettingsStayFixedResetSucceedsAndUnknownPortsFailToOpen)
{
    CIpcInfoHandling handler;
    CGatewayIPCToNamedPipe gateway;
    // Both start with values other than the expected ones, so 0 and 500 must come from the
    // gateway. They also show that the 115200 and 1000 accepted before were not taken over.
    uint32_t baudrate = 1;
    uint32_t timeout = 0;
    EXPECT_TRUE(gateway.SetPortSettings(115200, 1000, false, nullptr));
    EXPECT_TRUE(gateway.GetPortSettings(&baudrate, &timeout, nullptr));
    EXPECT_EQ(baudrate, 0u);
    EXPECT_EQ(timeout, 500u);
    EXPECT_TRUE(gateway.ResetPort(nullptr));

    CErrorInfo error;
    EXPECT_FALSE(gateway.OpenPort("IPC0", &error)) << "no handler";
    EXPECT_EQ(error.GetErrorCode(), k_Error_OpeningPort);
    ASSERT_TRUE(gateway.SetDeviceInfoHandling(&handler));
    ASSERT_TRUE(gateway.InitDeviceInfos());
    // Both failures carry the same code; without the reset the second check could pass on the
    // value left by the first.
    error.Reset();
    EXPECT_FALSE(gateway.OpenPort("ipc0", &error)) << "record names compare byte for byte";
    EXPECT_EQ(error.GetErrorCode(), k_Error_OpeningPort);
}

TEST_F(NamedPipeFixture, AnEndpointThatIsNotTheStartedChildAndAnUnsafeProgramAreRefused)
{
    // A stand-in program that says it is ready but serves nothing; the test itself listens on
    // the pipe's name in its place.
    const fs::path program = m_folder / "ready-but-silent";
    // The exec puts sleep in place of the shell under the same process id, so stopping the child
    // ends the sleep too.
    WriteFile(program, "#!/bin/sh\necho ready\nexec sleep 30\n", fs::perms::owner_all);
    const std::string pipePath = CQorNamedPipeHndlBase::GetPipeFolder() + "/IPC7";
    ASSERT_FALSE(pipePath.empty());
    ::unlink(pipePath.c_str());
    // Close-on-exec keeps the listening socket out of the child that the handle starts from this
    // process.
    const int impostor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, pipePath.c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(impostor, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // Listening is enough: the kernel completes a connection into the backlog without an accept.
    // The connect can therefore succeed, and the refusal has to come from who is at the other end.
    ASSERT_EQ(::listen(impostor, 16), 0);

    CQorNamedPipeHndl handle;
    const std::string file = SubFile("a.sim");
    EXPECT_FALSE(handle.OpenPort("IPC7", file, program.string()));
    EXPECT_EQ(handle.GetLastError(), k_HandleError_PortNotOpen);
    EXPECT_EQ(handle.GetServerProcessId(), 0) << "the child was stopped";
    ::close(impostor);
    ::unlink(pipePath.c_str());

    // The script that could be started a moment ago is refused once its group may write to it. The
    // loop adds a name without a folder and a path where no file exists.
    fs::permissions(program, fs::perms::owner_all | fs::perms::group_write);
    for (const std::string& unsafe : {program.string(), std::string("arvo-sim"), (m_folder / "none").string()}) {
        EXPECT_FALSE(CQorNamedPipeHndlBase::IsServerProgramSafe(unsafe)) << unsafe;
        EXPECT_FALSE(handle.OpenPort("IPC7", file, unsafe)) << unsafe;
    }
    // These names contain a separator or lead to the parent folder, so the pipe path would leave
    // the pipe folder. File and program are ones that work elsewhere, which leaves the name as the
    // cause.
    for (const char* badPort : {"../IPC0", "..", "a/b"}) {
        EXPECT_FALSE(handle.OpenPort(badPort, file, m_program)) << badPort;
    }
}

// The protocol stack over the real IPC interface: a serial V2 object read reaches the simulator
// started for the port's file, which answers with the node id that file sets.
TEST_F(NamedPipeFixture, SerialV2FramesTravelThroughTheRealLayersToTheSimulator)
{
    InstallLayerWiring();
    CProtocolStackManager manager{23};
    CErrorInfo error;
    ASSERT_TRUE(manager.InitProtocolStack("DRAVO SERIAL V2", &error));
    const uint64_t key = manager.OpenProtocolStack("DRAVO SERIAL V2", "IPC", "IPC0", &error);
    ASSERT_NE(key, 0u) << std::hex << error.GetErrorCode();
    struct SCase {
        uint8_t node;
        bool answered;  // the device's error code in the answer is 0
    };
    // IPC0 belongs to a.sim, which sets node-id = 5. A request to node 5 is answered with error
    // code 0, one to node 6 with another code.
    for (const SCase& c : {SCase{5, true}, SCase{6, false}}) {
        auto command = std::make_unique<CCommand_PS_DravoSerialV2>();
        command->InitCommand(0x30001);
        const uint8_t opCode = 0x60;  // read object
        const std::vector<uint8_t> data = {c.node, 0x00, 0x10, 0x00};
        command->SetParameterData(0, &opCode, 1);
        command->SetParameterData(2, data.data(), static_cast<uint32_t>(data.size()));
        const std::vector<uint8_t> prepared(8, 0);
        command->SetReturnParameterData(2, prepared.data(), 8);
        // Succeeds for both nodes: an error reported by the device is part of the answer and does
        // not make the command fail.
        ASSERT_TRUE(manager.ExecuteCommand(command.get(), key, 0)) << std::hex << ErrorCode(*command);
        const std::vector<uint8_t> answer = testing::ReturnedBytes(*command, 2);
        ASSERT_GE(answer.size(), 4u);
        EXPECT_EQ(answer[0] == 0 && answer[1] == 0 && answer[2] == 0 && answer[3] == 0, c.answered) << int(c.node);
    }
    EXPECT_TRUE(manager.CloseProtocolStack(key, &error));
}

}  // namespace
}  // namespace arvo
