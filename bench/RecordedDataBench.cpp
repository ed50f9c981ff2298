// bench/RecordedDataBench.cpp
// Recorded-data files of 4 channels × 65 535 samples: storing and loading the ".rda" file and
// writing the ".csv" table, in bytes of file per second. Beside them the table whose size dwarfs its
// file (one channel of 48 000 samples among 3 300 without any: a 160 MB table from a 940 KB file),
// exported to its file and, for comparison, into one string, with the heap the export holds at
// its largest ("held_MB").
#include "recorder/RecordedData.h"
#include "recorder/RecordedDataFile.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kChannels = 4;
constexpr uint32_t kSamples = 65535;

void Fill(arvo::CRecordedData& data)
{
    for (int channel = 0; channel < kChannels; ++channel) {
        data.AddChannel("Channel " + std::to_string(channel + 1), arvo::kRecordedInt32, arvo::k_MicrosecondsUnit, 1,
                        1, 0);
        std::vector<int32_t> raw(kSamples);
        for (uint32_t i = 0; i < kSamples; ++i) {
            raw[i] = static_cast<int32_t>(100000.0 * std::sin(i / 500.0 + channel));
        }
        data.AddSamples(channel, raw.data(), raw.size() * sizeof(int32_t), 100);
    }
}

std::string TempPath(const char* name)
{
    return (std::filesystem::temp_directory_path() / ("arvo-bench-" + std::to_string(::getpid()) + name)).string();
}

void BM_StoreRda(benchmark::State& state)
{
    arvo::CRecordedData data;
    Fill(data);
    const std::string path = TempPath(".rda");
    for (auto _ : state) {
        if (!arvo::CRecordedDataFile::WriteRdaFile(data, path)) {
            state.SkipWithError("store failed");
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * std::filesystem::file_size(path));
    std::remove(path.c_str());
}
BENCHMARK(BM_StoreRda)->Unit(benchmark::kMillisecond);

void BM_LoadRda(benchmark::State& state)
{
    arvo::CRecordedData data;
    Fill(data);
    const std::string path = TempPath(".rda");
    arvo::CRecordedDataFile::WriteRdaFile(data, path);
    for (auto _ : state) {
        arvo::CRecordedData loaded;
        if (arvo::CRecordedDataFile::LoadRdaFile(loaded, path) != arvo::CRecordedDataFile::LoadResult::Loaded) {
            state.SkipWithError("load failed");
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * std::filesystem::file_size(path));
    std::remove(path.c_str());
}
BENCHMARK(BM_LoadRda)->Unit(benchmark::kMillisecond);

void BM_ExportCsv(benchmark::State& state)
{
    arvo::CRecordedData data;
    Fill(data);
    const std::string path = TempPath(".csv");
    for (auto _ : state) {
        if (!arvo::CRecordedDataFile::WriteCsvFile(data, path)) {
            state.SkipWithError("export failed");
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * std::filesystem::file_size(path));
    std::remove(path.c_str());
}
BENCHMARK(BM_ExportCsv)->Unit(benchmark::kMillisecond);

void FillWideTable(arvo::CRecordedData& data)
{
    std::vector<int16_t> raw(48000);
    for (size_t i = 0; i < raw.size(); ++i) {
        raw[i] = static_cast<int16_t>(i);
    }
    data.AddChannel("Long", arvo::kRecordedInt16, arvo::k_MicrosecondsUnit, 1, 1, 0);
    data.AddSamples(0, raw.data(), raw.size() * sizeof(int16_t), 100);
    for (int i = 0; i < 3300; ++i) {
        data.AddChannel("Empty " + std::to_string(i), arvo::kRecordedInt16, arvo::k_MicrosecondsUnit, 1, 1, 0);
    }
}

double HeapHeldMegabytes()
{
    const struct mallinfo2 info = ::mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd) / 1e6;
}

// The export as the text and CSV files take it: to the file a few rows at a time.
void BM_ExportWideTableToFile(benchmark::State& state)
{
    arvo::CRecordedData data;
    FillWideTable(data);
    const std::string path = TempPath("-wide.csv");
    double held = 0;
    size_t bytes = 0;
    for (auto _ : state) {
        std::FILE* file = std::fopen(path.c_str(), "wb");
        const double before = HeapHeldMegabytes();
        bytes = 0;
        data.WriteCsvExport(
            [&](std::string_view piece) {
                held = std::max(held, HeapHeldMegabytes() - before);
                bytes += piece.size();
                return std::fwrite(piece.data(), 1, piece.size(), file) == piece.size();
            },
            true);
        std::fclose(file);
    }
    state.counters["held_MB"] = held;
    state.counters["table_MB"] = static_cast<double>(bytes) / 1e6;
    std::remove(path.c_str());
}
BENCHMARK(BM_ExportWideTableToFile)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same table written whole into one string, as the exports did before they streamed.
void BM_ExportWideTableToString(benchmark::State& state)
{
    arvo::CRecordedData data;
    FillWideTable(data);
    double held = 0;
    size_t bytes = 0;
    for (auto _ : state) {
        const double before = HeapHeldMegabytes();
        std::string table;
        data.WriteCsvExport(table, true);
        held = std::max(held, HeapHeldMegabytes() - before);
        bytes = table.size();
    }
    state.counters["held_MB"] = held;
    state.counters["table_MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_ExportWideTableToString)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
