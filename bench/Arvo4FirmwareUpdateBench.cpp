// bench/Arvo4FirmwareUpdateBench.cpp
// A standard ARVO4 firmware download of a 512 KiB code image, from the package to the started
// and reset program, by the ARVO4 download manager through the library's layers to the
// simulator program (arvo-sim, its own process), in real time: over "DRAVO SERIAL V2" on a
// pseudo-terminal, and over "CANopen" on the virtual CAN bus through the stand-in Kvaser
// library. Reports the seconds per download, kB/s of the image, and the library's CPU share:
// the CPU time of this process (the calling thread, the method's worker and its progress
// thread) per wall second. The waits of the program steps (stop, clear, start, reset) are part
// of the time, as a user sees it.

#include "api/CommunicationModel.h"
#include "api/LayerWiring.h"
#include "core/LayerParameterStack.h"
#include "firmware/download/Arvo4FirmwareDownloadCommunication.h"
#include "firmware/download/Arvo4FirmwareDownloadManager.h"
#include "firmware/flash/FlashFile.h"
#include "firmware/flash/FlashSection.h"
#include "platform/MemFile.h"
#include "support/FakeCanLibrary.h"
#include "support/FirmwarePackage.h"

#include <benchmark/benchmark.h>

#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr uint32_t kImageBytes = 512 * 1024;
constexpr uint32_t kImageAddress = 0x00100000;

// The simulator program with its transport option; the first line it prints (the
// pseudo-terminal's path, the bus name) tells where it answers.
class CSimulatorProcess {
public:
    explicit CSimulatorProcess(std::vector<std::string> options)
    {
        int out[2];
        if (::pipe(out) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        std::vector<char*> argv = {const_cast<char*>(ARVO_SIM_PATH)};
        for (std::string& option : options)
            argv.push_back(option.data());
        argv.push_back(nullptr);
        if (::posix_spawn(&m_pid, ARVO_SIM_PATH, &actions, nullptr, argv.data(), environ) != 0)
            m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        char c = 0;
        while (m_pid > 0 && ::read(out[0], &c, 1) == 1 && c != '\n')
            m_path += c;
        m_output = out[0];
    }
    ~CSimulatorProcess()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGTERM);
            ::waitpid(m_pid, nullptr, 0);
        }
        if (m_output >= 0)
            ::close(m_output);
    }
    const std::string& Path() const { return m_path; }

private:
    pid_t m_pid = -1;
    int m_output = -1;
    std::string m_path;
};

// A plain (non-container) code file of one section holding the image.
std::string CodeFile()
{
    std::vector<uint8_t> image(kImageBytes);
    for (uint32_t i = 0; i < kImageBytes; ++i)
        image[i] = static_cast<uint8_t>(i * 31 + i / 257);
    arvo::CFlashFile file;
    auto section = std::make_unique<arvo::CFlashSection>();
    section->Set("P_Program", "", 0, kImageAddress, kImageBytes, image.data(), kImageBytes);
    file.GetSectionList().Add(std::move(section));
    arvo::CMemFile stored;
    if (!file.Store(&stored))
        return {};
    return std::string(stored.GetBytes().begin(), stored.GetBytes().end());
}

struct SRun {
    SRun()
    {
        std::string folder = (std::filesystem::temp_directory_path() / "arvo-bench-XXXXXX").string();
        if (::mkdtemp(folder.data()) != nullptr) {
            registry = folder;
            ::setenv("ARVO_REGISTRY_DIR", folder.c_str(), 1);
        }
        ::unsetenv("ARVO_DEBUG_OUTPUT");
        ::setenv("ARVO_TEST_TMP", folder.c_str(), 1);
        // The library and the simulator meet on one bus in the run's own folder.
        ::setenv("ARVO_CAN_BUS_DIR", folder.c_str(), 1);
        ::setenv("ARVO_DRIVER_PATH", ARVO_FAKE_DRIVER_DIR, 1);
        ptySimulator = std::make_unique<CSimulatorProcess>(std::vector<std::string>{"--pty"});
        // Software 0x150: a version that takes its firmware over CAN.
        canSimulator = std::make_unique<CSimulatorProcess>(
            std::vector<std::string>{"--can", kBus, "--software-version", "0x01500005"});
        try {
            canLibrary = std::make_unique<arvo::test::CFakeCanLibrary>("libcanlib32.so");
            canLibrary->SetChannels({{kBus, 7001, "Kvaser Bench Board v2", 2, 0, "", 0}});
        } catch (const std::exception&) {
            canLibrary.reset();
        }
        const std::string code = CodeFile();
        codeBytes = code.size();
        const std::string summary =
            arvo::test::ValidSummary("0x0150", "0x6600",
                                     {{"BinaryFiles", {"BinaryFile0=Arvo4Code.qsd"}},
                                      {"ParameterFiles", {"ParameterFile0=DeviceDescription.xdd"}},
                                      {"DocFiles", {"DocFile0=ReadMe.txt"}}});
        const std::string description =
            "<?xml version=\"1.0\"?><ProfileContainer><Profile><ProfileHeader/><ProfileBody><DeviceIdentity>"
            "<productName>ARVO4 50/5</productName></DeviceIdentity></ProfileBody></Profile></ProfileContainer>";
        try {
            packages = std::make_unique<arvo::test::CTempPackageFolder>();
            package =
                packages->MakePackage("bench.bin", {{"Arvo4Firmware1/Summary.txt", summary},
                                                    {"Arvo4Firmware1/Parameter/DeviceDescription.xdd", description},
                                                    {"Arvo4Firmware1/BinaryFiles/Arvo4Code.qsd", code}});
        } catch (const std::exception&) {
            package.clear();
        }
    }
    ~SRun()
    {
        canLibrary.reset();
        canSimulator.reset();
        ptySimulator.reset();
        packages.reset();
        std::error_code ignored;
        std::filesystem::remove_all(registry, ignored);
    }
    static constexpr const char* kBus = "bench-firmware-update";
    std::string registry;
    std::unique_ptr<CSimulatorProcess> ptySimulator;
    std::unique_ptr<CSimulatorProcess> canSimulator;
    std::unique_ptr<arvo::test::CFakeCanLibrary> canLibrary;
    std::unique_ptr<arvo::test::CTempPackageFolder> packages;
    std::string package;
    size_t codeBytes = 0;
};

