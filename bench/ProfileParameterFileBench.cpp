// bench/ProfileParameterFileBench.cpp
// Drive backup files: loading, pruning and reading a description of 5 000 parameters, and writing
// the 5 000 saved values into the pruned document.
#include "dictionary/ParameterDictionary.h"
#include "paramfiles/DxcfParameterFile.h"
#include "platform/MemFile.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

// Counts the backup parameters only; the generated description holds half as many again.
constexpr int kParameters = 5000;

// Every third parameter is no backup parameter, so that the pruning removes a share.
std::string GeneratedDescription()
{
    std::string text =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<ProfileContainer><Profile><ProfileHeader>"
        "<SecurityCode>X</SecurityCode></ProfileHeader><ProfileBody><ApplicationProcess><dataTypeList/>"
        "<templateList><flags uniqueID=\"F_B\"><Access>rw</Access><Backup>1</Backup></flags>"
        "<flags uniqueID=\"F_N\"><Access>ro</Access><Backup>0</Backup></flags></templateList><parameterList>";
    // Each element must fit in here, since the append trusts the length snprintf returns; the
    // longest takes fewer than 300 characters.
    char parameter[512];
    // Runs to 7500, giving indexes from 0x2000 to 0x3D4B, each with subindex 0.
    for (int i = 0; i < kParameters * 3 / 2; ++i) {
        // Numbers 2, 5, 8 and so on up to 7499 refer to F_N, whose Backup is 0. That makes 2500 of
        // them and leaves 5000 that refer to F_B.
        const int length = std::snprintf(
            parameter, sizeof parameter,
            "<parameter uniqueID=\"P%d\" persistent=\"true\"><index>0x%.4X</index><subIndex>0</subIndex>"
            "<label lang=\"en\">Parameter %d</label><dataType><type>UDINT</type></dataType>"
            "<flagsIDRef uniqueIDRef=\"%s\"/><allowedValues/><userLevels/><defaultValue>%d</defaultValue></parameter>",
            i, 0x2000 + i, i, i % 3 == 2 ? "F_N" : "F_B", i);
        text.append(parameter, static_cast<size_t>(length));
    }
    // Closes the elements left open by the opening text, innermost first.
    return text + "</parameterList></ApplicationProcess></ProfileBody></Profile></ProfileContainer>\n";
}

void BM_LoadPruneAndRead(benchmark::State& state)
{
    const std::string text = GeneratedDescription();
    for (auto _ : state) {
        // File, document and dictionary are all new in each pass, because loading prunes the
        // document and a second pass would otherwise start from the pruned one.
        arvo::CMemFile file(reinterpret_cast<const uint8_t*>(text.data()), text.size());
        arvo::CDxcfParameterFile parameterFile;
        arvo::CParameterDictionary dictionary;
        benchmark::DoNotOptimize(parameterFile.Load(nullptr, file, nullptr));
        // Reads from the document that Load has just put in place, so the order of the two calls
        // matters.
        benchmark::DoNotOptimize(parameterFile.ReadParameterDictionary(dictionary));
    }
}
BENCHMARK(BM_LoadPruneAndRead)->Unit(benchmark::kMillisecond);

void BM_WriteValues(benchmark::State& state)
{
    const std::string text = GeneratedDescription();
    arvo::CMemFile file(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    arvo::CDxcfParameterFile parameterFile;
    arvo::CParameterDictionary dictionary;
    // Loading and reading happen once, outside the measurement; if either fails, the run ends with
    // an error before the timed loop.
    if (!parameterFile.Load(nullptr, file, nullptr) || !parameterFile.ReadParameterDictionary(dictionary)) {
        state.SkipWithError("description not read");
        return;
    }
    // Reports how many entries were read, which shows whether the pruning worked as intended: 5000
    // if just the F_N parameters were removed.
    state.counters["values"] = static_cast<double>(dictionary.GetEntries().size());
    // All passes write into the same document, so each one after the first meets the values
    // written by the pass before.
    for (auto _ : state)
        benchmark::DoNotOptimize(parameterFile.WriteParameterList(dictionary, nullptr));
}
BENCHMARK(BM_WriteValues)->Unit(benchmark::kMillisecond);

}  // namespace
