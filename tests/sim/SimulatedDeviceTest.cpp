// tests/sim/SimulatedDeviceTest.cpp
#include "sim/SimulatedDevice.h"
#include "SerialV2TestClient.h"
#include "support/BuildPaths.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

// Drives the simulated device the way a host would, over a pseudo-terminal, a Unix socket and one
// end of a socket pair, and then runs the simulator program as a child process. The device tests
// send requests through a serial V2 client on the host's descriptor and check the answers that
// come back. Some also reach into the device object to inject a fault, raise an error or look at
// what its boot loader received. The program tests see only a terminal path, printed text and an
// exit status.
extern char** environ;

namespace arvosim {
namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<uint8_t>;
using test::CSerialV2TestClient;
using test::ErrorCodeOf;

// The request bytes are the node, the index low byte first, then the subindex, so 0x00, 0x10, 0x00
// is object 0x1000 sub 0.
const Bytes kReadDeviceType{0x01, 0x00, 0x10, 0x00};  // node 1, 0x1000/0
const Bytes kReadStatusword{0x01, 0x41, 0x60, 0x00};

// Raw mode switches off echo, line buffering and character translation, which would otherwise
// alter binary frames. O_NOCTTY keeps the terminal from becoming the test's controlling terminal.
// A failed open skips the settings and returns an invalid descriptor.
arvo::CUniqueFd OpenRawTerminal(const std::string& path)
{
    arvo::CUniqueFd fd(::open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC));
    termios settings{};
    if (fd.IsValid() && ::tcgetattr(fd.Get(), &settings) == 0) {
        ::cfmakeraw(&settings);
        ::tcsetattr(fd.Get(), TCSANOW, &settings);
    }
    return fd;
}

TEST(SimulatedDevice, AnswersOnAPseudoTerminalWhateverPiecesTheRequestComesIn)
{
    CSimulatedDevice device;
    ASSERT_TRUE(device.StartOnPty());
    const arvo::CUniqueFd terminal = OpenRawTerminal(device.PtyPath());
    ASSERT_TRUE(terminal.IsValid()) << device.PtyPath();
    CSerialV2TestClient client(terminal.Get());
    for (size_t piece : {1u, 3u, 64u}) {
        const auto answer = client.Exchange(opcode::kReadObject, kReadDeviceType, piece);
        ASSERT_TRUE(answer.has_value()) << "piece " << piece;
        EXPECT_EQ(answer->opCode, opcode::kAnswer);
        // The first four bytes are the error code and the rest is the value, low byte first: 92 01
        // 02 00 reads as 0x00020192, whose low word 0x0192 is 402, the CiA drive profile.
        EXPECT_EQ(answer->data, (Bytes{0, 0, 0, 0, 0x92, 0x01, 0x02, 0x00}));
    }
    const Bytes noise{0x00, 0x90, 0x33, 0x02};
    // Written straight to the descriptor, past the client, so these bytes reach the device without
    // any framing.
    ASSERT_EQ(::write(terminal.Get(), noise.data(), noise.size()), 4);
    const auto answer = client.Exchange(opcode::kReadObject, {0x01, 0x18, 0x10, 0x02});
    ASSERT_TRUE(answer.has_value()) << "noise before a request is skipped";
    EXPECT_EQ(ErrorCodeOf(*answer), 0u);
}

