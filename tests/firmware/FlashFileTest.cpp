// tests/firmware/FlashFileTest.cpp
#include "firmware/flash/FlashFile.h"

#include "firmware/FirmwareFixtures.h"
#include "firmware/flash/LittleEndianBytes.h"
#include "platform/MemFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace arvo {
namespace {

using Bytes = std::vector<uint8_t>;

constexpr uint8_t k_FlashFileKey[16] = {0x2B, 0x7E, 0x15, 0x16, 0x28, 0xAE, 0xD2, 0xA6,
                               0xAB, 0xF7, 0x15, 0x88, 0x09, 0xCF, 0x4F, 0x3C};

bool LoadBytes(CFlashFile& file, const Bytes& bytes, bool decipher = false)
{
    CMemFile stream(bytes.data(), bytes.size());
    return file.Load(&stream, decipher);
}

Bytes StoreBytes(CFlashFile& file, bool encrypt = false, bool* stored = nullptr)
{
    CMemFile stream;
    const bool ok = file.Store(&stream, false, false, encrypt);
    if (stored != nullptr)
        *stored = ok;
    EXPECT_TRUE(ok || stored != nullptr);
    return stream.GetBytes();
}

void AddSection(CFlashFile& file, const std::string& name, uint32_t number, uint32_t address, const Bytes& data)
{
    auto section = std::make_unique<CFlashSection>();
    section->Set(name, "", number, address, static_cast<uint32_t>(data.size()), data.data(),
                 static_cast<uint32_t>(data.size()));
    ASSERT_TRUE(file.GetSectionList().Add(std::move(section)));
}

// A section record as the stream holds it.
Bytes Record(const std::string& name, uint32_t address, const Bytes& data, uint32_t storedLength)
{
    Bytes record(CFlashFile::k_RecordHeaderSize + data.size(), 0);
    std::copy(name.begin(), name.end(), record.begin());
    PutU32(record.data() + 132, storedLength);
    PutU32(record.data() + 136, address);
    PutU32(record.data() + 140, static_cast<uint32_t>(data.size()));
    std::copy(data.begin(), data.end(), record.begin() + CFlashFile::k_RecordHeaderSize);
    return record;
}

// A format-1 stream (start address 0) of records at the addresses.
Bytes Format1Stream(const std::vector<uint32_t>& addresses)
{
    Bytes stream = {1, 0, 0, 0, 0, 0};
    for (uint32_t address : addresses) {
        const Bytes record = Record("P_" + std::to_string(address), address, {1, 2}, 2);
        stream.insert(stream.end(), record.begin(), record.end());
    }
    return stream;
}

struct StoredRecord {
    uint32_t number;
    uint32_t length;
    uint32_t address;
    uint32_t size;
};

std::vector<StoredRecord> RecordsOf(const Bytes& stream, size_t headerSize)
{
    std::vector<StoredRecord> records;
    for (size_t at = headerSize; at + CFlashFile::k_RecordHeaderSize <= stream.size();) {
        const uint8_t* head = stream.data() + at;
        records.push_back({GetU32(head + 128), GetU32(head + 132), GetU32(head + 136), GetU32(head + 140)});
        at += CFlashFile::k_RecordHeaderSize + records.back().length;
    }
    return records;
}

TEST(FlashFile, StreamsAndPackagesRoundTripByteForByte)
{
    struct Case {
        const char* name;
        uint32_t crcKind;
        uint32_t format;
    };
    for (const Case& c :
         {Case{"stream_f1.qsd", 0, 1}, Case{"stream_f2.qsd", 0, 2}, Case{"stream_f3.qsd", 0, 3},
          Case{"stream_f5.qsd", 0, 5}, Case{"stream_f6.qsd", 1, 6}, Case{"stream_descending.qsd", 0, 2},
          Case{"package_crc16.qsd", 0, 4}, Case{"package_crc32.qsd", 1, 4}, Case{"nios_twelve.qsd", 0, 4},
          Case{"nios_layout.qsd", 0, 4}, Case{"nios_twelve_then_sixteen.qsd", 0, 4}}) {
        SCOPED_TRACE(c.name);
        const Bytes original = test::ReadFixtureBytes(c.name);
        ASSERT_FALSE(original.empty());
        CFlashFile file;
        file.GetSectionList().SetCrcKind(c.crcKind);
        file.GetSectionList().SelectCrc();
        ASSERT_TRUE(LoadBytes(file, original));
        EXPECT_EQ(file.GetStreamFormat(), c.format);
        const Bytes stored = StoreBytes(file);
        EXPECT_EQ(stored, original);
        CFlashFile again;
        again.GetSectionList().SetCrcKind(c.crcKind);
        again.GetSectionList().SelectCrc();
        ASSERT_TRUE(LoadBytes(again, stored));
        EXPECT_EQ(StoreBytes(again), original);
    }
}

TEST(FlashFile, SectionsBuiltInCodeStoreAsTheScriptWritesThem)
{
    CFlashFile file;
    file.SetStreamFormat(6);
    file.GetSectionList().SetCrcKind(1);
    file.GetSectionList().SelectCrc();
    Bytes boot(16);
    for (size_t i = 0; i < boot.size(); ++i)
        boot[i] = static_cast<uint8_t>(i);
    AddSection(file, "S_Serial_Nr", 3, 0x40, Bytes(8, 0));
    AddSection(file, "B_Boot", 0, 0x10, boot);
    file.GetSectionList().GetAt(1)->SetText("boot");
    EXPECT_EQ(StoreBytes(file), test::ReadFixtureBytes("built_f6.qsd"));
    EXPECT_EQ(file.GetSectionList().GetAt(0)->GetName(), "B_Boot");  // ascending again after the store
}

TEST(FlashFile, NewFileStoresAnEmptyFormat2Stream)
{
    CFlashFile file;
    EXPECT_EQ(StoreBytes(file), (Bytes{0x02, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}));
}

TEST(FlashFile, ShortAndUnknownStreams)
{
    struct Case {
        Bytes stream;
        bool loads;
    };
    for (const Case& c :
         {Case{{1, 0, 0, 1, 0, 0}, true}, Case{{1}, false}, Case{{}, false}, Case{{1, 0, 0, 1, 0}, false},
          Case{{7, 0, 0, 0, 0, 0}, false}, Case{{0, 0, 0, 0, 0, 0}, false}, Case{{4, 0, 1, 0}, false}}) {
        CFlashFile file;
        EXPECT_EQ(LoadBytes(file, c.stream), c.loads) << c.stream.size();
        EXPECT_EQ(file.GetSectionList().GetCount(), 0u);
    }
    CFlashFile file;
    EXPECT_FALSE(file.Load(nullptr));
}

TEST(FlashFile, Format6SelectsItsCrcAndCipher)
{
    CFlashFile file;
    ASSERT_TRUE(LoadBytes(file, test::ReadFixtureBytes("stream_f6.qsd")));
    EXPECT_NE(dynamic_cast<const CCrc32EthernetAlgorithm*>(file.GetSectionList().GetCrc()), nullptr);
    EXPECT_NE(dynamic_cast<const CAes128CbcEncryptionFormat*>(file.GetEncryptionFormat()), nullptr);
    EXPECT_EQ(file.GetApplicationValue1(), 0x10u);
    EXPECT_EQ(file.GetApplicationValue2(), 0x20u);
    EXPECT_EQ(file.GetSectionList().GetStartAddress(), 0x100u);

    ASSERT_TRUE(LoadBytes(file, test::ReadFixtureBytes("stream_f5.qsd")));  // formats 1 to 5: kinds 0
    EXPECT_NE(dynamic_cast<const CCrc16CcittAlgorithm*>(file.GetSectionList().GetCrc()), nullptr);
    EXPECT_NE(dynamic_cast<const CAes128EncryptionFormat*>(file.GetEncryptionFormat()), nullptr);
}

TEST(FlashFile, RecordLimitAndNumbering)
{
    constexpr uint32_t k_Default = 0xFFFFFFFF;
    struct Case {
        uint32_t maximum;
        uint32_t cipherKind;
        uint32_t order;
        uint32_t number;
        std::vector<uint32_t> lengths;
        std::vector<uint32_t> numbers;
        std::vector<uint32_t> addresses;
    };
    const Case cases[] = {
        {32, 0, 1, 0, {32, 8}, {0, 1}, {0x100, 0x120}},
        {32, 1, 1, 0, {16, 16, 8}, {0, 1, 2}, {0x100, 0x110, 0x120}},
        {16, 1, 1, 5, {16, 16, 8}, {5, 5, 5}, {0x100, 0x110, 0x120}},
        {k_Default, 1, 1, 0, {40}, {0}, {0x100}},
        {16, 0, 2, 0, {8, 16, 16}, {2, 1, 0}, {0x120, 0x110, 0x100}},  // descending: last record first
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maximum);
        CFlashFile file;
        file.SetCipherKind(c.cipherKind);
        file.SetMaximumRecordSize(c.maximum);
        file.SetStoredOrder(c.order);
        AddSection(file, "P_Code", c.number, 0x100, Bytes(40, 0xA5));
        const Bytes stream = StoreBytes(file);
        EXPECT_EQ(GetU16(stream.data()), 2u);
        std::vector<uint32_t> lengths, numbers, addresses;
        for (const StoredRecord& record : RecordsOf(stream, 8)) {
            lengths.push_back(record.length);
            numbers.push_back(record.number);
            EXPECT_EQ(record.size, record.length);
            addresses.push_back(record.address);
        }
        EXPECT_EQ(lengths, c.lengths);
        EXPECT_EQ(numbers, c.numbers);
        EXPECT_EQ(addresses, c.addresses);
    }
}

