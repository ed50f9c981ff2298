// bench/ReaderScalingBench.cpp
// The parameter file and device description readers on the shapes their structures invite, at
// the sizes they were reported at or grown to (the inputs are built by tests/fuzz/ReaderInputs.h,
// which the reader scaling checks share), each read as a user's file is:
// - EtherCAT slave information files of records sharing sub-records whose leaves have names of
//   4 KiB and of 12000 characters, or limits of 16 KiB; of seven objects of such records with
//   short names, in a file that pays for every sub-item visit (1.1 MB); of records whose type
//   names are 4 KiB long; of one record of 16000 sub-items;
// - DCFs of 320 and 1280 compact objects of 255 sub-objects each;
// - DCFs of 16000 objects whose sections, or whose list keys, come in descending order, and an
//   XDC of 16000 objects in descending order whose values are written back in index order;
// - description files of 16000 FMMUs and as many sync managers, and of 1000 and 4000 parameters
//   and four times as many recorder configuration values naming the last, read in every part;
// - description files of 4000 and 16000 parameters, each then looked up by index as an import of a
//   file holding them all looks it up;
// - a program's variable-information files of 4000 and 16000 variables.
// Each reports the time per run, file_KB and, as peak_MiB, the resident memory one run held at
// most above what the process held before it.

#include "HostileFileRun.h"
#include "fuzz/ReaderInputs.h"

