// tests/paramfiles/IniFileParserTest.cpp
#include "paramfiles/IniFileParser.h"
#include "platform/MemFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace arvo {
namespace {

// Checks the INI parser by feeding it texts held in memory and comparing what it reads, refuses
// and writes back. The usual path turns a text into a memory file, parses it with a new parser,
// looks up or edits sections and lines, and compares the written file with the expected text. The
// size is passed beside the pointer here, so a text may hold a NUL. A table covers single parse
// results and their messages, and a long run of random edits is judged against a plain walk of the
// tree.
CMemFile FileOf(const std::string& text)
{
    return CMemFile(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

std::string TextOf(const CMemFile& file)
{
    return std::string(file.GetBytes().begin(), file.GetBytes().end());
}

// One parse. The name becomes the suffix of the test's name, so it has to be unique and made of
// letters, digits or underscores.
struct ParseCase {
    const char* name;
    std::string input;
    bool parses;
    std::string error;  // expected last error text
};

class IniParse : public ::testing::TestWithParam<ParseCase> {};

// The message is compared on success too, where it has to be empty. An empty message does not mean
// success: a key before the first section and a leading byte order mark are refused without one.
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
    // Blanks around section names, keys and values go, while those inside a value stay. A bracket
    // inside a value is plain text, but a second "=" or a ";" ends it, so "v=w" reads as "v" and
    // "; note" is lost on writing.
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
    // Comment lines, blank lines and their order survive the round trip. In the first comment the
    // blanks before ";" and "=" and at the line's end are dropped, those after the signs stay.
    EXPECT_EQ(TextOf(out), ";  top; x= y\r\n\r\n[Sect]\r\nKey=a [b] c\r\nK2=v\r\nK3=\r\n; in\r\n\r\n");
}

TEST(IniFileParser, ConvertsTypedValues)
{
    CMemFile file = FileOf("[S]\r\nA=0x0A\r\nB=10\r\nC=012\r\nD=0X0A\r\nE=$NODEID+1\r\n");
    CIniFileParser parser;
    ASSERT_TRUE(parser.ParseFile(file));
    // Three spellings of ten: hexadecimal, decimal and, through its leading zero, octal, where 012
    // is 8 + 2.
    for (const char* key : {"A", "B", "C"}) {
        uint16_t value = 0;
        EXPECT_TRUE(parser.GetUInt16("S", key, &value)) << key;
        EXPECT_EQ(value, 10) << key;
    }
    uint16_t value = 0;
    // The 0x prefix counts only in lower case, and an expression with $NODEID does not convert to
    // a number here.
    EXPECT_FALSE(parser.GetUInt16("S", "D", &value));
    EXPECT_FALSE(parser.GetUInt16("S", "E", &value));
    EXPECT_FALSE(parser.GetUInt16("S", "Missing", &value));
    EXPECT_FALSE(parser.GetUInt16("Missing", "A", &value));

    CIniFileParser::CSection* section = parser.FindSection("s");
    ASSERT_NE(section, nullptr);
    parser.SetUInt16(section, "U16", 10);
    // The first flag chooses the notation: true writes all eight hexadecimal digits of the 32
    // bits, false plain decimal. The 16-bit call without flags writes four digits.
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
    // An anchor that names no section puts the new one first in the file, even above the comment
    // that leads it; a known anchor is found in any letter case.
    parser.AddSectionAfter("Top", "NoSuch");
    parser.AddSectionAfter("Mid", "fileinfo");
    // The new key goes behind the last key line, so ";after" and the blank line stay at the
    // section's end, and "Mid" follows all of them.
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

// A lookup finds the first key line of its name, whatever was looked up before it, so that
// what a reader reads does not depend on what another read first; new lines and sections
// elsewhere change nothing about it.
TEST(IniFileParser, ALookupFindsTheFirstOfItsNameWhateverRanBefore)
{
    CIniFileParser parser;
    // k and K are one name to a lookup. A repeated key is accepted on parsing, unlike a repeated
    // section, and the first line, with 1, is the one that counts.
    CMemFile keys = FileOf("[S]\r\nk=1\r\nj=0\r\nK=2\r\n;end\r\n[T]\r\n");
    ASSERT_TRUE(parser.ParseFile(keys));
    CIniFileParser::CSection* section = parser.FindSection("s");
    ASSERT_NE(section, nullptr);
    std::string text;
    const char* lookups[] = {"k", "J", "K", "z", "k", "missing", "K"};
    for (const char* before : lookups) {
        parser.GetValue(section, before);
        EXPECT_NE(parser.FindSection("t"), nullptr);
        EXPECT_TRUE(parser.GetValue(section, "k", &text)) << before;
        EXPECT_EQ(text, "1") << "after " << before;
    }
    section->AddLine("z", "9", true);  // behind the last key line, above the comment
    EXPECT_TRUE(parser.GetValue(section, "z", &text));
    EXPECT_EQ(text, "9");
    EXPECT_TRUE(parser.GetValue(section, "K", &text));
    EXPECT_EQ(text, "1");
    section->AddLine("y", "8", false);  // at the end, below the comment
    EXPECT_TRUE(parser.GetValue(section, "y", &text));
    EXPECT_TRUE(parser.GetValue(section, "K", &text));
    EXPECT_EQ(text, "1");
    ASSERT_NE(parser.AddSectionAfter("New", "S"), nullptr);
    EXPECT_EQ(parser.FindSection("S"), section);
}

// A section name stands in a file once (letter case ignored): a file that repeats one is
// refused with the line of the repeat, as every reader of the file would otherwise find one of
// two; and no edit adds a name the tree holds.
TEST(IniFileParser, ASectionNameStandsOnceInAFile)
{
    // The position is that of the repeated name's first character, past the bracket and blanks:
    // column 2 in "[a]", column 3 in "[ B ]". The message gives the name trimmed and in the
    // spelling of the repeat.
    const std::pair<const char*, const char*> cases[] = {
        {"[A]\r\nn=1\r\n[B]\r\n[a]\r\nn=2\r\n", "Section repeated. (Line 4/Column 2): 'a'"},
        {"[A]\r\n[B]\r\n\r\n[ B ]\r\n", "Section repeated. (Line 4/Column 3): 'B'"},
        {"[2000Value]\r\n1=16\r\n\r\n[2000value]\r\n2=32\r\n", "Section repeated. (Line 4/Column 2): '2000value'"},
    };
    for (const auto& [text, error] : cases) {
        CIniFileParser parser;
        CMemFile file = FileOf(text);
        EXPECT_FALSE(parser.ParseFile(file)) << text;
        EXPECT_EQ(parser.GetLastErrorText(), error);
    }
    CIniFileParser parser;
    CMemFile file = FileOf("[A]\r\n[B]\r\n");
    ASSERT_TRUE(parser.ParseFile(file));
    CIniFileParser::CSection* b = parser.FindSection("B");
    // Each way of adding refuses a held name with nullptr, whatever the anchor and letter case,
    // and the count of two below shows that nothing was left behind.
    EXPECT_EQ(parser.AddSection("a"), nullptr);
    EXPECT_EQ(parser.AddSectionAfter("b", "A"), nullptr);
    EXPECT_EQ(parser.InsertSection("A", nullptr), nullptr);
    EXPECT_EQ(parser.InsertSectionAfter("B", b), nullptr);
    EXPECT_EQ(parser.InsertSectionBefore("b", b), nullptr);
    EXPECT_EQ(parser.GetElements().size(), 2u);
    EXPECT_NE(parser.InsertSectionBefore("C", b), nullptr);
}

// The search as a walk of the tree finds it: the first section of the name (letter case ignored).
class WalkedSearch {
public:
    explicit WalkedSearch(const CIniFileParser& parser) : m_parser(parser) {}

    // Reads the elements anew on each call and keeps nothing between calls, so it can't go stale
    // as an index could. Gives nullptr when no section has the name.
    const CIniFileParser::CSection* Find(const std::string& name)
    {
        std::vector<const CIniFileParser::CSection*> sections;
        for (const auto& element : m_parser.GetElements()) {
            if (element->IsSection())
                sections.push_back(static_cast<const CIniFileParser::CSection*>(element.get()));
        }
        for (const CIniFileParser::CSection* section : sections) {
            if (CIniFileParser::EqualNoCase(section->GetName(), name))
                return section;
        }
        return nullptr;
    }
    void Deleting(const CIniFileParser::CSection*) {}

private:
    const CIniFileParser& m_parser;
};

// Sections inserted before and after others (against the grain, runs at one place, at the
// start), deleted by identity and by name, and searched for, in a tree long enough to be
// indexed: every search answers as the walk does, a name the tree holds is refused, and the tree
// stays in the order the edits made.
TEST(IniFileParser, TheSectionSearchFollowsEveryInsertionAndRemoval)
{
    CIniFileParser parser;
    WalkedSearch walked(parser);
    // A second record of the tree, kept by hand beside the parser. The parser owns the sections; a
    // pointer here is good only until its section is deleted.
    std::vector<CIniFileParser::CSection*> sections;  // in tree order, as the edits place them
    // Only 97 names exist, so in a tree of about forty or more sections many insertions meet a
    // held name; 1001 gives S31.
    const auto nameOf = [](unsigned number) { return "S" + std::to_string(number % 97); };
    for (unsigned i = 0; i < 40; ++i)
        sections.push_back(parser.AddSection(nameOf(i)));
    const auto positionOf = [&sections](const CIniFileParser::CSection* section) {
        return static_cast<size_t>(std::find(sections.begin(), sections.end(), section) - sections.begin());
    };
    // A fixed seed makes a failing step repeatable. The multiplication wraps at 32 bits, and the
    // shift drops the low bits, which repeat in short cycles in such a generator.
    uint32_t random = 12345;
    const auto next = [&random](uint32_t bound) {
        random = random * 1103515245u + 12345u;
        return (random >> 8) % bound;
    };
    CIniFileParser::CSection* anchor = sections.front();
    for (unsigned step = 0; step < 6000; ++step) {
        const std::string name = step % 3 == 0 ? "s" + std::to_string(next(97)) : nameOf(1000 + step);
        const bool held = walked.Find(name) != nullptr;
        switch (next(8)) {
        case 0:  // right before the section inserted last: a run against the grain
        case 1: {
            CIniFileParser::CSection* added = parser.InsertSectionBefore(name, anchor);
            if (held) {
                ASSERT_EQ(added, nullptr) << name;
                break;
            }
            ASSERT_NE(added, nullptr);
            // Insertion at the anchor's own index pushes the anchor back by one; the new section
            // then becomes the anchor, so the next such step lands in front of it.
            sections.insert(sections.begin() + static_cast<std::ptrdiff_t>(positionOf(anchor)), added);
            anchor = added;
            break;
        }
        case 2: {  // right after a section anywhere
            CIniFileParser::CSection* after = sections[next(static_cast<uint32_t>(sections.size()))];
            CIniFileParser::CSection* added = parser.InsertSectionAfter(name, after);
            if (held) {
                ASSERT_EQ(added, nullptr) << name;
                break;
            }
            ASSERT_NE(added, nullptr);
            sections.insert(sections.begin() + static_cast<std::ptrdiff_t>(positionOf(after) + 1), added);
            break;
        }
        case 3: {  // first in the file
            CIniFileParser::CSection* added = parser.InsertSection(name, nullptr);
            if (held) {
                ASSERT_EQ(added, nullptr) << name;
                break;
            }
            ASSERT_NE(added, nullptr);
            sections.insert(sections.begin(), added);
            break;
        }
        case 4: {  // by identity
            // Deletes only from forty sections up, so the tree stays long: it never falls below
            // 39.
            if (sections.size() < 40)
                break;
            CIniFileParser::CSection* gone = sections[next(static_cast<uint32_t>(sections.size()))];
            // The anchor has to stay in the tree, as later insertions are placed before it.
            if (gone == anchor)
                break;
            walked.Deleting(gone);
            sections.erase(sections.begin() + static_cast<std::ptrdiff_t>(positionOf(gone)));
            ASSERT_TRUE(parser.DeleteSection(gone));
            break;
        }
        default: {
            const CIniFileParser::CSection* expected = walked.Find(name);
            ASSERT_EQ(parser.FindSection(name), expected) << "step " << step << ", " << name;
            break;
        }
        }
    }
    std::vector<CIniFileParser::CSection*> inTree;
    for (const auto& element : parser.GetElements())
        inTree.push_back(static_cast<CIniFileParser::CSection*>(element.get()));
    EXPECT_EQ(inTree, sections);

    // A deletion by name takes the section of that name; a section not in the tree anchors nothing.
    const CIniFileParser::CSection* first = nullptr;
    for (const CIniFileParser::CSection* section : sections) {
        if (CIniFileParser::EqualNoCase(section->GetName(), "S5")) {
            first = section;
            break;
        }
    }
    ASSERT_NE(first, nullptr);
    walked.Deleting(first);
    ASSERT_TRUE(parser.DeleteSection("s5"));
    sections.erase(sections.begin() + static_cast<std::ptrdiff_t>(positionOf(first)));
    EXPECT_EQ(parser.FindSection("S5"), walked.Find("S5"));
    // An anchor is matched by identity: this one carries a name from the tree's own range but was
    // never put in the tree, so it anchors no insertion and can't be deleted.
    const CIniFileParser::CSection outside("S1");
    EXPECT_EQ(parser.InsertSectionAfter("X", &outside), nullptr);
    EXPECT_EQ(parser.InsertSectionBefore("X", &outside), nullptr);
    EXPECT_FALSE(parser.DeleteSection(&outside));
    EXPECT_EQ(parser.GetElements().size(), sections.size());
}

// Key lines added behind the last key line of a long section, before the comments below it, are
// found as a walk of the section finds them.
TEST(IniFileParser, TheLineSearchFollowsLinesAddedInsideASection)
{
    CIniFileParser parser;
    CIniFileParser::CSection* section = parser.AddSection("S");
    // Forty keys first and forty comments behind them, so each later key has to be placed inside
    // the section instead of at its end.
    for (int i = 0; i < 40; ++i)
        section->AddLine("K" + std::to_string(i), std::to_string(i), false);
    for (int i = 0; i < 40; ++i)
        section->AddComment("note " + std::to_string(i));
    ASSERT_NE(section->FindLine("K39"), nullptr);  // the section's lines are indexed from here on
    // The last flag lets the call add a key that is missing. Every addition moves the forty
    // comments down, so an index of the lines has to follow.
    for (int i = 40; i < 400; ++i)
        ASSERT_TRUE(parser.SetValue(section, "K" + std::to_string(i), std::to_string(i), true));
    for (int i = 0; i < 400; i += 7) {
        const CIniFileParser::CSectionLine* line = section->FindLine("k" + std::to_string(i));
        ASSERT_NE(line, nullptr) << i;
        EXPECT_EQ(line->GetValue(), std::to_string(i));
    }
    std::vector<std::string> keys;
    for (const auto& element : section->GetElements()) {
        if (element->IsLine())
            keys.push_back(element->GetText());
    }
    ASSERT_EQ(keys.size(), 400u);
    EXPECT_EQ(keys[40], "K40");
    EXPECT_EQ(keys.back(), "K399");
    EXPECT_TRUE(section->GetElements().back()->IsComment()) << "the comments stay below the keys";
}

TEST(IniFileParser, WritesCrAndLfInTextsAsBlanks)
{
    CIniFileParser parser;
    // CR and LF become one blank each. Written as they are, they would end the line, and "[X]"
    // would read back as a section header.
    parser.SetValue(parser.AddSection("S"), "K", "a\r\n[X]", true);
    CMemFile out;
    ASSERT_TRUE(parser.WriteFile(out));
    EXPECT_EQ(TextOf(out), "[S]\r\nK=a  [X]\r\n");
}

TEST(IniFileParser, MatchWildcardTriesOnlyTheFirstOccurrence)
{
    // A star followed by text is tied to the first place where that text occurs: in "aba" the
    // pattern "*a" takes the first a, leaves "ba" unmatched and tries no later a. A star at the
    // end needs at least one character, so "ab*" does not match "ab".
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
