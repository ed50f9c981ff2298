// tests/fuzz/FirmwareScalingTest.cpp
// The firmware readers against the shapes their data structures invite (FirmwareGrowingInputs.h):
// images laid out against the grain of the memory image, records that one wide or one long record
// spans or that all lie at one address, merges in every mode, headers that many '[' open, many
// sections, long names. Each is read at a count and at four times it through its harness, and
// what the larger read costs grows about as the input does (ScalingCost.h).
#include "fuzz/FirmwareGrowingInputs.h"
#include "fuzz/FuzzHarness.h"
#include "fuzz/GrowingInputs.h"
#include "fuzz/ScalingCost.h"

#include "firmware/flash/FlashFile.h"
#include "platform/MemFile.h"

#include <gtest/gtest.h>

#include <string>

namespace arvo::fuzz {
namespace {

// Load, a merge of another copy of the stream in the mode, store.
template <uint32_t t_Mode>
EFuzzOutcome MergeInMode(const uint8_t* data, size_t size)
{
    CFlashFile file;
    CFlashFile copy;
    CMemFile bytes(data, size);
    CMemFile again(data, size);
    if (!file.Load(&bytes) || !copy.Load(&again))
        return EFuzzOutcome::Refused;
    bool changed = false;
    CMemFile stored;
    return file.MergeFrom(&copy, t_Mode, changed) && file.Store(&stored) ? EFuzzOutcome::Read
                                                                          : EFuzzOutcome::Refused;
}

// The lists of sections and images and the runs of a memory image grow geometrically.
constexpr size_t k_HeldGrowth = 5;

TEST(Scaling, FlashPackagesGrowWithTheirImagesInEveryOrder)
{
    const SGrowingShape shapes[] = {
        {"Nios images each laid out before the one before", FuzzFlashStream,
         [](int n) { return PackageOfImages(n, EImageOrder::EachBeforeThePrevious); }, 1000},
        {"FPGA images each laid out before the one before", FuzzFlashStream,
         [](int n) { return PackageOfImages(n, EImageOrder::EachBeforeThePrevious, true); }, 1000},
        {"Nios images from the middle outwards", FuzzFlashStream,
         [](int n) { return PackageOfImages(n, EImageOrder::OutsideIn); }, 1000},
        {"Nios images whose holes are filled from the top down", FuzzFlashStream,
         [](int n) { return PackageOfImages(n, EImageOrder::HolesFilledBackwards); }, 1000},
    };
    for (const SGrowingShape& shape : shapes)
        ExpectGrowsAsItsInput(shape, k_HeldGrowth);
}

TEST(Scaling, SectionStreamsMergeAsTheirRecordsGrow)
{
    const SGrowingShape shapes[] = {
        {"one record declaring the address space among one-byte records, overlaid", FuzzFlashStream,
         WideRecordAmongOneByteRecords, 1000},
        {"one record holding one-byte records, overlaid", FuzzFlashStream, LongRecordOverOneByteRecords, 2000},
        {"records at one address, overlaid", FuzzFlashStream, RecordsAtOneAddress, 2000},
        {"records from the top down, overlaid", FuzzFlashStream, [](int n) { return RecordsFromTheTopDown(n, true); },
         1000},
        {"records of their own names, added", MergeInMode<0>, [](int n) { return RecordsFromTheTopDown(n, true); },
         1000},
        {"records of their own names, replaced", MergeInMode<1>, [](int n) { return RecordsFromTheTopDown(n, true); },
         1000},
        {"records of their own names, kept", MergeInMode<2>, [](int n) { return RecordsFromTheTopDown(n, true); },
         1000},
        {"records of one name, replaced", MergeInMode<1>, [](int n) { return RecordsFromTheTopDown(n, false); }, 1000},
        {"records of one name, kept", MergeInMode<2>, [](int n) { return RecordsFromTheTopDown(n, false); }, 1000},
    };
    for (const SGrowingShape& shape : shapes)
        ExpectGrowsAsItsInput(shape, k_HeldGrowth);
}

TEST(Scaling, SummariesAreReadAsTheirTextGrows)
{
    const SGrowingShape shapes[] = {
        {"'[' x N, then one ']'", FuzzSummary, [](int n) { return BytesOf(SummaryOfBracketsThenOneClose(n)); }, 32000},
        {"\"[Header\" x N, then one ']'", FuzzSummary,
         [](int n) { return BytesOf(SummaryOfOpenHeadersThenOneClose(n)); }, 8000},
        {"'[' x N in front of a valid summary", FuzzSummary,
         [](int n) { return BytesOf(SummaryWithBracketsBeforeItsHeader(n, test::ValidSummary())); }, 32000},
        {"many sections", FuzzSummary, [](int n) { return BytesOf(SummaryOfManySections(n)); }, 2000},
        {"one long name", FuzzSummary, [](int n) { return BytesOf(SummaryOfOneLongName(n)); }, 16000},
        {"package: '[' x N, then one ']'", FuzzPackage,
         [](int n) {
             const test::CTempPackageFolder folder;
             return FileBytes(folder.MakePackage("brackets.pkg", {{"Entry1/Summary.txt", SummaryOfBracketsThenOneClose(n)}}));
         },
         8000},
    };
    for (const SGrowingShape& shape : shapes)
        ExpectGrowsAsItsInput(shape, k_HeldGrowth);
}

TEST(Scaling, PackagesAreReadAsTheirEntriesAndStreamsGrow)
{
    const SGrowingShape shapes[] = {
        {"package: many entries", FuzzPackage,
         [](int n) {
             const test::CTempPackageFolder folder;
             return FileBytes(PackageOfEntries(folder, n));
         },
         100},
        {"package: an entry of many listed documents", FuzzPackage,
         [](int n) {
             const test::CTempPackageFolder folder;
             return FileBytes(PackageOfListedDocuments(folder, n));
         },
         200},
    };
    for (const SGrowingShape& shape : shapes)
        ExpectGrowsAsItsInput(shape, k_HeldGrowth);
}

}  // namespace
}  // namespace arvo::fuzz
