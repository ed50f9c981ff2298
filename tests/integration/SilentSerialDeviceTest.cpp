// tests/integration/SilentSerialDeviceTest.cpp
// A device on a serial line that falls silent for longer than the timeout and then goes on: the
// simulator program on a pseudo-terminal, stopped (SIGSTOP) and continued (SIGCONT) by the test,
// reached through the exports. No call may take a late answer for its own, none may wait for
// ever, the callers of one key handle take turns, and a close frees the callers queued on it.

#include "drivers/QorRs232Hndl.h"
#include "support/BuildPaths.h"
#include "support/ObjectExports.h"
#include "support/ScopedTempRegistry.h"

#include "ArvoCmd.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <future>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

// A namespace of its own: the folder's tests build as one unit, and their constants' names meet.
namespace arvo::test::silent_line {
namespace {

using namespace std::chrono_literals;

constexpr uint16_t k_Node = 1;
constexpr uint16_t k_DeviceType = 0x1000;
constexpr uint16_t k_TargetPosition = 0x607A;
constexpr uint32_t k_Position = 0x12345678;
constexpr unsigned int k_HandleNotValid = 0x10000003;
constexpr uint32_t k_TimeoutMs = 50;
constexpr uint32_t k_Baudrate = 115200;

// arvo-sim as a program of its own, so that the test can stop and continue it. The terminal's
// path is the first line it prints.
class CSimProgram {
public:
    explicit CSimProgram(const std::vector<std::string>& options)
    {
        int out[2];
        if (::pipe2(out, O_CLOEXEC) != 0) {
            return;
        }
        std::vector<std::string> words{SimProgramPath(), "--pty"};
        words.insert(words.end(), options.begin(), options.end());
        std::vector<char*> argv;
        for (std::string& word : words) {
            argv.push_back(word.data());
        }
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        if (::posix_spawn(&m_pid, SimProgramPath(), &actions, nullptr, argv.data(), environ) != 0) {
            m_pid = 0;
        }
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        ReadPath(out[0]);
        ::close(out[0]);
    }
    CSimProgram(const CSimProgram&) = delete;
    CSimProgram& operator=(const CSimProgram&) = delete;
    ~CSimProgram()
    {
        if (m_pid <= 0) {
            return;
        }
        ::kill(m_pid, SIGCONT);
        ::kill(m_pid, SIGTERM);
        for (int round = 0; round < 200; ++round) {
            if (::waitpid(m_pid, nullptr, WNOHANG) == m_pid) {
                return;
            }
            std::this_thread::sleep_for(10ms);
        }
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
    }

    const std::string& PtyPath() const { return m_path; }
    // Returns once the program has stopped (or continued): waitpid reports the change itself.
    void Stop()
    {
        m_stopped = m_stopped || Signal(SIGSTOP, WUNTRACED);
    }
    void Continue()
    {
        m_stopped = m_stopped && !Signal(SIGCONT, WCONTINUED);
    }

private:
    void ReadPath(int fd)
    {
        for (;;) {
            pollfd entry{fd, POLLIN, 0};
            char c = 0;
            if (::poll(&entry, 1, 5000) <= 0 || ::read(fd, &c, 1) != 1 || c == '\n') {
                return;
            }
            m_path += c;
        }
    }
    bool Signal(int signal, int change)
    {
        int status = 0;
        return m_pid > 0 && ::kill(m_pid, signal) == 0 && ::waitpid(m_pid, &status, change) == m_pid;
    }