TEST(SimulatedDevice, ServesEveryClientOfItsUnixSocket)
{
    // The process id keeps test runs at the same time from sharing one socket path.
    const std::string path = std::string(::testing::TempDir()) + "arvo-sim-test-" + std::to_string(::getpid());
    CSimulatedDevice device;
    ASSERT_TRUE(device.StartOnSocket(path));
    // The first round's socket closes at the end of the loop body, so the second round proves that
    // the device accepts a new client after one has left.
    for (int round = 0; round < 2; ++round) {
        arvo::CUniqueFd socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // The address starts zeroed and the last byte is never copied over, so the path stays
        // terminated; a longer path would be cut.
        std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
        ASSERT_EQ(::connect(socket.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
        CSerialV2TestClient client(socket.Get());
        const auto answer = client.Exchange(opcode::kReadObject, kReadStatusword);
        ASSERT_TRUE(answer.has_value()) << "client " << round;
        // Byte 4 is the statusword's low byte. The mask 0x6F ignores bits 4 and 7, and 0x40 is
        // then the CiA 402 state "switch on disabled".
        EXPECT_EQ(answer->data[4] & 0x6F, 0x40);
    }
    device.Stop();
    EXPECT_NE(::access(path.c_str(), F_OK), 0) << "the socket file goes with the device";
}

// Joins host and device by a socket pair, so these tests need neither a terminal nor a path. A
// fatal failure in SetUp keeps the test body from running.
class SimulatedDeviceFaults : public ::testing::Test {
protected:
    void SetUp() override
    {
        int pair[2];
        ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair), 0);
        // The host end gets its owner before the device starts, so it is closed even when the
        // start fails.
        m_host.Reset(pair[0]);
        ASSERT_TRUE(m_device.StartOnDescriptor(arvo::CUniqueFd(pair[1])));
    }

    // Members are destroyed in reverse order: the host end closes first, then the device goes.
    CSimulatedDevice m_device;
    arvo::CUniqueFd m_host;
};

TEST_F(SimulatedDeviceFaults, DropsTheNextAnswerWhenToldItIsMissing)
{
    CSerialV2TestClient client(m_host.Get());
    m_device.InjectAnswerFault(EAnswerFault::Missing);
    // Send does not wait for an answer, so the fault falls on this request and the exchange below
    // reads whatever arrives first.
    ASSERT_TRUE(client.Send(opcode::kReadObject, kReadDeviceType));
    const auto answer = client.Exchange(opcode::kReadObject, kReadStatusword);
    ASSERT_TRUE(answer.has_value());
    // The two requests have answers that can be told apart: the device type's byte 0x92 masked
    // with 0x6F gives 0x02, not 0x40.
    EXPECT_EQ(answer->data[4] & 0x6F, 0x40) << "the first answer to arrive is the second request's";
    // A count of two shows that the first request was carried out and only its answer was held
    // back.
    EXPECT_EQ(m_device.RequestsHandled(), 2u);
}

TEST_F(SimulatedDeviceFaults, SendsACorruptAnswerWithAWrongCrc)
{
    CSerialV2TestClient client(m_host.Get());
    m_device.InjectAnswerFault(EAnswerFault::Corrupt);
    ASSERT_TRUE(client.Send(opcode::kReadObject, kReadDeviceType));
    // The same client must be used for both requests, because its reader meets the corrupt frame
    // first, counts it and goes on to the next one.
    const auto answer = client.Exchange(opcode::kReadObject, kReadDeviceType);
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(client.Reader().CrcErrors(), 1u);
    EXPECT_EQ(ErrorCodeOf(*answer), 0u) << "the answer after a corrupt one is sound";
}

TEST_F(SimulatedDeviceFaults, SendsALateAnswerAfterItsDelay)
{
    CSerialV2TestClient client(m_host.Get());
    m_device.InjectAnswerFault(EAnswerFault::Late, 150ms);
    // The clock starts before the request goes out, so the measured time includes the whole delay.
    // Only a lower bound is compared, so extra time on a loaded machine does not break that check.
    const auto start = std::chrono::steady_clock::now();
    const auto answer = client.Exchange(opcode::kReadObject, kReadDeviceType);
    ASSERT_TRUE(answer.has_value());
    EXPECT_GE(std::chrono::steady_clock::now() - start, 150ms);
}

TEST_F(SimulatedDeviceFaults, ADeviceErrorShowsInTheStatuswordAndTheErrorField)
{
    CSerialV2TestClient client(m_host.Get());
    m_device.RaiseDeviceError(0x4210);
    // Object 0x1003 sub 1 is the newest entry of the CiA 301 error field. Its low bytes arrive as
    // 0x10, 0x42, which the shift below joins to 0x4210.
    const auto error = client.Exchange(opcode::kReadObject, {0x01, 0x03, 0x10, 0x01});
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->data[4] | (error->data[5] << 8), 0x4210);
    const auto status = m_device.WithDevice([](CArvo4Device& device) {
        device.Advance();
        return device.Dictionary().Get(arvo4::kStatusword, 0);
    });
    // The mask 0x4F keeps bits 0 to 3 and 6; 0x08 means that of these only the fault bit is set.
    EXPECT_EQ(status & 0x4F, 0x08);
}

