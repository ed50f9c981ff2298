// bench/Arvo4FirmwareUpdateBench.cpp
// A standard ARVO4 firmware download of a 512 KiB code image, from the package to the started
// and reset program, by the ARVO4 download manager through the library's layers to the
// simulator program (arvo-sim, its own process) on a pseudo-terminal, in real time. Reports the
// seconds per download, kB/s of the image, and the library's CPU share: the CPU time of this
// process (the calling thread, the method's worker and its progress thread) per wall second.
// The waits of the program steps (stop, clear, start, reset) are part of the time, as a user
// sees it.

#include "api/CommunicationModel.h"
#include "api/LayerWiring.h"
#include "core/LayerParameterStack.h"
#include "firmware/download/Arvo4FirmwareDownloadManager.h"
#include "firmware/flash/FlashFile.h"
#include "firmware/flash/FlashSection.h"
#include "platform/MemFile.h"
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

// The simulator program on a pseudo-terminal whose path it prints first.
class CSimulatorProcess {
public:
    CSimulatorProcess()
    {
        int out[2];
        if (::pipe(out) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        const char* argv[] = {ARVO_SIM_PATH, "--pty", nullptr};
        if (::posix_spawn(&m_pid, ARVO_SIM_PATH, &actions, nullptr, const_cast<char**>(argv), environ) != 0)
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
        packages.reset();
        std::error_code ignored;
        std::filesystem::remove_all(registry, ignored);
    }
    CSimulatorProcess simulator;
    std::string registry;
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

void StandardDownload(benchmark::State& state)
{
    if (Run().simulator.Path().empty() || Run().package.empty()) {
        state.SkipWithError("no simulator program or no package tool");
        return;
    }
    arvo::InstallLayerWiring();
    arvo::CCommunicationModel model;
    uint64_t keyHandle = 0;
    if (!model.BuildLayerStack() || !model.OpenDevice("VAVAD 2", "ARVO4", "DRAVO SERIAL V2", "RS232",
                                                      Run().simulator.Path(), &keyHandle, nullptr)) {
        state.SkipWithError("cannot open the simulated ARVO4");
        return;
    }
    arvo::CLayerParameterStack stack;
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

BENCHMARK(StandardDownload)->Unit(benchmark::kSecond)->Iterations(2)->UseRealTime();

}  // namespace
