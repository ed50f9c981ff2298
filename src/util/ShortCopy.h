// src/util/ShortCopy.h
#pragma once

// Copies of the short texts a trace line is made of (names, tags, field texts) in moves of a
// constant size, which the compiler turns into a few loads and stores: a call of the library's
// copy costs more than the copy itself for a text of a few dozen characters.

#include <cstddef>
#include <cstring>

namespace arvo {

// Copies `length` characters from `from` to `out` (the two do not overlap) and returns the end
// of the copy. Reads and writes only the `length` characters: the moves of a constant size
// overlap each other instead of running past either end.
inline char* CopyShortText(char* out, const char* from, size_t length)
{
    constexpr size_t kWide = 16;
    constexpr size_t kNarrow = 8;
    constexpr size_t kSmall = 4;
    if (length >= kWide) {
        for (size_t done = 0; done + kWide < length; done += kWide)
            std::memcpy(out + done, from + done, kWide);
        std::memcpy(out + length - kWide, from + length - kWide, kWide);
    } else if (length >= kNarrow) {
        std::memcpy(out, from, kNarrow);
        std::memcpy(out + length - kNarrow, from + length - kNarrow, kNarrow);
    } else if (length >= kSmall) {
        std::memcpy(out, from, kSmall);
        std::memcpy(out + length - kSmall, from + length - kSmall, kSmall);
    } else if (length != 0) {
        // One to three characters: the first, the middle and the last (some of them the same).
        out[0] = from[0];
        out[length / 2] = from[length / 2];
        out[length - 1] = from[length - 1];
    }
    return out + length;
}

}  // namespace arvo
