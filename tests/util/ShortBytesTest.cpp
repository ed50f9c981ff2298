// tests/util/ShortBytesTest.cpp
#include "util/ShortBytes.h"

#include <gtest/gtest.h>

#include <string>

using namespace arvo;

// Every length the word compares cover and those around them, with one byte changed at the front,
// in the middle and at the end: each is seen.
TEST(ShortBytes, SeesADifferenceAtAnyPlaceOfAnyLength)
{
    for (size_t length = 0; length <= 20; ++length) {
        SCOPED_TRACE(length);
        std::string a(length, 'x');
        for (size_t i = 0; i < length; ++i) {
            a[i] = static_cast<char>('a' + i);
        }
        const std::string same = a;
        EXPECT_TRUE(SameShortBytes(a.data(), same.data(), length));
        EXPECT_TRUE(SameShortText(a, same));
        for (const size_t place : {size_t{0}, length / 2, length - 1}) {
            if (length == 0) {
                break;
            }
            std::string other = a;
            other[place] = 'Z';
            EXPECT_FALSE(SameShortBytes(a.data(), other.data(), length)) << "at " << place;
            EXPECT_FALSE(SameShortText(a, other)) << "at " << place;
        }
    }
}

TEST(ShortBytes, TextsOfOtherLengthsDiffer)
{
    EXPECT_FALSE(SameShortText("GetObject", "GetObjects"));
    EXPECT_FALSE(SameShortText("", "a"));
    EXPECT_TRUE(SameShortText("", ""));
    // Case counts: the case-blind name lookups compare on their own.
    EXPECT_FALSE(SameShortText("NodeId", "nodeid"));
}

// The copy moves blocks of a constant size that overlap: for every length (below, at and past
// each block size, and several wide blocks) it must give the text exactly and touch nothing
// before or behind it.
TEST(ShortCopy, EveryLengthIsCopiedExactlyWithoutTouchingItsNeighbours)
{
    for (size_t length = 0; length <= 80; ++length) {
        std::string from;
        for (size_t i = 0; i < length; ++i)
            from += static_cast<char>('A' + i % 26);
        std::string to(length + 2, '#');
        char* const end = CopyShortText(to.data() + 1, from.data(), length);
        EXPECT_EQ(end, to.data() + 1 + length) << length;
        EXPECT_EQ(to, "#" + from + "#") << length;
    }
}

// The marks look at words that overlap: for every length (below, at and past each word size,
// several words, one and two steps of two words and the single word behind them) a character
// below 14 at any place is marked, and none is for a text without one, whatever its other
// characters (the limit itself, high bytes, letters).
TEST(LowCharacterMarks, MarkACharacterBelowFourteenAtAnyPlaceOfAnyLength)
{
    for (const unsigned char background : {'a', '\x0E', '\x80', '\x8D', '\xFF'}) {
        for (size_t length = 0; length <= 72; ++length) {
            const std::string plain(length, static_cast<char>(background));
            EXPECT_EQ(LowCharacterMarks(plain.data(), length), 0u) << length << " " << int{background};
            for (size_t place = 0; place < length; ++place) {
                for (int low = 0; low < 256; ++low) {
                    std::string text = plain;
                    text[place] = static_cast<char>(low);
                    const bool marked = LowCharacterMarks(text.data(), length) != 0;
                    ASSERT_EQ(marked, low < 14) << length << " " << place << " " << low << " " << int{background};
                }
            }
        }
    }
}