TEST(FlashFile, StoredOrderIsDetectedOnLoadAndKeptOnStore)
{
    struct Case {
        std::vector<uint32_t> addresses;
        uint32_t order;
    };
    for (const Case& c : {Case{{0, 0x300, 0x100}, 2}, Case{{0x100, 0x300}, 1}, Case{{0x200, 0x200}, 1},
                          Case{{0x300, 0x200, 0x100}, 2}, Case{{}, 1}}) {
        CFlashFile file;
        ASSERT_TRUE(LoadBytes(file, Format1Stream(c.addresses)));
        EXPECT_EQ(file.GetStoredOrder(), c.order) << c.addresses.size();
        const auto& sections = file.GetSectionList().GetSections();
        EXPECT_TRUE(std::is_sorted(sections.begin(), sections.end(),
                                   [](const auto& a, const auto& b) { return a->GetAddress() < b->GetAddress(); }));
        std::vector<uint32_t> stored;
        for (const StoredRecord& record : RecordsOf(StoreBytes(file), 6))
            stored.push_back(record.address);
        std::vector<uint32_t> expected = c.addresses;
        std::stable_sort(expected.begin(), expected.end());
        if (c.order == 2)
            std::reverse(expected.begin(), expected.end());
        EXPECT_EQ(stored, expected);
    }
}

