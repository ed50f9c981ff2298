// tests/firmware/FlashSectionListTest.cpp
#include "firmware/flash/FlashSectionList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace arvo {
namespace {

using Bytes = std::vector<uint8_t>;

std::unique_ptr<CFlashSection> MakeSection(const std::string& name, uint32_t address, uint32_t size, Bytes data = {})
{
    auto section = std::make_unique<CFlashSection>();
    section->Set(name, "", 0, address, size, data.data(), static_cast<uint32_t>(data.size()));
    return section;
}

Bytes FlashSectionListDataOf(const CFlashSection& section)
{
    return {section.GetData(), section.GetData() + section.GetDataLength()};
}

std::vector<std::string> FlashSectionListNamesOf(const FlashSectionRefs& sections)
{
    std::vector<std::string> names;
    for (const CFlashSection* section : sections)
        names.push_back(section->GetName());
    return names;
}

TEST(FlashSection, NameSuffixesAndGroups)
{
    struct Case {
        const char* name;
        const char* suffix;
        const char* group;
    };
    for (const Case& c : {Case{"B_BootCode_CRC", "CRC", "B"}, Case{"Code_CRCX", "", ""}, Case{"_CRC", "CRC", ""},
                          Case{"CRC", "CRC", ""}, Case{"CR", "", ""}, Case{"B_BootCode", "", "B"},
                          Case{"SII Data", "", ""}, Case{"_B", "", ""}, Case{"BB_X", "", ""}, Case{"", "", ""}}) {
        CFlashSection section;
        section.SetName(c.name);
        EXPECT_EQ(section.GetNameSuffix(), c.suffix) << c.name;
        EXPECT_EQ(section.GetGroup(), c.group) << c.name;
    }
}

TEST(FlashSection, SetDataRefusesNothingAndCopiesKeepTheirOwnData)
{
    CFlashSection section;
    const Bytes data = {1, 2, 3};
    section.Set("S_Serial_Nr", "text", 7, 0x100, 3, data.data(), 3);
    EXPECT_FALSE(section.SetData(nullptr, 3));
    EXPECT_FALSE(section.SetData(data.data(), 0));
    EXPECT_EQ(FlashSectionListDataOf(section), data);
    CFlashSection copy;
    copy.CopyFrom(section);
    section.GetData()[0] = 9;
    EXPECT_EQ(FlashSectionListDataOf(copy), data);
    EXPECT_EQ(copy.GetText(), "text");
    EXPECT_EQ(copy.GetNumber(), 7u);
}

TEST(FlashSectionList, AddressUnitFollowsOverlaps)
{
    CFlashSectionList list;
    ASSERT_TRUE(list.Add(MakeSection("A", 0x8000, 0x100)));
    EXPECT_EQ(list.GetAddressUnit(), 1u);
    ASSERT_TRUE(list.Add(MakeSection("B", 0x8080, 0x80)));  // overlaps in bytes, not in words
    EXPECT_EQ(list.GetAddressUnit(), 2u);
    EXPECT_EQ(list.GetAt(0)->GetAddressUnit(), 2u);
    ASSERT_TRUE(list.Add(MakeSection("C", 0x8040, 0x10)));  // overlaps in both views
    EXPECT_EQ(list.GetAddressUnit(), 1u);
    for (const auto& section : list.GetSections())
        EXPECT_EQ(section->GetAddressUnit(), 1u);

    list.SetAutomaticUnitDetection(false);
    list.SetAddressUnit(2);
    EXPECT_FALSE(list.DetectAddressUnit());
    EXPECT_EQ(list.GetAddressUnit(), 2u);
    EXPECT_FALSE(list.Add(nullptr));
    EXPECT_FALSE(list.AddCopy(nullptr));
}

TEST(FlashSectionList, ReadBytesFillsGapsWithErasedBytes)
{
    Bytes data(16);
    for (size_t index = 0; index < data.size(); ++index)
        data[index] = static_cast<uint8_t>(0xA0 + index);
    CFlashSectionList list;
    ASSERT_TRUE(list.Add(MakeSection("Empty", 0x0F00, 0)));  // no data: skipped
    ASSERT_TRUE(list.Add(MakeSection("P_Code", 0x1000, 16, data)));
    Bytes out(8, 0);
    ASSERT_TRUE(list.ReadBytes(0x0FFC, out.data(), 8));
    EXPECT_EQ(out, (Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0xA0, 0xA1, 0xA2, 0xA3}));
    EXPECT_FALSE(list.ReadBytes(0x100C, out.data(), 8));  // only 4 bytes remain
    ASSERT_TRUE(list.ReadBytes(0x100C, out.data(), 4));
    EXPECT_EQ(Bytes(out.begin(), out.begin() + 4), (Bytes{0xAC, 0xAD, 0xAE, 0xAF}));