SRun& Run()
{
    static SRun run;
    return run;
}

double ProcessCpuSeconds()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Where the download goes: the path names, and the bit rate to set (0: the path's default).
struct SPath {
    const char* protocolStack;
    const char* interfaceName;
    uint32_t baudrate;
};

void StandardDownload(benchmark::State& state, const SPath& path, const std::string& portName)
{
    if (portName.empty() || Run().package.empty()) {
        state.SkipWithError("no simulator program or no package tool");
        return;
    }
    arvo::InstallLayerWiring();
    arvo::CCommunicationModel model;
    uint64_t keyHandle = 0;
    if (!model.BuildLayerStack() ||
        !model.OpenDevice("VAVAD 2", "ARVO4", path.protocolStack, path.interfaceName, portName, &keyHandle, nullptr) ||
        (path.baudrate != 0 && !model.SetProtocolStackSettings(keyHandle, path.baudrate, 500, false, nullptr))) {
        state.SkipWithError("cannot open the simulated ARVO4");
        return;
    }
    arvo::CLayerParameterStack stack;
    arvo::CArvo4FirmwareDownloadCommunication::PushNodeIdParameter(stack, 1);  // the simulator's node
    double wallSeconds = 0.0;
    double cpuSeconds = 0.0;
    for (auto _ : state) {
        arvo::CArvo4FirmwareDownloadManager manager;
        if (!manager.SetCommunicationModel(&model) || !manager.SetKeyHandle(keyHandle, stack) ||
            !manager.SelectMethod(1)) {
            state.SkipWithError("cannot bind the manager");
            break;
        }
        const auto wallStart = std::chrono::steady_clock::now();
        const double cpuStart = ProcessCpuSeconds();
        uint32_t code = 0;
        const bool done = manager.Download(Run().package, false, &code);
        cpuSeconds += ProcessCpuSeconds() - cpuStart;
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        if (!done) {
            state.SkipWithError(("download failed, code " + std::to_string(code)).c_str());
            break;
        }
    }
    model.CloseAllDevices(nullptr);
    const double downloads = static_cast<double>(std::max<int64_t>(1, state.iterations()));
    state.counters["s_per_download"] = wallSeconds / downloads;
    state.counters["kB_per_s"] = Run().codeBytes / 1024.0 * downloads / wallSeconds;
    state.counters["library_cpu_share"] = cpuSeconds / wallSeconds;
    state.SetBytesProcessed(static_cast<int64_t>(Run().codeBytes) * state.iterations());
}

void StandardDownloadOverPty(benchmark::State& state)
{
    StandardDownload(state, {"DRAVO SERIAL V2", "RS232", 0}, Run().ptySimulator->Path());
}

void StandardDownloadOverVirtualCan(benchmark::State& state)
{
    const bool ready = Run().canLibrary != nullptr && !Run().canSimulator->Path().empty();
    StandardDownload(state, {"CANopen", "Kvaser_Bench Board v2 0", 1000000}, ready ? "CAN0" : "");
}

BENCHMARK(StandardDownloadOverPty)->Unit(benchmark::kSecond)->Iterations(2)->UseRealTime();
BENCHMARK(StandardDownloadOverVirtualCan)->Unit(benchmark::kSecond)->Iterations(2)->UseRealTime();

}  // namespace
