// tests/firmware/IniFileTest.cpp
#include "firmware/package/IniFile.h"
#include "paramfiles/IniFileParser.h"
#include "platform/MemFile.h"

#include "support/BoundedCall.h"
#include "support/FirmwarePackage.h"
#include "support/TimeZoneScope.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace arvo {
namespace {

// A summary in a memory file with a reader attached.
struct SSummary {
    explicit SSummary(const std::string& text) : file(reinterpret_cast<const uint8_t*>(text.data()), text.size())
    {
        reader.Attach(&file);
    }
    CMemFile file;
    CIniFile reader;
};

TEST(IniFile, HexValuesConvertOnlyInTheirOneForm)
{
    struct {
        const char* value;
        bool converts;
    } const cases[] = {{"0x2121", true},  {"2121", true},    {"0x02121", true}, {"0002121", true},
                       {"0x12345", false}, {"0X2121", false}, {"21g1", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        SSummary summary("[Version]\r\nSoftwareVersion=" + std::string(c.value) + "\r\n");
        uint16_t value = 7;
        EXPECT_EQ(summary.reader.GetHexValue("Version", "SoftwareVersion", value), c.converts);
        EXPECT_EQ(value, c.converts ? 0x2121 : 7);
    }
}

TEST(IniFile, KeyLinesAreSplitAsWrittenAndSectionsBoundTheSearch)
{
    SSummary summary(
        "[Header]\r\nMeaning=a=b\r\nSoftwareVersion = 0x2121\r\nBracket=x[y\r\nAfter=1\r\n"
        "[Version]\r\nOnlyHere=1\r\n[version]\r\nLower=1\r\n[Last]\r\nNoLineEnd=end");
    struct {
        const char* section;
        const char* key;
        const char* value;  // null: not found
    } const cases[] = {
        {"Header", "Meaning", "ab"},      {"Header", "SoftwareVersion", nullptr},
        {"Header", "SoftwareVersion ", " 0x2121"},
        {"Header", "After", nullptr},     // behind a line that holds '['
        {"Header", "OnlyHere", nullptr},  // in a later section
        {"Version", "OnlyHere", "1"},     {"Version", "Lower", nullptr},
        {"version", "Lower", "1"},        {"Last", "NoLineEnd", "end"},
        {"Missing", "Meaning", nullptr},
    };
    for (int round = 0; round < 2; ++round) {  // a lookup twice gives the same, wherever the last left off
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.section) + "/" + c.key);
            std::string value = "unchanged";
            EXPECT_EQ(summary.reader.GetStringValue(c.section, c.key, value), c.value != nullptr);
            EXPECT_EQ(value, c.value ? c.value : "unchanged");
        }
    }
}