    pid_t m_pid = 0;
    bool m_stopped = false;
    std::string m_path;
};

// A serial path to the simulator: the names a host opens and the simulator's options.
struct SSerialPath {
    const char* label;
    const char* device;
    const char* stack;
    std::vector<std::string> simOptions;
    bool answersAtOnce;  // the first call after the silence gets its answer
};

class SilentSerialDevice : public ::testing::TestWithParam<SSerialPath> {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(m_sim.PtyPath().empty());
        unsigned int code = 0;
        m_handle = VCS_OpenDevice(GetParam().device, GetParam().stack, "RS232", m_sim.PtyPath().c_str(), &code);
        ASSERT_NE(m_handle, nullptr) << std::hex << code;
        ASSERT_TRUE(VCS_SetProtocolStackSettings(m_handle, k_Baudrate, k_TimeoutMs, &code)) << std::hex << code;
        ASSERT_TRUE(Write(k_TargetPosition, k_Position, code)) << std::hex << code;
    }
    void TearDown() override
    {
        m_sim.Continue();
        unsigned int code = 0;
        if (m_handle != nullptr) {
            EXPECT_TRUE(VCS_CloseDevice(m_handle, &code)) << std::hex << code;
        }
    }

    bool Read(uint16_t index, uint32_t& value, unsigned int& code)
    {
        return arvo::testing::ReadObject32(m_handle, k_Node, index, value, code);
    }
    bool Write(uint16_t index, uint32_t value, unsigned int& code)
    {
        return arvo::testing::WriteObject32(m_handle, k_Node, index, value, code);
    }

    CScopedTempRegistry m_registry;
    CSimProgram m_sim{GetParam().simOptions};
    ArvoHandle m_handle = nullptr;
};

// The device type's request goes unanswered while the device is stopped; the device answers it
// after it goes on. The next read, of another object, must never hand that answer out as its own.
TEST_P(SilentSerialDevice, NoCallTakesTheLateAnswerToAnotherRequest)
{
    uint32_t deviceType = 0;
    unsigned int code = 0;
    ASSERT_TRUE(Read(k_DeviceType, deviceType, code)) << std::hex << code;
    ASSERT_NE(deviceType, k_Position);
    for (const bool continuedBeforeTheNextCall : {true, false}) {
        SCOPED_TRACE(continuedBeforeTheNextCall ? "continued before the next call" : "continued during it");
        m_sim.Stop();
        uint32_t value = 0;
        EXPECT_FALSE(Read(k_DeviceType, value, code));
        if (continuedBeforeTheNextCall) {
            m_sim.Continue();
        }
        std::future<void> continued = std::async(std::launch::async, [&] {
            if (!continuedBeforeTheNextCall) {
                // Past the quiet wait the next call begins with, while its request is out.
                std::this_thread::sleep_for(std::chrono::milliseconds(CQorRs232Hndl::k_QuietIntervalMs));
                m_sim.Continue();
            }
        });
        const bool read = Read(k_TargetPosition, value, code);
        continued.get();
        if (read) {
            EXPECT_EQ(value, k_Position) << "another request's answer taken as this one's";
        } else {
            EXPECT_NE(code, 0u);
        }
        // The next calls answer right or fail; a device that keeps its frame state across the
        // silence (serial V1's acknowledged steps) may take a few calls to get in step again.
        bool answered = false;
        for (int call = 0; call < 4; ++call) {
            const bool position = call % 2 == 0;
            if (Read(position ? k_TargetPosition : k_DeviceType, value, code)) {
                EXPECT_EQ(value, position ? k_Position : deviceType);
                answered = true;
            } else if (GetParam().answersAtOnce) {
                ADD_FAILURE() << "the call after the silence failed: " << std::hex << code;
            }
        }
        EXPECT_TRUE(answered || !GetParam().answersAtOnce);
    }
}

INSTANTIATE_TEST_SUITE_P(Protocols, SilentSerialDevice,
                         ::testing::Values(SSerialPath{"SerialV2", "ARVO4", "DRAVO SERIAL V2", {}, true},
                                           SSerialPath{"SerialV1", "ARVO", "DRAVO_RS232",
                                                       {"--protocol", "v1", "--model", "arvo"}, false}),
                         [](const ::testing::TestParamInfo<SSerialPath>& info) { return info.param.label; });

// The serial V2 path alone, for the waits on the line and on the key handle.
class SilentSerialV2Device : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(m_sim.PtyPath().empty());
    }
    void TearDown() override
    {
        m_sim.Continue();
        unsigned int code = 0;
        if (m_handle != nullptr) {
            EXPECT_TRUE(VCS_CloseDevice(m_handle, &code)) << std::hex << code;
        }
    }
    void Open(uint32_t timeoutMs)
    {
        unsigned int code = 0;
        m_handle = VCS_OpenDevice("ARVO4", "DRAVO SERIAL V2", "RS232", m_sim.PtyPath().c_str(), &code);
        ASSERT_NE(m_handle, nullptr) << std::hex << code;
        ASSERT_TRUE(VCS_SetProtocolStackSettings(m_handle, k_Baudrate, timeoutMs, &code)) << std::hex << code;
    }
    static bool Read(ArvoHandle handle, uint32_t& value, unsigned int& code)
    {
        uint32_t read = 0;
        return VCS_GetObject(handle, k_Node, k_DeviceType, 0, &value, sizeof value, &read, &code) != 0;
    }

    CScopedTempRegistry m_registry;
    CSimProgram m_sim{{}};
    ArvoHandle m_handle = nullptr;
};

