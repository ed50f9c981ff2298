// src/util/LogTextSpace.h
#pragma once

// Room in a string for text written in place, character by character: the string's size is the
// room, grown as it is needed (only what it grows by is zero-filled) and never cut here. The log
// keeps one such string from line to line, so that a line's text is written without a fill.

#include <algorithm>
#include <cstddef>
#include <string>

namespace arvo {

class CLogTextSpace {
public:
    explicit CLogTextSpace(std::string& storage) : m_storage(storage), m_end(storage.data() + storage.size()) {}
    CLogTextSpace(const CLogTextSpace&) = delete;
    CLogTextSpace& operator=(const CLogTextSpace&) = delete;

    /// Where the character at `offset` goes (room for it is made by MakeRoom).
    char* At(size_t offset) { return m_storage.data() + offset; }
    /// The offset of `out`, a position in the room.
    size_t OffsetOf(const char* out) const { return static_cast<size_t>(out - m_storage.data()); }
    /// `out` with room for `room` characters behind it: the same position, or where it moved to
    /// with everything written before it when the room had to grow.
    char* MakeRoom(char* out, size_t room)
    {
        return static_cast<size_t>(m_end - out) >= room ? out : Grow(out, room);
    }

private:
    // Out of line: the room mostly suffices.
    [[gnu::noinline]] char* Grow(char* out, size_t room)
    {
        const size_t offset = OffsetOf(out);
        m_storage.resize(std::max(2 * m_storage.size(), offset + room));
        m_end = m_storage.data() + m_storage.size();
        return m_storage.data() + offset;
    }

    std::string& m_storage;
    char* m_end;  // the end of the room
};

}  // namespace arvo
