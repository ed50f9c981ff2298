// src/util/ShortBytes.h
#pragma once

// Comparison and copy of the short texts that every call handles (parameter and command names,
// the names, tags and field texts of a trace line) in moves of a constant size, which the compiler
// turns into a few loads and stores: a library call costs more than the work for a few dozen bytes.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace arvo {

/// The bytes a std::string's room always holds: its inline buffer and the zero behind it (a
/// string leaves that buffer only for a larger one). A shorter text is read in one move of this
/// size from its string, whose bytes behind the text are no part of it.
inline constexpr size_t k_StringRoomBytes = 16;
static_assert(std::string().capacity() + 1 >= k_StringRoomBytes);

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

/// Nonzero when a character below 14, line feed and carriage return among them, stands in the
/// `length` characters at `text`: one pass of a few operations per sixteen or eight characters,
/// without a library call (a text of printable characters, the usual one, is done with that).
inline uint64_t LowCharacterMarks(const char* text, size_t length)
{
    constexpr uint64_t kOnes = 0x0101010101010101;
    constexpr uint64_t kLimit = 14;
#if defined(__SSE2__)
    if (length >= 16) {
        // The least character of each column, thirty-two characters a step (the last sixteen
        // overlap the steps), then one test: the least is low where its minimum with the last
        // low one is itself.
        const auto chunk = [text](size_t at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at)); };
        __m128i least = chunk(length - 16);
        size_t done = 0;
        for (; done + 32 < length; done += 32)
            least = _mm_min_epu8(least, _mm_min_epu8(chunk(done), chunk(done + 16)));
        if (done + 16 < length)
            least = _mm_min_epu8(least, chunk(done));
        const __m128i last = _mm_set1_epi8(static_cast<char>(kLimit - 1));
        return static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(least, last), least)));
    }
#endif
    // A byte below the limit borrows into its own top bit; a byte of 0x80 or more has its top
    // bit masked out, and no borrow starts without a low byte, so no mark stands for none.
    const auto marks = [](uint64_t word) { return (word - kOnes * kLimit) & ~word & (kOnes * 0x80); };
    if (length >= 8) {
        uint64_t found = 0;
        for (size_t done = 0; done + 8 < length; done += 8)
            found |= marks(LoadShortBytesWord<uint64_t>(text + done));
        return found | marks(LoadShortBytesWord<uint64_t>(text + length - 8));
    }
    if (length >= 4) {
        const uint64_t word = uint64_t{LoadShortBytesWord<uint32_t>(text)} << 32 |
                              LoadShortBytesWord<uint32_t>(text + length - 4);
        return marks(word);
    }
    if (length == 0)
        return 0;
    const auto low = [&text](size_t at) { return static_cast<unsigned char>(text[at]) < kLimit ? 1U : 0U; };
    return low(0) | low(length / 2) | low(length - 1);
}

}  // namespace arvo
