// src/platform/File.h
#pragma once

// The byte file that readers and writers of file formats work on: a position, a length, reads
// that answer how many bytes came, and writes that answer whether they were taken. Nothing of
// it throws. CMemFile keeps the bytes in memory, CDiskFile loads and stores a regular file.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace arvo {

// Where a seek offset counts from.
enum class SeekOrigin {
    Begin,
    Current,
    End,
};

// A seekable byte file.
class CFile {
public:
    virtual ~CFile();

    /// Reads up to count bytes at the position and moves past them; 0 at the end.
    virtual size_t Read(void* buffer, size_t count) = 0;
    /// Writes count bytes at the position (a gap behind the end reads as zeros); false, file
    /// unchanged, when they cannot be taken.
    virtual bool Write(const void* buffer, size_t count) = 0;
    /// Moves the position; false, position unchanged, when it would fall before the start.
    virtual bool Seek(int64_t offset, SeekOrigin origin) = 0;
    virtual uint64_t GetPosition() const = 0;
    virtual uint64_t GetLength() const = 0;
    /// Cuts or zero-extends the file; a position past the new end moves to it.
    virtual bool SetLength(uint64_t length) = 0;

    /// Seeks to the start.
    bool SeekToBegin() { return Seek(0, SeekOrigin::Begin); }
    /// Reads from the start up to the length and never further: what came, shorter than the
    /// length when the file ends early; none when it cannot seek or the length is above maxBytes.
    std::optional<std::string> ReadFromStart(uint64_t maxBytes);
};

}  // namespace arvo
