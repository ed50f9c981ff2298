// tests/firmware/CoffFileTest.cpp
// The code files come from fixtures/make_coff_fixtures.py.
#include "firmware/coff/CoffFile.h"
#include "platform/MemFile.h"

#include "firmware/FirmwareFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace arvo {
namespace {

using Bytes = std::vector<uint8_t>;

// Loads a fixture through a memory file, as the download does with a package stream.
bool LoadFixture(CCoffFile& coff, const std::string& name)
{
    const Bytes bytes = test::ReadFixtureBytes(name);
    // An ASSERT macro returns without a value and so fits only void functions; this helper returns
    // bool and has to use EXPECT.
    EXPECT_FALSE(bytes.empty()) << name;
    CMemFile file(bytes.data(), bytes.size());
    return coff.Load(&file);
}

// Keeps the order of the list, which the tests compare as well. The pointers are dereferenced
// without a check, so the list must hold no null.
std::vector<std::string> NamesOf(const CoffSectionRefs& sections)
{
    std::vector<std::string> names;
    for (const CCoffFileFlashSection* section : sections)
        names.push_back(section->GetName());
    return names;
}

// Returns a copy, so a result taken before a write can be compared with the section afterwards. A
// section that gives no data yields an empty vector.
Bytes DataOf(const CCoffFileFlashSection& section)
{
    const uint8_t* data = nullptr;
    uint32_t length = 0;
    if (!section.GetData(data, length))
        return {};
    return {data, data + length};
}

// Each test gets its own freshly loaded file, so the bytes one test writes into a section are not
// seen by the next.
class CoffFileTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(LoadFixture(m_coff, "code.out")); }
    CCoffFile m_coff;
};

TEST_F(CoffFileTest, KeepsLoadableSectionsInAddressOrder)
{
    std::vector<std::string> names;
    std::vector<uint32_t> addresses;
    for (const auto& section : m_coff.GetSections()) {
        names.push_back(section->GetName());
        addresses.push_back(section->GetVirtualAddress());
    }
    // Dropped: code with no-load, uninitialised data only, size 0, dummy.
    EXPECT_EQ(names, (std::vector<std::string>{"B_BootCode", "B_BootCode_CRC", "BOOT_X", ".text", "P_Code12",
                                               "B_SerialNo", ""}));
    // Two sections share the address 0x200, so the expected lists also fix the order of sections
    // with equal addresses.
    EXPECT_EQ(addresses, (std::vector<uint32_t>{0x100, 0x200, 0x200, 0x300, 0x400, 0x450, 0x500}));
    EXPECT_EQ(m_coff.GetOptionalHeader().entryPoint, 0x3F0000u);
    EXPECT_EQ(m_coff.GetFileHeader().targetId, 0x0099u);
}

TEST_F(CoffFileTest, RawDataCountsWordsTwice)
{
    CCoffFileFlashSection* section = nullptr;
    ASSERT_TRUE(m_coff.FindSection("P_Code12", section));  // eight characters from the name field
    // Five 16-bit words in the file make these ten bytes.
    EXPECT_EQ(section->GetDataLength(), 10u);
    EXPECT_EQ(DataOf(*section), (Bytes{0x80, 0x81, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89}));
    uint32_t blocks = 0;
    ASSERT_TRUE(section->GetBlockCount(4, blocks));
    // Ten bytes in blocks of four are two full blocks and one of two bytes: the count rounds up. A
    // block size of zero is refused instead of divided by.
    EXPECT_EQ(blocks, 3u);
    EXPECT_FALSE(section->GetBlockCount(0, blocks));
    EXPECT_FALSE(m_coff.FindSection("p_code12", section));  // names match letter case too
}

TEST_F(CoffFileTest, NamesFromTheStringTable)
{
    CCoffFileFlashSection* crc = nullptr;
    ASSERT_TRUE(m_coff.FindSection("B_BootCode_CRC", crc));
    // The name is split twice: the text after the last underscore is the suffix, what stands
    // before it is the base name, and the part before the first underscore is the group.
    EXPECT_EQ(crc->GetSuffix(), "CRC");
    EXPECT_EQ(crc->GetBaseName(), "B_BootCode");
    EXPECT_EQ(crc->GetGroup(), "B");
    EXPECT_EQ(m_coff.GetSections().back()->GetName(), "");  // offset past the table

    struct Case {
        const char* name;
        uint32_t value;
    };
    for (const Case& c : {Case{"_c_int00", 0x3F0000}, Case{"_main", 0x400}, Case{"_LongSymbolName", 0xABCD}}) {
        uint32_t value = 0;
        EXPECT_TRUE(m_coff.GetSymbolValue(c.name, value)) << c.name;
        EXPECT_EQ(value, c.value) << c.name;
    }
    EXPECT_EQ(m_coff.GetSymbols().size(), 4u);  // the auxiliary record is read as a symbol
    uint32_t value = 0;
    EXPECT_FALSE(m_coff.GetSymbolValue("_MAIN", value));
    // An offset far outside the table gives an empty text, not a failure, just as for the last
    // section's name above.
    EXPECT_EQ(m_coff.GetStringTable().GetString(0xFFFFFFFF), "");
}

