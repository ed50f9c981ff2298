// tests/fuzz/ReaderScalingTest.cpp
// The parameter file and device description readers on the shapes their structures invite
// (ReaderInputs.h), and the steps beside them a file goes through (EditSteps.h), each run through
// its harness at a size and at four times it: what a read holds stays within a multiple of its
// input, whatever the records it shares would flatten into, the work it does, counted in
// allocations and bytes held, grows about as its input does, and its processor time stays within
// a generous bound.
#include "fuzz/EditSteps.h"
#include "fuzz/FuzzHarness.h"
#include "fuzz/ReaderInputs.h"
#include "fuzz/ScalingCost.h"

#include "dictionary/ObjectDictionary.h"
#include "dictionary/ParameterDictionary.h"
#include "dictionary/ParameterEntry.h"
#include "dictionary/StructuredParameterEntry.h"
#include "gateways/vcs_dcs/brel2/VariableInfoFile.h"
#include "paramfiles/XdcParameterFile.h"
#include "platform/MemFile.h"
#include "util/XmlReader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace arvo::fuzz {
namespace {

// An XDC read, its dictionary sorted by index and its values written back into the document, as
// an export writes a device's values into the file it was given.
EFuzzOutcome XdcValuesWrittenBackInIndexOrder(const uint8_t* data, size_t size)
{
    CXdcParameterFile file;
    CMemFile bytes(data, size);
    CObjectDictionary dictionary;
    if (!file.Load(nullptr, bytes, nullptr) || !file.ReadObjectDictionary(nullptr, dictionary, nullptr))
        return EFuzzOutcome::Refused;
    dictionary.SortEntries();
    return file.WriteObjectDictionary(nullptr, dictionary, nullptr) ? EFuzzOutcome::Read : EFuzzOutcome::Refused;
}

// A dictionary of one parameter per object index and sub-index of the input (three bytes each),
// each then looked up, the last first, as an import looks up every entry of a file among the
// description's parameters.
EFuzzOutcome DictionaryLookedUpByIndex(const uint8_t* data, size_t size)
{
    CParameterDictionary dictionary;
    CParameterEntry entry;
    for (size_t at = 0; at + 3 <= size; at += 3) {
        entry.m_index = static_cast<uint16_t>(data[at] | (data[at + 1] << 8));
        entry.m_subIndex = data[at + 2];
        (void)dictionary.AddEntry(&entry);
    }
    bool found = !dictionary.GetEntries().empty();
    for (auto listed = dictionary.GetEntries().rbegin(); listed != dictionary.GetEntries().rend(); ++listed) {
        const auto& parameter = static_cast<const CParameterEntry&>(**listed);
        found = dictionary.FindEntryByIndex(parameter.m_index, parameter.m_subIndex) == &parameter && found;
    }
    return found ? EFuzzOutcome::Read : EFuzzOutcome::Refused;
}

// One parameter of sub-index 0 per object index of the input (two bytes each), each then turned
// into a record as a reader turns it when the object's next parameter comes: the record is added
// behind it and the parameter, only just made, removed from among all the entries before it.
EFuzzOutcome DictionaryRecordsMadeAmongManyEntries(const uint8_t* data, size_t size)
{
    CParameterDictionary dictionary;
    CParameterEntry entry;
    for (size_t at = 0; at + 2 <= size; at += 2) {
        entry.m_index = static_cast<uint16_t>(data[at] | (data[at + 1] << 8));
        entry.m_subIndex = 0;
        if (!dictionary.AddEntry(&entry))
            return EFuzzOutcome::Refused;
        CParameterEntryBase* made = dictionary.FindLastEntryOfIndex(entry.m_index);
        CStructuredParameterEntry record;
        record.CopyBase(*made);
        if (!dictionary.AddEntry(&record) || !dictionary.RemoveEntry(made, false))
            return EFuzzOutcome::Refused;
    }
    return dictionary.GetEntries().size() == size / 2 ? EFuzzOutcome::Read : EFuzzOutcome::Refused;
}

// One record of a member per byte of the input (its sub-index), every member then renumbered.
EFuzzOutcome DictionaryRecordMembersRenumbered(const uint8_t* data, size_t size)
{
    return RecordMembersRenumbered(data, size) ? EFuzzOutcome::Read : EFuzzOutcome::Refused;
}

// That many object indices from 0x2000 on, two bytes each.
Bytes ObjectIndices(int count)
{
    Bytes indices;
    for (int i = 0; i < count; ++i) {
        const int index = 0x2000 + i;
        indices.insert(indices.end(), {static_cast<uint8_t>(index), static_cast<uint8_t>(index >> 8)});
    }
    return indices;
}

// That many objects of 256 sub-indices each from 0x2000 on, as the dictionary shape reads them.
Bytes IndexAndSubIndexPairs(int count)
{
    Bytes pairs;
    for (int i = 0; i < count; ++i) {
        const int index = 0x2000 + i / 256;
        pairs.insert(pairs.end(), {static_cast<uint8_t>(index), static_cast<uint8_t>(index >> 8), static_cast<uint8_t>(i)});
    }
    return pairs;
}

// The variables of a program's variable-information file read from its text.
EFuzzOutcome VariableInfoRead(const uint8_t* data, size_t size)
{
    CXmlReader reader;
    CVariableInfoFile file;
    if (!reader.Parse(std::string(reinterpret_cast<const char*>(data), size)) || !file.ReadVariables(reader))
        return EFuzzOutcome::Refused;
    return file.GetCount() != 0 ? EFuzzOutcome::Read : EFuzzOutcome::Refused;
}

// Records shared across levels whose leaves each copy a long name or a long limit, or that are
// shared by many objects: the leaves made are paid for by the file's bytes.
TEST(ReaderScaling, SharedRecordLeavesHoldAboutWhatTheirFileCanAccountFor)
{
    constexpr size_t k_HeldPerInputByte = 64;
    constexpr size_t k_HeldOnce = 24u * 1024 * 1024;
    const SGrowingShape shapes[] = {
        {"ESI: shared records whose leaves have long names", FuzzEsi,
         [](int n) { return BytesOf(EsiOfLongLeafNames(static_cast<size_t>(n))); }, 1024},
        {"ESI: shared records whose leaves have long limits", FuzzEsi,
         [](int n) { return BytesOf(EsiOfLongInfoTexts(static_cast<size_t>(n))); }, 4096},
        {"ESI: objects of shared records, the file paying for every visit", FuzzEsi,
         [](int n) { return BytesOf(EsiOfPaddedSharedRecords(n)); }, 2},
        {"ESI: objects of one array of 255 elements", FuzzEsi,
         [](int n) { return BytesOf(EsiOfSharedArrayObjects(n)); }, 64},
    };
    for (const SGrowingShape& shape : shapes) {
        const auto [small, large] = GrowthOf(shape);
        for (const SCost* cost : {&small, &large}) {
            EXPECT_LE(cost->allocation.peakHeld, k_HeldPerInputByte * cost->inputBytes + k_HeldOnce)
                << shape.name << ": " << cost->allocation.peakHeld << " bytes held for an input of "
                << cost->inputBytes;
        }
        EXPECT_LE(large.allocation.peakHeld, 4 * small.allocation.peakHeld + k_HeldOnce) << shape.name;
    }
}

// Long names compared at every visit, a long run of one element reached by its number, parts
// looked up in the order opposite to the file's, names an unkeyed hash would send to one bucket of
// the INI index, a name looked up among all parameters once per value, an index looked up among
// all parameters once per imported entry, a parameter looked up among all once per object: four
// times the input costs about four times the work, counted in allocations and bytes held, not
// sixteen, and the time stays within a generous bound.
TEST(ReaderScaling, ReadersTakeTimeAsTheirInputGrows)
{
    const SGrowingShape shapes[] = {
        {"ESI: shared records whose types have long names", FuzzEsi,
         [](int n) { return BytesOf(EsiOfLongTypeNames(static_cast<size_t>(n))); }, 1024},
        {"ESI: one record of many sub-items", FuzzEsi, [](int n) { return BytesOf(EsiOfOneLongRecord(n)); }, 2000},
        {"DCF: object sections in descending order", FuzzDcf,
         [](int n) { return BytesOf(DcfAgainstTheGrain(n, false)); }, 1000},
        {"DCF: an object list's keys in descending order", FuzzDcf,
         [](int n) { return BytesOf(DcfAgainstTheGrain(n, true)); }, 1000},
        {"DCF: section names that an unkeyed hash sends to one bucket", FuzzDcf,
         [](int n) { return BytesOf(DcfOfNamesSharingABucket(n, false)); }, 3000},
        {"DCF: an object's keys that an unkeyed hash sends to one bucket", FuzzDcf,
         [](int n) { return BytesOf(DcfOfNamesSharingABucket(n, true)); }, 4000},
        {"XDC: values written into an object list in descending order", XdcValuesWrittenBackInIndexOrder,
         [](int n) { return BytesOf(XdcOfDescendingObjects(n)); }, 1000},
        {"XDC: objects naming parameters listed in the opposite order", XdcValuesWrittenBackInIndexOrder,
         [](int n) { return BytesOf(XdcOfObjectsNamingParameters(n)); }, 1000},
        {"description: many FMMUs and sync managers", FuzzDeviceDescription,
         [](int n) { return BytesOf(DescriptionOfSyncManagers(n)); }, 2000},
        // The walk per value this guards against stands out in an optimised build (the benchmark);
        // in the sanitized one the read itself outweighs it at any size a test can afford.
        {"description: many parameters and recorder configuration values naming one", FuzzDeviceDescription,
         [](int n) { return BytesOf(DescriptionOfConfigurationValues(n)); }, 250},
        {"parameter dictionary: every entry looked up by its index", DictionaryLookedUpByIndex,
         IndexAndSubIndexPairs, 2000},
        {"variable information: many variables", VariableInfoRead,
         [](int n) { return BytesOf(VariableInfoOfVariables(n)); }, 500},
    };
    for (const SGrowingShape& shape : shapes) {
        const SGrowth growth = GrowthOf(shape, 3);
        ASSERT_LT(growth.large.inputBytes, 5 * growth.small.inputBytes) << shape.name;
        ExpectWorkGrowsAsItsInput(shape, growth, 5);
        ExpectTimeWithinBound(shape, growth);
    }
}

// Values written into a DCF whose objects are compact sections, then stored: every compact
// section becomes an object section and its sub-object sections at its place, each found by its
// place and the section index kept in step with every insertion and removal.
EFuzzOutcome DcfValuesWrittenBackAndStored(const uint8_t* data, size_t size)
{
    CMemFile stored;
    return DcfValuesWrittenBack(data, size, stored) && stored.GetLength() > size ? EFuzzOutcome::Read
                                                                                 : EFuzzOutcome::Refused;
}

// A tool file whose parameters come in pairs of sub-index 0 and 1, each pair a record.
EFuzzOutcome ToolFileRead(const uint8_t* data, size_t size)
{
    return ToolFileParametersRead(data, size) ? EFuzzOutcome::Read : EFuzzOutcome::Refused;
}

// A device description of such pairs, every object read as a record.
EFuzzOutcome DescriptionOfRecordsRead(const uint8_t* data, size_t size)
{
    return DescriptionRecordsRead(data, size) ? EFuzzOutcome::Read : EFuzzOutcome::Refused;
}

// Each step beside the readers a file goes through, on the shapes its structures invite: compact
// objects of many sub-objects and many compact objects of one, their sections in the file's order
// and against it, written into and stored; objects given as pairs of parameters that turn into
// records among many entries, in a tool file and in a device description. Each goes through its
// step, and four times the input costs about four times the work, counted in allocations and bytes
// held; the time stays within a generous bound.
TEST(ReaderScaling, EditsAndStoresTakeWorkAsTheirInputGrows)
{
    const SGrowingShape shapes[] = {
        {"DCF: values written into compact objects of 255 sub-objects, stored", DcfValuesWrittenBackAndStored,
         [](int n) { return BytesOf(DcfOfCompactObjects(n, 255, false)); }, 6},
        {"DCF: values written into many compact objects of one sub-object, stored", DcfValuesWrittenBackAndStored,
         [](int n) { return BytesOf(DcfOfCompactObjects(n, 1, false)); }, 500},
        {"DCF: values written into compact objects against the grain, stored", DcfValuesWrittenBackAndStored,
         [](int n) { return BytesOf(DcfOfCompactObjects(n, 2, true)); }, 500},
        {"DCF: compact objects with value and name sections, read, written into and stored",
         DcfValuesWrittenBackAndStored, [](int n) { return BytesOf(DcfOfCompactObjectsWithSections(n)); }, 300},
        {"tool file: objects as pairs of parameters that turn into records", ToolFileRead,
         [](int n) { return BytesOf(ProfileOfRecordPairs(n)); }, 500},
        {"description: objects as pairs of parameters that turn into records", DescriptionOfRecordsRead,
         [](int n) { return BytesOf(DescriptionOfRecordPairs(n)); }, 500},
        // What the description reader does per pair, without the reading that outweighs a walk to
        // the entry removed in a sanitized build.
        {"parameter dictionary: records made among many entries", DictionaryRecordsMadeAmongManyEntries,
         ObjectIndices, 8000},
        {"parameter dictionary: every member of one record renumbered", DictionaryRecordMembersRenumbered,
         SubIndicesCountingUp, 250},
    };
    for (const SGrowingShape& shape : shapes) {
        const SGrowth growth = GrowthOf(shape, 3);
        ASSERT_LT(growth.large.inputBytes, 5 * growth.small.inputBytes) << shape.name;
        for (const Bytes& input : {shape.input(shape.count), shape.input(4 * shape.count)})
            EXPECT_EQ(shape.harness(input.data(), input.size()), EFuzzOutcome::Read) << shape.name;
        ExpectWorkGrowsAsItsInput(shape, growth, 5);
        ExpectTimeWithinBound(shape, growth);
    }
}

// A compact object copies its texts into every sub-object it stands for: one of a long name makes
// 255 copies of it on a read and on a write into the file. What the copies hold is paid for by
// the file's bytes, a multiple of them above a floor; a file that asks for more is refused.
TEST(ReaderScaling, CompactObjectsMakeAboutWhatTheirFileCanAccountFor)
{
    constexpr size_t k_HeldPerInputByte = 256;
    constexpr size_t k_HeldOnce = 64u * 1024 * 1024;
    const auto longNames = [](int n) {
        std::string text = DcfOfCompactObjects(n, 255, false);
        const std::string name = std::string(64 * 1024, 'n');
        for (size_t at = text.find("ParameterName=Compact "); at != std::string::npos;
             at = text.find("ParameterName=Compact ", at + 1))
            text.insert(at + 14, name);
        return BytesOf(text);
    };
    const SGrowingShape shape = {"DCF: compact objects of long names, read, written into and stored",
                                 DcfValuesWrittenBackAndStored, longNames, 2};
    const auto [small, large] = GrowthOf(shape);
    for (const SCost* cost : {&small, &large}) {
        EXPECT_LE(cost->allocation.peakHeld, k_HeldPerInputByte * cost->inputBytes + k_HeldOnce)
            << shape.name << ": " << cost->allocation.peakHeld << " bytes held for an input of " << cost->inputBytes;
    }
    const Bytes input = longNames(8);
    EXPECT_EQ(DcfValuesWrittenBackAndStored(input.data(), input.size()), EFuzzOutcome::Refused)
        << "eight objects of 255 copies of 64 KiB ask for more than 130 MiB";
}

}  // namespace
}  // namespace arvo::fuzz
