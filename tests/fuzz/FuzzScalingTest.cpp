// tests/fuzz/FuzzScalingTest.cpp
// Inputs whose repeated structure is N and then 4N times as long, through their reader's harness:
// the memory a reader holds at its peak grows at most as the input does (4x, plus a constant) and
// stays within a multiple of the input's bytes, whatever the input declares; its processor time,
// measured for both sizes in one run, grows at most about as much.
#include "fuzz/FuzzAllocationLimit.h"
#include "fuzz/FuzzHarness.h"

#include "firmware/flash/LittleEndianBytes.h"
#include "support/FirmwarePackage.h"
#include "support/NiosPackage.h"

#include <time.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <new>
#include <string>

namespace arvo::fuzz {
namespace {

// Bytes a reader may hold per byte of input, and once; processor time may grow by this factor
// (against 4 for the input) before it counts as growing faster than the input, plus a constant.
constexpr size_t k_HeldPerInputByte = 256;
constexpr size_t k_HeldOnce = 1024 * 1024;
constexpr double k_TimeGrowth = 8.0;
constexpr auto k_TimeOnce = std::chrono::milliseconds(5);

struct SCost {
    size_t peakHeld = 0;
    std::chrono::nanoseconds time = std::chrono::nanoseconds::max();
};

std::chrono::nanoseconds ScalingThreadTime()
{
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

// The least processor time of three runs, the most memory held.
SCost CostOf(FuzzHarnessFunction harness, const Bytes& input)
{
    SCost cost;
    for (int run = 0; run < 3; ++run) {
        const auto started = ScalingThreadTime();
        CScopedAllocationLimit limit;
        try {
            static_cast<void>(harness(input.data(), input.size()));
        } catch (const std::bad_alloc&) {
            ADD_FAILURE() << "an allocation over the limit was asked for";
        }
        cost.peakHeld = std::max(cost.peakHeld, limit.Report().peakHeld);
        cost.time = std::min(cost.time, ScalingThreadTime() - started);
    }
    return cost;
}

// Nios images of one record each, spread over the largest memory image a package may lay out.
Bytes FarApartNiosImages(size_t count)
{
    std::vector<test::SNiosImage> images;
    const uint32_t step = 0x0FFFFF00 / static_cast<uint32_t>(count - 1);
    for (size_t i = 0; i < count; ++i)
        images.push_back({0x10 + static_cast<uint32_t>(i) * step, static_cast<uint32_t>(i + 1), Bytes(18, 0x5A)});
    return test::NiosPackage(images);
}

// A section stream of records lying one after the other, each of 16 bytes.
Bytes SectionRecords(size_t count)
{
    constexpr uint32_t k_RecordBytes = 16;
    Bytes stream = {2, 0, 0, 0, 0, 0, 0, 0};  // format 2, start address 0, header value 0
    for (size_t i = 0; i < count; ++i) {
        uint8_t head[CFlashFile::k_RecordHeaderSize] = {'P', '_', 'C', 'o', 'd', 'e'};
        PutU32(head + 132, k_RecordBytes);  // stored length
        PutU32(head + 136, static_cast<uint32_t>(i) * k_RecordBytes);
        PutU32(head + 140, k_RecordBytes);
        stream.insert(stream.end(), head, head + sizeof head);
        stream.insert(stream.end(), k_RecordBytes, static_cast<uint8_t>(i));
    }
    return stream;
}

std::string SummaryListing(size_t documents)
{
    std::vector<std::string> lines;
    for (size_t index = 0; index < documents; ++index)
        lines.push_back("DocFile" + std::to_string(index) + "=ReadMe.txt");
    return test::ValidSummary("0x2121", "0x6010", {{"DocFiles", lines}});
}

Bytes SummaryListingBytes(size_t documents)
{
    const std::string text = SummaryListing(documents);
    return Bytes(text.begin(), text.end());
}

Bytes PackageListing(size_t documents)
{
    const test::CTempPackageFolder folder;
    std::ifstream file(folder.MakePackage("listing.pkg", {{"Entry1/Summary.txt", SummaryListing(documents)}}),
                       std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

TEST(FuzzScaling, ReadersGrowWithTheirInputNotWithWhatItDeclares)
{
    struct Case {
        const char* shape;
        FuzzHarnessFunction harness;
        std::function<Bytes(size_t)> make;
        size_t n;
    };
    const Case cases[] = {
        {"flash package: Nios images far apart, loaded, merged and stored", FuzzFlashStream, FarApartNiosImages, 32},
        {"flash stream: records overlaid on a copy of themselves", FuzzFlashStream, SectionRecords, 2000},
        {"summary: a document list", FuzzSummary, SummaryListingBytes, 2000},
        {"package: a summary's document list", FuzzPackage, PackageListing, 2000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        const Bytes small = c.make(c.n);
        const Bytes large = c.make(4 * c.n);
        const SCost smallCost = CostOf(c.harness, small);
        const SCost largeCost = CostOf(c.harness, large);
        EXPECT_LE(largeCost.peakHeld, 4 * smallCost.peakHeld + 64 * 1024)
            << smallCost.peakHeld << " bytes held at N, " << largeCost.peakHeld << " at 4N";
        EXPECT_LE(largeCost.peakHeld, k_HeldPerInputByte * large.size() + k_HeldOnce)
            << largeCost.peakHeld << " bytes held for an input of " << large.size();
        EXPECT_LE(largeCost.time.count(),
                  k_TimeGrowth * smallCost.time.count() + std::chrono::nanoseconds(k_TimeOnce).count())
            << std::chrono::duration_cast<std::chrono::microseconds>(smallCost.time).count() << " us at N, "
            << std::chrono::duration_cast<std::chrono::microseconds>(largeCost.time).count() << " us at 4N";
    }
}

}  // namespace
}  // namespace arvo::fuzz
