// bench/HostileFileBench.cpp
// Hostile files at the sizes they were reported at, through every step a user's file takes
// (the inputs are built by tests/fuzz/GrowingInputs.h, which the scaling checks share):
// - flash packages whose images lie far apart (a 180-byte one of two Nios images, and an
//   829-byte one of four images), loaded twice, one overlaid on the other as a bootloader merges
//   a package's nested images, and stored;
// - a package entry's "Summary.txt" listing 5000 and 20000 documents, read as every reader of a
//   package's summary reads it;
// - a device description of 400 STRING parameters that declare 1 MiB each (96 KB), an EtherCAT
//   slave information file of records sharing sub-records with a long Info list (168 KB and
//   328 KB; and 320 KB of records three levels deep, whose 4096 leaves the file pays for), and
//   one of a record of as many sub-items as Info entries (753 KB), each read as a
//   user's file is and made into its object dictionary (file_KB is the input's size).
// Each reports the time per run and, as peak_MiB, the resident memory one run held at most above
// what the process held before it.

#include "HostileFileRun.h"
#include "fuzz/GrowingInputs.h"

#include "dictionary/ObjectDictionary.h"
#include "firmware/flash/FlashFile.h"
#include "firmware/package/FirmwareFile.h"
#include "paramfiles/EsiParameterFile.h"
#include "paramfiles/XddParameterFile.h"
#include "platform/MemFile.h"
#include "support/BuildPaths.h"
#include "support/FirmwarePackage.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace arvo {
namespace {

using Bytes = std::vector<uint8_t>;

void RunFlashShape(benchmark::State& state, const Bytes& package)
{
    RunShape(state, [&package] { return MergeAndStore(package, 3); });
    state.counters["package_bytes"] = static_cast<double>(package.size());
}

void BM_FlashFarApartNiosMergeAndStore(benchmark::State& state)
{
    RunFlashShape(state, fuzz::FarApartNiosImages(2));
}
BENCHMARK(BM_FlashFarApartNiosMergeAndStore)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_FlashFarApartFourImagesMergeAndStore(benchmark::State& state)
{
    RunFlashShape(state, fuzz::FileBytes(std::string(test::SourceDir()) +
                                         "/tests/fuzz/regressions/flash-stream/package-far-load-address.qsd"));
}
BENCHMARK(BM_FlashFarApartFourImagesMergeAndStore)->Unit(benchmark::kMillisecond)->Iterations(3);

// Opens the package and reads its entry's summary: true when every document is listed.
bool ReadSummaryOf(const std::string& path, size_t documents)
{
    CFirmwareFile file;
    CFirmwareInfo info;
    const bool read = file.OpenPackage(path) && file.ReadSummary("Entry1", &info);
    file.ClosePackage();
    return read && info.docFiles.size() == documents;
}

void BM_SummaryDocumentList(benchmark::State& state)
{
    const test::CTempPackageFolder folder;
    const auto documents = static_cast<int>(state.range(0));
    const std::string path = fuzz::PackageOfDocuments(folder, documents);
    RunShape(state, [&] { return ReadSummaryOf(path, static_cast<size_t>(documents)); });
}
BENCHMARK(BM_SummaryDocumentList)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_DescriptionOf1MiBStrings(benchmark::State& state)
{
    ReadFile<CXddParameterFile>(state, fuzz::DescriptionOfLargeStrings(static_cast<int>(state.range(0)), 1u << 20));
}
BENCHMARK(BM_DescriptionOf1MiBStrings)->Arg(400)->Unit(benchmark::kMillisecond);

void BM_EsiSharedRecordsWithInfo(benchmark::State& state)
{
    ReadFile<CEsiParameterFile>(state, fuzz::EsiOfSharedRecords(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_EsiSharedRecordsWithInfo)->Arg(2100)->Arg(4300)->Unit(benchmark::kMillisecond);

// Shared records three levels deep: 4096 leaves, which a file of this size pays for.
void BM_EsiSharedRecordsWithinBudget(benchmark::State& state)
{
    ReadFile<CEsiParameterFile>(state, fuzz::EsiOfSharedRecords(static_cast<int>(state.range(0)), false, 3));
}
BENCHMARK(BM_EsiSharedRecordsWithinBudget)->Arg(4300)->Unit(benchmark::kMillisecond);

void BM_EsiOneRecordWithInfo(benchmark::State& state)
{
    ReadFile<CEsiParameterFile>(state, fuzz::EsiOfOneLongRecord(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_EsiOneRecordWithInfo)->Arg(4400)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace arvo
