// tests/paramfiles/IniFileParserTest.cpp
#include "paramfiles/IniFileParser.h"
#include "platform/MemFile.h"

#include <gtest/gtest.h>

#include <string>

namespace arvo {
namespace {

CMemFile FileOf(const std::string& text)
{
    return CMemFile(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

std::string TextOf(const CMemFile& file)
{
    return std::string(file.GetBytes().begin(), file.GetBytes().end());
}

struct ParseCase {
    const char* name;
    std::string input;
    bool parses;
    std::string error;  // expected last error text
};

class IniParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(IniParse, GivesTheResultAndMessage)
{
    const ParseCase& c = GetParam();
    CMemFile file = FileOf(c.input);
    CIniFileParser parser;
    EXPECT_EQ(parser.ParseFile(file), c.parses);
    EXPECT_EQ(parser.GetLastErrorText(), c.error);
}

INSTANTIATE_TEST_SUITE_P(
    EdgeCases, IniParse,
    ::testing::Values(
        ParseCase{"KeyAtEndOfFile", "[S]\r\nKey=", false, "End of file detected. (Line 2/Column 5)"},
        ParseCase{"KeyAlone", "[S]\r\nKey\r\n", false, "New Line detected. (Line 2/Column 4)"},
        ParseCase{"ValueStartsWithBracket", "[S]\r\nKey=[x\r\n", false, "Bad Symbol detected. (Line 2/Column 5): '['"},
        ParseCase{"LineStartsWithClose", "[S]\r\n]\r\n", false, "Bad Symbol detected. (Line 2/Column 1): ']'"},
        ParseCase{"LineStartsWithEquals", "[S]\r\n=1\r\n", false, "Bad Symbol detected. (Line 2/Column 1): '='"},
        ParseCase{"HeaderWithoutLineEnd", "[S]", false, "End of file detected. (Line 1/Column 4)"},
        ParseCase{"CrOnlyLines", "[S]\rA=1\r", false, "End of file detected. (Line 1/Column 9)"},
        ParseCase{"LoneCrInSection", "[S]\r\n\rA=1\r\n", false, "CarriageReturn detected. (Line 2/Column 1)"},
        ParseCase{"KeyBeforeSection", "A=1\r\n[S]\r\n", false, ""},
        ParseCase{"ByteOrderMark", "\xEF\xBB\xBF[S]\r\n", false, ""},
        ParseCase{"TextAfterHeaderDropped", "[S] junk\r\nA=1\r\n", true, ""},
        ParseCase{"NulIsPlainCharacter", std::string("[S]\r\nA=x\0y\r\n", 12), true, ""},
        ParseCase{"LongLineOverBlocks", "[S]\r\nA=" + std::string(25000, 'v') + "\r\n", true, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(IniFileParser, KeepsNamesValuesCommentsAndLayout)
{
    CMemFile file = FileOf(";  top ; x = y  \r\n\r\n[  Sect  ]\r\nKey  =  a [b] c  ; note\r\nK2=v=w\r\nK3=\r\n; in\r\n\r\n");
    CIniFileParser parser;
    ASSERT_TRUE(parser.ParseFile(file));
    std::string value;
    EXPECT_TRUE(parser.GetValue("sect", "KEY", &value));
    EXPECT_EQ(value, "a [b] c");
    EXPECT_TRUE(parser.GetValue("Sect", "k2", &value));
    EXPECT_EQ(value, "v");
    EXPECT_TRUE(parser.GetValue("Sect", "K3", &value));
    EXPECT_EQ(value, "");
    CMemFile out;
    ASSERT_TRUE(parser.WriteFile(out));
    EXPECT_EQ(TextOf(out), ";  top; x= y\r\n\r\n[Sect]\r\nKey=a [b] c\r\nK2=v\r\nK3=\r\n; in\r\n\r\n");
}

TEST(IniFileParser, ConvertsTypedValues)
{
    CMemFile file = FileOf("[S]\r\nA=0x0A\r\nB=10\r\nC=012\r\nD=0X0A\r\nE=$NODEID+1\r\n");
    CIniFileParser parser;
    ASSERT_TRUE(parser.ParseFile(file));
    for (const char* key : {"A", "B", "C"}) {
        uint16_t value = 0;
        EXPECT_TRUE(parser.GetUInt16("S", key, &value)) << key;
        EXPECT_EQ(value, 10) << key;
    }
    uint16_t value = 0;
    EXPECT_FALSE(parser.GetUInt16("S", "D", &value));
    EXPECT_FALSE(parser.GetUInt16("S", "E", &value));
    EXPECT_FALSE(parser.GetUInt16("S", "Missing", &value));
    EXPECT_FALSE(parser.GetUInt16("Missing", "A", &value));

    CIniFileParser::CSection* section = parser.FindSection("s");
    ASSERT_NE(section, nullptr);
    parser.SetUInt16(section, "U16", 10);
    parser.SetUInt32(section, "H32", 10, true, true);
    parser.SetUInt32(section, "D32", 10, false, true);
    parser.SetUInt8(section, "U8", 1, true);
    std::string text;
    const std::pair<const char*, const char*> expected[] = {{"U16", "0x000A"}, {"H32", "0x0000000A"}, {"D32", "10"}, {"U8", "1"}};
    for (const auto& [key, written] : expected) {
        EXPECT_TRUE(parser.GetValue(section, key, &text));
        EXPECT_EQ(text, written) << key;
    }
    EXPECT_FALSE(parser.SetValue(nullptr, "A", "1", true));
}

TEST(IniFileParser, PlacesNewSectionsAndLines)
{
    CMemFile file = FileOf(";c\r\n[FileInfo]\r\nA=1\r\n;after\r\n\r\n[Next]\r\n");
    CIniFileParser parser;
    ASSERT_TRUE(parser.ParseFile(file));
    parser.AddSectionAfter("Top", "NoSuch");
    parser.AddSectionAfter("Mid", "fileinfo");
    parser.FindSection("FileInfo")->AddLine("B", "2", true);
    CMemFile out;
    ASSERT_TRUE(parser.WriteFile(out));
    EXPECT_EQ(TextOf(out), "[Top]\r\n;c\r\n[FileInfo]\r\nA=1\r\nB=2\r\n;after\r\n\r\n[Mid]\r\n[Next]\r\n");
    EXPECT_TRUE(parser.DeleteSection("mid"));
    EXPECT_FALSE(parser.DeleteSection("mid"));
    std::vector<std::string> names;
    EXPECT_TRUE(parser.GetSectionNames("", &names));
    EXPECT_EQ(names, (std::vector<std::string>{"Top", "FileInfo", "Next"}));
}

// Of sections or keys that share a name, the one found is the first from the one found last
// onwards, wrapping round; a new section in between, or the one found last deleted, changes
// nothing else about it.
TEST(IniFileParser, SearchGoesOnFromTheElementFoundLastAndWrapsRound)
{
    CMemFile file = FileOf("[A]\r\nn=1\r\n[B]\r\n[a]\r\nn=2\r\n[C]\r\n[A]\r\nn=3\r\n");
    CIniFileParser parser;
    ASSERT_TRUE(parser.ParseFile(file));
    std::string text;
    const auto found = [&parser, &text](const char* name) {
        const CIniFileParser::CSection* section = parser.FindSection(name);
        return section != nullptr && parser.GetValue(parser.FindSection(name), "n", &text) ? text : "-";
    };
    EXPECT_EQ(found("a"), "1");
    EXPECT_EQ(found("A"), "1");  // the section found last is tested first
    EXPECT_NE(parser.FindSection("b"), nullptr);
    EXPECT_EQ(found("a"), "2");
    EXPECT_EQ(found("missing"), "-");
    EXPECT_EQ(found("a"), "2");  // a failed search leaves the position
    ASSERT_NE(parser.AddSectionAfter("New", "B"), nullptr);
    EXPECT_EQ(found("a"), "2");
    EXPECT_NE(parser.FindSection("c"), nullptr);
    EXPECT_EQ(found("a"), "3");
    EXPECT_NE(parser.AddSection("D"), nullptr);
    EXPECT_NE(parser.FindSection("d"), nullptr);
    EXPECT_EQ(found("a"), "1");  // wrapped round from the end
    EXPECT_NE(parser.FindSection("c"), nullptr);
    EXPECT_TRUE(parser.DeleteSection("c"));
    EXPECT_EQ(found("a"), "1");  // the deleted section was the position: from the top again

    CMemFile keys = FileOf("[S]\r\nk=1\r\nj=0\r\nK=2\r\n;end\r\n");
    ASSERT_TRUE(parser.ParseFile(keys));
    CIniFileParser::CSection* section = parser.FindSection("s");
    ASSERT_NE(section, nullptr);
    EXPECT_TRUE(parser.GetValue(section, "k", &text));
    EXPECT_EQ(text, "1");
    EXPECT_TRUE(parser.GetValue(section, "J"));
    EXPECT_TRUE(parser.GetValue(section, "k", &text));
    EXPECT_EQ(text, "2");
    section->AddLine("z", "9", true);  // behind the last key line, above the comment
    EXPECT_TRUE(parser.GetValue(section, "k", &text));
    EXPECT_EQ(text, "2");
    EXPECT_TRUE(parser.GetValue(section, "z", &text));
    EXPECT_EQ(text, "9");
    EXPECT_TRUE(parser.GetValue(section, "k", &text));
    EXPECT_EQ(text, "1");
    section->AddLine("y", "8", false);  // at the end, below the comment
    EXPECT_TRUE(parser.GetValue(section, "y", &text));
    EXPECT_TRUE(parser.GetValue(section, "K", &text));
    EXPECT_EQ(text, "1");
}

TEST(IniFileParser, WritesCrAndLfInTextsAsBlanks)
{
    CIniFileParser parser;
    parser.SetValue(parser.AddSection("S"), "K", "a\r\n[X]", true);
    CMemFile out;
    ASSERT_TRUE(parser.WriteFile(out));
    EXPECT_EQ(TextOf(out), "[S]\r\nK=a  [X]\r\n");
}

TEST(IniFileParser, MatchWildcardTriesOnlyTheFirstOccurrence)
{
    const struct {
        const char* text;
        const char* pattern;
        bool matches;
    } cases[] = {{"1000sub1", "1000sub*", true}, {"ab", "ab*", false}, {"aba", "*a", false}, {"x", "?", true},
                 {"abc", "a?c", false},          {"abc", "", false},   {"abc", "*", true},   {"abc", "abc", true}};
    for (const auto& c : cases)
        EXPECT_EQ(CIniFileParser::MatchWildcard(c.text, c.pattern), c.matches) << c.text << " " << c.pattern;
}

}  // namespace
}  // namespace arvo
