// bench/Arvo2FirmwareUpdateBench.cpp
// A program block of 256 KiB (16 blocks of 16 KiB) into the download object of the simulated
// ARVO2, through the library's layers and the ARVO2 download steps, on two paths: a
// pseudo-terminal ("DRAVO_RS232" at 115200 Bd on the terminal, which does not pace bytes) and
// USB ("DRAVO SERIAL V2" at 1 MBd through the USB driver and the stand-in D2XX bridge, whose
// byte stream is a socket pair to the simulator). Reports kB/s and the wall time per segment
// of 63 bytes for each.

#include "api/CommunicationModel.h"
#include "api/LayerWiring.h"
#include "core/LayerParameterStack.h"
#include "firmware/coff/CoffFile.h"
#include "firmware/download/Arvo2FirmwareDownloadCommunication.h"
#include "firmware/download/Arvo2FirmwareDownloadSteps.h"
#include "firmware/download/FirmwareDownloadMethod.h"
#include "platform/MemFile.h"
#include "sim/SimulatedDevice.h"
#include "support/UsbSimLink.h"

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kProgramBytes = 256 * 1024;
constexpr uint32_t kRecordBytes = 0x4000 + 4;
constexpr uint32_t kSegmentsPerRecord = (kRecordBytes + 62) / 63;
constexpr uint32_t kSegments = kSegmentsPerRecord * (kProgramBytes / 0x4000);

void PutLong(std::string& out, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>(value >> (8 * i));
}

// A code file of one section "P_Code" at 0x10000 (see the firmware tests' image builder).
std::string ProgramImage()
{
    std::string file;
    const uint32_t rawAt = 22 + 48;
    file += std::string("\xC2\x00\x01\x00", 4);
    PutLong(file, 0);
    PutLong(file, rawAt + kProgramBytes);  // symbols
    PutLong(file, 0);
    file += std::string("\x00\x00\x03\x01\x99\x00", 6);
    file += std::string("P_Code\0\0", 8);
    PutLong(file, 0x10000);
    PutLong(file, 0x10000);
    PutLong(file, kProgramBytes / 2);
    PutLong(file, rawAt);
    for (int i = 0; i < 4; ++i)
        PutLong(file, 0);
    PutLong(file, 0x40);
    file += std::string("\x00\x00\x01\x00", 4);
    for (uint32_t i = 0; i < kProgramBytes; ++i)
        file += static_cast<char>(i * 31 + i / 257);
    PutLong(file, 4);  // an empty string table
    return file;
}

// One registry folder for the runs of the process.
struct STempRegistry {
    STempRegistry()
    {
        std::string made = (std::filesystem::temp_directory_path() / "arvo-bench-XXXXXX").string();
        if (::mkdtemp(made.data()) != nullptr) {
            folder = made;
            ::setenv("ARVO_REGISTRY_DIR", folder.c_str(), 1);
        }
        ::unsetenv("ARVO_DEBUG_OUTPUT");
    }
    ~STempRegistry()
    {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    std::string folder;
};

enum class EPath { Pty, Usb };

struct SRun {
    explicit SRun(EPath path)
    {
        static STempRegistry registry;
        device.ServeArvo2();
        arvo::InstallLayerWiring();
        started = Open(path);
        arvo::CLayerParameterStack stack;
        arvo::CArvo2FirmwareDownloadCommunication::PushNodeId(stack, 1);
        communication.SetCommunicationModel(&model);
        communication.SetKeyHandle(keyHandle, stack);
        started = started && communication.SetBaudrate(path == EPath::Usb ? 1000000 : 115200) &&
                  communication.SetTimeout(500);
        steps.SetCommunication(&communication);
        steps.SetMethod(&method);
        const std::string image = ProgramImage();
        arvo::CMemFile file(reinterpret_cast<const uint8_t*>(image.data()), image.size());
        started = started && steps.LoadCodeImage(&file) && steps.DetermineDownloadMode(false);
        for (const auto& section : steps.GetCodeImage()->GetSections())
            program.push_back(section.get());
        method.AddProgressTotal(0xFFFFFFFF);
    }
    ~SRun()
    {
        model.CloseAllDevices(nullptr);
        device.Stop();
    }
    bool Open(EPath path)
    {
        if (path == EPath::Usb) {
            usb = std::make_unique<arvo::test::CUsbSimLink>();
            return usb->Serve(device) && model.BuildLayerStack() &&
                   model.OpenDevice("VAVAD 2", "ARVO2", "DRAVO SERIAL V2", "USB", arvo::test::CUsbSimLink::k_PortName,
                                    &keyHandle, nullptr);
        }
        device.SetProtocol(arvosim::ESerialProtocol::V1);
        return device.StartOnPty() && model.BuildLayerStack() &&
               model.OpenDevice("VAVAD 2", "ARVO2", "DRAVO_RS232", "RS232", device.PtyPath(), &keyHandle, nullptr);
    }
    arvosim::CSimulatedDevice device{1, 1.0};
    std::unique_ptr<arvo::test::CUsbSimLink> usb;  // the USB path's bridge; goes before the device
    arvo::CCommunicationModel model;
    uint64_t keyHandle = 0;
    arvo::CArvo2FirmwareDownloadCommunication communication;
    arvo::CFirmwareDownloadMethod method;
    arvo::CArvo2FirmwareDownloadSteps steps;
    arvo::CoffSectionRefs program;
    bool started = false;
};

SRun& Run(EPath path)
{
    static SRun pty(EPath::Pty);
    static SRun usb(EPath::Usb);
    return path == EPath::Usb ? usb : pty;
}

void ProgramBlock(benchmark::State& state, EPath path)
{
    SRun& run = Run(path);
    if (!run.started) {
        state.SkipWithError("simulator not reached");
        return;
    }
    const int32_t running = 1;
    double wallUs = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        uint16_t counter = 0;
        const bool sent = run.steps.InitializeDownload(false, true, true, &running) &&
                          run.steps.InitializeSubSections({}, false, run.program, {}, counter, &running) &&
                          run.steps.DownloadProgramBlock(run.program, counter, &running);
        wallUs += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
        if (!sent) {
            state.SkipWithError("program block not taken");
            return;
        }
        run.device.WithArvo2Device([](arvosim::CArvo2Device& d) {
            d.Firmware().Forget();
            return 0;
        });
    }
    const double downloads = static_cast<double>(std::max<int64_t>(1, state.iterations()));
    state.counters["kB_per_s"] = kProgramBytes / 1024.0 * downloads / (wallUs / 1e6);
    state.counters["wall_us_per_segment"] = wallUs / downloads / kSegments;
    state.SetBytesProcessed(static_cast<int64_t>(kProgramBytes) * state.iterations());
}

void ProgramBlockOverPty(benchmark::State& state)
{
    ProgramBlock(state, EPath::Pty);
}

void ProgramBlockOverUsb(benchmark::State& state)
{
    ProgramBlock(state, EPath::Usb);
}

}  // namespace

BENCHMARK(ProgramBlockOverPty)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ProgramBlockOverUsb)->Unit(benchmark::kMillisecond)->Iterations(3);
