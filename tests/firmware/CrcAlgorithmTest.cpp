// tests/firmware/CrcAlgorithmTest.cpp
#include "firmware/flash/CrcAlgorithm.h"
#include "firmware/flash/FlashSectionList.h"

#include "firmware/FirmwareFixtures.h"

#include <gtest/gtest.h>

#include <vector>

namespace arvo {
namespace {

// Runs the caller's protocol: register filled with the initial byte, one Update, Finalize.
uint32_t CrcOf(const CCrcAlgorithm& crc, const std::vector<uint8_t>& bytes)
{
    // The register belongs to the caller, who has to take both its size and its starting byte from
    // the algorithm: two bytes of 0x00 for the 16-bit kinds, four of 0xFF for the 32-bit one.
    std::vector<uint8_t> reg(crc.GetSize(), crc.GetInitialByte());
    // Update counts 16-bit words, not bytes. The division drops an odd last byte, so three bytes
    // count as one word.
    EXPECT_TRUE(crc.Update(bytes.data(), static_cast<uint32_t>(bytes.size() / 2), reg.data(),
                           static_cast<uint32_t>(reg.size())));
    EXPECT_TRUE(crc.Finalize(reg.data(), static_cast<uint32_t>(reg.size())));
    uint32_t value = 0;
    // The register holds its lowest byte first: the bytes 0x21, 0x10 read as 0x1021.
    for (size_t index = 0; index < reg.size(); ++index)
        value |= uint32_t{reg[index]} << (8 * index);
    return value;
}

TEST(CrcAlgorithm, KindsMakeTheirAlgorithms)
{
    struct Case {
        uint32_t kind;
        uint32_t size;
        uint8_t initial;
    };
    for (const Case& c : {Case{0, 2, 0x00}, Case{1, 4, 0xFF}, Case{2, 2, 0x00}}) {
        const auto crc = CreateCrcAlgorithm(c.kind);
        ASSERT_NE(crc, nullptr) << c.kind;
        EXPECT_EQ(crc->GetSize(), c.size) << c.kind;
        EXPECT_EQ(crc->GetInitialByte(), c.initial) << c.kind;
    }
    // Kinds 0 and 2 agree in size and starting byte, so only the type tells them apart.
    EXPECT_NE(dynamic_cast<CCrc16Arvo2Algorithm*>(CreateCrcAlgorithm(2).get()), nullptr);
    EXPECT_EQ(CreateCrcAlgorithm(3), nullptr);
}

TEST(CrcAlgorithm, Crc16OfKnownWords)
{
    struct Case {
        std::vector<uint8_t> bytes;
        uint32_t crc;
    };
    const CCrc16CcittAlgorithm crc;
    // The low byte of a word comes first in memory: 0x01, 0x00 is the word 0x0001. Its remainder
    // is the polynomial 0x1021 itself, and a zero word leaves the zero register at zero. The stray
    // 0x77 in the last case changes nothing.
    for (const Case& c : {Case{{0x61, 0x62, 0x63, 0x64}, 0x83CA}, Case{{0x01, 0x00}, 0x1021},
                          Case{{0x00, 0x00}, 0x0000}, Case{{0x01, 0x00, 0x77}, 0x1021}}) {
        EXPECT_EQ(CrcOf(crc, c.bytes), c.crc) << ::testing::PrintToString(c.bytes);
    }
}

TEST(CrcAlgorithm, Crc32OfTheCheckText)
{
    const std::string text = "123456789";
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    // The function works on the bare register, without the closing inversion, so the caller starts
    // with all ones and inverts at the end. CCrc32EthernetAlgorithm does that inversion in
    // Finalize.
    EXPECT_EQ(~UpdateReflectedCrc32(0xFFFFFFFF, bytes, text.size()), 0xCBF43926u);
    // Through the algorithm only whole words count: the ninth byte is left out.
    EXPECT_EQ(CrcOf(CCrc32EthernetAlgorithm(), std::vector<uint8_t>(text.begin(), text.end())),
              ~UpdateReflectedCrc32(0xFFFFFFFF, bytes, 8));
}

TEST(CrcAlgorithm, UpdatesInPartsEqualOneUpdate)
{
    const std::vector<uint8_t> bytes = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    for (uint32_t kind : {0u, 1u}) {
        const auto crc = CreateCrcAlgorithm(kind);
        std::vector<uint8_t> reg(crc->GetSize(), crc->GetInitialByte());
        // Two words are four bytes, so the second part starts at byte 4 and its three words reach
        // the tenth byte. The register carries the state between the calls, and Finalize runs
        // once, after the last part.
        ASSERT_TRUE(crc->Update(bytes.data(), 2, reg.data(), crc->GetSize()));
        ASSERT_TRUE(crc->Update(bytes.data() + 4, 3, reg.data(), crc->GetSize()));
        ASSERT_TRUE(crc->Finalize(reg.data(), crc->GetSize()));
        uint32_t value = 0;
        for (size_t index = 0; index < reg.size(); ++index)
            value |= uint32_t{reg[index]} << (8 * index);
        EXPECT_EQ(value, CrcOf(*crc, bytes)) << kind;
    }
}

TEST(CrcAlgorithm, Crc16RegisterHoldsTheBitsShiftedInUntilFinalize)
{
    const CCrc16CcittAlgorithm crc;
    const uint8_t word[2] = {0x01, 0x00};
    uint8_t reg[2] = {0, 0};
    ASSERT_TRUE(crc.Update(word, 1, reg, 2));
    // After one word the register holds just that word, since no bit has yet been pushed out at
    // the top. Finalize shifts sixteen zero bits through and only then is the value a CRC, so it
    // must be neither left out nor called twice.
    EXPECT_EQ(reg[0] | reg[1] << 8, 0x0001);
    ASSERT_TRUE(crc.Finalize(reg, 2));
    EXPECT_EQ(reg[0] | reg[1] << 8, 0x1021);
}

TEST(CrcAlgorithm, RandomBlocksEqualPythonsCrcs)
{
    const auto rows = test::ReadFixtureRows("crc_vectors.txt");
    ASSERT_FALSE(rows.empty());
    const CCrc16CcittAlgorithm crc16;
    const CCrc32EthernetAlgorithm crc32;
    for (const auto& row : rows) {
        // A row holds the data as hex text, then the 16-bit and the 32-bit CRC in hex. Two
        // characters make one byte, hence the halved size in the messages.
        const std::vector<uint8_t> block = test::FromHex(row[0]);
        EXPECT_EQ(CrcOf(crc16, block), std::stoul(row[1], nullptr, 16)) << row[0].size() / 2 << " bytes";
        EXPECT_EQ(CrcOf(crc32, block), std::stoul(row[2], nullptr, 16)) << row[0].size() / 2 << " bytes";
    }
}

TEST(CrcAlgorithm, RefusesMissingDataAndWrongRegisterSizes)
{
    const uint8_t data[2] = {1, 0};
    for (uint32_t kind : {0u, 1u}) {
        const auto crc = CreateCrcAlgorithm(kind);
        // Eight bytes leave room for a size that is one too large, five at most, and the pattern
        // shows that a refused call writes nothing into the register.
        uint8_t reg[8] = {0x5A, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A};
        EXPECT_FALSE(crc->Update(nullptr, 1, reg, crc->GetSize())) << kind;
        EXPECT_FALSE(crc->Update(data, 1, nullptr, crc->GetSize())) << kind;
        EXPECT_FALSE(crc->Update(data, 1, reg, crc->GetSize() + 1)) << kind;
        EXPECT_FALSE(crc->Finalize(reg, crc->GetSize() - 1)) << kind;
        EXPECT_FALSE(crc->Finalize(nullptr, crc->GetSize())) << kind;
        for (uint8_t byte : reg)
            EXPECT_EQ(byte, 0x5A) << kind;
    }
    // The base class has no checksum of its own: its size is zero, it refuses data, yet Finalize
    // reports success.
    const CCrcAlgorithm none;
    uint8_t reg[2] = {};
    EXPECT_FALSE(none.Update(data, 1, reg, 2));
    EXPECT_TRUE(none.Finalize(reg, 2));
    EXPECT_EQ(none.GetSize(), 0u);
}

// Ranges over sections given as (name, address, data length, text).
struct SectionRow {
    const char* name;
    uint32_t address;
    uint32_t length;
    // Empty unless a row needs it; the text "nocrc" takes a section out of the range.
    const char* text = "";
};

struct RangeCase {
    const char* title;
    std::vector<SectionRow> sections;
    const char* crcName;
    // The first two ends come from the base algorithm with units of 1 and 2, the last one from the
    // ARVO2 algorithm with a unit of 1.
    uint32_t start, endUnit1, endUnit2, arvo2End;
};

TEST(CrcAlgorithm, RangesOfCrcSections)
{
    // The range starts at the first section after the previous CRC section. The base end is the
    // last covered address plus length divided by unit: 0x120 + 0x10 gives 0x130, and with a unit
    // of 2 it gives 0x128. The ARVO2 end is the address of the CRC section itself, here 0x140.
    // With a CRC section directly before, start and ends are all 0x140, an empty range; with no
    // section before at all, the base ends are 0.
    const std::vector<RangeCase> cases = {
        {"covered then CRC",
         {{"A", 0x100, 0x20}, {"B", 0x120, 0x10}, {"X_CRC", 0x140, 2}},
         "X_CRC",
         0x100,
         0x130,
         0x128,
         0x140},
        {"NoCRC between",
         {{"A", 0x100, 0x20}, {"N", 0x400, 0x80, "nocrc"}, {"B", 0x120, 0x10}, {"X_CRC", 0x140, 2}},
         "x_crc",
         0x100,
         0x130,
         0x128,
         0x140},
        {"CRC section first", {{"X_CRC", 0x140, 2}, {"A", 0x100, 0x20}}, "X_CRC", 0x140, 0, 0, 0x140},
        {"two in a row",
         {{"A", 0x100, 0x20}, {"Y_CRC", 0x120, 2}, {"X_CRC", 0x140, 2}},
         "X_CRC",
         0x140,
         0x140,
         0x140,
         0x140},
        {"second range",
         {{"A", 0x100, 0x20}, {"Y_CRC", 0x120, 2}, {"B", 0x200, 0x10}, {"X_CRC", 0x210, 2}},
         "X_CRC",
         0x200,
         0x210,
         0x208,
         0x210},
    };
    const CCrc16CcittAlgorithm base;
    const CCrc16Arvo2Algorithm arvo2;
    for (const RangeCase& c : cases) {
        CFlashSectionList list;
        list.SetAutomaticUnitDetection(false);
        for (const SectionRow& row : c.sections) {
            // The fill value does not matter, because ranges follow from names, texts, addresses
            // and lengths.
            const std::vector<uint8_t> data(row.length, 0xAB);
            auto section = std::make_unique<CFlashSection>();
            section->Set(row.name, row.text, 0, row.address, row.length, data.data(), row.length);
            ASSERT_TRUE(list.Add(std::move(section)));
        }
        uint32_t start = 0, end1 = 0, end2 = 0, end3 = 0;
        ASSERT_TRUE(base.GetRangeStart(list, c.crcName, start)) << c.title;
        ASSERT_TRUE(base.GetRangeEnd(list, c.crcName, end1, 1)) << c.title;
        ASSERT_TRUE(base.GetRangeEnd(list, c.crcName, end2, 2)) << c.title;
        ASSERT_TRUE(arvo2.GetRangeEnd(list, c.crcName, end3, 1)) << c.title;
        EXPECT_EQ(start, c.start) << c.title;
        EXPECT_EQ(end1, c.endUnit1) << c.title;
        EXPECT_EQ(end2, c.endUnit2) << c.title;
        EXPECT_EQ(end3, c.arvo2End) << c.title;
        // An unknown CRC name fails instead of giving an empty range.
        EXPECT_FALSE(base.GetRangeStart(list, "Z_CRC", start)) << c.title;
        EXPECT_FALSE(base.GetRangeEnd(list, "A", end1, 1)) << c.title;  // not a CRC section
        EXPECT_FALSE(arvo2.GetRangeEnd(list, "Z_CRC", end1, 1)) << c.title;
    }
}

}  // namespace
}  // namespace arvo
