// tests/util/LowCharacterWatchTest.cpp
#include "util/LowCharacterWatch.h"

#include <gtest/gtest.h>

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