// A line's rate changes while the device thread may not have read what went before: a host
// that waits until the device heard it (a pseudo-terminal's rate), or a link that hands the rate
// over (a descriptor's), has every earlier byte taken at the old rate. Many bytes keep the thread
// reading well past the moment of the change.
TEST(SimulatedDevice, BytesWrittenBeforeARateChangeAreHeardAtTheOldRate)
{
    const Bytes transferTraffic(16 * 1024, 'A');
    for (const bool onPty : {true, false}) {
        CSimulatedDevice device;
        device.ServeArvo2();
        device.ServeTiRomBootLoader();
        arvo::CUniqueFd host;
        // Changes the rate in the way the link under test allows. An ASSERT that fails in here
        // leaves the lambda, not the test around it.
        const auto setRate = [&](speed_t speed, uint32_t baudrate) {
            if (!onPty) {
                // A socket has no line rate of its own, so the device is told the number directly,
                // with no wait before it.
                device.SetLinkBaudRate(baudrate);
                return;
            }
            // The terminal's rate is one setting that is not tied to the bytes already queued, so
            // the wait must come before the change; otherwise unread bytes would be judged at the
            // new rate.
            ASSERT_TRUE(device.WaitUntilHeard());
            termios settings{};
            ASSERT_EQ(::tcgetattr(host.Get(), &settings), 0);
            ::cfsetspeed(&settings, speed);
            ASSERT_EQ(::tcsetattr(host.Get(), TCSANOW, &settings), 0);
        };
        if (onPty) {
            ASSERT_TRUE(device.StartOnPty());
            host = OpenRawTerminal(device.PtyPath());
        } else {
            int pair[2];
            ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair), 0);
            host.Reset(pair[0]);
            ASSERT_TRUE(device.StartOnDescriptor(arvo::CUniqueFd(pair[1])));
        }
        ASSERT_TRUE(host.IsValid());
        setRate(B115200, 115200);
        // A write may take only part of the buffer. If the first took 4096 of the 16384 bytes, the
        // next would start at 4096 with 12288 left.
        for (size_t sent = 0; sent < transferTraffic.size();) {
            const ssize_t written = ::write(host.Get(), transferTraffic.data() + sent, transferTraffic.size() - sent);
            ASSERT_GT(written, 0);
            sent += static_cast<size_t>(written);
        }
        setRate(B19200, 19200);
        // The checks below need the device thread to have finished with the traffic; on the
        // descriptor this is the first wait for it.
        ASSERT_TRUE(device.WaitUntilHeard());
        device.WithTiRomBootLoader([&](const CTiRomBootLoader& loader) {
            EXPECT_TRUE(loader.Trace().empty()) << (onPty ? "pty: " : "link: ") << loader.Trace().size()
                                                << " bytes taken by the boot loader";
            // No byte follows the change to 19200, so a second rate in this list would mean that
            // earlier traffic was heard at the new one.
            EXPECT_EQ(loader.RatesSeen(), (std::vector<uint32_t>{115200})) << (onPty ? "pty" : "link");
            return 0;
        });
    }
}

