// tests/util/XmlReaderTest.cpp
#include "util/XmlReader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace arvo {
namespace {

constexpr const char* kDocument =
    "<?xml version=\"1.0\"?>"
    "<r u16a=\"#x1A\" u16b=\"0X1A\" u16c=\" 0x1A\" u16d=\"70000\" u16e=\"none\" u32=\"0xFFFFFFFF\""
    " u64=\"#xFFFFFFFFFFFFFFFF\" b1=\"True\" b2=\"1\" b3=\"\" h8=\"0xFF\" h16=\"-0x10\">"
    "<item>first</item><item>second</item>"
    "<flag>TRUE</flag><one>1</one><hex>0x0123456789ABCDEF</hex><odd>0xABC</odd><num>12.5</num><big>70000</big>"
    "<g/><g><k/><k/></g><g><k/></g>"
    "</r>";

class XmlReaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(reader.Parse(kDocument));
        reader.GotoRoot();
    }
    CXmlReader reader;
};

TEST_F(XmlReaderTest, ReadsAttributeNumbersLeniently)
{
    const struct {
        const char* name;
        uint16_t expected;
    } cases[] = {{"u16a", 26}, {"u16b", 26}, {"u16c", 0}, {"u16d", 4464}, {"u16e", 0}};
    for (const auto& c : cases) {
        uint16_t value = 1;
        EXPECT_TRUE(reader.GetAttributeUInt16(c.name, &value)) << c.name;
        EXPECT_EQ(value, c.expected) << c.name;
    }
    uint32_t u32 = 0;
    EXPECT_TRUE(reader.GetAttributeUInt32("u32", &u32));
    EXPECT_EQ(u32, 4294967295u);
    uint64_t u64 = 0;
    EXPECT_TRUE(reader.GetAttributeUInt64("u64", &u64));
    EXPECT_EQ(u64, std::numeric_limits<uint64_t>::max());
    uint8_t u8 = 9;
    EXPECT_FALSE(reader.GetAttributeUInt8("missing", &u8));
    EXPECT_EQ(u8, 9);
    int8_t h8 = 0;
    EXPECT_TRUE(reader.GetAttributeHexInt8("h8", &h8));
    EXPECT_EQ(h8, -1);
    int16_t h16 = 0;
    EXPECT_TRUE(reader.GetAttributeHexInt16("h16", &h16));
    EXPECT_EQ(h16, -16);
}

TEST_F(XmlReaderTest, ReadsAttributeBooleans)
{
    bool value = false;
    EXPECT_TRUE(reader.GetAttributeBool("b1", &value));
    EXPECT_TRUE(value);
    EXPECT_TRUE(reader.GetAttributeBool("b2", &value));
    EXPECT_FALSE(value);
    value = true;
    EXPECT_FALSE(reader.GetAttributeBool("b3", &value));
    EXPECT_TRUE(value);  // a failed read leaves the output alone
    std::string text;
    EXPECT_FALSE(reader.GetAttribute("nope", &text));
}

TEST_F(XmlReaderTest, ReadsChildren)
{
    std::string text;
    EXPECT_TRUE(reader.GetChildText("item", 1, &text));
    EXPECT_EQ(text, "second");
    EXPECT_TRUE(reader.GetParser()->IsCurrentTag("<r>"));
    bool flag = false;
    EXPECT_TRUE(reader.GetChildBool("flag", &flag));
    EXPECT_TRUE(flag);
    EXPECT_FALSE(reader.GetChildBool("one", &flag));
    uint64_t bytes = 0;
    EXPECT_TRUE(reader.GetChildHexBytes("hex", &bytes));
    EXPECT_EQ(bytes, 0x0123456789ABCDEFull);
    EXPECT_TRUE(reader.GetChildHexBytes("odd", &bytes));
    EXPECT_EQ(bytes, 0xABCu);
    double number = 0;
    EXPECT_TRUE(reader.GetChildDouble("num", &number));
    EXPECT_DOUBLE_EQ(number, 12.5);
    uint16_t big = 0;
    EXPECT_TRUE(reader.GetChildUInt16("big", &big));
    EXPECT_EQ(big, 4464);
    uint32_t u32 = 0;
    EXPECT_FALSE(reader.GetChildUInt32("missing", &u32));
    EXPECT_TRUE(reader.GetParser()->IsCurrentTag("<r>"));
}

TEST_F(XmlReaderTest, GotoChildByIndexFallsBackToTheStart)
{
    EXPECT_FALSE(reader.GotoChild("item", 2));
    EXPECT_TRUE(reader.GetParser()->IsCurrentTag("<r>"));
    EXPECT_TRUE(reader.HasChild("item"));
    EXPECT_TRUE(reader.GetParser()->IsCurrentTag("<r>"));
    EXPECT_TRUE(reader.GotoChild("item", 1));
    std::string text;
    EXPECT_TRUE(reader.GetText(&text));
    EXPECT_EQ(text, "second");
    EXPECT_TRUE(reader.GotoParent());
    EXPECT_TRUE(reader.GetParser()->IsCurrentTag("<r>"));
}

TEST_F(XmlReaderTest, CountsChildrenAndGrandChildren)
{
    EXPECT_EQ(reader.CountChildren("item"), 2u);
    EXPECT_EQ(reader.CountChildren("none"), 0u);
    EXPECT_EQ(reader.CountGrandChildren("g", "k"), 4u);  // 0 counts as 1, then 2 and 1
    EXPECT_EQ(reader.CountGrandChildren("none", "k"), 0u);
    EXPECT_TRUE(reader.GetParser()->IsCurrentTag("<r>"));
    std::string name;
    EXPECT_TRUE(reader.GetChildName(0, &name));
    EXPECT_EQ(name, "item");
    EXPECT_FALSE(reader.GetChildName(100, &name));
}

TEST(XmlReader, ReadsAParserOwnedElsewhere)
{
    XML_PARSER shared;
    ASSERT_TRUE(shared.Parse("<r><v>0x20</v></r>"));
    {
        CXmlReader reader;
        reader.UseParser(&shared);
        reader.GotoRoot();
        uint32_t value = 0;
        ASSERT_TRUE(reader.GotoChild("v"));
        EXPECT_TRUE(reader.GetTextUInt32(&value));
        EXPECT_EQ(value, 32u);
    }
    EXPECT_TRUE(shared.GotoRoot());  // the reader left the parser alive
}

TEST(XmlReader, WithoutAParserEverythingFailsQuietly)
{
    CXmlReader reader;
    reader.Release();
    std::string text;
    uint32_t value = 7;
    EXPECT_FALSE(reader.Parse("<r/>"));
    EXPECT_TRUE(reader.GotoRoot());
    EXPECT_FALSE(reader.GotoChild("r"));
    EXPECT_FALSE(reader.GetText(&text));
    EXPECT_TRUE(reader.GetTextUInt32(&value));
    EXPECT_EQ(value, 0u);
    EXPECT_EQ(reader.CountChildren("r"), 0u);
    EXPECT_FALSE(reader.GetChildName(0, &text));
}

}  // namespace
}  // namespace arvo
