// tests/fuzz/ScalingTest.cpp
// Readers whose work once grew with what a file declares rather than with its bytes: each reads
// the repeated structure of a hostile input (GrowingInputs.h) at a count and at four times it
// through its harness, and what the larger read costs, counted in allocations and in bytes held at
// once, grows about as the input does and stays within a multiple of its bytes; its processor time
// (both sizes measured in turns) is held to a generous bound only.
#include "fuzz/FuzzHarness.h"
#include "fuzz/GrowingInputs.h"
#include "fuzz/ScalingCost.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace arvo::fuzz {
namespace {

// Flash images far apart, merged and stored; records overlaid on themselves; summary document
// lists: the allocations grow at most 5x and what is held at most 4x (plus constants), within a
// multiple of the input, whatever it declares; processor time stays within a generous bound.
TEST(Scaling, ReadersGrowWithTheirInputNotWithWhatItDeclares)
{
    const SGrowingShape shapes[] = {
        {"flash package: Nios images far apart, loaded, merged and stored", FuzzFlashStream, FarApartNiosImages, 32},
        {"flash stream: records overlaid on a copy of themselves", FuzzFlashStream, SectionRecords, 2000},
        {"summary: a document list", FuzzSummary, [](int n) { return BytesOf(SummaryOfDocuments(n)); }, 2000},
        {"package: a summary's document list", FuzzPackage,
         [](int n) {
             const test::CTempPackageFolder folder;
             return FileBytes(PackageOfDocuments(folder, n));
         },
         2000},
    };
    for (const SGrowingShape& shape : shapes)
        ExpectGrowsAsItsInput(shape);
}

// A record that looks each leaf's limits up in the object's Info list: once every sub-item a
// read visits scanned the whole list, so four times the list cost sixteen times the work.
TEST(Scaling, EsiRecordsCostAsTheirFileGrows)
{
    const SGrowingShape shapes[] = {
        {"shared records with an Info list", FuzzEsi, [](int n) { return BytesOf(EsiOfSharedRecords(n, true)); }, 150},
        {"one record of as many sub-items as Info entries", FuzzEsi,
         [](int n) { return BytesOf(EsiOfOneLongRecord(n, true)); }, 250},
    };
    for (const SGrowingShape& shape : shapes) {
        const auto [small, large] = GrowthOf(shape);
        ASSERT_LT(large.inputBytes, 5 * small.inputBytes) << shape.name;
        EXPECT_LE(large.allocation.allocations, 5 * small.allocation.allocations + 1000) << shape.name;
        EXPECT_LE(large.allocation.peakHeld, 5 * small.allocation.peakHeld + 1024 * 1024) << shape.name;
    }
}

// Parameters that each declare a megabyte in a few hundred bytes of text: what the values hold
// grows with the file's bytes (a small multiple of them), not with the sizes it declares.
TEST(Scaling, DescriptionValuesHoldAboutWhatTheirFileCanAccountFor)
{
    const auto description = [](int n) { return BytesOf(DescriptionOfLargeStrings(n, 1u << 20)); };
    const SGrowingShape shapes[] = {
        {"device description", FuzzDeviceDescription, description, 64},
        {"description file", FuzzXdd, description, 64},
    };
    constexpr size_t k_HeldPerAddedFileByte = 64;
    for (const SGrowingShape& shape : shapes) {
        const auto [small, large] = GrowthOf(shape);
        const size_t addedFileBytes = large.inputBytes - small.inputBytes;
        EXPECT_LE(large.allocation.peakHeld, small.allocation.peakHeld + k_HeldPerAddedFileByte * addedFileBytes)
            << shape.name << ": " << small.allocation.peakHeld << " bytes held for " << small.inputBytes
            << " bytes of text, " << large.allocation.peakHeld << " for " << large.inputBytes;
        EXPECT_LE(large.allocation.allocations, 5 * small.allocation.allocations + 1000) << shape.name;
        EXPECT_LT(large.allocation.peakHeld, k_MaxFuzzAllocationBytes) << shape.name;
    }
}

}  // namespace
}  // namespace arvo::fuzz