TEST(IniFile, DatesAreLocalTimesOfTheWrittenMinute)
{
    const char* zone = test::kCentralEuropeanTz;
    const test::TimeZoneScope zoneScope(zone);
    struct {
        const char* value;
        bool converts;
    } const cases[] = {{"31.12.2019 23.59", true}, {"05.07.2019 14.07", true}, {"31.12.2019", false},
                       {"32.12.2019 10.00", false}, {"01.13.2019 10.00", false}, {"aa.12.2019 10.00", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        SSummary summary("[Header]\r\nDate=" + std::string(c.value));
        int64_t time = -5;
        ASSERT_EQ(summary.reader.GetTimeValue("Header", "Date", time), c.converts);
        if (!c.converts) {
            EXPECT_EQ(time, -5);
            continue;
        }
        const std::string v = c.value;
        const std::string expected = test::CommandOutput(
            "TZ='" + std::string(zone) + "' /usr/bin/python3 -c 'import time; print(int(time.mktime((" +
            v.substr(6, 4) + "," + std::to_string(std::stoi(v.substr(3, 2))) + "," +
            std::to_string(std::stoi(v.substr(0, 2))) + "," + std::to_string(std::stoi(v.substr(11, 2))) + "," +
            std::to_string(std::stoi(v.substr(14, 2))) + ",0,0,0,-1))))'");
        EXPECT_EQ(std::to_string(time) + "\n", expected);
    }
}

// Every '[' may open a header, and a run of them that no ']' closes is read once, not once per '['.
TEST(IniFile, ARunOfOpenBracketsIsSearchedInLinearTime)
{
    for (const std::string& text : {std::string(32000, '['), std::string(32000, '[') + "]\r\n",
                                    std::string(32000, '[') + "[Version]\r\nSoftwareVersion=0x2121\r\n"}) {
        CMemFile file(reinterpret_cast<const uint8_t*>(text.data()), text.size());
        CIniFile summary;
        summary.Attach(&file);
        uint16_t version = 0;
        const bool found = testing::CallWithin(std::chrono::seconds(2), "a search through 32000 '['", [&] {
            return summary.GetHexValue("Version", "SoftwareVersion", version);
        });
        EXPECT_EQ(found, text.find("[Version]") != std::string::npos);
        EXPECT_EQ(version, found ? 0x2121 : 0);
    }
}

// Every '[' that one ']' closes opens a header of its own: "[x[[A]" holds the headers "x[[A",
// "[A" and "A", each found by its whole name from where the last lookup left off.
TEST(IniFile, EveryBracketThatOneCloseEndsOpensAHeaderOfItsOwn)
{
    SSummary summary("[[A]\r\nk=1\r\n[x[[A]\r\nk=2\r\n[B]\r\nk=3\r\n");
    const struct {
        const char* section;
        const char* value;  // none: not found
    } lookups[] = {{"A", "1"},    {"[A", "2"},   {"[[A", nullptr}, {"x[[A", "2"}, {"A", "2"},
                   {"[x[[A", nullptr}, {"B", "3"}, {"[B", nullptr}, {"A]", nullptr}};
    for (const auto& lookup : lookups) {
        std::string value = "unchanged";
        EXPECT_EQ(summary.reader.GetStringValue(lookup.section, "k", value), lookup.value != nullptr) << lookup.section;
        EXPECT_EQ(value, lookup.value != nullptr ? lookup.value : "unchanged") << lookup.section;
    }
}

// The search starts one byte after the position the last lookup left and wraps around, so that
// of two sections of one name the one met first from there is taken; an empty name names none.
TEST(IniFile, RepeatedSectionsAreMetFromWhereTheLastLookupLeftOff)
{
    SSummary summary("[A]\r\nk=1\r\n[A]\r\nk=2\r\n[]\r\nk=3\r\n");
    for (int round = 0; round < 2; ++round) {
        std::string value;
        EXPECT_TRUE(summary.reader.GetStringValue("A", "k", value));
        EXPECT_EQ(value, "2");  // the first lookup starts its search after offset 0
        EXPECT_EQ(summary.file.GetPosition(), 9u) << "one byte before the section found";
    }
    std::string value = "unchanged";
    EXPECT_FALSE(summary.reader.GetStringValue("", "k", value));
    EXPECT_EQ(value, "unchanged");
}

TEST(IniFile, NothingIsReadWithoutAText)
{
    CIniFile detached;
    std::string value = "unchanged";
    EXPECT_FALSE(detached.GetStringValue("Header", "Meaning", value));
    SSummary empty("");
    EXPECT_FALSE(empty.reader.GetStringValue("Header", "Meaning", value));
    SSummary bareCr("[Header]\r\nMeaning=a\rb\r\n");
    EXPECT_FALSE(bareCr.reader.GetStringValue("Header", "Meaning", value));
    EXPECT_EQ(value, "unchanged");
}

TEST(IniFileParser, NamesMatchPatternsWithWildcards)
{
    struct {
        const char* name;
        const char* pattern;
        bool matches;
    } const cases[] = {{"Version", "Version", true}, {"version", "Version", false}, {"Version", "Versio", false},
                       {"Version", "V*n", true},     {"Version", "V?rsion", true},  {"Version", "*", true},
                       {"", "*", true},              {"Version", "", false},        {"ab", "a*b*c", false}};
    for (const auto& c : cases)
        EXPECT_EQ(CIniFileParser::MatchName(c.name, c.pattern), c.matches) << c.name << " ~ " << c.pattern;
}

}  // namespace
}  // namespace arvo
