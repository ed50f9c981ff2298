// bench/EditScalingBench.cpp
// The steps beside the readers on the shapes their structures invite, at a size and at four times
// it (the inputs are built by tests/fuzz/ReaderInputs.h, the steps by tests/fuzz/EditSteps.h, which
// the edit scaling checks share):
// - values written into a DCF whose objects are compact sections of 255 sub-objects (25, 100 and
//   320 objects) or of one (1000 and 4000 objects, the sections in ascending order and against it),
//   then stored: every compact section becomes an object section and its sub-object sections;
// - a tool file of 1000 and 4000 objects given as a parameter of sub-index 0 and then one of
//   sub-index 1, each pair grouped into a record;
// - device descriptions of 4000 and 16000 such pairs, read in every part;
// - DCFs of 40000 sections, or of one object section of 40000 keys, whose names an unkeyed hash
//   of the INI index sends to one bucket (about 560 KB), read, and read then written back and
//   stored;
// - every member of one record of 1000, 4000 and 16000 members renumbered.
// Each reports the time per run, file_KB, stored_KB where it stores and, as peak_MiB, the resident
// memory one run held at most above what the process held before it.

#include "HostileFileRun.h"
#include "fuzz/EditSteps.h"
#include "fuzz/ReaderInputs.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

namespace arvo {
namespace {

const uint8_t* BytesOf(const std::string& text)
{
    return reinterpret_cast<const uint8_t*>(text.data());
}

// Args: objects, sub-objects of each, sections against the grain (1) or not (0).
void BM_DcfCompactObjectsWrittenBack(benchmark::State& state)
{
    const std::string text = fuzz::DcfOfCompactObjects(static_cast<int>(state.range(0)),
                                                       static_cast<int>(state.range(1)), state.range(2) != 0);
    size_t stored = 0;
    RunShape(state, [&text, &stored] {
        CMemFile file;
        const bool written = fuzz::DcfValuesWrittenBack(BytesOf(text), text.size(), file);
        stored = static_cast<size_t>(file.GetLength());
        return written;
    });
    state.counters["file_KB"] = static_cast<double>(text.size()) / 1000.0;
    state.counters["stored_KB"] = static_cast<double>(stored) / 1000.0;
}
BENCHMARK(BM_DcfCompactObjectsWrittenBack)
    ->Args({25, 255, 0})
    ->Args({100, 255, 0})
    ->Args({320, 255, 0})
    ->Args({1000, 1, 0})
    ->Args({4000, 1, 0})
    ->Args({1000, 1, 1})
    ->Args({4000, 1, 1})
    ->Unit(benchmark::kMillisecond);

void BM_ProfileRecordPairs(benchmark::State& state)
{
    const std::string text = fuzz::ProfileOfRecordPairs(static_cast<int>(state.range(0)));
    RunShape(state, [&text] { return fuzz::ToolFileParametersRead(BytesOf(text), text.size()); });
    state.counters["file_KB"] = static_cast<double>(text.size()) / 1000.0;
}
BENCHMARK(BM_ProfileRecordPairs)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);

void BM_DescriptionRecordPairs(benchmark::State& state)
{
    const std::string text = fuzz::DescriptionOfRecordPairs(static_cast<int>(state.range(0)));
    RunShape(state, [&text] { return fuzz::DescriptionRecordsRead(BytesOf(text), text.size()); });
    state.counters["file_KB"] = static_cast<double>(text.size()) / 1000.0;
}
BENCHMARK(BM_DescriptionRecordPairs)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond);

// Args: names, keys of one object section (1) or sections (0), the values then written back and
// stored (1) or the file only read (0).
void BM_DcfNamesSharingABucket(benchmark::State& state)
{
    const std::string text = fuzz::DcfOfNamesSharingABucket(static_cast<int>(state.range(0)), state.range(1) != 0);
    if (state.range(2) == 0) {
        ReadFile<CDcfParameterFile>(state, text);
        return;
    }
    RunShape(state, [&text] {
        CMemFile file;
        return fuzz::DcfValuesWrittenBack(BytesOf(text), text.size(), file);
    });
    state.counters["file_KB"] = static_cast<double>(text.size()) / 1000.0;
}
BENCHMARK(BM_DcfNamesSharingABucket)
    ->Args({40000, 0, 0})
    ->Args({40000, 0, 1})
    ->Args({40000, 1, 0})
    ->Args({40000, 1, 1})
    ->Unit(benchmark::kMillisecond);

void BM_RecordMembersRenumbered(benchmark::State& state)
{
    const std::vector<uint8_t> subIndices = fuzz::SubIndicesCountingUp(static_cast<int>(state.range(0)));
    RunShape(state, [&subIndices] { return fuzz::RecordMembersRenumbered(subIndices.data(), subIndices.size()); });
}
BENCHMARK(BM_RecordMembersRenumbered)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace arvo
