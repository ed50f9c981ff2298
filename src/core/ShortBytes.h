// src/core/ShortBytes.h
#pragma once

// Byte comparison for the short texts that commands compare on every call (parameter names,
// command names): two overlapping words cover one of 4 to 16 bytes without a library call.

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

}  // namespace arvo