TEST(FlashFile, OnlyTheCleanEndOrALengthOfZeroEndsTheRecords)
{
    Bytes stream = Format1Stream({0x10});
    const Bytes terminator = Record("P_End", 0x20, {}, 0);
    stream.insert(stream.end(), terminator.begin(), terminator.end());
    const Bytes after = Record("P_After", 0x30, {9, 9}, 2);
    stream.insert(stream.end(), after.begin(), after.end());
    CFlashFile file;
    ASSERT_TRUE(LoadBytes(file, stream));
    EXPECT_EQ(file.GetSectionList().GetCount(), 1u);

    // A record cut short, or claiming more than the stream holds, fails instead of passing
    // off a partial image.
    for (const char* name : {"bad_cut_record_head.qsd", "bad_cut_record_data.qsd", "bad_huge_record_length.qsd"}) {
        CFlashFile cut;
        EXPECT_FALSE(LoadBytes(cut, test::ReadFixtureBytes(name))) << name;
    }
}

TEST(FlashFile, EncipheredStoreLoadsBackWithTheKeyOnly)
{
    for (uint32_t cipherKind : {0u, 1u}) {
        CFlashFile file;
        file.SetStreamFormat(6);
        file.SetCipherKind(cipherKind);
        file.SetKey(k_FlashFileKey);
        const Bytes data = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
        AddSection(file, "P_Code", 0, 0x200, data);
        const Bytes stream = StoreBytes(file, true);
        file.SetKey(nullptr);
        EXPECT_EQ(std::search(stream.begin(), stream.end(), data.begin(), data.end()), stream.end());

        CFlashFile keyed;
        keyed.SetKey(k_FlashFileKey);
        ASSERT_TRUE(LoadBytes(keyed, stream, true));
        keyed.SetKey(nullptr);
        ASSERT_EQ(keyed.GetSectionList().GetCount(), 1u);
        const CFlashSection& section = *keyed.GetSectionList().GetAt(0);
        EXPECT_EQ(Bytes(section.GetData(), section.GetData() + section.GetDataLength()), data);

        CFlashFile keyless;  // deciphering without a key reads the header, but no section
        EXPECT_TRUE(LoadBytes(keyless, stream, true));
        EXPECT_EQ(keyless.GetSectionList().GetCount(), 0u);
    }
}

