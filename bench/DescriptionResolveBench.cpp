// bench/DescriptionResolveBench.cpp
// Reading the device manager and hardware of a generated description, and resolving the
// references of a generated application process (5000 parameters, 300 templates of each kind).
#include "description/ApplicationProcess.h"
#include "description/DeviceHardware.h"
#include "description/DeviceIdentity.h"
#include "description/DeviceManager.h"
#include "description/EddFile.h"
#include "description/ParameterAllowedValues.h"
#include "description/ParameterConditionalSupport.h"
#include "description/ParameterDataTypes.h"
#include "description/ParameterSimpleDataType.h"
#include "description/ParameterTemplates.h"
#include "description/ParameterUnit.h"
#include "description/ParameterUnits.h"
#include "dictionary/ParameterDictionary.h"
#include "dictionary/ParameterEntry.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace arvo;

// Also sets the number of device error bits and of potentiometers in the generated description, so
// changing it scales both benchmarks.
constexpr int kParameters = 5000;
// Also the number of communication errors in the generated description. Ids count from 0, so the
// last template of each kind ends in 299.
constexpr int kTemplates = 300;

// Writes only the device manager and the device hardware into the profile body; the application
// process of the other benchmark is built from objects instead.
std::string GeneratedDescription()
{
    std::string body = "<DeviceManager><deviceErrors><deviceErrorBitfield><errorRegister/><warningMask/>";
    // Each error gets its own bit number, 0 to 4999, so no two entries are duplicates of each
    // other.
    for (int bit = 0; bit < kParameters; ++bit) {
        body += "<deviceError bit=\"" + std::to_string(bit) + "\"><label lang=\"en\">E</label></deviceError>";
    }
    body += "</deviceErrorBitfield></deviceErrors><communicationErrors>";
    for (int code = 0; code < kTemplates; ++code) {
        body += "<communicationError uniqueID=\"c" + std::to_string(code) + "\"><errorCode>" + std::to_string(code) +
                "</errorCode></communicationError>";
    }
    body += "</communicationErrors><userLevelList><userLevel uniqueID=\"u\"><role>r</role></userLevel>"
            "</userLevelList></DeviceManager><DeviceHardware><potentiometers>";
    // The uniqueID differs for each potentiometer, p0 to p4999, while the id is the same for all
    // of them.
    for (int index = 0; index < kParameters; ++index) {
        body += "<potentiometer uniqueID=\"p" + std::to_string(index) + "\" id=\"P\"/>";
    }
    body += "</potentiometers><connectorsList/></DeviceHardware>";
    return "<?xml version=\"1.0\"?><ProfileContainer><Profile><ProfileHeader/><ProfileBody>" + body +
           "</ProfileBody></Profile></ProfileContainer>";
}

// The text is generated once outside the loop. Each iteration then starts with a new reader and
// empty targets, so parsing, both reads and the destruction of the results are timed.
void BM_ReadDeviceManagerAndHardware(benchmark::State& state)
{
    const std::string text = GeneratedDescription();
    for (auto _ : state) {
        CEddFile reader;
        CDeviceManager manager;
        CDeviceHardware hardware;
        // The steps build on each other: the text is parsed, the read is begun with the targets,
        // and then each part is read. The first step that fails keeps the later ones from running.
        const bool read = reader.Parse(text) &&
                          reader.BeginRead("en", nullptr, nullptr, &manager, &hardware, nullptr) &&
                          reader.ReadDeviceManager(&manager) && reader.ReadDeviceHardware(&hardware);
        if (!read) {
            state.SkipWithError("read failed");
        }
        benchmark::DoNotOptimize(hardware.m_potentiometers.size());
    }
}
BENCHMARK(BM_ReadDeviceManagerAndHardware)->Unit(benchmark::kMillisecond);

// Every parameter names the last template of each kind: the worst case of a first-match search.
void FillApplicationProcess(CApplicationProcess& process)
{
    auto& templates = *process.m_templates;
    // One quantity holds all 300 units, so a unit is reached through the units list, then the
    // quantity, then its units.
    auto quantity = std::make_unique<CParameterPhysicalQuantity>();
    quantity->m_uniqueID = "q";
    for (int index = 0; index < kTemplates; ++index) {
        const std::string id = std::to_string(index);
        templates.m_allowedValues.push_back(std::make_unique<CParameterAllowedValues>());
        // The prefixes keep the kinds apart: the first pass creates av0, cs0 and unit0.
        templates.m_allowedValues.back()->m_uniqueID = "av" + id;
        templates.m_conditionalSupports.push_back(std::make_unique<CParameterConditionalSupport>());
        templates.m_conditionalSupports.back()->m_uniqueID = "cs" + id;
        quantity->m_units.push_back(std::make_unique<CParameterUnit>());
        quantity->m_units.back()->m_uniqueID = "unit" + id;
    }
    process.m_unitsList.push_back(std::make_unique<CParameterUnits>());
    // The move leaves the local pointer null, so the units have to be added before this line.
    process.m_unitsList.back()->m_quantities.push_back(std::move(quantity));

    CParameterSimpleDataType uint;
    uint.SetTypeName("UINT");
    // Gives "299", so the references below are av299, cs299 and unit299. A search from the front
    // compares 300 ids per parameter, or 1.5 million per kind for 5000 parameters.
    const std::string last = std::to_string(kTemplates - 1);
    for (int index = 0; index < kParameters; ++index) {
        CParameterEntry entry;
        CParameterAccess access;
        // The cast holds for these counts: the last index is 0x2000 + 4999 = 0x3387. Beyond 57344
        // parameters it would wrap around to 0 and no longer be unique.
        entry.Initialize("p" + std::to_string(index), "", "", static_cast<uint16_t>(0x2000 + index), 0, CLabels(),
                         &uint, "", access, "", nullptr, "cs" + last, "");
        // Set before the entry is handed over, since the local entry is gone at the end of this
        // pass. The conditional support reference already went in through Initialize.
        entry.m_allowedValuesIDRefs = {"av" + last};
        entry.m_unitIDRefs = {"unit" + last};
        process.m_parameterDictionary->AddEntry(&entry);
    }
}

// Times the resolution of references on a process filled afresh for each iteration, so that no
// iteration starts from references an earlier one has resolved.
void BM_ResolveApplicationProcess(benchmark::State& state)
{
    for (auto _ : state) {
        // Keeps the filling out of the figure, which would otherwise include creating 5000 entries
        // and 900 templates and units.
        state.PauseTiming();
        CDeviceIdentity identity;
        CDeviceManager manager;
        CDeviceHardware hardware;
        CApplicationProcess process;
        FillApplicationProcess(process);
        // From here the clock runs to the end of the body, so the figure includes destroying the
        // reader, the process and the other models as well as resolving.
        state.ResumeTiming();
        CEddFile reader;
        if (!reader.ResolveReferences(&identity, &manager, &hardware, &process)) {
            state.SkipWithError("resolution failed");
        }
    }
    // A plain count shown beside the time, not a rate.
    state.counters["parameters"] = kParameters;
}
BENCHMARK(BM_ResolveApplicationProcess)->Unit(benchmark::kMillisecond);

}  // namespace
