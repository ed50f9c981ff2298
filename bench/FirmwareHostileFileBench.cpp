// bench/FirmwareHostileFileBench.cpp
// Hostile firmware files at the sizes they were reported at (the inputs are built by
// tests/fuzz/FirmwareGrowingInputs.h, which the scaling checks share), each through every step a
// user's file takes:
// - flash packages of 1000, 4000 and 16000 Nios or FPGA images, each laid out just before the one
//   before it: loaded twice, one overlaid on the other, stored;
// - section streams of one record of declared size 0xFFFFFFFF among 1000, 4000 and 16000
//   one-byte records, loaded twice, one merged into the other in overlay mode, stored; and
//   16000 records merged in the modes 0 (add), 1 (replace) and 2 (keep);
// - "Summary.txt" texts of '[' x N then one ']' (32 KB, 128 KB, 512 KB) and of "[Header" x N then
//   one ']' (448 KB), read as every reader of a package's summary reads it.
// Each reports the time per run and, as peak_MiB, the resident memory one run held at most above
// what the process held before it (input_KB is the input's size).

#include "HostileFileRun.h"
#include "fuzz/FirmwareGrowingInputs.h"

#include "firmware/flash/FlashFile.h"
#include "firmware/package/FirmwareFile.h"
#include "firmware/package/FirmwareInfo.h"
#include "firmware/package/IniFile.h"
#include "platform/MemFile.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace arvo {
namespace {

using Bytes = std::vector<uint8_t>;

// The shape's runs, with the size of its input.
void RunSizedShape(benchmark::State& state, size_t inputBytes, const std::function<bool()>& run)
{
    RunShape(state, run);
    state.counters["input_KB"] = static_cast<double>(inputBytes) / 1000.0;
}

void RunMerge(benchmark::State& state, const Bytes& stream, uint32_t mode)
{
    RunSizedShape(state, stream.size(), [&stream, mode] { return MergeAndStore(stream, mode); });
}

void BM_FlashNiosImagesEachBeforeThePrevious(benchmark::State& state)
{
    RunMerge(state, fuzz::PackageOfImages(static_cast<int>(state.range(0)), fuzz::EImageOrder::EachBeforeThePrevious),
             3);
}
BENCHMARK(BM_FlashNiosImagesEachBeforeThePrevious)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond);

void BM_FlashFpgaImagesEachBeforeThePrevious(benchmark::State& state)
{
    RunMerge(state,
             fuzz::PackageOfImages(static_cast<int>(state.range(0)), fuzz::EImageOrder::EachBeforeThePrevious, true),
             3);
}
BENCHMARK(BM_FlashFpgaImagesEachBeforeThePrevious)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond);

void BM_SectionStreamWideRecordOverlaid(benchmark::State& state)
{
    RunMerge(state, fuzz::WideRecordAmongOneByteRecords(static_cast<int>(state.range(0))), 3);
}
BENCHMARK(BM_SectionStreamWideRecordOverlaid)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond);

// 16000 records of their own names merged in the mode (0 add, 1 replace, 2 keep).
void BM_SectionStreamMergeMode(benchmark::State& state)
{
    RunMerge(state, fuzz::RecordsFromTheTopDown(16000, true), static_cast<uint32_t>(state.range(0)));
}
BENCHMARK(BM_SectionStreamMergeMode)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The keys and lists a firmware file reads of its summary.
void RunSummary(benchmark::State& state, const std::string& text)
{
    RunSizedShape(state, text.size(), [&text] {
        CMemFile bytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
        CIniFile summary;
        summary.Attach(&bytes);
        CFirmwareInfo info;
        benchmark::DoNotOptimize(CFirmwareFile::ReadSummaryKeys(summary, info));
        return true;
    });
}

void BM_SummaryBracketsThenOneClose(benchmark::State& state)
{
    RunSummary(state, fuzz::SummaryOfBracketsThenOneClose(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_SummaryBracketsThenOneClose)->Arg(32000)->Arg(128000)->Arg(512000)->Unit(benchmark::kMillisecond);

void BM_SummaryOpenHeadersThenOneClose(benchmark::State& state)
{
    RunSummary(state, fuzz::SummaryOfOpenHeadersThenOneClose(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_SummaryOpenHeadersThenOneClose)->Arg(64000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace arvo
