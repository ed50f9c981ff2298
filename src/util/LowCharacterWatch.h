// src/util/LowCharacterWatch.h
#pragma once

// Short texts copied into a line while watching for a character below 14 (line feed and
// carriage return among them) in the very moves that copy them: a line built of such copies
// knows whether it may hold a line break without a pass over it afterwards.

#include "util/ShortBytes.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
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
            // Most names and texts of a line take two (overlapping) moves, without the loop's
            // steps: a text of sixteen takes the same move twice rather than a test.
            if (length > 2 * kWide) {
                for (size_t done = 0; done + kWide < length; done += kWide)
                    move(done);
            } else {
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

    /// The room CopyString needs behind `out` beyond the text itself: it may write that many
    /// bytes past the text's end (bytes the next field overwrites or the room leaves behind).
    static constexpr size_t kStringMoveRoom = 16;

    /// Copies a string's text as Copy does; a text shorter than sixteen characters (every name
    /// of a trace line but a few) in one move of sixteen bytes from the string's room, which
    /// holds them (its inline buffer, or a larger one), watching only the text's own bytes.
    char* CopyString(char* out, const std::string& text)
    {
#if defined(__SSE2__)
        constexpr size_t kWide = 16;
        static_assert(k_StringRoomBytes >= kWide);  // the move reads from the string's room
        const size_t length = text.size();
        if (length < kWide) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data()));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out), bytes);
            // The bytes behind the text are raised to 0xFF, which no watch notes.
            const __m128i behind = _mm_load_si128(reinterpret_cast<const __m128i*>(kBehindText[length]));
            m_least = _mm_min_epu8(m_least, _mm_or_si128(bytes, behind));
            return out + length;
        }
#endif
        return Copy(out, text.data(), text.size());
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
    // For each length below sixteen, the mask of the bytes behind a text of that length in a
    // move of sixteen: zeros over the text, 0xFF behind it.
    struct SBehindText {
        alignas(16) unsigned char bytes[16][16];
    };
    static constexpr SBehindText kBehindTextMasks = [] {
        SBehindText masks{};
        for (size_t length = 0; length < 16; ++length) {
            for (size_t at = length; at < 16; ++at)
                masks.bytes[length][at] = 0xFF;
        }
        return masks;
    }();
    static constexpr const auto& kBehindText = kBehindTextMasks.bytes;
#if defined(__SSE2__)
    __m128i m_least = _mm_set1_epi8(static_cast<char>(0xFF));  // the least character of each column
#endif
    uint64_t m_smallMarks = 0;  // what LowCharacterMarks gave for the copies it looked at itself
};

}  // namespace arvo
