// bench/HostileFileBench.cpp
// Files that declare far more than they hold, through every step a user's file takes:
// - flash packages whose images lie far apart (a 180-byte one of two Nios images, and an
//   829-byte one of four images), loaded twice, one overlaid on the other as a bootloader merges
//   a package's nested images, and stored;
// - a package entry's "Summary.txt" listing 5000 and 20000 documents, read as every reader of a
//   package's summary reads it.
// Each reports the time per run and, as peak_MiB, the resident memory one run takes above what
// the process held before it.

#include "firmware/flash/FlashFile.h"
#include "firmware/package/FirmwareFile.h"
#include "platform/MemFile.h"
#include "support/BuildPaths.h"
#include "support/FirmwarePackage.h"
#include "support/NiosPackage.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace arvo {
namespace {

using Bytes = std::vector<uint8_t>;

long StatusKilobytes(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(field) + ":";
    while (std::getline(status, line)) {
        if (line.rfind(prefix, 0) == 0)
            return std::stol(line.substr(prefix.size()));
    }
    return 0;
}

// Resident memory at the peak of one run above the memory held before it, in MiB: the heap
// hands its free pages back first, so that the run's own pages count.
double PeakMebibytesOf(const std::function<void()>& run)
{
    ::malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts again from what is held now
    const long before = StatusKilobytes("VmRSS");
    run();
    return static_cast<double>(StatusKilobytes("VmHWM") - before) / 1024.0;
}

// Two Nios images of one record each, one near the start and one near the end of the largest
// memory image a package may lay out: 180 bytes.
Bytes TwoFarApartNiosImages()
{
    return test::NiosPackage({{0x10, 1, Bytes(18, 1)}, {0x0FFFFF00, 2, Bytes(18, 2)}});
}

Bytes FarApartFourImages()
{
    std::ifstream file(
        std::string(test::SourceDir()) + "/tests/fuzz/regressions/flash-stream/package-far-load-address.qsd",
        std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

bool MergeAndStore(const Bytes& package)
{
    CFlashFile target;
    CFlashFile source;
    CMemFile targetBytes(package.data(), package.size());
    CMemFile sourceBytes(package.data(), package.size());
    if (!target.Load(&targetBytes) || !source.Load(&sourceBytes))
        return false;
    bool changed = false;
    CMemFile stored;
    return target.MergeFrom(&source, 3, changed) && target.Store(&stored);
}

void RunFlashShape(benchmark::State& state, const Bytes& package)
{
    if (!MergeAndStore(package)) {
        state.SkipWithError("the package does not load, merge and store");
        return;
    }
    state.counters["peak_MiB"] = PeakMebibytesOf([&package] { benchmark::DoNotOptimize(MergeAndStore(package)); });
    for (auto _ : state)
        benchmark::DoNotOptimize(MergeAndStore(package));
    state.counters["package_bytes"] = static_cast<double>(package.size());
}

void BM_FlashFarApartNiosMergeAndStore(benchmark::State& state)
{
    RunFlashShape(state, TwoFarApartNiosImages());
}
BENCHMARK(BM_FlashFarApartNiosMergeAndStore)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_FlashFarApartFourImagesMergeAndStore(benchmark::State& state)
{
    RunFlashShape(state, FarApartFourImages());
}
BENCHMARK(BM_FlashFarApartFourImagesMergeAndStore)->Unit(benchmark::kMillisecond)->Iterations(3);

// A package of one entry whose summary lists the documents.
std::string PackageWithDocuments(const test::CTempPackageFolder& folder, int documents)
{
    std::vector<std::string> lines;
    for (int index = 0; index < documents; ++index)
        lines.push_back("DocFile" + std::to_string(index) + "=ReadMe.txt");
    const std::string summary = test::ValidSummary("0x2121", "0x6010", {{"DocFiles", lines}});
    return folder.MakePackage("documents.pkg", {{"Entry1/Summary.txt", summary}});
}

bool ReadSummaryOf(const std::string& path, size_t& documents)
{
    CFirmwareFile file;
    CFirmwareInfo info;
    const bool read = file.OpenPackage(path) && file.ReadSummary("Entry1", &info);
    file.ClosePackage();
    documents = info.docFiles.size();
    return read;
}

void BM_SummaryDocumentList(benchmark::State& state)
{
    const test::CTempPackageFolder folder;
    const std::string path = PackageWithDocuments(folder, static_cast<int>(state.range(0)));
    size_t documents = 0;
    if (!ReadSummaryOf(path, documents) || documents != static_cast<size_t>(state.range(0))) {
        state.SkipWithError("the summary does not read whole");
        return;
    }
    state.counters["peak_MiB"] = PeakMebibytesOf([&] { benchmark::DoNotOptimize(ReadSummaryOf(path, documents)); });
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadSummaryOf(path, documents));
}
BENCHMARK(BM_SummaryDocumentList)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace arvo