// Fills the line towards the stopped device until the terminal takes no more, as the requests of
// a long silence would: the port is free while nobody has it open yet.
bool FillLine(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    termios line{};
    ::tcgetattr(fd, &line);
    ::cfmakeraw(&line);
    ::tcsetattr(fd, TCSANOW, &line);
    const std::vector<uint8_t> filler(4096, 0x55);
    size_t total = 0;
    // The terminal moves bytes on to the peer's side after a while and takes more then: full is
    // when no room came back within a moment.
    for (pollfd entry{fd, POLLOUT, 0}; ::poll(&entry, 1, 50) > 0; entry.revents = 0) {
        for (ssize_t count = 0; (count = ::write(fd, filler.data(), filler.size())) > 0;) {
            total += static_cast<size_t>(count);
        }
    }
    ::close(fd);
    return total > 0;
}

TEST_F(SilentSerialV2Device, AWriteToALineThatTakesNothingEndsAtTheTimeout)
{
    m_sim.Stop();
    ASSERT_TRUE(FillLine(m_sim.PtyPath()));
    Open(k_TimeoutMs);
    std::future<std::pair<bool, unsigned int>> call = std::async(std::launch::async, [&] {
        unsigned int code = 0;
        uint32_t value = k_Position;
        uint32_t written = 0;
        const bool done = VCS_SetObject(m_handle, k_Node, k_TargetPosition, 0, &value, sizeof value, &written, &code);
        return std::make_pair(done, code);
    });
    const auto start = std::chrono::steady_clock::now();
    const bool returned = call.wait_for(1s) == std::future_status::ready;
    const auto waited = std::chrono::steady_clock::now() - start;
    m_sim.Continue();  // frees a write that still waits, so that the test ends either way
    ASSERT_TRUE(returned) << "the write waited as long as the device was silent";
    const auto [done, code] = call.get();
    EXPECT_FALSE(done);
    EXPECT_EQ(code, 0x34000006u) << std::hex << code;  // the frame was not written
    EXPECT_LT(waited, std::chrono::milliseconds(5 * k_TimeoutMs));
}