    list.SetAutomaticUnitDetection(false);
    list.SetAddressUnit(2);  // word 0x0800 is byte 0x1000
    ASSERT_TRUE(list.ReadBytes(0x0800, out.data(), 2));
    EXPECT_EQ(Bytes(out.begin(), out.begin() + 2), (Bytes{0xFF, 0xFF}));  // the section now starts at byte 0x2000
}

TEST(FlashSectionList, AddModes)
{
    CFlashSectionList list;
    ASSERT_TRUE(list.Add(MakeSection("p_code", 0x100, 2, {1, 1})));
    ASSERT_TRUE(list.Add(MakeSection("B_Boot", 0x200, 2, {2, 2})));
    ASSERT_TRUE(list.Add(MakeSection("P_CODE", 0x300, 2, {3, 3})));
    const auto replacement = MakeSection("P_Code", 0x400, 2, {4, 4});
    bool changed = true;

    ASSERT_TRUE(list.AddWithMode(replacement.get(), 1, changed));
    FlashSectionRefs found;
    list.CollectByName("p_code", found);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->GetAddress(), 0x400u);
    EXPECT_EQ(list.GetCount(), 2u);
    EXPECT_FALSE(changed);

    ASSERT_TRUE(list.AddWithMode(replacement.get(), 2, changed));  // present: kept as it is
    EXPECT_EQ(list.GetCount(), 2u);
    ASSERT_TRUE(list.AddWithMode(MakeSection("E_Ext", 0x500, 2, {5, 5}).get(), 2, changed));
    ASSERT_TRUE(list.AddWithMode(replacement.get(), 0, changed));
    EXPECT_EQ(list.GetCount(), 4u);

    EXPECT_FALSE(list.AddWithMode(replacement.get(), 4, changed));
    EXPECT_FALSE(list.AddWithMode(nullptr, 0, changed));
    EXPECT_FALSE(list.AddWithMode(MakeSection("NoData", 0x400, 2).get(), 3, changed));

    ASSERT_TRUE(list.AddWithMode(MakeSection("Patch", 0x401, 1, {9}).get(), 3, changed));
    EXPECT_TRUE(changed);
    CFlashSection* code = nullptr;
    ASSERT_TRUE(list.FindByName("P_CODE", code));
    EXPECT_EQ(FlashSectionListDataOf(*code), (Bytes{4, 9}));
}

TEST(FlashSectionList, OverlayWritesOnlyWhatTheSourceAndSectionsHold)
{
    struct Case {
        const char* title;
        uint32_t unit, address, size;
        Bytes data;
        uint32_t first, last;
        Bytes source;
        Bytes expected;
        bool changed;
    };
    const std::vector<Case> cases = {
        {"copy of the range", 1, 0x10, 4, {0, 0, 0, 0}, 0x10, 0x13, {1, 2, 3, 4}, {1, 2, 3, 4}, true},
        {"inside the section", 1, 0x10, 4, {0, 0, 0, 0}, 0x11, 0x12, {7, 8}, {0, 7, 8, 0}, true},
        {"each word its byte twice", 2, 0x10, 4, {0, 0, 0, 0}, 0x10, 0x11, {5, 6}, {5, 5, 6, 6}, true},
        {"range past the source", 1, 0x10, 8, Bytes(8, 0), 0x10, 0x17, {1, 2}, {1, 2, 0, 0, 0, 0, 0, 0}, true},
        {"size past the data", 1, 0x10, 8, {0, 0}, 0x10, 0x17, Bytes(8, 3), {3, 3}, true},
        {"outside the section", 1, 0x10, 4, {0, 0, 0, 0}, 0x20, 0x23, {1, 2, 3, 4}, {0, 0, 0, 0}, false},
        {"last before first", 1, 0x10, 4, {0, 0, 0, 0}, 0x13, 0x10, {1, 2, 3, 4}, {0, 0, 0, 0}, false},
    };
    for (const Case& c : cases) {
        CFlashSectionList list;
        list.SetAutomaticUnitDetection(false);
        auto section = MakeSection("S", c.address, c.size, c.data);
        section->SetAddressUnit(c.unit);
        ASSERT_TRUE(list.Add(std::move(section)));
        // The source sits alone on the heap, so a read past it shows under the address sanitizer.
        const auto source = std::make_unique<uint8_t[]>(c.source.size());
        std::copy(c.source.begin(), c.source.end(), source.get());
        bool changed = !c.changed;
        EXPECT_TRUE(list.OverlayRange(c.first, c.last, source.get(), c.source.size(), changed)) << c.title;
        EXPECT_EQ(changed, c.changed) << c.title;
        EXPECT_EQ(FlashSectionListDataOf(*list.GetAt(0)), c.expected) << c.title;
    }
}

