// src/platform/DiskFile.h
#pragma once

#include "platform/MemFile.h"
#include "platform/RegularFile.h"

#include <cstddef>
#include <string>

namespace arvo {

// How a disk file is opened.
enum class DiskFileMode {
    Read,       // an existing file, read only
    ReadWrite,  // an existing file, changes stored on Flush or Close
    Create,     // a new, empty file that replaces whatever is at the path when stored
};

// A regular file on disk used as a byte file: opening reads it whole (bounded, regular files
// only), and storing writes it whole through a temporary file renamed over the target, so a
// reader never sees half of it. The destructor stores pending changes; Close tells how it went.
class CDiskFile : public CMemFile {
public:
    static constexpr size_t k_DefaultMaxBytes = 256u * 1024 * 1024;

    CDiskFile() = default;
    ~CDiskFile() override;
    CDiskFile(const CDiskFile&) = delete;
    CDiskFile& operator=(const CDiskFile&) = delete;

    /// Opens the file at the path; a file larger than maxBytes is refused.
    FileStatus Open(const std::string& path, DiskFileMode mode, size_t maxBytes = k_DefaultMaxBytes);
    /// Stores the contents when they changed (or the file was created).
    FileStatus Flush();
    /// Flush, then forgets the file.
    FileStatus Close();

    bool IsOpen() const { return m_open; }
    const std::string& GetPath() const { return m_path; }

    bool Write(const void* buffer, size_t count) override;
    bool SetLength(uint64_t length) override;

private:
    bool IsWritable() const { return m_open && m_mode != DiskFileMode::Read; }

    std::string m_path;
    DiskFileMode m_mode = DiskFileMode::Read;
    bool m_open = false;
    bool m_dirty = false;  // contents differ from what is on disk
};

}  // namespace arvo
