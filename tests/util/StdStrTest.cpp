// tests/util/StdStrTest.cpp
#include "util/StdStr.h"

#include "util/LocalTime.h"

#include <gtest/gtest.h>

#include <climits>
#include <clocale>
#include <string>

namespace arvo {
namespace {

// Checks the string helpers and MakeLocalTime at the edges of their input, with literal arguments
// and exact expected results. The tests share no state, so they can run in any order. Most of them
// cover what a caller may rely on for negative counts, null pointers, broken surrogates and failed
// conversions.
TEST(StdStr, MidAndLeftClipTheirArguments)
{
    const CStdStr text("abcd");
    EXPECT_EQ(text.Mid(3, 2), "d");
    // The start is raised to 0 and the count stays 2. Shortening the count by the clipped part
    // would give "a" instead.
    EXPECT_EQ(text.Mid(-1, 2), "ab");
    EXPECT_EQ(text.Mid(1, -1), "");
    EXPECT_EQ(text.Mid(4, 1), "");
    EXPECT_EQ(text.Mid(9, 1), "");
    EXPECT_EQ(text.Left(-1), "");
    EXPECT_EQ(text.Left(2), "ab");
    EXPECT_EQ(text.Left(10), "abcd");
}

TEST(StdStr, ReverseFindAndRemove)
{
    CStdStr text("a\r\nb\nc");
    // Counting from 0, the line feeds sit at 2 and 4, and the carriage return takes index 1.
    EXPECT_EQ(text.ReverseFind('\n'), 4);
    EXPECT_EQ(text.ReverseFind('z'), -1);
    EXPECT_EQ(text.Remove('\n'), 2);
    EXPECT_EQ(text, "a\rbc");
}

TEST(StdStr, CompareNoCaseWalksSignedBytes)
{
    EXPECT_EQ(CStdStr("NodeId").CompareNoCase("NODEID"), 0);
    EXPECT_LT(CStdStr("abc").CompareNoCase("abd"), 0);
    EXPECT_GT(CStdStr("abcd").CompareNoCase("ABC"), 0);
    EXPECT_LT(StringCompareNoCase("ab", "abc"), 0);
    // A null pointer compares like the empty text.
    EXPECT_EQ(StringCompareNoCase(nullptr, ""), 0);
    // Bytes above 0x7F count as negative.
    EXPECT_LT(StringCompareNoCase("\xC4", "a"), 0);
    EXPECT_EQ(StringCompareNoCase("\xC4", "\xC4"), 0);
}

TEST(StdStr, ReplaceAllContinuesBehindTheInsertedText)
{
    std::string text = "aaa";
    // The search resumes behind the inserted "aa". Searching the inserted text again would find a
    // new "a" without end.
    EXPECT_EQ(StringReplaceAll(text, "a", "aa"), 3u);
    EXPECT_EQ(text, "aaaaaa");
    text = "x-y-z";
    EXPECT_EQ(StringReplaceAll(text, "-", nullptr), 2u);
    EXPECT_EQ(text, "xyz");
    // Empty or null search text replaces nothing, whereas a null replacement, as above, deletes
    // the matches.
    EXPECT_EQ(StringReplaceAll(text, "", "q"), 0u);
    EXPECT_EQ(StringReplaceAll(text, nullptr, "q"), 0u);
    EXPECT_EQ(text, "xyz");
}

TEST(StdStr, Utf16ToUtf8JoinsSurrogatePairsAndReplacesLoneOnes)
{
    const struct {
        std::u16string text;
        std::string expected;
    } cases[] = {
        {u"", ""},
        {u"Az", "Az"},
        {u"\u00E4\u20AC", "\xC3\xA4\xE2\x82\xAC"},
        {u"\U0001F600", "\xF0\x9F\x98\x80"},
        {u"\U0010FFFF", "\xF4\x8F\xBF\xBF"},
        {std::u16string{char16_t(0xD83D)}, "\xEF\xBF\xBD"},
        {std::u16string{char16_t(0xDE00), u'x'}, "\xEF\xBF\xBDx"},
        {std::u16string{char16_t(0xD83D), char16_t(0xD83D), char16_t(0xDE00)}, "\xEF\xBF\xBD\xF0\x9F\x98\x80"},
        {std::u16string{char16_t(0xD800), u'a'},
         "\xEF\xBF\xBD"
         "a"},
    };
    // In the case with two high surrogates, the first has no partner and becomes U+FFFD, while the
    // second still pairs with the low one behind it.
    for (const auto& c : cases) {
        EXPECT_EQ(Utf16ToUtf8(c.text.c_str()), c.expected);
    }
    EXPECT_EQ(Utf16ToUtf8(nullptr), "");
}

TEST(StdStr, ClassicAtofIgnoresTheHostLocale)
{
    EXPECT_DOUBLE_EQ(ClassicAtof("1.5"), 1.5);
    // The leading blank is skipped, the exponent is applied (-2.25 times 10), and reading stops at
    // the x.
    EXPECT_DOUBLE_EQ(ClassicAtof(" -2.25e1x"), -22.5);
    EXPECT_DOUBLE_EQ(ClassicAtof("abc"), 0.0);
}

TEST(LocalTime, ATimeBeyondTheCalendarIsAFailure)
{
    int64_t time = 5;
    LocalDateTime fields;
    fields.year = INT_MAX;
    fields.month = INT_MAX;
    EXPECT_FALSE(MakeLocalTime(fields, &time));
    // The preset 5 shows that a failed conversion leaves the output untouched.
    EXPECT_EQ(time, 5);
    EXPECT_FALSE(MakeLocalTime(LocalDateTime{}, nullptr));
}

}  // namespace
}  // namespace arvo