TEST(FlashSectionList, OverlayOfSizeZeroAtAddressZeroWritesNothing)
{
    CFlashSectionList list;
    ASSERT_TRUE(list.Add(MakeSection("S", 0, 4, {0, 0, 0, 0})));
    ASSERT_TRUE(list.Add(MakeSection("Empty", 8, 0)));
    bool changed = true;
    // A section without data makes the overlay false, yet the others are written.
    EXPECT_FALSE(list.AddWithMode(MakeSection("Z", 0, 0, {1, 2, 3, 4}).get(), 3, changed));
    EXPECT_FALSE(changed);
    EXPECT_EQ(FlashSectionListDataOf(*list.GetAt(0)), (Bytes{0, 0, 0, 0}));
    EXPECT_FALSE(list.AddWithMode(MakeSection("Z", 1, 2, {7, 8}).get(), 3, changed));
    EXPECT_TRUE(changed);
    EXPECT_EQ(FlashSectionListDataOf(*list.GetAt(0)), (Bytes{0, 7, 8, 0}));
}

// Data of the given length, erased but for the runs; held sparse or flat.
std::unique_ptr<CFlashSection> MakeRunSection(uint32_t address, uint32_t length,
                                              const std::vector<std::pair<uint32_t, Bytes>>& runs, bool sparse)
{
    Bytes flat(length, 0xFF);
    CSparseBytes held;
    for (const auto& [offset, bytes] : runs) {
        std::copy(bytes.begin(), bytes.end(), flat.begin() + offset);
        held.Write(offset, bytes.data(), bytes.size());
    }
    auto section = MakeSection("S", address, length, flat);
    if (sparse)
        section->SetSparseData(length, std::move(held));
    return section;
}

// Runs are copied and holes erased, sparse data stays sparse, and the bytes come out as an
// overlay of the same data held flat, address by address, gives them.
TEST(FlashSectionList, OverlayOfSparseDataWritesTheBytesOfTheFlatOverlay)
{
    constexpr uint32_t k_TargetAddress = 0x100;
    constexpr uint32_t k_Length = 64;
    const std::vector<std::pair<uint32_t, Bytes>> targetRuns = {{4, Bytes(8, 0x11)}, {30, Bytes(10, 0x22)}};
    const std::vector<std::pair<uint32_t, Bytes>> sourceRuns = {
        {0, {1, 2, 3, 4, 5, 6}}, {20, Bytes(14, 0x33)}, {50, {7, 8, 9}}};
    for (const uint32_t unit : {1u, 2u}) {
        for (const int shift : {-10, 0, 7, 40}) {
            const uint32_t sourceAddress = static_cast<uint32_t>(static_cast<int>(k_TargetAddress) + shift);
            // The bytes address by address: source byte i at sourceAddress + i, each unit byte of
            // the target's address, within the target's data.
            Bytes expected(k_Length, 0xFF);
            for (const auto& [offset, bytes] : targetRuns)
                std::copy(bytes.begin(), bytes.end(), expected.begin() + offset);
            Bytes source(k_Length, 0xFF);
            for (const auto& [offset, bytes] : sourceRuns)
                std::copy(bytes.begin(), bytes.end(), source.begin() + offset);
            bool expectChanged = false;
            for (uint32_t i = 0; i < k_Length; ++i) {  // source addresses, size k_Length bytes / unit 1
                const int64_t address = int64_t{sourceAddress} + i;
                if (address < k_TargetAddress || address >= k_TargetAddress + k_Length / unit)
                    continue;
                for (uint32_t byte = 0; byte < unit; ++byte) {
                    const uint64_t at = (address - k_TargetAddress) * unit + byte;
                    if (at < k_Length) {
                        expected[at] = source[i];
                        expectChanged = true;
                    }
                }
            }
            for (const bool sparseTarget : {false, true}) {
                for (const bool sparseSource : {false, true}) {
                    SCOPED_TRACE(::testing::Message() << "unit " << unit << ", shift " << shift << ", target "
                                                    << (sparseTarget ? "sparse" : "flat") << ", source "
                                                    << (sparseSource ? "sparse" : "flat"));
                    CFlashSectionList list;
                    list.SetAutomaticUnitDetection(false);
                    auto target = MakeRunSection(k_TargetAddress, k_Length, targetRuns, sparseTarget);
                    target->SetAddressUnit(unit);
                    ASSERT_TRUE(list.Add(std::move(target)));
                    const auto overlay = MakeRunSection(sourceAddress, k_Length, sourceRuns, sparseSource);
                    bool changed = !expectChanged;
                    ASSERT_TRUE(list.AddWithMode(overlay.get(), 3, changed));
                    EXPECT_EQ(changed, expectChanged);
                    EXPECT_EQ(list.GetAt(0)->IsSparse(), sparseTarget);
                    EXPECT_TRUE(overlay->IsSparse() == sparseSource) << "the source is read, never filled";
                    EXPECT_EQ(FlashSectionListDataOf(*list.GetAt(0)), expected);
                }
            }
        }
    }
}

