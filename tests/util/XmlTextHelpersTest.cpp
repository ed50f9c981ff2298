// tests/util/XmlTextHelpersTest.cpp
#include "util/XmlTextHelpers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace arvo {
namespace {

template <typename T>
struct XmlTextHelpersCase {
    const char* text;
    T expected;
};

template <typename T, typename Convert>
void XmlTextHelpersExpectCases(std::initializer_list<XmlTextHelpersCase<T>> cases, Convert convert)
{
    for (const XmlTextHelpersCase<T>& c : cases) {
        T value = static_cast<T>(0x5A);
        EXPECT_TRUE(convert(c.text, &value)) << c.text;
        EXPECT_EQ(value, c.expected) << c.text;
    }
}

TEST(XmlTextHelpers, UInt8AndUInt16TruncateWhatStrtolReads)
{
    XmlTextHelpersExpectCases<uint16_t>({{"#x1A", 26},
                           {"0X1A", 26},
                           {"0x1a", 26},
                           {" 0x1A", 0},
                           {"70000", 4464},
                           {"abc", 0},
                           {"", 0},
                           {"-1", 0xFFFF},
                           {"  42xyz", 42},
                           {"+7", 7},
                           {"010", 10},
                           {"99999999999", 0xFFFF},  // clamped to the 32-bit long maximum first
                           {"-99999999999", 0}},     // clamped to the 32-bit long minimum
                          TextToUInt16);
    XmlTextHelpersExpectCases<uint8_t>({{"255", 255}, {"256", 0}, {"#x#F", 15}, {"0xff", 255}}, TextToUInt8);
}

TEST(XmlTextHelpers, UInt32AndUInt64ReadTheirFullRange)
{
    XmlTextHelpersExpectCases<uint32_t>({{"0xFFFFFFFF", 0xFFFFFFFF},
                           {"4294967295", 4294967295u},
                           {"4294967296", 0xFFFFFFFF},
                           {"-1", 0xFFFFFFFF},
                           {"-4294967296", 0xFFFFFFFF},
                           {"#x10", 16},
                           {"x", 0}},
                          TextToUInt32);
    XmlTextHelpersExpectCases<uint64_t>({{"#xFFFFFFFFFFFFFFFF", std::numeric_limits<uint64_t>::max()},
                           {"18446744073709551616", std::numeric_limits<uint64_t>::max()},
                           {"0x123456789abcdef0", 0x123456789ABCDEF0ull}},
                          TextToUInt64);
}

TEST(XmlTextHelpers, TextToBoolWantsANonEmptyText)
{
    bool value = true;
    EXPECT_TRUE(TextToBool("True", &value));
    EXPECT_TRUE(value);
    EXPECT_TRUE(TextToBool("1", &value));
    EXPECT_FALSE(value);
    value = true;
    EXPECT_FALSE(TextToBool("", &value));
    EXPECT_FALSE(value);
}

TEST(XmlTextHelpers, StripHexPrefixLowerCases)
{
    EXPECT_EQ(StripHexPrefix("0xABc"), "abc");
    EXPECT_EQ(StripHexPrefix("#X1F"), "1f");
    EXPECT_EQ(StripHexPrefix("1F"), "1f");
    EXPECT_EQ(StripHexPrefix("x0xF"), "x0xf");
}

TEST(XmlTextHelpers, HexTextPadsAnOddDigitCountOnTheLeft)
{
    XmlTextHelpersExpectCases<uint64_t>({{"abc", 0xABC},
                           {"0123456789abcdef", 0x0123456789ABCDEFull},
                           {"123456789abcdef", 0x0123456789ABCDEFull},
                           {"f", 0xF},
                           {"", 0},
                           {"ffffffffffffffff", std::numeric_limits<uint64_t>::max()},
                           {"aa0123456789abcdef", 0x0123456789ABCDEFull}},  // more than eight pairs shift out
                          HexTextToUInt64);
    EXPECT_EQ(TextToHexLong("-0x10"), -16);
    EXPECT_EQ(TextToHexLong("  7f"), 127);
}

}  // namespace
}  // namespace arvo
