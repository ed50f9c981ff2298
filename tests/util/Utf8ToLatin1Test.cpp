// tests/util/Utf8ToLatin1Test.cpp
#include "util/StdStr.h"

#include <gtest/gtest.h>

#include <string>

namespace arvo {
namespace {

// Runs a table of texts through Utf8ToLatin1WhereItFits: characters up to U+00FF become one byte
// each, and text that does not fit comes back unchanged.
struct Latin1Case {
    const char* utf8;
    const char* latin1;
};

TEST(Utf8ToLatin1WhereItFits, ConvertsOnlyTextsLatin1CanHold)
{
    // C2 80 is U+0080, the lowest two-byte character; C3 BF is U+00FF, the highest that fits.
    const Latin1Case cases[] = {
        {"plain", "plain"},
        {"20 \xC2\xB0"
         "C",
         "20 \xB0"
         "C"},
        {"\xC3\xA4\xC3\xBF", "\xE4\xFF"},
        {"\xC2\x80", "\x80"},
        {"5 \xE2\x82\xAC", "5 \xE2\x82\xAC"},  // the euro sign does not fit: unchanged
        {"\xB0 lone byte", "\xB0 lone byte"},  // not UTF-8: unchanged
        {"cut \xC2", "cut \xC2"},
        {"", ""},
    };
    for (const Latin1Case& c : cases) {
        EXPECT_EQ(Utf8ToLatin1WhereItFits(c.utf8), c.latin1) << c.utf8;
    }
}

}  // namespace
}  // namespace arvo
