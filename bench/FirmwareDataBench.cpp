// bench/FirmwareDataBench.cpp
// Throughput of the firmware data routines over a 4 MiB image: the CRC-16 and CRC-32 algorithms
// and the AES-128 formats, next to zlib's crc32 measured in the same run. Each benchmark reports
// bytes per second and "x_zlib", its speed as a multiple of zlib's crc32 over the same bytes.

#include "firmware/flash/CrcAlgorithm.h"
#include "firmware/flash/EncryptionFormat.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

namespace arvo {
namespace {

// Feeds one shared, lazily built pseudo-random image to the CRC and cipher routines and rates each
// against a zlib speed measured once per process. The BM_ functions only choose a kind number and
// a direction; RunCrc and RunCipher prepare the input, trigger the baseline measurement and run
// the timed loop. ReportThroughput has to come after that loop, because it reads the finished
// iteration count, and it credits every iteration with k_ImageBytes.
constexpr size_t k_ImageBytes = 4u * 1024 * 1024;
constexpr uint8_t k_BenchKey[16] = {0x10, 0x32, 0x54, 0x76, 0x98, 0xBA, 0xDC, 0xFE,
                                    0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF};

const std::vector<uint8_t>& Image()
{
    static const std::vector<uint8_t> image = [] {
        std::vector<uint8_t> bytes(k_ImageBytes);
        uint32_t state = 0x2545F491;
        for (uint8_t& byte : bytes) {
            // The arithmetic wraps modulo 2^32, so every run gets the same bytes. The top byte is
            // taken because the low bits of such a generator repeat quickly: its lowest byte has a
            // period of at most 256.
            state = state * 1664525 + 1013904223;
            byte = static_cast<uint8_t>(state >> 24);
        }
        return bytes;
    }();
    return image;
}

uint32_t ZlibCrc32(const std::vector<uint8_t>& bytes)
{
    return static_cast<uint32_t>(::crc32(0, bytes.data(), static_cast<uInt>(bytes.size())));
}

// zlib's crc32 speed in bytes per second: the best of a few timed passes.
double ZlibBytesPerSecond()
{
    static const double rate = [] {
        double best = 0;
        for (int pass = 0; pass < 20; ++pass) {
            const auto start = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(ZlibCrc32(Image()));
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
            // Keeping the maximum drops slow passes, among them a first pass that also has to
            // build Image() within its timed span.
            best = std::max(best, static_cast<double>(k_ImageBytes) / took.count());
        }
        return best;
    }();
    return rate;
}

void ReportThroughput(benchmark::State& state)
{
    // For example, 100 iterations are 419430400 bytes; if zlib manages 1e9 bytes per second it
    // needs about 0.42 s, and a run that took 0.21 s shows x_zlib as 2.
    const double bytes = static_cast<double>(state.iterations()) * k_ImageBytes;
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
    // Seconds zlib would need for these bytes, divided by the seconds taken.
    state.counters["x_zlib"] = benchmark::Counter(bytes / ZlibBytesPerSecond(), benchmark::Counter::kIsRate);
}

void RunCrc(benchmark::State& state, uint32_t kind)
{
    const auto crc = CreateCrcAlgorithm(kind);
    const std::vector<uint8_t>& image = Image();
    ZlibBytesPerSecond();
    for (auto _ : state) {
        // The register starts again from the initial byte in each iteration, since Update and
        // Finalize work on it in place.
        std::vector<uint8_t> reg(crc->GetSize(), crc->GetInitialByte());
        const bool ok =
            crc->Update(image.data(), static_cast<uint32_t>(image.size() / 2), reg.data(), crc->GetSize()) &&
            crc->Finalize(reg.data(), crc->GetSize());
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(reg.data());
    }
    ReportThroughput(state);
}

void BM_Crc16(benchmark::State& state)
{
    RunCrc(state, 0);
}

void BM_Crc32(benchmark::State& state)
{
    RunCrc(state, 1);
}

void BM_ZlibCrc32Baseline(benchmark::State& state)
{
    ZlibBytesPerSecond();
    for (auto _ : state)
        benchmark::DoNotOptimize(ZlibCrc32(Image()));
    ReportThroughput(state);
}

void RunCipher(benchmark::State& state, uint32_t kind, bool encrypt)
{
    const auto format = CreateEncryptionFormat(kind, k_BenchKey);
    std::vector<uint8_t> input;
    // Encrypting takes the plain image, and the short circuit skips the extra call. Decrypting
    // takes ciphertext made here, outside the timed loop, and falls back to the plain image if
    // that encryption fails.
    if (encrypt || !format->Encrypt(Image().data(), Image().size(), input))
        input = Image();
    ZlibBytesPerSecond();
    std::vector<uint8_t> output;
    for (auto _ : state) {
        const bool ok = encrypt ? format->Encrypt(input.data(), input.size(), output)
                                : format->Decrypt(input.data(), input.size(), output);
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(output.data());
    }
    ReportThroughput(state);
}

void BM_AesCbcZeroIvEncrypt(benchmark::State& state)
{
    RunCipher(state, 0, true);
}

void BM_AesCbcZeroIvDecrypt(benchmark::State& state)
{
    RunCipher(state, 0, false);
}

void BM_AesCbcRandomFrontEncrypt(benchmark::State& state)
{
    RunCipher(state, 1, true);
}

// This one times the same call as the baseline, so its x_zlib should come out near 1, which shows
// how far the other ratios can be relied on.
BENCHMARK(BM_ZlibCrc32Baseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Crc16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Crc32)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AesCbcZeroIvEncrypt)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AesCbcZeroIvDecrypt)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AesCbcRandomFrontEncrypt)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace arvo
