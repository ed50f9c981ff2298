// bench/HostileFileRun.h
#pragma once

// What the hostile file benchmarks share: the resident memory one run holds at most, the timed
// runs of a shape, the merge and store of a flash file as a bootloader makes them, and a parameter
// file read as a user's file is, made into its object dictionary.

#include "dictionary/ObjectDictionary.h"
#include "firmware/flash/FlashFile.h"
#include "platform/MemFile.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace arvo {

// A field of /proc/self/status ("VmRSS", "VmHWM") in KiB.
inline double StatusKiB(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.compare(0, field.size() + 1, field + ":") == 0)
            return std::stod(line.substr(field.size() + 1));
    }
    return 0.0;
}

// The resident memory the run held at most above what the process held before it, in MiB. Large
// blocks go back to the system when freed (a fixed mapping threshold) and the heap hands its free
// pages back first, so that each run pays for and shows the memory it takes, as in a fresh process.
inline double PeakResidentMiB(const std::function<void()>& run)
{
    ::mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    ::mallopt(M_TRIM_THRESHOLD, 128 * 1024);
    ::malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";  // the high-water mark restarts at the resident size
    const double before = StatusKiB("VmRSS");
    run();
    return (StatusKiB("VmHWM") - before) / 1024.0;
}

// Measures the peak of one run, then times the runs; an input whose run answers false is skipped.
inline void RunShape(benchmark::State& state, const std::function<bool()>& run)
{
    if (!run()) {
        state.SkipWithError("the input does not go through every step");
        return;
    }
    state.counters["peak_MiB"] = PeakResidentMiB([&run] { benchmark::DoNotOptimize(run()); });
    for (auto _ : state)
        benchmark::DoNotOptimize(run());
}

// Loads the stream twice, merges one into the other in the mode (3 overlays, as a bootloader
// merges a package's nested images) and stores the result.
inline bool MergeAndStore(const std::vector<uint8_t>& stream, uint32_t mode)
{
    CFlashFile target;
    CFlashFile source;
    CMemFile targetBytes(stream.data(), stream.size());
    CMemFile sourceBytes(stream.data(), stream.size());
    if (!target.Load(&targetBytes) || !source.Load(&sourceBytes))
        return false;
    bool changed = false;
    CMemFile stored;
    return target.MergeFrom(&source, mode, changed) && target.Store(&stored);
}

// A hostile file's read may refuse what the file declares beyond what it can pay for, and answer
// false: what counts is what the read costs, so it always goes on.
template <class File>
inline bool ReadDictionary(const std::string& text)
{
    File file;
    CMemFile bytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    CObjectDictionary dictionary;
    benchmark::DoNotOptimize(file.Load(nullptr, bytes, nullptr) &&
                             file.ReadObjectDictionary(nullptr, dictionary, nullptr));
    return true;
}

template <class File>
inline void ReadFile(benchmark::State& state, const std::string& text)
{
    RunShape(state, [&text] { return ReadDictionary<File>(text); });
    state.counters["file_KB"] = static_cast<double>(text.size()) / 1000.0;
}

}  // namespace arvo
