// tests/util/AsciiDataConversionTest.cpp
#include "util/AsciiDataConversion.h"

#include "support/TimeZoneScope.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace arvo {
namespace {

// ok: the conversion's result; written: whether the output was written; value: what it holds then.
template <typename T>
struct Case {
    const char* text;
    bool ok;
    bool written;
    // Compared only when written is set; rows that expect no write put 0 here as a filler.
    T value;
};

// T is named by the caller, as it cannot be deduced from the nested braces of the rows. The result
// and the output are checked apart because a conversion may fail and still write.
template <typename T, typename Convert>
void ExpectCases(std::initializer_list<Case<T>> cases, Convert convert)
{
    for (const Case<T>& c : cases) {
        // 0x5A is 90, a value no row expects, so an output left alone cannot pass for a written
        // one.
        constexpr T kUntouched = static_cast<T>(0x5A);
        T value = kUntouched;
        EXPECT_EQ(convert(c.text, &value), c.ok) << "text \"" << c.text << "\"";
        EXPECT_EQ(value, c.written ? c.value : kUntouched) << "text \"" << c.text << "\"";
    }
}

TEST(AsciiDataConversion, NumberFormatFollowsThePrefix)
{
    // Only a lower-case x after the zero selects hexadecimal: "0X1" falls to octal like any longer
    // text with a leading zero. A lone "0" and the empty text stay decimal.
    const struct {
        const char* text;
        int format;
    } cases[] = {{"", kAsciiNumberDecimal},       {"0", kAsciiNumberDecimal}, {"7", kAsciiNumberDecimal},
                 {"0x", kAsciiNumberHexadecimal}, {"0X1", kAsciiNumberOctal}, {"00", kAsciiNumberOctal},
                 {"010", kAsciiNumberOctal},      {"10", kAsciiNumberDecimal}};
    for (const auto& c : cases) {
        EXPECT_EQ(CAsciiDataConversion::GetNumberFormat(c.text), c.format) << c.text;
    }
}

TEST(AsciiDataConversion, UInt8InEveryFormat)
{
    // Two kinds of failure are told apart. A character that is no digit of the chosen format
    // leaves the output alone: "08" is read as octal, where 8 is no digit. A text too long or too
    // large still writes its low byte: 300 - 256 = 44, and octal 0400 is 256, which leaves 0.
    ExpectCases<uint8_t>({{"", true, true, 0},
                          {"0", true, true, 0},
                          {"0x", true, true, 0},
                          {"00", true, true, 0},
                          {"08", false, false, 0},
                          {"255", true, true, 255},
                          {"0xFF", true, true, 255},
                          {"0xff", true, true, 255},
                          {"0377", true, true, 255},
                          {"010", true, true, 8},  // octal here, unlike the strict converter
                          {"256", false, true, 0},
                          {"300", false, true, 44},  // the cut value is left in the output
                          {"0x100", false, true, 0},
                          {"0x0FF", false, true, 255},  // leading zeros count as digits
                          {"0400", false, true, 0},
                          {"0XFF", false, false, 0},
                          {"-1", false, false, 0},
                          {" 1", false, false, 0},
                          {"1 ", false, false, 0}},
                         CAsciiDataConversion::StringToUInt8);
}

TEST(AsciiDataConversion, UInt16InEveryFormat)
{
    // 0200000 is octal for 65536, one past the range, so its low 16 bits are 0. "099999" fails on
    // its first 9, as octal, before its size matters, and so writes nothing.
    ExpectCases<uint16_t>({{"65535", true, true, 65535},
                           {"0xFFFF", true, true, 65535},
                           {"0177777", true, true, 65535},
                           {"0200000", false, true, 0},
                           {"65536", false, true, 0},
                           {"099999", false, false, 0},
                           {"0x0FFFF", false, true, 65535}},
                          CAsciiDataConversion::StringToUInt16);
}

TEST(AsciiDataConversion, UInt32InEveryFormat)
{
    // Hexadecimal texts are limited by digit count, not by value: nine digits fail even where they
    // amount to 1. Octal 040000000000 is 2 to the power of 32, whose low 32 bits are 0.
    ExpectCases<uint32_t>({{"4294967295", true, true, 0xFFFFFFFF},
                           {"037777777777", true, true, 0xFFFFFFFF},
                           {"0xFFFFFFFF", true, true, 0xFFFFFFFF},
                           {"0x0FFFFFFFF", false, true, 0xFFFFFFFF},
                           {"0x000000001", false, true, 1},
                           {"4294967296", false, true, 0},
                           {"040000000000", false, true, 0},
                           {"0xG", false, false, 0}},
                          CAsciiDataConversion::StringToUInt32);
}

TEST(AsciiDataConversion, HexStringSkipsTwoCharactersUnseen)
{
    // The prefix is assumed, not checked: "ab12" loses "ab" and yields 0x12. A text with nothing
    // after two characters, or shorter than that, succeeds with 0.
    ExpectCases<uint32_t>({{"ab12", true, true, 0x12}, {"zz", true, true, 0}, {"1", true, true, 0}},
                          CAsciiDataConversion::HexStringToUInt32);
}

TEST(AsciiDataConversion, DigitValuesByDistanceFromZero)
{
    // The second argument is the character's code less that of '0', so in ASCII 'A' arrives as 17
    // and 'f' as 54.
    uint8_t value = 0;
    EXPECT_TRUE(CAsciiDataConversion::HexDigitValue(&value, 'f' - '0'));
    EXPECT_EQ(value, 15);
    EXPECT_TRUE(CAsciiDataConversion::HexDigitValue(&value, 'A' - '0'));
    EXPECT_EQ(value, 10);
    // The refused values border the valid ranges: ':' gives 10, just after '9'; 'G' gives 23, just
    // after 'F'; 55 is 'g' and -1 is '/'.
    EXPECT_FALSE(CAsciiDataConversion::HexDigitValue(&value, ':' - '0'));
    EXPECT_FALSE(CAsciiDataConversion::HexDigitValue(&value, 'G' - '0'));
    EXPECT_FALSE(CAsciiDataConversion::HexDigitValue(&value, 55));
    EXPECT_FALSE(CAsciiDataConversion::HexDigitValue(&value, -1));
    EXPECT_TRUE(CAsciiDataConversion::OctalDigitValue(&value, 7));
    EXPECT_FALSE(CAsciiDataConversion::OctalDigitValue(&value, 8));
    EXPECT_FALSE(CAsciiDataConversion::OctalDigitValue(nullptr, 1));
}

TEST(AsciiDataConversion, NullOutputFails)
{
    // The texts are well formed, so the null output alone accounts for the failure.
    EXPECT_FALSE(CAsciiDataConversion::StringToUInt8("1", nullptr));
    EXPECT_FALSE(CAsciiDataConversion::StringToUInt32("0x1", nullptr));
    EXPECT_FALSE(CAsciiDataConversion::DateStringToTime("12-31-2035", nullptr));
    EXPECT_FALSE(CAsciiDataConversion::TimeStringToTime("09:30", nullptr));
}

struct TimeCase {
    const char* text;
    bool ok;
    int64_t expected;  // python3 time.mktime under the same TZ
};

void ExpectTimes(std::initializer_list<TimeCase> cases, bool (*convert)(const std::string&, int64_t*))
{
    for (const TimeCase& c : cases) {
        // Unlike the integer converters, these must leave the output as it was on every failure
        // listed.
        int64_t time = 12345;
        EXPECT_EQ(convert(c.text, &time), c.ok) << c.text;
        EXPECT_EQ(time, c.ok ? c.expected : 12345) << c.text;
    }
}

TEST(AsciiDataConversion, DatesAreLocalOneOClock)
{
    // Set before converting, since the expected seconds hold only in this zone. One o'clock there
    // is midnight UTC in winter, so 01-02-1970 gives 86400; in summer it is 23:00 UTC of the day
    // before, as for 05-01-2021. By the same count 01-01-1970 would come to 0, and it is refused.
    test::TimeZoneScope zone(test::kCentralEuropeanTz);
    ExpectTimes({{"12-31-2035", true, 2082672000},
                 {"01-02-1970", true, 86400},
                 {"02-29-2000", true, 951782400},
                 {"02-29-2001", true, 983404800},  // rolls over into March
                 {"05-01-2021", true, 1619823600},
                 {"05-01/2021", true, 1619823600},  // the separator before the year is not examined
                 {"01-01-1970", false, 0},
                 {"1-01-2000", false, 0},
                 {"13-01-2000", false, 0},
                 {"00-10-2000", false, 0},
                 {"12-32-2000", false, 0},
                 {"12-31-2036", false, 0},
                 {"12-31-1969", false, 0},
                 {"12-31", false, 0},
                 {"12312000", false, 0}},
                CAsciiDataConversion::DateStringToTime);
}

TEST(AsciiDataConversion, TimesAreLocalOnTheFirstDayOf1971)
{
    test::TimeZoneScope zone(test::kCentralEuropeanTz);
    // 1 January 1971 begins at 31536000 in UTC; 09:30 local is 08:30 UTC, so 30600 is added. PM
    // adds 43200 except at hour 12, and 12:30AM falls back to 23:30 UTC of the day before.
    ExpectTimes({{"09:30", true, 31566600},
                 {"09:30PM", true, 31609800},
                 {"12:00PM", true, 31575600},  // noon
                 {"12:30PM", true, 31577400},
                 {"12:30AM", true, 31534200},  // half past midnight
                 {"12:30", true, 31577400},
                 {"09:30AM", true, 31566600},
                 {"24:00", false, 0},
                 {"10:60", false, 0},
                 {"9:30", false, 0},
                 {"0930", false, 0}},
                CAsciiDataConversion::TimeStringToTime);
}

TEST(AsciiDataConversion, CountsDecimalPlacesOfTheTrimmedText)
{
    // Trailing zeros count as places; the blanks around the number do not.
    EXPECT_EQ(CountDecimalPlaces("  1.2500 \t"), 4u);
    EXPECT_EQ(CountDecimalPlaces("12"), 0u);
    EXPECT_EQ(CountDecimalPlaces("3."), 0u);
    EXPECT_EQ(CountDecimalPlaces(""), 0u);
    EXPECT_EQ(CountDecimalPlaces("   "), 0u);
    // Counting runs from the first point to the end, so the second point is itself counted.
    EXPECT_EQ(CountDecimalPlaces("1.2.3"), 3u);
    EXPECT_EQ(MaxDecimalPlaces("1.5", "2.125"), 3u);
    EXPECT_EQ(MaxDecimalPlaces("1.5000", "2.1"), 4u);
}

}  // namespace
}  // namespace arvo