// The program itself: the terminal path on stdout, answers, a clean end on SIGTERM.
TEST(ArvoSimProgram, PrintsTheTerminalPathAnswersAndEndsOnSigterm)
{
    int out[2];
    // Close-on-exec keeps the pipe's own descriptors out of the child; the copy that dup2 makes at
    // descriptor 1 does not inherit the flag and stays open.
    ASSERT_EQ(::pipe2(out, O_CLOEXEC), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    const char* argv[] = {arvo::test::SimProgramPath(), "--pty", "--time-scale", "10", nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, arvo::test::SimProgramPath(), &actions, nullptr, const_cast<char**>(argv), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    std::string path;
    char c = 0;
    // Stops at the newline, or at end of file if the child ends without printing one. The end of
    // file can only come because the parent has closed its own write end.
    while (::read(out[0], &c, 1) == 1 && c != '\n') {
        path += c;
    }
    ::close(out[0]);
    ASSERT_FALSE(path.empty());
    {
        const arvo::CUniqueFd terminal = OpenRawTerminal(path);
        CSerialV2TestClient client(terminal.Get());
        const auto answer = client.Exchange(opcode::kReadObject, kReadDeviceType);
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(ErrorCodeOf(*answer), 0u);
    }
    ASSERT_EQ(::kill(pid, SIGTERM), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    // WIFEXITED rules out a death by the signal itself: the program has to catch SIGTERM and end
    // by its own exit with 0.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

struct SProgramRun {
    // Stays -1 when the pipe, the spawn or the wait fails, or when a signal ended the program.
    int exitCode = -1;
    std::string output;  // stdout and stderr together
};

// Runs arvo-sim with the arguments until it ends (only for arguments it ends on by itself).
SProgramRun RunSimProgram(const std::vector<const char*>& args)
{
    std::vector<const char*> argv{arvo::test::SimProgramPath()};
    argv.insert(argv.end(), args.begin(), args.end());
    argv.push_back(nullptr);
    int out[2];
    SProgramRun run;
    if (::pipe2(out, O_CLOEXEC) != 0)
        return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, out[1], 2);
    pid_t pid = 0;
    // The result is kept rather than returned on at once, so that the file actions and both pipe
    // ends are released after a failed spawn too.
    const int spawned =
        posix_spawn(&pid, arvo::test::SimProgramPath(), &actions, nullptr, const_cast<char**>(argv.data()), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    char buffer[4096];
    ssize_t count = 0;
    // Output is drained to end of file before the wait; a child that filled the pipe would
    // otherwise block on its write while the parent waited for it.
    while (spawned == 0 && (count = ::read(out[0], buffer, sizeof buffer)) > 0)
        run.output.append(buffer, static_cast<size_t>(count));
    ::close(out[0]);
    int status = 0;
    if (spawned == 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status))
        run.exitCode = WEXITSTATUS(status);
    return run;
}

// A refused option ends the program with 2 and two lines: what was wrong, then where the help is
// (the whole usage would scroll the error away).
TEST(ArvoSimProgram, RefusesBadOptions)
{
    const struct {
        std::vector<const char*> args;
        const char* message;
    } cases[] = {
        {{"--pty", "--node-id", "0"}, "arvo-sim: bad value for --node-id: 0\n"},
        {{}, "give exactly one of --pty, --socket PATH, --can BUS, --ethercat PORT and --write-object-dictionary PATH\n"},
        {{"--pty", "--socket", "/x"}, "give exactly one of"},
        {{"--pty", "--model", "arvo5"}, "arvo-sim: bad value for --model: arvo5\n"},
        {{"--pty", "--protocol", "v3"}, "arvo-sim: bad value for --protocol: v3\n"},
        {{"--ethercat", "x"}, "arvo-sim: bad value for --ethercat: x\n"},
        {{"--pty", "--model"}, "arvo-sim: bad option or missing value: --model\n"},
        {{"--pty", "--speed"}, "arvo-sim: bad option or missing value: --speed\n"},
    };
    for (const auto& refused : cases) {
        const SProgramRun run = RunSimProgram(refused.args);
        EXPECT_EQ(run.exitCode, 2) << run.output;
        EXPECT_EQ(run.output.find("arvo-sim: "), 0u) << run.output;
        EXPECT_NE(run.output.find(refused.message), std::string::npos) << run.output;
        // Two newlines in all, with the prefix at position 0 and the hint at the very end, leave
        // room for exactly one line of error text.
        EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 2) << run.output;
        EXPECT_TRUE(run.output.ends_with("\nTry 'arvo-sim --help' for the options.\n")) << run.output;
    }
}

// The help's first line names every model the simulator serves.
TEST(ArvoSimProgram, HelpNamesItsModels)
{
    const SProgramRun run = RunSimProgram({"--help"});
    EXPECT_EQ(run.exitCode, 0);
    // Without a blank line, find gives npos and substr keeps the whole output.
    const std::string firstLines = run.output.substr(0, run.output.find("\n\n"));
    // "ARVO," carries its comma because a bare "ARVO" would already be found inside "ARVO4".
    for (const char* model : {"ARVO4", "ARVO,", "ARVO3", "ARVO P", "ARVO2 P", "PELIRA", "ZELTA", "VOSK", "YELVO"})
        EXPECT_NE(firstLines.find(model), std::string::npos) << model << " missing in\n" << firstLines;
}

}  // namespace
}  // namespace arvosim