// Calls of several threads on one key handle while the device is silent: each takes its turn in
// the order the threads came, so every thread's count of finished calls stays within one round.
TEST_F(SilentSerialV2Device, CallersOfOneKeyHandleTakeTurns)
{
    // Long against the delays of a loaded machine: a thread held back after its call for longer
    // than the others' turns queues again behind them and is rightly passed over.
    constexpr uint32_t k_ShortTimeoutMs = 100;
    constexpr int k_Threads = 8;
    constexpr int k_Rounds = 3;
    Open(k_ShortTimeoutMs);
    m_sim.Stop();
    std::atomic<int> finished{0};
    std::atomic<int> ready{0};
    std::atomic<bool> stop{false};
    std::vector<std::atomic<int>> calls(k_Threads);
    std::vector<std::thread> threads;
    for (int index = 0; index < k_Threads; ++index) {
        threads.emplace_back([&, index] {
            // All begin together: a thread made late would only find the others a round ahead.
            ready.fetch_add(1);
            while (ready.load() < k_Threads) {
                std::this_thread::yield();
            }
            while (!stop.load()) {
                uint32_t value = 0;
                unsigned int code = 0;
                Read(m_handle, value, code);
                calls[index].fetch_add(1);
                if (finished.fetch_add(1) + 1 >= k_Threads * k_Rounds) {
                    stop.store(true);
                }
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    m_sim.Continue();
    const auto [fewest, most] = std::minmax_element(calls.begin(), calls.end(), [](const auto& a, const auto& b) {
        return a.load() < b.load();
    });
    EXPECT_GE(fewest->load(), k_Rounds - 1) << "a thread was passed over";
    EXPECT_LE(most->load(), k_Rounds + 1) << "a thread took more than its turns";
    // The device answers the last request late: the next call drops that answer, or fails
    // rather than take it when it comes only after the call's request went out.
    uint32_t value = 0;
    unsigned int code = 0;
    EXPECT_TRUE(Read(m_handle, value, code) || Read(m_handle, value, code)) << std::hex << code;
}

// Threads queue on a key handle behind a silent device; a close goes ahead of them, waits for the
// exchange in flight to end by its timeout, and completes; the queued calls find the handle gone.
TEST_F(SilentSerialV2Device, ACloseGoesAheadOfTheQueuedCallers)
{
    constexpr uint32_t k_LongTimeoutMs = 100;
    constexpr int k_Threads = 6;
    for (const bool closeAll : {false, true}) {
        SCOPED_TRACE(closeAll ? "VCS_CloseAllDevices" : "VCS_CloseDevice");
        Open(k_LongTimeoutMs);
        m_sim.Stop();
        std::atomic<int> started{0};
        std::vector<unsigned int> lastCodes(k_Threads, 0);
        std::vector<std::thread> threads;
        const ArvoHandle handle = m_handle;
        for (int index = 0; index < k_Threads; ++index) {
            threads.emplace_back([&, index] {
                started.fetch_add(1);
                const auto deadline = std::chrono::steady_clock::now() + 3s;
                unsigned int code = 0;
                uint32_t value = 0;
                while (code != k_HandleNotValid && std::chrono::steady_clock::now() < deadline) {
                    Read(handle, value, code);
                }
                lastCodes[index] = code;
            });
        }
        while (started.load() < k_Threads) {
            std::this_thread::yield();
        }
        // Let the calls queue up behind the one in flight.
        std::this_thread::sleep_for(std::chrono::milliseconds(CQorRs232Hndl::k_QuietIntervalMs));
        const auto start = std::chrono::steady_clock::now();
        unsigned int code = 0;
        const bool closed = closeAll ? VCS_CloseAllDevices(&code) != 0 : VCS_CloseDevice(handle, &code) != 0;
        const auto waited = std::chrono::steady_clock::now() - start;
        for (std::thread& thread : threads) {
            thread.join();
        }
        m_sim.Continue();
        EXPECT_TRUE(closed) << std::hex << code;
        if (closed) {
            m_handle = nullptr;
        }
        EXPECT_LT(waited, 3 * std::chrono::milliseconds(k_LongTimeoutMs));
        for (const unsigned int last : lastCodes) {
            EXPECT_EQ(last, k_HandleNotValid) << std::hex << last;
        }
        if (!closed) {
            return;
        }
    }
}

}  // namespace
}  // namespace arvo::test::silent_line
