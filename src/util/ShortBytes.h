// src/util/ShortBytes.h
#pragma once

// Comparison and copy of the short texts that every call handles (parameter and command names,
// the names, tags and field texts of a trace line) in moves of a constant size, which the compiler
// turns into a few loads and stores: a library call costs more than the work for a few dozen bytes.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace arvo {

template <typename Word>
Word LoadShortBytesWord(const char* bytes)
{
    Word word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

/// Byte for byte the same `length` bytes.
inline bool SameShortBytes(const char* a, const char* b, size_t length)
{
    if (length >= 8 && length <= 16)
        return LoadShortBytesWord<uint64_t>(a) == LoadShortBytesWord<uint64_t>(b) &&
               LoadShortBytesWord<uint64_t>(a + length - 8) == LoadShortBytesWord<uint64_t>(b + length - 8);
    if (length >= 4 && length < 8)
        return LoadShortBytesWord<uint32_t>(a) == LoadShortBytesWord<uint32_t>(b) &&
               LoadShortBytesWord<uint32_t>(a + length - 4) == LoadShortBytesWord<uint32_t>(b + length - 4);
    return length == 0 || std::memcmp(a, b, length) == 0;
}

/// The same texts: as operator== of the views, without its call for short ones.
inline bool SameShortText(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && SameShortBytes(a.data(), b.data(), a.size());
}

// Copies `length` characters (or bytes) from `from` to `out` (the two do not overlap) and
// returns the end of the copy. Reads and writes only the `length` characters: the moves of a
// constant size overlap each other instead of running past either end.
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
