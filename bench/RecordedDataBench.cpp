// bench/RecordedDataBench.cpp
// Recorded-data files of 4 channels × 65 535 samples: storing and loading the ".rda" file and
// writing the ".csv" table, in bytes of file per second.
#include "recorder/RecordedData.h"
#include "recorder/RecordedDataFile.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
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

}  // namespace
