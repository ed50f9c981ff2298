// bench/SerialV2LatencyBench.cpp
// One position read over a pseudo-terminal to the simulated ARVO4, in one run and to the same
// simulator on the same terminal:
//   RawReadObject    the serial V2 read-object exchange by hand (write, poll, read; no library),
//   GetPositionIs    VCS_GetPositionIs through the library, trace filter closed (0) and open (1),
//   HeapAfterCalls   10^6 library calls, the heap in use before and after.
// Each reports the median wall time and the median CPU time of the calling thread per call; the
// library runs add their ratio to the raw exchange and their own CPU per call (theirs minus the
// raw exchange's), and count heap allocations per call through the operator new below.

#include "platform/Registry.h"
#include "sim/Arvo4Objects.h"
#include "sim/SerialV2Frame.h"
#include "sim/SerialV2FrameReader.h"
#include "sim/SimulatedDevice.h"
#include "util/Log.h"

#include "ArvoCmd.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <malloc.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

namespace {

std::atomic<uint64_t> g_allocations{0};

}  // namespace

// Kept out of line, as in CommandBench.cpp.
__attribute__((noinline)) void* operator new(std::size_t size)
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}

__attribute__((noinline)) void operator delete(void* memory) noexcept
{
    std::free(memory);
}

__attribute__((noinline)) void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}

namespace {

constexpr uint8_t kNode = 1;
constexpr uint32_t kTimeoutMs = 500;

// The simulator and a registry folder of the run's own, made once.
struct SRun {
    SRun()
    {
        std::string folder = (std::filesystem::temp_directory_path() / "arvo-bench-XXXXXX").string();
        if (::mkdtemp(folder.data()) != nullptr) {
            registry = folder;
            ::setenv("ARVO_REGISTRY_DIR", folder.c_str(), 1);
        }
        ::unsetenv("ARVO_DEBUG_OUTPUT");  // lines that pass the filter are formatted, then dropped
        started = device.StartOnPty();
    }
    ~SRun()
    {
        device.Stop();
        std::error_code ignored;
        std::filesystem::remove_all(registry, ignored);
    }
    arvosim::CSimulatedDevice device;
    std::string registry;
    bool started = false;
};

SRun& Run()
{
    static SRun run;
    return run;
}

// Per-call samples of wall and thread CPU time, in microseconds.
class CSamples {
public:
    explicit CSamples(benchmark::State& state)
    {
        m_wall.reserve(state.max_iterations);
        m_cpu.reserve(state.max_iterations);
    }
    void Start()
    {
        m_wallStart = std::chrono::steady_clock::now();
        m_cpuStart = ThreadCpu();
    }
    void Stop()
    {
        m_cpu.push_back(ThreadCpu() - m_cpuStart);
        m_wall.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - m_wallStart).count());
    }
    double MedianWall() { return Median(m_wall); }
    double MedianCpu() { return Median(m_cpu); }

private:
    static double ThreadCpu()
    {
        timespec now{};
        ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
    }
    static double Median(std::vector<double>& values)
    {
        if (values.empty()) {
            return 0.0;
        }
        auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
        std::nth_element(values.begin(), middle, values.end());
        return *middle;
    }

    std::vector<double> m_wall;
    std::vector<double> m_cpu;
    std::chrono::steady_clock::time_point m_wallStart;
    double m_cpuStart = 0.0;
};

struct SMedians {
    double wall = 0.0;
    double cpu = 0.0;
};
SMedians g_raw;  // of the raw exchange, for the library runs' ratio

// One read of the position object, framed by the simulator's own encoder, answered frame
// reassembled by its own reader: no library code on either side.
bool RawExchange(int fd, const std::vector<uint8_t>& request, arvosim::CSerialV2FrameReader& reader,
                 std::vector<arvosim::SSerialV2Frame>& frames)
{
    if (::write(fd, request.data(), request.size()) != static_cast<ssize_t>(request.size())) {
        return false;
    }
    frames.clear();
    uint8_t buffer[256];
    while (frames.empty()) {
        pollfd entry{fd, POLLIN, 0};
        if (::poll(&entry, 1, static_cast<int>(kTimeoutMs)) <= 0) {
            return false;
        }
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count <= 0) {
            return false;
        }
        reader.Feed(std::span<const uint8_t>(buffer, static_cast<size_t>(count)), frames);
    }
    return frames.front().data.size() == 8;
}

