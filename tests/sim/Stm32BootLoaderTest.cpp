// tests/sim/Stm32BootLoaderTest.cpp
// The EtherCAT card's boot loader on the simulated ARVO4's terminal: reached while the line is
// 8E1, serial V2 again once it is not; commands and refusals fed byte by byte; and a real flash
// tool writing and verifying a file with it.

#include "platform/SerialPort.h"
#include "sim/SimulatedDevice.h"
#include "sim/Stm32BootLoader.h"
#include "SerialV2TestClient.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

// Exercises the simulated card boot loader at three levels: byte sequences fed directly to the
// loader object, a serial port on the simulated device's terminal, and an external flash program
// run against that terminal. The loader keeps its session and memory between requests, so the
// order of the steps matters throughout. The last test is skipped where the tool is not installed.
extern char** environ;

namespace arvosim {
namespace {

using Bytes = std::vector<uint8_t>;

// The output starts empty at each call, so a result holds only what this request brought forth,
// while the loader carries its state on to the next.
Bytes Answer(CStm32BootLoader& loader, const Bytes& request)
{
    Bytes out;
    loader.Feed(request, out);
    return out;
}

TEST(Stm32BootLoader, AnswersEachCommandAndRefusesWhatIsMalformed)
{
    struct SCase {
        const char* what;
        Bytes request;
        Bytes answer;
    };
    // The rows run in order on one loader: "read back" needs the bytes that "write" stored. A
    // command is followed by its complement (0x02, 0xFD) and an address by the XOR of its bytes
    // (08 ^ 00 ^ 01 ^ 00 = 09). A length byte is the count less one, so 0x03 stands for four
    // bytes. 0x79 accepts a stage and 0x1F refuses it, which is why a good write is answered three
    // times.
    const SCase cases[] = {
        {"get", {0x00, 0xFF}, {0x79, 11, 0x22, 0x00, 0x01, 0x02, 0x11, 0x21, 0x31, 0x44, 0x63, 0x73, 0x82, 0x92, 0x79}},
        {"get version", {0x01, 0xFE}, {0x79, 0x22, 0x00, 0x00, 0x79}},
        {"get id", {0x02, 0xFD}, {0x79, 0x01, 0x04, 0x10, 0x79}},
        {"bad complement", {0x02, 0xFC}, {0x1F}},
        {"unknown command", {0x55, 0xAA}, {0x1F}},
        {"write",
         {0x31, 0xCE, 0x08, 0x00, 0x01, 0x00, 0x09, 0x03, 1, 2, 3, 4, 0x03 ^ 1 ^ 2 ^ 3 ^ 4},
         {0x79, 0x79, 0x79}},
        {"read back", {0x11, 0xEE, 0x08, 0x00, 0x01, 0x00, 0x09, 0x03, 0xFC}, {0x79, 0x79, 0x79, 1, 2, 3, 4}},
        {"write not a multiple of 4",
         {0x31, 0xCE, 0x08, 0x00, 0x01, 0x00, 0x09, 0x02, 1, 2, 3, 0x02 ^ 1 ^ 2 ^ 3},
         {0x79, 0x79, 0x1F}},
        {"write bad checksum", {0x31, 0xCE, 0x08, 0x00, 0x01, 0x00, 0x09, 0x03, 1, 2, 3, 4, 0x00}, {0x79, 0x79, 0x1F}},
        {"bad address checksum", {0x11, 0xEE, 0x08, 0x00, 0x01, 0x00, 0x08}, {0x79, 0x1F}},
        {"address outside memory", {0x11, 0xEE, 0x00, 0x00, 0x00, 0x00, 0x00}, {0x79, 0x1F}},
        {"classic erase not offered", {0x43, 0xBC}, {0x1F}},
        {"page erase", {0x44, 0xBB, 0x00, 0x00, 0x00, 0x04, 0x04}, {0x79, 0x79}},
        {"erased", {0x11, 0xEE, 0x08, 0x00, 0x10, 0x00, 0x18, 0x03, 0xFC}, {0x79, 0x79, 0x79, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"mass erase", {0x44, 0xBB, 0xFF, 0xFF, 0x00}, {0x79, 0x79}},
        {"go", {0x21, 0xDE, 0x20, 0x00, 0x02, 0x00, 0x22}, {0x79, 0x79}},
        {"after go, only a sync", {0x02, 0xFD}, {}},
    };
    CStm32BootLoader loader;
    EXPECT_EQ(Answer(loader, {0x02, 0xFD}), Bytes{}) << "no answer before the sync";
    EXPECT_EQ(Answer(loader, {0x7F}), Bytes{0x79});
    for (const SCase& c : cases)
        EXPECT_EQ(Answer(loader, c.request), c.answer) << c.what;
    EXPECT_EQ(loader.LastGoAddress(), 0x20000200u);
    // These four bytes held 1, 2, 3, 4 after the write row. They are read from the object because
    // the loader takes no commands after "go" until a new sync.
    EXPECT_EQ(loader.Read(0x08000100, 4), Bytes(4, 0xFF)) << "mass erased";
}

// What a host sees on the terminal within a short bounded wait.
Bytes ReadAvailable(arvo::CSerialPort& port, size_t count)
{
    Bytes bytes(count);
    size_t read = 0;
    // On a time-out fewer bytes than asked for may have come; the vector is cut to that number, so
    // a short answer shows up in the caller's comparison.
    port.Read(bytes.data(), count, read, 1000, 0);
    bytes.resize(read);
    return bytes;
}

TEST(Stm32BootLoader, AnswersOnTheTerminalWhileItIsEvenParityThenSerialV2Again)
{
    CSimulatedDevice device;
    ASSERT_TRUE(device.StartOnPty());
    arvo::CSerialPort port;
    ASSERT_TRUE(port.Open(device.PtyPath()));
    size_t written = 0;
    ASSERT_TRUE(port.SetLineFormat(arvo::ESerialParity::Even));
    // Sync and command go out in one write: the first 0x79 answers 0x7F, and the other five bytes
    // are the whole answer to 0x02.
    const Bytes syncAndId{0x7F, 0x02, 0xFD};
    ASSERT_TRUE(port.Write(syncAndId.data(), syncAndId.size(), written, 1000));
    EXPECT_EQ(ReadAvailable(port, 6), (Bytes{0x79, 0x79, 0x01, 0x04, 0x10, 0x79}));

    ASSERT_TRUE(port.SetLineFormat(arvo::ESerialParity::None));
    test::CSerialV2TestClient client(port.GetDescriptor());
    const auto answer = client.Exchange(opcode::kReadObject, {0x01, 0x00, 0x10, 0x00});
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->opCode, opcode::kAnswer);
    // Going back to no parity only redirects the bytes; the loader's session is still open.
    EXPECT_TRUE(device.WithCardBootLoader([](CStm32BootLoader& loader) { return loader.InSession(); }));
}

// Runs a program and gives its exit status (-1 when it could not be started).
int RunProgram(const std::vector<std::string>& arguments, const std::string& logPath)
{
    std::vector<char*> argv;
    // The pointers refer to the caller's strings, which outlive the spawn; nothing is copied.
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // File actions run in the order they were added, so descriptor 1 is already the log when it is
    // copied to 2.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t child = 0;
    const int spawned = ::posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    // A program ended by a signal also gives -1.
    if (spawned != 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

std::string FindProgram(const std::string& name)
{
    const char* path = std::getenv("PATH");
    std::string folders = path != nullptr ? path : "/usr/bin:/bin";
    // Walks the colon-separated folders; min turns a missing colon into the end of the text. For
    // "/usr/bin:/bin" the pieces are 0 to 8 and 9 to 13, then start becomes 14 and the loop ends.
    for (size_t start = 0; start <= folders.size();) {
        const size_t end = std::min(folders.find(':', start), folders.size());
        const std::filesystem::path candidate = std::filesystem::path(folders.substr(start, end - start)) / name;
        if (::access(candidate.c_str(), X_OK) == 0)
            return candidate;
        start = end + 1;
    }
    return {};
}

TEST(Stm32BootLoader, FlashToolWritesAndVerifiesAFile)
{
    const std::string tool = FindProgram("stm32flash");
    if (tool.empty())
        GTEST_SKIP() << "stm32flash is not installed";
    const std::filesystem::path folder = ::testing::TempDir();
    const std::string image = folder / "card-image.bin";
    const std::string log = folder / "stm32flash.log";
    // 3001 is 4 * 750 + 1, so the image does not end on the four-byte step that the write command
    // demands.
    Bytes bytes(3001);
    // A fixed seed gives the same image on each run.
    std::mt19937 random(78);
    for (uint8_t& byte : bytes)
        byte = static_cast<uint8_t>(random());
    std::ofstream(image, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));

    CSimulatedDevice device;
    // The tool checks the line it set, and a pseudo-terminal drops the parity bit: it runs 8N1.
    device.ServeCardBootLoaderWithoutParity();
    ASSERT_TRUE(device.StartOnPty());
    const int status = RunProgram({tool, "-b", "115200", "-m", "8n1", "-w", image, "-v", device.PtyPath()}, log);
    std::ifstream output(log);
    const std::string printed((std::istreambuf_iterator<char>(output)), std::istreambuf_iterator<char>());
    // Checked before the memory, so that a failing tool shows its own output.
    ASSERT_EQ(status, 0) << printed;
    device.WithCardBootLoader([&](CStm32BootLoader& loader) {
        // Compares the loader's memory itself, independently of the tool's own verification.
        EXPECT_EQ(loader.Read(CStm32BootLoader::kFlashStart, static_cast<uint32_t>(bytes.size())), bytes);
        EXPECT_GE(loader.EraseCount(), 1u);
    });
}

}  // namespace
}  // namespace arvosim
