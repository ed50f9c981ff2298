// tests/fuzz/ScalingTest.cpp
// Readers whose work once grew with what a file declares rather than with its bytes: each reads
// the same repeated structure at a count and at four times it, and what the larger read costs,
// counted in allocations and in bytes held at once, grows about as the file does.
#include "fuzz/FuzzAllocationLimit.h"
#include "fuzz/FuzzHarness.h"
#include "fuzz/GrowingInputs.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace arvo::fuzz {
namespace {

struct SReadCost {
    size_t fileBytes = 0;
    SAllocationReport allocation;
};

SReadCost ReadCost(FuzzHarnessFunction harness, const std::string& text)
{
    SReadCost cost;
    cost.fileBytes = text.size();
    const CScopedAllocationLimit limit;
    static_cast<void>(harness(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    cost.allocation = limit.Report();
    EXPECT_FALSE(cost.allocation.refused);
    return cost;
}

struct SGrowingShape {
    const char* name;
    FuzzHarnessFunction harness;
    std::function<std::string(int)> file;  // the file at a count of its repeated structure
    int count;
};

// A record that looks each leaf's limits up in the object's Info list: once every sub-item a
// read visits scanned the whole list, so four times the list cost sixteen times the work.
TEST(Scaling, EsiRecordsCostAsTheirFileGrows)
{
    const SGrowingShape shapes[] = {
        {"shared records with an Info list", FuzzEsi, [](int n) { return EsiOfSharedRecords(n, true); }, 150},
        {"one record of as many sub-items as Info entries", FuzzEsi, [](int n) { return EsiOfOneLongRecord(n, true); },
         250},
    };
    for (const SGrowingShape& shape : shapes) {
        const SReadCost small = ReadCost(shape.harness, shape.file(shape.count));
        const SReadCost large = ReadCost(shape.harness, shape.file(4 * shape.count));
        ASSERT_LT(large.fileBytes, 5 * small.fileBytes) << shape.name;
        EXPECT_LE(large.allocation.allocations, 5 * small.allocation.allocations + 1000) << shape.name;
        EXPECT_LE(large.allocation.peakHeld, 5 * small.allocation.peakHeld + 1024 * 1024) << shape.name;
    }
}

// Parameters that each declare a megabyte in a few hundred bytes of text: what the values hold
// grows with the file's bytes (a small multiple of them), not with the sizes it declares.
TEST(Scaling, DescriptionValuesHoldAboutWhatTheirFileCanAccountFor)
{
    const SGrowingShape shapes[] = {
        {"device description", FuzzDeviceDescription, [](int n) { return DescriptionOfLargeStrings(n, 1u << 20); }, 64},
        {"description file", FuzzXdd, [](int n) { return DescriptionOfLargeStrings(n, 1u << 20); }, 64},
    };
    constexpr size_t k_HeldPerAddedFileByte = 64;
    for (const SGrowingShape& shape : shapes) {
        const SReadCost small = ReadCost(shape.harness, shape.file(shape.count));
        const SReadCost large = ReadCost(shape.harness, shape.file(4 * shape.count));
        const size_t addedFileBytes = large.fileBytes - small.fileBytes;
        EXPECT_LE(large.allocation.peakHeld, small.allocation.peakHeld + k_HeldPerAddedFileByte * addedFileBytes)
            << shape.name << ": " << small.allocation.peakHeld << " bytes held for " << small.fileBytes
            << " bytes of text, " << large.allocation.peakHeld << " for " << large.fileBytes;
        EXPECT_LE(large.allocation.allocations, 5 * small.allocation.allocations + 1000) << shape.name;
        EXPECT_LT(large.allocation.peakHeld, k_MaxFuzzAllocationBytes) << shape.name;
    }
}

}  // namespace
}  // namespace arvo::fuzz