TEST_F(CoffFileTest, GroupsWithAndWithoutUngroupedSections)
{
    // The null entry shows that the search empties the list before filling it; if it stayed,
    // NamesOf would dereference it.
    CoffSectionRefs found = {nullptr};
    // Group names match regardless of letter case, unlike the names given to FindSection.
    m_coff.GetSectionsOfGroup("b", false, found);
    EXPECT_EQ(NamesOf(found), (std::vector<std::string>{"B_BootCode", "B_BootCode_CRC", "B_SerialNo"}));
    // With the flag set, sections that belong to no group are added to those of the group, still
    // in file order. BOOT_X counts as ungrouped although its name has an underscore.
    m_coff.GetSectionsOfGroup("P", true, found);
    EXPECT_EQ(NamesOf(found), (std::vector<std::string>{"BOOT_X", ".text", "P_Code12", ""}));
    EXPECT_EQ(CCoffFileFlashSection::SumDataLengths(found), 4u + 6 + 10 + 2);
    // Blocks are rounded up for each section before they are added, which gives 7. The 22 bytes
    // taken as one run would need only 6 blocks.
    EXPECT_EQ(CCoffFileFlashSection::SumBlockCounts(found, 4), 1u + 2 + 3 + 1);

    CoffSectionRefs all;
    CCoffFileFlashSection::CopyAllTo(found, all);
    // Appending the same four sections again doubles the list: duplicates are kept.
    CCoffFileFlashSection::AppendAll(found, all);
    EXPECT_EQ(all.size(), 8u);
}

TEST_F(CoffFileTest, WriteSectionDataNeedsRoomForEveryByte)
{
    const Bytes serial = {1, 2, 3, 4, 5, 6, 7, 8};
    CCoffFileFlashSection* section = nullptr;
    ASSERT_TRUE(m_coff.FindSection("B_SerialNo", section));
    const Bytes before = DataOf(*section);
    ASSERT_EQ(before.size(), 6u);
    // Eight bytes do not fit into six, and the refusal comes before any byte is written, so the
    // old contents stay whole.
    EXPECT_FALSE(m_coff.WriteSectionData("B_SerialNo", serial.data(), 8));
    EXPECT_EQ(DataOf(*section), before);
    EXPECT_FALSE(m_coff.WriteSectionData("B_SerialNo", serial.data(), 0));
    EXPECT_FALSE(m_coff.WriteSectionData("B_SerialNo", nullptr, 6));
    EXPECT_FALSE(m_coff.WriteSectionData("Missing", serial.data(), 6));
    ASSERT_TRUE(m_coff.WriteSectionData("B_SerialNo", serial.data(), 6));
    // The pointer found before the write shows the new bytes, so the write goes into the existing
    // section and does not replace it.
    EXPECT_EQ(DataOf(*section), Bytes(serial.begin(), serial.begin() + 6));
}

TEST_F(CoffFileTest, LoadingAgainReplacesEverything)
{
    // SetUp has already loaded a file with seven sections and four symbols. The smaller counts
    // below can only come about if those were dropped first.
    ASSERT_TRUE(LoadFixture(m_coff, "plain.out"));
    EXPECT_EQ(m_coff.GetSections().size(), 2u);
    EXPECT_EQ(m_coff.GetSymbols().size(), 1u);
}

TEST(CoffFile, WithoutOptionalHeaderForAnotherTarget)
{
    CCoffFile coff;
    ASSERT_TRUE(LoadFixture(coff, "plain.out"));
    EXPECT_EQ(coff.GetFileHeader().optionalHeaderSize, 0u);
    // The other fixture carries 0x0099 and loads too: the target id is kept for the caller and
    // does not decide the load.
    EXPECT_EQ(coff.GetFileHeader().targetId, 0x0097u);
    ASSERT_EQ(coff.GetSections().size(), 2u);
    EXPECT_EQ(coff.GetSections()[0]->GetName(), "");  // a string table length of 0 has no texts
    EXPECT_EQ(coff.GetSections()[1]->GetName(), "P_Short");
    EXPECT_EQ(DataOf(*coff.GetSections()[1]).size(), 2u);
}

TEST(CoffFile, DamagedFilesFailTheLoad)
{
    for (const char* name :
         {"bad_truncated_file_header.out", "bad_truncated_optional_header.out", "bad_truncated_section_header.out",
          "bad_raw_data_past_end.out", "bad_wrapping_section_size.out", "bad_symbol_table_past_end.out",
          "bad_negative_symbol_offset.out", "bad_wrapping_symbol_count.out", "bad_wrapping_string_length.out",
          "bad_truncated_string_table.out"}) {
        // A new object for each file, so that nothing left from an earlier load can sway the
        // result.
        CCoffFile coff;
        EXPECT_FALSE(LoadFixture(coff, name)) << name;
    }
    CCoffFile coff;
    EXPECT_FALSE(coff.Load(nullptr));
    CMemFile empty;
    EXPECT_FALSE(coff.Load(&empty));
}

}  // namespace
}  // namespace arvo
