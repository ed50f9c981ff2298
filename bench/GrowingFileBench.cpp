// bench/GrowingFileBench.cpp
// Hostile files at the sizes they were reported at, each read as a user's file is and made into
// its object dictionary: a device description of 400 STRING parameters that declare 1 MiB each
// (96 KB), an EtherCAT slave information file of records sharing sub-records with a long Info
// list (168 KB and 328 KB), and one of a record of as many sub-items as Info entries (753 KB).
// file_KB is the input's size; peak_MiB the most memory one read held resident above what the
// process held before it. Large blocks are returned to the system when freed (a fixed mapping
// threshold), so that each read pays for and shows the memory it takes, as in a fresh process.
#include "fuzz/GrowingInputs.h"

#include "dictionary/ObjectDictionary.h"
#include "paramfiles/EsiParameterFile.h"
#include "paramfiles/XddParameterFile.h"
#include "platform/MemFile.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <fstream>
#include <functional>
#include <string>

namespace {

// A field of /proc/self/status ("VmRSS", "VmHWM") in KiB.
double StatusKiB(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.compare(0, field.size() + 1, field + ":") == 0)
            return std::stod(line.substr(field.size() + 1));
    }
    return 0.0;
}

// The resident memory the run held at most above what the process held before it, in MiB.
double PeakResidentMiB(const std::function<void()>& run)
{
    std::ofstream("/proc/self/clear_refs") << "5";  // the high-water mark restarts at the resident size
    const double before = StatusKiB("VmRSS");
    run();
    return (StatusKiB("VmHWM") - before) / 1024.0;
}

template <class File>
bool ReadDictionary(const std::string& text)
{
    File file;
    arvo::CMemFile bytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    arvo::CObjectDictionary dictionary;
    return file.Load(nullptr, bytes, nullptr) && file.ReadObjectDictionary(nullptr, dictionary, nullptr);
}

template <class File>
void ReadFile(benchmark::State& state, const std::string& text)
{
    ::mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    ::mallopt(M_TRIM_THRESHOLD, 128 * 1024);
    state.counters["file_KB"] = static_cast<double>(text.size()) / 1000.0;
    state.counters["peak_MiB"] = PeakResidentMiB([&] { benchmark::DoNotOptimize(ReadDictionary<File>(text)); });
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadDictionary<File>(text));
}

void BM_DescriptionOf1MiBStrings(benchmark::State& state)
{
    ReadFile<arvo::CXddParameterFile>(state,
                                      arvo::fuzz::DescriptionOfLargeStrings(static_cast<int>(state.range(0)), 1u << 20));
}
BENCHMARK(BM_DescriptionOf1MiBStrings)->Arg(400)->Unit(benchmark::kMillisecond);

void BM_EsiSharedRecordsWithInfo(benchmark::State& state)
{
    ReadFile<arvo::CEsiParameterFile>(state, arvo::fuzz::EsiOfSharedRecords(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_EsiSharedRecordsWithInfo)->Arg(2100)->Arg(4300)->Unit(benchmark::kMillisecond);

void BM_EsiOneRecordWithInfo(benchmark::State& state)
{
    ReadFile<arvo::CEsiParameterFile>(state, arvo::fuzz::EsiOfOneLongRecord(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_EsiOneRecordWithInfo)->Arg(4400)->Unit(benchmark::kMillisecond);

}  // namespace
