// bench/CANopenExportImportBench.cpp
// A DCF export and import of 1 000 objects against the simulated ARVO4 on serial V2 over a
// pseudo-terminal, through every layer: objects per second, and the share of the run that the
// parameter device spends in its pauses (1 ms after every object, 333 ms before a reset).
// The DCF holds every numeric sub-index 0 object the simulator has; the rest are objects it
// does not know, which cost one refused request each, as unknown objects of a real file do.
#include "api/CommunicationModel.h"
#include "api/LayerWiring.h"
#include "api/VirtualCommandSet_Manager.h"
#include "core/ErrorInfo.h"
#include "core/Layer.h"
#include "core/LayerParameterSet.h"
#include "core/LayerParameterStack.h"
#include "paramexport/CANopenParameterDevice.h"
#include "paramexport/DcfParameterExport.h"
#include "paramexport/DcfParameterImport.h"
#include "paramexport/ExportImportCommunicationWrapper.h"
#include "paramexport/ParameterExportImportReportHandling.h"
#include "paramfiles/DcfParameterFile.h"
#include "platform/MemFile.h"
#include "sim/Arvo4Objects.h"
#include "sim/SimClock.h"
#include "sim/SimulatedDevice.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

using namespace arvo;
namespace fs = std::filesystem;

constexpr unsigned kObjects = 1000;
constexpr uint8_t kNode = 1;

const char* DataTypeOf(arvosim::EDataType type)
{
    switch (type) {
    case arvosim::EDataType::I8: return "0x0002";
    case arvosim::EDataType::I16: return "0x0003";
    case arvosim::EDataType::I32: return "0x0004";
    case arvosim::EDataType::U8: return "0x0005";
    case arvosim::EDataType::U16: return "0x0006";
    case arvosim::EDataType::U32: return "0x0007";
    default: return nullptr;
    }
}

// The sections of a DCF before its objects.
const char k_DcfHead[] =
    "[FileInfo]\r\n"
    "FileName=Arvo2.eds\r\n"
    "FileVersion=1\r\n"
    "FileRevision=2\r\n"
    "EDSVersion=4.0\r\n"
    "Description=ARVO2 hand-made description\r\n"
    "CreationTime=09:00AM\r\n"
    "CreationDate=05-01-2024\r\n"
    "CreatedBy=Dravo\r\n"
    "ModificationTime=09:00AM\r\n"
    "ModificationDate=05-01-2024\r\n"
    "ModifiedBy=Dravo\r\n"
    "\r\n"
    "[DeviceInfo]\r\n"
    "VendorName=Dravo\r\n"
    "VendorNumber=0x00005A17\r\n"
    "ProductName=ARVO2 50/5 hand-made\r\n"
    "ProductNumber=0x63500000\r\n"
    "RevisionNumber=0x21260000\r\n"
    "OrderCode=360665\r\n"
    "BaudRate_10=0\r\n"
    "BaudRate_20=0\r\n"
    "BaudRate_50=1\r\n"
    "BaudRate_125=1\r\n"
    "BaudRate_250=1\r\n"
    "BaudRate_500=1\r\n"
    "BaudRate_800=1\r\n"
    "BaudRate_1000=1\r\n"
    "SimpleBootUpMaster=0\r\n"
    "SimpleBootUpSlave=1\r\n"
    "Granularity=8\r\n"
    "DynamicChannelsSupported=0\r\n"
    "GroupMessaging=0\r\n"
    "NrOfRXPDO=4\r\n"
    "NrOfTXPDO=4\r\n"
    "LSS_Supported=1\r\n"
    "\r\n"
    "[DummyUsage]\r\n"
    "Dummy0001=0\r\n"
    "Dummy0002=1\r\n"
    "Dummy0003=1\r\n"
    "Dummy0004=1\r\n"
    "Dummy0005=1\r\n"
    "Dummy0006=1\r\n"
    "Dummy0007=1\r\n"
    "\r\n"
    "[Comments]\r\n"
    "Lines=5\r\n"
    "Line1=Kept by the export\r\n"
    "Line2=Software Version:    0x2126\r\n"
    "Line3=Hardware Version:    0x6350\r\n"
    "Line4=Application Number:  0x0000\r\n"
    "Line5=Application Version: 0x0000\r\n"
    "\r\n"
;

// The simulator's writable numeric objects first, then unknown ones up to kObjects.
std::string GeneratedDcf(unsigned& known)
{
    std::string list;
    std::string sections;
    unsigned count = 0;
    char line[256];
    auto add = [&](uint16_t index, const char* type) {
        std::snprintf(line, sizeof line, "%u=0x%.4X\r\n", ++count, index);
        list += line;
        std::snprintf(line, sizeof line,
                      "[%.4X]\r\nParameterName=Object %u\r\nObjectType=0x7\r\nDataType=%s\r\nAccessType=rw\r\n"
                      "DefaultValue=0\r\nPDOMapping=0\r\n\r\n",
                      index, count, type);
        sections += line;
    };
    uint16_t last = 0;
    for (const auto& object : arvosim::Arvo4ObjectTable()) {
        const char* type = DataTypeOf(object.type);
        if (object.subIndex != 0 || type == nullptr || object.access != arvosim::EAccess::ReadWrite ||
            object.index == last || object.index < 0x2001 || count >= kObjects)
            continue;
        last = object.index;
        add(object.index, type);
    }
    known = count;
    for (uint16_t index = 0x5000; count < kObjects; ++index)
        add(index, "0x0006");
    return std::string(k_DcfHead) +
           "[MandatoryObjects]\r\nSupportedObjects=0\r\n\r\n[OptionalObjects]\r\nSupportedObjects=0\r\n\r\n"
           "[ManufacturerObjects]\r\nSupportedObjects=" +
           std::to_string(count) + "\r\n" + list + "\r\n" + sections;
}

