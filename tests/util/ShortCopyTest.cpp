// tests/util/ShortCopyTest.cpp
#include "util/ShortCopy.h"

#include <gtest/gtest.h>

#include <string>

using namespace arvo;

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
