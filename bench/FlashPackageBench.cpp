// bench/FlashPackageBench.cpp
// Loading (with the layout into a memory image) and storing a 4 MiB image package: an FPGA image
// of 4 MiB and a Nios image of 64 records. Reports time per package and bytes per second.

#include "firmware/flash/FlashFile.h"
#include "firmware/flash/LittleEndianBytes.h"
#include "platform/MemFile.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace arvo {
namespace {

// Builds a two-image package in memory once and times CFlashFile reading it and writing it back.
// Both benchmarks take the bytes from Package(), whose static local is filled on first use, before
// either timed loop starts. Loading gets a new stream and a new file object in each iteration,
// while storing loads one file up front and writes it repeatedly.
constexpr uint32_t k_FpgaBytes = 4u * 1024 * 1024;
constexpr uint32_t k_NiosRecords = 64;
constexpr uint32_t k_NiosRecordBytes = 256;

std::vector<uint8_t> ImageHeader(uint32_t contentLength, uint32_t loadAddress, const char* tag, uint32_t number)
{
    // Bytes not written below stay zero. The content length goes in twice, at offsets 0 and 24,
    // and the tag is copied as exactly four characters without a terminating null.
    std::vector<uint8_t> header(CFlashImage::k_HeaderSize, 0);
    PutU32(header.data(), contentLength);
    PutU32(header.data() + 4, loadAddress);
    std::memcpy(header.data() + 8, tag, 4);
    PutU32(header.data() + 12, number);
    PutU32(header.data() + 24, contentLength);
    return header;
}

const std::vector<uint8_t>& Package()
{
    static const std::vector<uint8_t> package = [] {
        std::vector<uint8_t> bytes(CFlashFile::k_PackageHeaderSize, 0);
        PutU16(bytes.data(), 4);
        PutU16(bytes.data() + 2, 1);
        PutU32(bytes.data() + 4, 16);
        // Matches the two images appended below; adding or removing one means changing this number
        // too.
        PutU32(bytes.data() + 12, 2);
        std::vector<uint8_t> nios;
        // The bound is inclusive: 64 records of 8 + 256 bytes make 16896, and the last round adds
        // a bare 8-byte head of length 0, so the content is 16904 bytes. Record addresses run
        // without gaps from 0 to 16128.
        for (uint32_t index = 0; index <= k_NiosRecords; ++index) {
            const uint32_t length = index < k_NiosRecords ? k_NiosRecordBytes : 0;  // then the terminator
            uint8_t head[8];
            PutU32(head, length);
            PutU32(head + 4, index * k_NiosRecordBytes);
            nios.insert(nios.end(), head, head + 8);
            nios.insert(nios.end(), length, static_cast<uint8_t>(index));
        }
        // Made only after the records, because the header carries their total size, heads and
        // terminator included.
        const auto niosHeader = ImageHeader(static_cast<uint32_t>(nios.size()), 0x1000, "NIOS", 1);
        bytes.insert(bytes.end(), niosHeader.begin(), niosHeader.end());
        bytes.insert(bytes.end(), nios.begin(), nios.end());
        const auto fpgaHeader = ImageHeader(k_FpgaBytes, 0x100000, "FPGA", 2);
        bytes.insert(bytes.end(), fpgaHeader.begin(), fpgaHeader.end());
        uint32_t state = 0x2545F491;
        for (uint32_t index = 0; index < k_FpgaBytes; ++index) {
            state = state * 1664525 + 1013904223;
            bytes.push_back(static_cast<uint8_t>(state >> 24));
        }
        return bytes;
    }();
    return package;
}

void BM_LoadPackage(benchmark::State& state)
{
    const auto& package = Package();
    for (auto _ : state) {
        CMemFile stream(package.data(), package.size());
        CFlashFile file;
        // After SkipWithError the rest of this round still runs; the loop then ends before the
        // next one.
        if (!file.Load(&stream))
            state.SkipWithError("the package did not load");
        benchmark::DoNotOptimize(file.GetSectionList().GetCount());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(package.size()));
}
BENCHMARK(BM_LoadPackage)->Unit(benchmark::kMillisecond);

void BM_StorePackage(benchmark::State& state)
{
    const auto& package = Package();
    CMemFile source(package.data(), package.size());
    CFlashFile file;
    if (!file.Load(&source)) {
        state.SkipWithError("the package did not load");
        return;
    }
    for (auto _ : state) {
        CMemFile stream(package.size());
        if (!file.Store(&stream))
            state.SkipWithError("the package did not store");
        benchmark::DoNotOptimize(stream.GetLength());
    }
    // Counts the size of the source package for each store, not the length of the stream written.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(package.size()));
}
BENCHMARK(BM_StorePackage)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace arvo