TEST(FlashFile, HeaderValueFromANamedSectionOrTheOverride)
{
    CFlashFile file;
    AddSection(file, "S_Value", 0, 0x10, {0x34, 0x12, 0x99});
    file.SetValueOverride(0x0777);
    EXPECT_EQ(GetU16(StoreBytes(file).data() + 6), 0x0777u);
    file.SetValueSectionName("S_Value");
    EXPECT_EQ(GetU16(StoreBytes(file).data() + 6), 0x1234u);
    file.SetValueSectionName("S_Missing");  // keeps the value held
    EXPECT_EQ(GetU16(StoreBytes(file).data() + 6), 0x1234u);
}

TEST(FlashFile, StoreFailsOnTooLongNamesAndSectionsWithoutData)
{
    CFlashFile file;
    AddSection(file, std::string(64, 'N'), 0, 0x10, {1, 2});
    bool stored = true;
    StoreBytes(file, false, &stored);
    EXPECT_FALSE(stored);

    CFlashFile empty;
    AddSection(empty, "P_Empty", 0, 0x10, {});
    StoreBytes(empty, false, &stored);
    EXPECT_FALSE(stored);
}

TEST(FlashFile, MergeNamedBytesAndGroups)
{
    CFlashFile file;
    ASSERT_TRUE(LoadBytes(file, test::ReadFixtureBytes("stream_f2.qsd")));
    bool changed = true;
    EXPECT_TRUE(file.MergeFrom(&file, 0, changed));
    EXPECT_FALSE(changed);
    EXPECT_FALSE(file.MergeFrom(nullptr, 0, changed));

    CFlashFile other;
    AddSection(other, "P_Low", 0, 0x10, {7, 7});
    AddSection(other, "B_Over", 0, 0x100, {0xEE});
    EXPECT_FALSE(file.MergeFrom(&other, 9, changed));
    ASSERT_TRUE(file.MergeFrom(&other, 0, changed));
    EXPECT_EQ(file.GetSectionList().GetAt(0)->GetName(), "P_Low");  // sorted by address
    EXPECT_TRUE(file.MergeFrom(&other, 3, changed));
    EXPECT_TRUE(changed);

    const Bytes serial = {1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_TRUE(file.WriteSectionBytes("S_Serial_Nr", serial.data(), 8));
    EXPECT_FALSE(file.WriteSectionBytes("S_Missing", serial.data(), 8));
    FlashSectionRefs group;
    file.ListSectionsByGroup("S", false, group);
    ASSERT_EQ(group.size(), 1u);
    EXPECT_EQ(Bytes(group[0]->GetData(), group[0]->GetData() + 8), serial);
    file.ListSectionsByGroup("P", false, group);
    EXPECT_EQ(group.size(), 2u);
}

}  // namespace
}  // namespace arvo
