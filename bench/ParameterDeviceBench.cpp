// bench/ParameterDeviceBench.cpp
// The parameter device's read and write passes over 2,000 entries: against an in-process
// stand-in of the wrapper (pauses off), which measures the device's own cost, and against the
// simulated ARVO4 on serial V2 over a pseudo-terminal through every layer. Entries per second.

#include "api/CommunicationModel.h"
#include "api/LayerWiring.h"
#include "core/LayerParameterStack.h"
#include "dictionary/ObjectDictionary.h"
#include "dictionary/ObjectEntry.h"
#include "paramexport/CANopenParameterDevice.h"
#include "paramexport/ExportImportCommunicationWrapper.h"
#include "paramexport/ParameterProcessBase.h"
#include "sim/SimulatedDevice.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace {

using namespace arvo;

// Runs the same read or write pass of CCANopenParameterDevice over two different wrappers.
// RunPasses sets up the device and the dictionary and times whole passes, knowing the wrapper only
// through its base class. CMemoryWrapper answers from a map, and SimulatorPass puts a real wrapper
// on a communication model connected to a simulated device. The wrapper, and whatever it talks to,
// has to stay alive until RunPasses returns.
constexpr int k_Entries = 2000;

// Settings the simulated device holds, cycled through to make a long file.
constexpr std::pair<uint16_t, uint8_t> k_Objects[] = {{0x607F, 0}, {0x6081, 0}, {0x6083, 0}, {0x6084, 0},
                                                      {0x6085, 0}, {0x609A, 0}, {0x3001, 1}, {0x3010, 1}};

std::unique_ptr<CObjectDictionary> LongDictionary()
{
    auto dictionary = std::make_unique<CObjectDictionary>();
    // The eight objects repeat 250 times while the values cycle through 1000 to 1099. Entry 3 is
    // 0x6084 with value 1003 and entry 11 is 0x6084 again with 1011, so one object is given
    // differing values within a pass.
    for (int i = 0; i < k_Entries; ++i) {
        CObjectEntry entry;
        entry.m_index = k_Objects[i % std::size(k_Objects)].first;
        entry.m_subIndex = k_Objects[i % std::size(k_Objects)].second;
        entry.m_dataType = kObjUInt32;
        entry.m_accessType = kObjAccessRW;
        entry.SetValueText(std::to_string(1000 + i % 100));
        dictionary->AddEntry(&entry);
    }
    return dictionary;
}

// Answers every object access at once from memory.
class CMemoryWrapper : public CExportImportCommunicationWrapperBase {
public:
    // The comma operator makes these one-liners assign the answer first and then return true.
    bool GetDeviceName(std::string& name) override { return name = "ARVO4", true; }
    bool GetProtocolStackName(std::string& name) override { return name = "DRAVO SERIAL V2", true; }
    bool GetInterfaceName(std::string& name) override { return name = "RS232", true; }
    bool GetNodeId(uint16_t& id) override { return id = 1, true; }
    bool GetRemoteNetworkId(uint32_t& id) override { return id = 0, true; }
    bool GetNetworkName(std::string& name) override { return name = "Network 0", true; }
    bool GetCanBitRate(uint16_t& rate) override { return rate = 500, true; }
    // Reports success and leaves the caller's array as it was.
    bool ReadSerialNumber(uint8_t (&)[4]) override { return true; }
    bool SetLayerParameterStack(const CLayerParameterStack&) override { return true; }
    bool ClearLayerParameterStack() override { return true; }
    bool ReadObjectEntry(CObjectEntry* entry, uint32_t*) override
    {
        // operator[] creates an empty value for an object not written before, and resize fills it
        // with zeros, so such a read gives four zero bytes. Because value is a reference, a longer
        // stored value is cut to four bytes in the map as well.
        auto& value = m_objects[{entry->GetIndex(), entry->m_subIndex}];
        value.resize(4);
        return entry->SetValue(value.data(), 4);
    }
    bool WriteObjectEntry(CObjectEntry* entry, uint32_t*) override
    {
        // Replaces whatever an earlier write left for the same object, so the last of several
        // entries for one object is what a later read finds.
        m_objects[{entry->GetIndex(), entry->m_subIndex}] = entry->GetValueBytes();
        return true;
    }
    // Raw object access succeeds without touching the buffer or the map; only the two entry
    // methods above move data.
    bool ReadObject(uint16_t, uint8_t, void*, uint32_t, uint32_t*) override { return true; }
    bool WriteObject(uint16_t, uint8_t, const void*, uint32_t, uint32_t*) override { return true; }
    bool ReadParameterEntry(CParameterEntry*, uint32_t*) override { return false; }
    bool WriteParameterEntry(CParameterEntry*, uint32_t*) override { return false; }
    bool Restore(uint32_t*) override { return true; }
    bool Store(uint32_t*) override { return true; }
    bool ResetDevice(uint32_t*) override { return true; }
    bool ClearDeviceErrors(uint32_t*) override { return true; }
    bool GotoSafeState(uint32_t*) override { return true; }
    bool GetVersion(uint16_t*, uint16_t*, uint16_t*, uint16_t*, uint32_t*) override { return true; }
    bool GetHardwareVersion(uint16_t*, uint32_t*) override { return true; }
    bool SearchCommunication(bool) override { return true; }
    bool GetErrorText(uint32_t, std::string& text) override { return text.clear(), true; }

private:
    // Keyed by index and sub-index. It lives as long as the wrapper, so values written in one pass
    // remain for the next.
    std::map<std::pair<uint16_t, uint8_t>, std::vector<uint8_t>> m_objects;
};

