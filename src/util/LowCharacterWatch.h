// src/util/LowCharacterWatch.h
#pragma once

// Short texts copied into a line while watching for a character below 14 (line feed and
// carriage return among them) in the very moves that copy them: a line built of such copies
// knows whether it may hold a line break without a pass over it afterwards.

#include "util/ShortBytes.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace arvo {

class CLowCharacterWatch {
public:
    /// Copies as CopyShortText does (the same moves, reading and writing only the `length`
    /// characters) and notes whether a character below 14 was among them.
    char* Copy(char* out, const char* from, size_t length)
    {
#if defined(__SSE2__)
        // Every move goes through a vector register, whose bytes join the least character of
        // each column; the narrow moves fill the register with copies of their bytes, so that
        // no column is left at zero.
        constexpr size_t kWide = 16;
        constexpr size_t kNarrow = 8;
        constexpr size_t kSmall = 4;
        const auto watch = [this](__m128i bytes) { m_least = _mm_min_epu8(m_least, bytes); };
        if (length >= kWide) {
            const auto move = [out, from, &watch](size_t at) {
                const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + at));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out + at), bytes);
                watch(bytes);
            };
            // Most names and texts of a line take one or two (overlapping) moves, without the
            // loop's steps.
            if (length > 2 * kWide) {
                for (size_t done = 0; done + kWide < length; done += kWide)
                    move(done);
            } else if (length > kWide) {
                move(0);
            }
            move(length - kWide);
        } else if (length >= kNarrow) {
            const __m128i first = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(from));
            const __m128i last = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(from + length - kNarrow));
            _mm_storel_epi64(reinterpret_cast<__m128i*>(out), first);
            _mm_storel_epi64(reinterpret_cast<__m128i*>(out + length - kNarrow), last);
            watch(_mm_unpacklo_epi64(first, last));
        } else if (length >= kSmall) {
            const auto first = LoadShortBytesWord<uint32_t>(from);
            const auto last = LoadShortBytesWord<uint32_t>(from + length - kSmall);
            std::memcpy(out, &first, kSmall);
            std::memcpy(out + length - kSmall, &last, kSmall);
            const __m128i both = _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(first)),
                                                    _mm_cvtsi32_si128(static_cast<int>(last)));
            watch(_mm_unpacklo_epi64(both, both));
        } else if (length != 0) {
            m_smallMarks |= LowCharacterMarks(from, length);
            CopyShortText(out, from, length);
        }
        return out + length;
#else
        m_smallMarks |= LowCharacterMarks(from, length);
        return CopyShortText(out, from, length);
#endif
    }

    /// True when a character below 14 stood in what was copied.
    bool SawLow() const
    {
#if defined(__SSE2__)
        const __m128i last = _mm_set1_epi8(static_cast<char>(kLimit - 1));
        const int lowColumns = _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(m_least, last), m_least));
        return lowColumns != 0 || m_smallMarks != 0;
#else
        return m_smallMarks != 0;
#endif
    }

private:
    static constexpr uint8_t kLimit = 14;
#if defined(__SSE2__)
    __m128i m_least = _mm_set1_epi8(static_cast<char>(0xFF));  // the least character of each column
#endif
    uint64_t m_smallMarks = 0;  // what LowCharacterMarks gave for the copies it looked at itself
};

}  // namespace arvo