// A list overlaid at once, which looks up only the sections each source reaches, writes what its
// sections overlaid one after the other write: later sources over earlier ones, sections that
// overlap each other and a long one reaching past shorter ones included.
TEST(FlashSectionList, OverlayOfAListWritesWhatItsSectionsOverlaidInTurnWrite)
{
    const auto fill = [](uint32_t length, uint8_t first) {
        Bytes bytes(length);
        for (uint32_t i = 0; i < length; ++i)
            bytes[i] = static_cast<uint8_t>(first + i);
        return bytes;
    };
    const auto targets = [&fill] {
        auto list = std::make_unique<CFlashSectionList>();
        list->SetAutomaticUnitDetection(false);
        for (const auto& [address, length] :
             std::vector<std::pair<uint32_t, uint32_t>>{{0x00, 0x80}, {0x10, 8}, {0x30, 8}, {0x30, 0x20}, {0x90, 8}}) {
            EXPECT_TRUE(list->Add(MakeSection("T", address, length, fill(length, 0))));
        }
        return list;
    };
    CFlashSectionList sources;
    for (const auto& [address, length] :
         std::vector<std::pair<uint32_t, uint32_t>>{{0x0C, 8}, {0x2C, 0x10}, {0x34, 4}, {0x88, 0x10}, {0xA0, 4}}) {
        ASSERT_TRUE(sources.Add(MakeSection("S", address, length, fill(length, static_cast<uint8_t>(address)))));
    }
    const auto inTurn = targets();
    bool changedInTurn = false;
    for (const auto& source : sources.GetSections()) {
        bool changed = false;
        ASSERT_TRUE(inTurn->AddWithMode(source.get(), 3, changed));
        changedInTurn = changedInTurn || changed;
    }
    const auto atOnce = targets();
    bool changedAtOnce = false;
    ASSERT_TRUE(atOnce->OverlaySections(sources, changedAtOnce));
    EXPECT_EQ(changedAtOnce, changedInTurn);
    ASSERT_EQ(atOnce->GetCount(), inTurn->GetCount());
    for (size_t i = 0; i < atOnce->GetCount(); ++i)
        EXPECT_EQ(FlashSectionListDataOf(*atOnce->GetAt(i)), FlashSectionListDataOf(*inTurn->GetAt(i))) << "section " << i;
}