void RunPasses(benchmark::State& state, CExportImportCommunicationWrapperBase& wrapper, bool writing)
{
    CCANopenParameterDevice device;
    device.CreateImportRules();
    device.SetCommunication(&wrapper);
    // An empty value stands for no pause, so the figure shows the cost of the pass and not waiting
    // time.
    device.SetPause({});
    const auto dictionary = LongDictionary();
    CParameterProcessBase process;
    for (auto _ : state) {
        const bool done = writing ? device.WriteObjectDictionary(&process, *dictionary, nullptr)
                                  : device.ReadObjectDictionary(&process, *dictionary, nullptr);
        if (!done)
            state.SkipWithError("a pass failed");
    }
    // A rate counter is divided by the measured time, which is wall time for these benchmarks as
    // they are registered with UseRealTime. Ten passes in 2 s give 20000 / 2 = 10000 entries per
    // second.
    state.counters["entries/s"] =
        benchmark::Counter(double(state.iterations()) * k_Entries, benchmark::Counter::kIsRate);
}

void BM_ReadPassInProcess(benchmark::State& state)
{
    CMemoryWrapper wrapper;
    RunPasses(state, wrapper, false);
}

void BM_WritePassInProcess(benchmark::State& state)
{
    CMemoryWrapper wrapper;
    RunPasses(state, wrapper, true);
}

void SimulatorPass(benchmark::State& state, bool writing)
{
    // The process id keeps benchmark processes running side by side in separate directories. The
    // variable is set without overwriting, so a directory chosen by the caller stays in force.
    const std::string registry = "/tmp/arvo-bench-registry-" + std::to_string(::getpid());
    ::setenv("ARVO_REGISTRY_DIR", registry.c_str(), 0);
    InstallLayerWiring();
    arvosim::CSimulatedDevice sim(1, 1.0);
    CCommunicationModel model;
    uint64_t keyHandle = 0;
    // The order matters: the simulator must be running before PtyPath() can name the port to open,
    // and the layer stack must be built before a device is opened on it. OpenDevice supplies the
    // key handle that the wrapper needs below.
    if (!sim.StartOnPty() || !model.BuildLayerStack() ||
        !model.OpenDevice("VAVAD 2", "ARVO4", "DRAVO SERIAL V2", "RS232", sim.PtyPath(), &keyHandle, nullptr)) {
        state.SkipWithError("the simulated device is not there");
        return;
    }
    CExportImportCommunicationWrapper wrapper;
    wrapper.SetCommunicationModel(&model);
    wrapper.SetKeyHandle(keyHandle, CLayerParameterStack());
    RunPasses(state, wrapper, writing);
    // The devices are closed while the simulator still runs, so the other end of the line is there
    // until the port is released.
    model.CloseAllDevices(nullptr);
    sim.Stop();
}

void BM_ReadPassAgainstSimulator(benchmark::State& state)
{
    SimulatorPass(state, false);
}

void BM_WritePassAgainstSimulator(benchmark::State& state)
{
    SimulatorPass(state, true);
}

BENCHMARK(BM_ReadPassInProcess)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WritePassInProcess)->Unit(benchmark::kMillisecond)->UseRealTime();
// Time spent waiting on the line is not CPU time, hence UseRealTime. The fixed count of two
// passes, 4000 entries, keeps the library from repeating the slow run to find an iteration count
// of its own.
BENCHMARK(BM_ReadPassAgainstSimulator)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(BM_WritePassAgainstSimulator)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

}  // namespace
