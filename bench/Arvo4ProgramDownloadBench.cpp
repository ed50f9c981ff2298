// bench/Arvo4ProgramDownloadBench.cpp
// A program image of 256 KiB into 0x1F50 sub 1 of the simulated ARVO4 over a pseudo-terminal,
// in one run and to the same simulator:
//   RawSegments       the initiate and the 1028 segment exchanges of serial V2 by hand (no library),
//   ProgramDownload   CArvo4ProgramDownload::DownloadProgram through the library's layers.
// Each reports kB/s and, per segment, the wall time and the CPU time of the calling thread; the
// library run adds its ratio to the raw exchange and its own CPU per segment (its CPU less the
// raw exchange's).

#include "api/CommunicationModel.h"
#include "api/LayerWiring.h"
#include "core/LayerParameterStack.h"
#include "firmware/download/Arvo4FirmwareDownloadCommunication.h"
#include "firmware/download/Arvo4ProgramDownload.h"
#include "firmware/download/FirmwareDownloadMethod.h"
#include "platform/MemFile.h"
#include "sim/SerialV2Frame.h"
#include "sim/SerialV2FrameReader.h"
#include "sim/SimulatedDevice.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kImageBytes = 256 * 1024;
constexpr uint32_t kSegmentBytes = 255;
constexpr uint32_t kSegments = (kImageBytes + kSegmentBytes - 1) / kSegmentBytes;
constexpr int kTimeoutMs = 500;

// The simulator, its program stopped, and a registry folder of the run's own, made once.
struct SRun {
    SRun()
    {
        std::string folder = (std::filesystem::temp_directory_path() / "arvo-bench-XXXXXX").string();
        if (::mkdtemp(folder.data()) != nullptr) {
            registry = folder;
            ::setenv("ARVO_REGISTRY_DIR", folder.c_str(), 1);
        }
        ::unsetenv("ARVO_DEBUG_OUTPUT");
        started = device.StartOnPty();
        device.WithDevice([](arvosim::CArvo4Device& arvo4) {
            const uint8_t stop = 0;
            return arvo4.WriteObject(0x1F51, 1, std::span<const uint8_t>(&stop, 1));
        });
        image.resize(kImageBytes);
        for (uint32_t i = 0; i < kImageBytes; ++i)
            image[i] = static_cast<uint8_t>(i * 31 + i / 257);
    }
    ~SRun()
    {
        device.Stop();
        std::error_code ignored;
        std::filesystem::remove_all(registry, ignored);
    }
    arvosim::CSimulatedDevice device;
    std::string registry;
    std::vector<uint8_t> image;
    bool started = false;
};

SRun& Run()
{
    static SRun run;
    return run;
}

double ThreadCpuUs()
{
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

struct SPerSegment {
    double wallUs = 0.0;
    double cpuUs = 0.0;
};
SPerSegment g_raw;  // of the raw exchange, for the library run's ratio

void Report(benchmark::State& state, double wallUs, double cpuUs, SPerSegment& perSegment)
{
    const double downloads = static_cast<double>(std::max<int64_t>(1, state.iterations()));
    perSegment.wallUs = wallUs / downloads / kSegments;
    perSegment.cpuUs = cpuUs / downloads / kSegments;
    state.counters["kB_per_s"] = kImageBytes / 1024.0 * downloads / (wallUs / 1e6);
    state.counters["wall_us_per_segment"] = perSegment.wallUs;
    state.counters["cpu_us_per_segment"] = perSegment.cpuUs;
    state.SetBytesProcessed(static_cast<int64_t>(kImageBytes) * state.iterations());
}

// One request framed by the simulator's own encoder, its answer reassembled by its own reader.
bool Exchange(int fd, uint8_t opCode, const std::vector<uint8_t>& data, arvosim::CSerialV2FrameReader& reader)
{
    const std::vector<uint8_t> request = arvosim::BuildSerialV2Frame(opCode, data);
    if (::write(fd, request.data(), request.size()) != static_cast<ssize_t>(request.size()))
        return false;
    std::vector<arvosim::SSerialV2Frame> frames;
    uint8_t buffer[512];
    while (frames.empty()) {
        pollfd entry{fd, POLLIN, 0};
        if (::poll(&entry, 1, kTimeoutMs) <= 0)
            return false;
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count <= 0)
            return false;
        reader.Feed(std::span<const uint8_t>(buffer, static_cast<size_t>(count)), frames);
    }
    const std::vector<uint8_t>& answer = frames.front().data;
    return answer.size() >= 4 && answer[0] == 0 && answer[1] == 0 && answer[2] == 0 && answer[3] == 0;
}