// A list of random sections: names of a few letters in either case, addresses that overlap,
// declared sizes at, below and far above the data (the whole address space among them), word
// and byte units, some held sparse, and, when asked, now and then one without data.
std::unique_ptr<CFlashSectionList> RandomList(std::mt19937& random, size_t count, bool withEmpty, bool units)
{
    static const char* const k_Names[] = {"P_a", "p_A", "P_b", "S_x", "s_X", "B_c"};
    auto list = std::make_unique<CFlashSectionList>();
    list->SetAutomaticUnitDetection(!units);
    for (size_t i = 0; i < count; ++i) {
        const uint32_t address = 0x40 + random() % 64;
        const uint32_t length = 1 + random() % 24;
        const uint32_t sizes[] = {length, length / 2, length + 8, 0xFFFFFFFF};
        const uint32_t size = sizes[random() % 4];
        Bytes data(length);
        for (uint8_t& byte : data)
            byte = static_cast<uint8_t>(random());
        std::unique_ptr<CFlashSection> section;
        if (withEmpty && random() % 7 == 0) {
            section = MakeSection(k_Names[random() % 6], address, size);
        } else if (random() % 3 == 0) {
            section = MakeRunSection(address, length, {{length / 3, Bytes(data.begin(), data.begin() + length / 2)}}, true);
            section->SetName(k_Names[random() % 6]);
            section->SetSize(size);
        } else {
            section = MakeSection(k_Names[random() % 6], address, size, data);
        }
        if (units)
            section->SetAddressUnit(1 + random() % 2);
        EXPECT_TRUE(list->Add(std::move(section)));
    }
    return list;
}

void ExpectSameSections(const CFlashSectionList& actual, const CFlashSectionList& expected)
{
    ASSERT_EQ(actual.GetCount(), expected.GetCount());
    EXPECT_EQ(actual.GetAddressUnit(), expected.GetAddressUnit());
    for (size_t i = 0; i < actual.GetCount(); ++i) {
        const CFlashSection& a = *actual.GetAt(i);
        const CFlashSection& e = *expected.GetAt(i);
        EXPECT_EQ(a.GetName(), e.GetName()) << "section " << i;
        EXPECT_EQ(a.GetAddress(), e.GetAddress()) << "section " << i;
        EXPECT_EQ(a.GetSize(), e.GetSize()) << "section " << i;
        EXPECT_EQ(a.GetAddressUnit(), e.GetAddressUnit()) << "section " << i;
        ASSERT_EQ(a.GetDataLength(), e.GetDataLength()) << "section " << i;
        if (a.GetDataLength() == 0)
            continue;
        Bytes actualData(a.GetDataLength());
        Bytes expectedData(e.GetDataLength());
        a.ReadData(0, actualData.data(), actualData.size());
        e.ReadData(0, expectedData.data(), expectedData.size());
        EXPECT_EQ(actualData, expectedData) << "section " << i;
    }
}

// Every mode adding a whole list at once leaves the list, its units and what it answers as the
// sections added one after the other would: overlays of stacked sources, wide declared sizes,
// words and sparse data, sources and targets without data, replaced and kept names of either
// case included.
TEST(FlashSectionList, AddingAListAtOnceEndsAsAddingItsSectionsInTurn)
{
    std::mt19937 random(11);
    for (int round = 0; round < 300; ++round) {
        const uint32_t mode = round % 5 == 4 ? 9 : static_cast<uint32_t>(round % 4);
        const bool withEmpty = round % 3 == 0;
        const bool units = round % 2 == 0;
        const std::mt19937 state = random;
        const auto makeTargets = [&] {
            std::mt19937 again = state;
            return RandomList(again, 1 + round % 9, withEmpty, units);
        };
        auto inTurn = makeTargets();
        const auto atOnce = makeTargets();
        random.discard(1000);
        const auto sources = RandomList(random, round % 11, withEmpty, units);
        SCOPED_TRACE(::testing::Message() << "round " << round << ", mode " << mode);
        bool expectedResult = true;
        bool expectedChanged = false;
        for (const auto& source : sources->GetSections()) {
            bool changed = false;
            expectedResult = inTurn->AddWithMode(source.get(), mode, changed);
            expectedChanged = expectedChanged || changed;
            if (!expectedResult)
                break;
        }
        bool changed = !expectedChanged;
        EXPECT_EQ(atOnce->AddAllWithMode(*sources, mode, changed), expectedResult);
        EXPECT_EQ(changed, expectedChanged);
        ExpectSameSections(*atOnce, *inTurn);
    }
}