void RawReadObject(benchmark::State& state)
{
    if (!Run().started) {
        state.SkipWithError("no pseudo-terminal for the simulator");
        return;
    }
    const int fd = ::open(Run().device.PtyPath().c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    termios settings{};
    if (fd < 0 || ::tcgetattr(fd, &settings) != 0) {
        state.SkipWithError("cannot open the simulator's terminal");
        return;
    }
    ::cfmakeraw(&settings);
    ::tcsetattr(fd, TCSANOW, &settings);
    const std::vector<uint8_t> request =
        arvosim::BuildSerialV2Frame(arvosim::opcode::kReadObject, std::vector<uint8_t>{kNode, 0x64, 0x60, 0x00});
    arvosim::CSerialV2FrameReader reader;
    std::vector<arvosim::SSerialV2Frame> frames;
    CSamples samples(state);
    for (auto _ : state) {
        samples.Start();
        const bool answered = RawExchange(fd, request, reader, frames);
        samples.Stop();
        if (!answered) {
            state.SkipWithError("no answer");
            break;
        }
    }
    ::close(fd);
    g_raw = {samples.MedianWall(), samples.MedianCpu()};
    state.counters["median_us"] = g_raw.wall;
    state.counters["median_cpu_us"] = g_raw.cpu;
}

// Opens the trace filter to every level and type, or closes it to every level as a fresh
// registry has it, and lets the tracer read it again.
void SetTraceFilter(bool open)
{
    arvo::CRegistryKey key;
    if (arvo::CRegistryKey::Create(arvo::RegistryHive::CurrentUser, arvo::GetLogFilterKeyPath(), key) ==
        arvo::RegistryStatus::Ok) {
        static_cast<void>(key.SetString("Level", open ? "*" : "-"));
        static_cast<void>(key.SetString("Type", open ? "*" : "+Error, +Exception"));
        static_cast<void>(key.SetString("ProcessId", "*"));
        static_cast<void>(key.SetString("ThreadId", "*"));
    }
    arvo::ResetGlobalLogForTesting();
}

// The library's device on the simulator's terminal for one benchmark.
class COpenDevice {
public:
    COpenDevice()
    {
        unsigned int code = 0;
        m_handle = VCS_OpenDevice("ARVO4", "DRAVO SERIAL V2", "RS232", Run().device.PtyPath().c_str(), &code);
        if (m_handle != nullptr && !VCS_SetProtocolStackSettings(m_handle, 115200, kTimeoutMs, &code)) {
            Close();
        }
    }
    ~COpenDevice() { Close(); }
    COpenDevice(const COpenDevice&) = delete;
    COpenDevice& operator=(const COpenDevice&) = delete;

    ArvoHandle Handle() const { return m_handle; }

private:
    void Close()
    {
        unsigned int code = 0;
        if (m_handle != nullptr) {
            VCS_CloseDevice(m_handle, &code);
            m_handle = nullptr;
        }
    }
    ArvoHandle m_handle = nullptr;
};

void GetPositionIs(benchmark::State& state)
{
    SetTraceFilter(state.range(0) != 0);
    COpenDevice device;
    if (!Run().started || device.Handle() == nullptr) {
        state.SkipWithError("the library cannot open the simulator's terminal");
        return;
    }
    int32_t position = 0;
    unsigned int code = 0;
    VCS_GetPositionIs(device.Handle(), kNode, &position, &code);  // first use builds what stays
    CSamples samples(state);
    const uint64_t allocationsBefore = g_allocations.load();
    for (auto _ : state) {
        samples.Start();
        const bool read = VCS_GetPositionIs(device.Handle(), kNode, &position, &code) != 0;
        samples.Stop();
        if (!read) {
            state.SkipWithError("VCS_GetPositionIs failed");
            break;
        }
    }
    const double allocations = static_cast<double>(g_allocations.load() - allocationsBefore);
    const SMedians library{samples.MedianWall(), samples.MedianCpu()};
    state.counters["median_us"] = library.wall;
    state.counters["median_cpu_us"] = library.cpu;
    state.counters["allocs_per_call"] = allocations / static_cast<double>(std::max<int64_t>(1, state.iterations()));
    if (g_raw.wall > 0.0) {
        state.counters["ratio_to_raw"] = library.wall / g_raw.wall;
        state.counters["own_cpu_us"] = library.cpu - g_raw.cpu;
    }
    SetTraceFilter(false);
}

void HeapAfterCalls(benchmark::State& state)
{
    SetTraceFilter(false);
    COpenDevice device;
    if (!Run().started || device.Handle() == nullptr) {
        state.SkipWithError("the library cannot open the simulator's terminal");
        return;
    }
    int32_t position = 0;
    unsigned int code = 0;
    for (int i = 0; i < 100; ++i) {
        VCS_GetPositionIs(device.Handle(), kNode, &position, &code);
    }
    const size_t before = ::mallinfo2().uordblks;
    for (auto _ : state) {
        if (!VCS_GetPositionIs(device.Handle(), kNode, &position, &code)) {
            state.SkipWithError("VCS_GetPositionIs failed");
            break;
        }
    }
    const size_t after = ::mallinfo2().uordblks;
    state.counters["heap_in_use_before"] = static_cast<double>(before);
    state.counters["heap_growth_bytes"] = static_cast<double>(after) - static_cast<double>(before);
}

}  // namespace

BENCHMARK(RawReadObject)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(GetPositionIs)->Arg(0)->Arg(1)->ArgName("trace")->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(HeapAfterCalls)->Iterations(1000000)->Unit(benchmark::kMicrosecond);
