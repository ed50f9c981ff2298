// src/paramfiles/ExpansionBudget.h
#pragma once

// The bytes that a step may make of a file's short forms, which name many parts in a few bytes: a
// compact object of a DCF stands for up to 255 sub-objects, each copying its texts, and records
// that share sub-records multiply with each level. A floor for what any real file expands to, and
// a multiple of the file's bytes; a step that would make more is refused. Each step (a read, a
// write into the file) starts its budget anew from the file's size. The read of a DCF and its
// write-back count the same thing, the bytes of the explicit sections a compact object stands
// for, against the same budget; what the read holds of them in memory is a small multiple of
// that count. The floor lets a small file with every compact object it may name at its largest
// (320 arrays of 255 sub-objects in 33 KB make some 12 MB of sections) be read and written back
// whole.

#include <cstddef>
#include <cstdint>
#include <limits>

namespace arvo {

class CExpansionBudget {
public:
    static constexpr size_t k_FloorBytes = 16u * 1024 * 1024;
    static constexpr size_t k_BytesPerFileByte = 16;

    /// The budget of a step on a file of that many bytes.
    void Reset(uint64_t fileBytes)
    {
        const uint64_t most = (std::numeric_limits<size_t>::max() - k_FloorBytes) / k_BytesPerFileByte;
        m_left = k_FloorBytes + k_BytesPerFileByte * static_cast<size_t>(fileBytes < most ? fileBytes : most);
    }
    /// Takes the bytes; false (nothing taken) when fewer are left.
    bool Take(size_t bytes)
    {
        if (bytes > m_left)
            return false;
        m_left -= bytes;
        return true;
    }
    size_t Left() const { return m_left; }

private:
    size_t m_left = k_FloorBytes;
};

}  // namespace arvo