class CDescription : public IParameterDescriptionProvider {
public:
    bool ProvideDeviceDescription(uint16_t, uint16_t, uint16_t, uint16_t, CMemFile& file) override
    {
        return file.Write(m_text.data(), m_text.size());
    }
    bool GetCreatedByText(std::string& text) const override { return text = "bench", true; }
    bool GetDescriptionText(std::string& text) const override { return text = "bench", true; }
    std::string m_text;
};

// One simulator, one open key handle and a device whose pauses are counted.
struct SSession {
    SSession()
    {
        InstallLayerWiring();
        ::setenv("ARVO_REGISTRY_DIR", folder.c_str(), 0);
        fs::create_directories(folder);
        sim = std::make_unique<arvosim::CSimulatedDevice>(std::make_unique<arvosim::CScaledClock>(1000.0), kNode);
        ok = sim->StartOnPty() && model.BuildLayerStack();
        CErrorInfo error;
        ok = ok && model.OpenDevice("VAVAD 2", "ARVO4", "DRAVO SERIAL V2", "RS232", sim->PtyPath(), &key, &error);
        CLayerParameterSet set(k_Layer_Device);
        set.AddParameter("NodeId", &kNode, sizeof kNode, 0);
        CLayerParameterStack stack;
        stack.PushParameterSet(set);
        wrapper.SetCommunicationModel(&model);
        wrapper.SetKeyHandle(key, stack);
        device.SetCommunication(&wrapper);
        device.SetReportHandling(&report);
        device.SetPause([this](std::chrono::milliseconds duration) {
            const auto start = std::chrono::steady_clock::now();
            WaitParameterDevicePause(duration);
            paused += std::chrono::steady_clock::now() - start;
        });
        description.m_text = GeneratedDcf(known);
    }
    ~SSession()
    {
        model.CloseAllDevices(nullptr);
        sim->Stop();
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    bool Run(CParameterProcessBase& process)
    {
        process.SetReportHandling(&report);
        process.SetDescriptionProvider(&description);
        if (!process.LoadDeviceDescription() || !process.Start())
            return false;
        const bool ended = process.WaitForRunEnd(std::chrono::minutes(5));
        process.Stop();
        return ended;
    }

    fs::path folder = fs::temp_directory_path() / ("canopen-bench-" + std::to_string(::getpid()));
    std::unique_ptr<arvosim::CSimulatedDevice> sim;
    CCommunicationModel model;
    uint64_t key = 0;
    CExportImportCommunicationWrapper wrapper;
    CParameterExportImportReportHandling report;
    CCANopenParameterDevice device;
    CDescription description;
    std::chrono::steady_clock::duration paused{};
    unsigned known = 0;
    bool ok = false;
};

void Report(benchmark::State& state, SSession& session, std::chrono::steady_clock::duration total)
{
    const double seconds = std::chrono::duration<double>(total).count();
    state.counters["objects_per_s"] = benchmark::Counter(kObjects * static_cast<double>(state.iterations()) / seconds);
    state.counters["pause_share"] = std::chrono::duration<double>(session.paused).count() / seconds;
    state.counters["known_objects"] = session.known;
}

void BM_DcfExport(benchmark::State& state)
{
    SSession session;
    if (!session.ok) {
        state.SkipWithError("no simulator");
        return;
    }
    std::chrono::steady_clock::duration total{};
    for (auto _ : state) {
        CDcfParameterExport process;
        auto source = std::make_unique<CDcfParameterFile>();
        process.SetParameterFile(source.release());
        process.SetParameterDevice(&session.device);
        process.SetTargetFileName((session.folder / "bench.dcf").string());
        const auto start = std::chrono::steady_clock::now();
        if (!session.Run(process)) {
            state.SkipWithError("export did not end");
            return;
        }
        total += std::chrono::steady_clock::now() - start;
    }
    Report(state, session, total);
}
BENCHMARK(BM_DcfExport)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_DcfImport(benchmark::State& state)
{
    SSession session;
    CDcfParameterExport exporter;
    exporter.SetParameterFile(std::make_unique<CDcfParameterFile>().release());
    exporter.SetParameterDevice(&session.device);
    exporter.SetTargetFileName((session.folder / "bench.dcf").string());
    if (!session.ok || !session.Run(exporter)) {
        state.SkipWithError("no exported file");
        return;
    }
    session.paused = {};
    std::chrono::steady_clock::duration total{};
    for (auto _ : state) {
        CDcfParameterImport process;
        process.SetParameterDevice(&session.device);
        process.SetSourceFileName((session.folder / "bench.dcf").string());
        const auto start = std::chrono::steady_clock::now();
        if (!session.Run(process)) {
            state.SkipWithError("import did not end");
            return;
        }
        total += std::chrono::steady_clock::now() - start;
    }
    Report(state, session, total);
}
BENCHMARK(BM_DcfImport)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