#include "description/ApplicationProcess.h"
#include "description/DeviceHardware.h"
#include "description/DeviceIdentity.h"
#include "description/DeviceManager.h"
#include "dictionary/ParameterDictionary.h"
#include "dictionary/ParameterEntry.h"
#include "gateways/vcs_dcs/brel2/VariableInfoFile.h"
#include "paramfiles/DcfParameterFile.h"
#include "paramfiles/EsiParameterFile.h"
#include "paramfiles/XdcParameterFile.h"
#include "paramfiles/XddParameterFile.h"
#include "util/XmlReader.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace arvo {
namespace {

void BM_EsiLongLeafNames(benchmark::State& state)
{
    ReadFile<CEsiParameterFile>(state, fuzz::EsiOfLongLeafNames(static_cast<size_t>(state.range(0))));
}
BENCHMARK(BM_EsiLongLeafNames)->Arg(4096)->Arg(12000)->Unit(benchmark::kMillisecond);

void BM_EsiLongLeafLimits(benchmark::State& state)
{
    ReadFile<CEsiParameterFile>(state, fuzz::EsiOfLongInfoTexts(static_cast<size_t>(state.range(0))));
}
BENCHMARK(BM_EsiLongLeafLimits)->Arg(16384)->Unit(benchmark::kMillisecond);

void BM_EsiSharedRecordsPaidVisits(benchmark::State& state)
{
    ReadFile<CEsiParameterFile>(state, fuzz::EsiOfPaddedSharedRecords(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_EsiSharedRecordsPaidVisits)->Arg(7)->Unit(benchmark::kMillisecond);

void BM_EsiLongTypeNames(benchmark::State& state)
{
    ReadFile<CEsiParameterFile>(state, fuzz::EsiOfLongTypeNames(static_cast<size_t>(state.range(0))));
}
BENCHMARK(BM_EsiLongTypeNames)->Arg(4096)->Unit(benchmark::kMillisecond);

void BM_EsiOneRecordOfManySubItems(benchmark::State& state)
{
    ReadFile<CEsiParameterFile>(state, fuzz::EsiOfOneLongRecord(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_EsiOneRecordOfManySubItems)->Arg(16000)->Unit(benchmark::kMillisecond);

// Arg 0: the object sections descending; 1: the list keys descending.
void BM_DcfAgainstTheGrain(benchmark::State& state)
{
    ReadFile<CDcfParameterFile>(state, fuzz::DcfAgainstTheGrain(16000, state.range(0) != 0));
}
BENCHMARK(BM_DcfAgainstTheGrain)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Objects, each a compact section of 255 sub-objects: 320 of them make a file of about 35 KB
// that the reader expands into 81,600 sub-objects.
void BM_DcfCompactObjects(benchmark::State& state)
{
    ReadFile<CDcfParameterFile>(state, fuzz::DcfOfCompactObjects(static_cast<int>(state.range(0)), 255, false));
}
BENCHMARK(BM_DcfCompactObjects)->Arg(320)->Arg(1280)->Unit(benchmark::kMillisecond);

// Read, sorted by index and the values written back into the list, as an export writes a
// device's values into the file it was given.
void XdcValuesWrittenBack(benchmark::State& state, const std::string& text)
{
    RunShape(state, [&text] {
        CXdcParameterFile file;
        CMemFile bytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
        CObjectDictionary dictionary;
        if (!file.Load(nullptr, bytes, nullptr) || !file.ReadObjectDictionary(nullptr, dictionary, nullptr))
            return false;
        dictionary.SortEntries();
        return file.WriteObjectDictionary(nullptr, dictionary, nullptr);
    });
    state.counters["file_KB"] = static_cast<double>(text.size()) / 1000.0;
}

void BM_XdcValuesAgainstTheGrain(benchmark::State& state)
{
    XdcValuesWrittenBack(state, fuzz::XdcOfDescendingObjects(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_XdcValuesAgainstTheGrain)->Arg(16000)->Unit(benchmark::kMillisecond);

// Each object's type, access and default from a parameter, the parameters in the other order.
void BM_XdcObjectsNamingParameters(benchmark::State& state)
{
    XdcValuesWrittenBack(state, fuzz::XdcOfObjectsNamingParameters(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_XdcObjectsNamingParameters)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond);

void BM_DescriptionSyncManagers(benchmark::State& state)
{
    ReadFile<CXddParameterFile>(state, fuzz::DescriptionOfSyncManagers(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_DescriptionSyncManagers)->Arg(16000)->Unit(benchmark::kMillisecond);

void BM_DescriptionConfigurationValues(benchmark::State& state)
{
    ReadFile<CXddParameterFile>(state, fuzz::DescriptionOfConfigurationValues(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_DescriptionConfigurationValues)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);

void BM_DescriptionParametersLookedUpByIndex(benchmark::State& state)
{
    const std::string text = fuzz::DescriptionOfLargeStrings(static_cast<int>(state.range(0)), 4);
    RunShape(state, [&text] {
        CDeviceIdentity identity;
        CDeviceManager manager;
        CDeviceHardware hardware;
        CApplicationProcess process;
        // The read answers false for the defaults it cannot apply; the parameters are read all the same.
        benchmark::DoNotOptimize(
            ReadDescriptionText(text.data(), text.size(), "en", identity, manager, hardware, process));
        if (process.m_parameterDictionary == nullptr)
            return false;
        const CParameterDictionary& dictionary = *process.m_parameterDictionary;
        size_t found = 0;
        for (const auto& entry : dictionary.GetEntries()) {
            const auto* parameter = dynamic_cast<const CParameterEntry*>(entry.get());
            found += parameter != nullptr &&
                     dictionary.FindEntryByIndex(parameter->m_index, parameter->m_subIndex) == parameter;
        }
        return found == dictionary.GetEntries().size() && found != 0;
    });
    state.counters["file_KB"] = static_cast<double>(text.size()) / 1000.0;
}
BENCHMARK(BM_DescriptionParametersLookedUpByIndex)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond);

void BM_VariableInfoVariables(benchmark::State& state)
{
    const std::string text = fuzz::VariableInfoOfVariables(static_cast<int>(state.range(0)));
    RunShape(state, [&text] {
        CXmlReader reader;
        CVariableInfoFile file;
        return reader.Parse(text) && file.ReadVariables(reader) && file.GetCount() != 0;
    });
    state.counters["file_KB"] = static_cast<double>(text.size()) / 1000.0;
}
BENCHMARK(BM_VariableInfoVariables)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace arvo