TEST(FlashSectionList, NamedBytesFillSectionsInOrder)
{
    const Bytes serial = {1, 2, 3, 4, 5, 6, 7, 8};
    CFlashSectionList two;
    ASSERT_TRUE(two.Add(MakeSection("S_Serial_Nr", 0x100, 4, Bytes(4, 0))));
    ASSERT_TRUE(two.Add(MakeSection("S_Zero", 0x200, 0)));
    ASSERT_TRUE(two.Add(MakeSection("s_serial_nr", 0x300, 4, Bytes(4, 0))));
    ASSERT_TRUE(two.WriteNamedBytes("S_Serial_Nr", serial.data(), 8));
    EXPECT_EQ(FlashSectionListDataOf(*two.GetAt(0)), (Bytes{1, 2, 3, 4}));
    EXPECT_EQ(FlashSectionListDataOf(*two.GetAt(2)), (Bytes{5, 6, 7, 8}));
    uint8_t head[2] = {};
    ASSERT_TRUE(two.ReadNamedBytes("S_SERIAL_NR", head));
    EXPECT_EQ(Bytes(head, head + 2), (Bytes{1, 2}));
    EXPECT_TRUE(two.WriteNamedBytes("S_Serial_Nr", serial.data(), 0));
    EXPECT_FALSE(two.WriteNamedBytes("S_Serial_Nr", nullptr, 8));

    CFlashSectionList one;
    ASSERT_TRUE(one.Add(MakeSection("S_Serial_Nr", 0x100, 4, Bytes(4, 0))));
    EXPECT_FALSE(one.WriteNamedBytes("S_Serial_Nr", serial.data(), 8));
    EXPECT_EQ(FlashSectionListDataOf(*one.GetAt(0)), (Bytes{1, 2, 3, 4}));  // what fitted stays written
    EXPECT_FALSE(one.ReadNamedBytes("Missing", head));
}

TEST(FlashSectionList, GroupsNamesOrderAndMoves)
{
    CFlashSectionList list;
    list.SetAutomaticUnitDetection(false);
    for (const auto& [name, address] : std::vector<std::pair<std::string, uint32_t>>{
             {"P_Code", 0x300}, {"b_Boot", 0x100}, {"SII Data", 0x200}, {"B_Boot_CRC", 0x100}}) {
        ASSERT_TRUE(list.Add(MakeSection(name, address, 2, {0, 0})));
    }
    FlashSectionRefs found;
    list.CollectByGroup("B", false, found);
    EXPECT_EQ(FlashSectionListNamesOf(found), (std::vector<std::string>{"b_Boot", "B_Boot_CRC"}));
    list.CollectByGroup("p", true, found);
    EXPECT_EQ(FlashSectionListNamesOf(found), (std::vector<std::string>{"P_Code", "SII Data"}));

    list.SortByAddress(1);
    list.CollectByGroup("", true, found);
    EXPECT_EQ(FlashSectionListNamesOf(found), (std::vector<std::string>{"SII Data"}));
    EXPECT_EQ(list.GetAt(0)->GetName(), "b_Boot");
    EXPECT_EQ(list.GetAt(1)->GetName(), "B_Boot_CRC");  // equal addresses keep their order
    list.SortByAddress(2);
    EXPECT_EQ(list.GetAt(0)->GetName(), "P_Code");
    EXPECT_EQ(list.GetAt(2)->GetName(), "b_Boot");
    list.SortByAddress(3);
    EXPECT_EQ(list.GetAt(0)->GetName(), "P_Code");

    EXPECT_TRUE(list.Move(3, 0));
    EXPECT_EQ(list.GetAt(0)->GetName(), "B_Boot_CRC");
    EXPECT_EQ(list.GetAt(1)->GetName(), "P_Code");
    EXPECT_TRUE(list.Move(2, 2));
    EXPECT_FALSE(list.Move(0, 1));
    EXPECT_FALSE(list.Move(9, 1));

    list.Clear();
    EXPECT_EQ(list.GetCount(), 0u);
    EXPECT_EQ(list.GetAt(0), nullptr);
}

TEST(FlashSectionList, CrcKindSelectsItsAlgorithm)
{
    CFlashSectionList list;
    EXPECT_NE(dynamic_cast<const CCrc16CcittAlgorithm*>(list.GetCrc()), nullptr);
    list.SetCrcKind(1);
    list.SelectCrc();
    EXPECT_NE(dynamic_cast<const CCrc32EthernetAlgorithm*>(list.GetCrc()), nullptr);
    list.SetCrcKind(7);
    list.SelectCrc();
    EXPECT_EQ(list.GetCrc(), nullptr);
}

}  // namespace
}  // namespace arvo
