// src/description/DescriptionArchive.h
#pragma once

// Archive helpers shared by the description classes: presence flags and list counts are 32-bit
// integers, and a count read from a file is checked against the bytes left before anything is
// allocated for it.

#include "platform/Archive.h"

#include <cstddef>
#include <cstdint>

namespace arvo {

// Writes 1 or 0 as a 32-bit integer.
void WriteFlag(CArchive& archive, bool present);
// Reads a 32-bit presence flag: any value other than 0 counts as present.
bool ReadFlag(CArchive& archive);

// Writes a list count as a 32-bit integer.
void WriteListCount(CArchive& archive, size_t count);
// Reads a 32-bit list count; raises CArchiveException for a negative count or one whose elements
// (at least minBytesPerElement each) cannot fit in the bytes the archive has left.
uint32_t ReadListCount(CArchive& archive, size_t minBytesPerElement);

// The same with a 64-bit count.
void WriteListCount64(CArchive& archive, size_t count);
uint64_t ReadListCount64(CArchive& archive, size_t minBytesPerElement);

// A list of texts: its 32-bit count, then each text.
template <typename Texts>
void WriteTextList(CArchive& archive, const Texts& texts)
{
    WriteListCount(archive, texts.size());
    for (const auto& text : texts) {
        archive.WriteString(text);
    }
}
template <typename Texts>
void ReadTextList(CArchive& archive, Texts& texts)
{
    texts.clear();
    const uint32_t count = ReadListCount(archive, 1);
    for (uint32_t i = 0; i < count; ++i) {
        texts.push_back(archive.ReadString());
    }
}

// Held while one nested part (a data type, an argument value) loads: more than kMaxArchiveNesting
// of them inside each other raise CArchiveException, so a crafted archive cannot recurse without end.
inline constexpr int kMaxArchiveNesting = 32;
class CArchiveNestingGuard {
public:
    CArchiveNestingGuard();
    ~CArchiveNestingGuard();
    CArchiveNestingGuard(const CArchiveNestingGuard&) = delete;
    CArchiveNestingGuard& operator=(const CArchiveNestingGuard&) = delete;
};

// Raised where an archive announces a part whose class this library does not hold yet.
[[noreturn]] void ThrowUnknownArchivePart(const char* part);

}  // namespace arvo
