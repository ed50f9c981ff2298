// tests/util/LowCharacterWatchTest.cpp
#include "util/LowCharacterWatch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace arvo;

// Each copy is whole and exact (nothing written before or after it), and a character below 14
// at any place of any length (each move size, below, at and past it, and several wide moves) is
// seen, none for a text without one whatever its other characters (the limit itself, high bytes).
TEST(LowCharacterWatch, CopiesExactlyAndSeesACharacterBelowFourteenAtAnyPlace)
{
    for (const unsigned char background : {'a', '\x0E', '\x80', '\x8D', '\xFF'}) {
        for (size_t length = 0; length <= 40; ++length) {
            const std::string plain(length, static_cast<char>(background));
            for (size_t place = 0; place <= length; ++place) {
                for (const int low : {0, 1, 9, 10, 13, 14, 31, 127, 255}) {
                    std::string text = plain;
                    if (place < length)
                        text[place] = static_cast<char>(low);
                    std::string to(length + 2, '#');
                    CLowCharacterWatch watch;
                    char* const end = watch.Copy(to.data() + 1, text.data(), length);
                    ASSERT_EQ(end, to.data() + 1 + length);
                    ASSERT_EQ(to, "#" + text + "#");
                    const bool saw = place < length && low < 14;
                    ASSERT_EQ(watch.SawLow(), saw) << length << " " << place << " " << low << " " << int{background};
                }
            }
        }
    }
}

// A low character in any one of several copies of different sizes is still seen after all of
// them; none in all of them is not.
TEST(LowCharacterWatch, RemembersALowCharacterOverLaterCopies)
{
    const std::string texts[] = {"ab", "abcde", "abcdefghij", std::string(37, 'x')};
    for (size_t withLow = 0; withLow <= std::size(texts); ++withLow) {
        CLowCharacterWatch watch;
        std::string line(128, ' ');
        char* out = line.data();
        for (size_t i = 0; i < std::size(texts); ++i) {
            std::string text = texts[i];
            if (i == withLow)
                text[1] = '\n';
            out = watch.Copy(out, text.data(), text.size());
        }
        EXPECT_EQ(watch.SawLow(), withLow < std::size(texts)) << withLow;
    }
}

// A string's text is copied whole and exact, whatever its length, and only its own characters
// are watched: the bytes its room holds behind the text (the zero, what a longer text left
// there, inline or on the heap) are never seen, a low character in the text always is. The copy
// writes nothing before its place and nothing past kStringMoveRoom behind it.
TEST(LowCharacterWatch, CopiesAStringWatchingOnlyItsText)
{
    constexpr size_t kMoveRoom = CLowCharacterWatch::kStringMoveRoom;
    for (const size_t roomLength : {size_t{0}, size_t{15}, size_t{40}}) {
        for (size_t length = 0; length <= 40; ++length) {
            for (size_t place = 0; place <= length; ++place) {
                // A room filled with line feeds, then cut to `length` characters of text.
                std::string text(std::max(roomLength, length), '\n');
                text.resize(length);
                std::fill(text.begin(), text.end(), 'a');
                if (place < length)
                    text[place] = '\r';
                std::string to(1 + length + kMoveRoom + 1, '#');
                CLowCharacterWatch watch;
                char* const end = watch.CopyString(to.data() + 1, text);
                ASSERT_EQ(end, to.data() + 1 + length);
                ASSERT_EQ(to.substr(0, 1 + length), "#" + text);
                ASSERT_EQ(to.back(), '#');
                ASSERT_EQ(watch.SawLow(), place < length) << roomLength << " " << length << " " << place;
            }
        }
    }
}