bool RawDownload(int fd, const std::vector<uint8_t>& image, arvosim::CSerialV2FrameReader& reader)
{
    const auto size = static_cast<uint32_t>(image.size());
    std::vector<uint8_t> initiate = {1, 0x50, 0x1F, 1};
    for (int i = 0; i < 4; ++i)
        initiate.push_back(static_cast<uint8_t>(size >> (8 * i)));
    if (!Exchange(fd, arvosim::opcode::kInitiateSegmentedWrite, initiate, reader))
        return false;
    uint8_t toggle = 0;
    for (uint32_t sent = 0; sent < size; sent += kSegmentBytes, toggle ^= 1) {
        const uint32_t count = std::min(kSegmentBytes, size - sent);
        const bool last = sent + count >= size;
        std::vector<uint8_t> segment = {static_cast<uint8_t>(count), static_cast<uint8_t>(toggle | (last ? 2 : 0))};
        segment.insert(segment.end(), image.begin() + sent, image.begin() + sent + count);
        if (!Exchange(fd, arvosim::opcode::kSegmentedWrite, segment, reader))
            return false;
    }
    return true;
}

void RawSegments(benchmark::State& state)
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
    arvosim::CSerialV2FrameReader reader;
    double wallUs = 0.0;
    double cpuUs = 0.0;
    for (auto _ : state) {
        const auto wallStart = std::chrono::steady_clock::now();
        const double cpuStart = ThreadCpuUs();
        const bool done = RawDownload(fd, Run().image, reader);
        cpuUs += ThreadCpuUs() - cpuStart;
        wallUs += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - wallStart).count();
        if (!done) {
            state.SkipWithError("the simulator refused a segment");
            break;
        }
    }
    ::close(fd);
    Report(state, wallUs, cpuUs, g_raw);
}

void ProgramDownload(benchmark::State& state)
{
    if (!Run().started) {
        state.SkipWithError("no pseudo-terminal for the simulator");
        return;
    }
    arvo::InstallLayerWiring();
    arvo::CCommunicationModel model;
    uint64_t keyHandle = 0;
    if (!model.BuildLayerStack() ||
        !model.OpenDevice("VAVAD 2", "ARVO4", "DRAVO SERIAL V2", "RS232", Run().device.PtyPath(), &keyHandle, nullptr)) {
        state.SkipWithError("cannot open the simulated ARVO4");
        return;
    }
    arvo::CLayerParameterStack stack;
    arvo::CArvo4FirmwareDownloadCommunication::PushNodeIdParameter(stack, 1);
    arvo::CArvo4FirmwareDownloadCommunication communication;
    communication.SetCommunicationModel(&model);
    communication.SetKeyHandle(keyHandle, stack);
    arvo::CFirmwareDownloadMethod method;
    method.AddProgressTotal(kImageBytes);
    arvo::CArvo4ProgramDownload download;
    download.SetCommunication(&communication);
    download.SetMethod(&method);
    double wallUs = 0.0;
    double cpuUs = 0.0;
    for (auto _ : state) {
        arvo::CMemFile file(Run().image.data(), Run().image.size());
        const auto wallStart = std::chrono::steady_clock::now();
        const double cpuStart = ThreadCpuUs();
        const bool done = download.DownloadProgram("ARVO4", &file, nullptr);
        cpuUs += ThreadCpuUs() - cpuStart;
        wallUs += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - wallStart).count();
        if (!done) {
            state.SkipWithError("the download failed");
            break;
        }
    }
    model.CloseAllDevices(nullptr);
    SPerSegment library;
    Report(state, wallUs, cpuUs, library);
    if (g_raw.wallUs > 0.0) {
        state.counters["ratio_to_raw"] = library.wallUs / g_raw.wallUs;
        state.counters["own_cpu_us_per_segment"] = library.cpuUs - g_raw.cpuUs;
    }
}

BENCHMARK(RawSegments)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(ProgramDownload)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
