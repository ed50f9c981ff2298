// src/platform/DiskFile.cpp
#include "platform/DiskFile.h"

#include <string_view>
#include <sys/stat.h>

namespace arvo {

namespace {

// What a program's own fopen would give a new file, less the umask.
constexpr mode_t k_NewFileMode = 0666;

// A file stored again keeps its permissions, as one rewritten in place would.
mode_t StoreModeFor(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode))
        return info.st_mode & 07777;
    return k_NewFileMode;
}

}  // namespace

CDiskFile::~CDiskFile()
{
    static_cast<void>(Close());  // a failed store leaves the target as it was
}

FileStatus CDiskFile::Open(const std::string& path, DiskFileMode mode, size_t maxBytes)
{
    static_cast<void>(Close());
    std::vector<uint8_t> bytes;
    if (mode != DiskFileMode::Create) {
        std::string contents;
        const FileStatus status = CRegularFile::Read(path, maxBytes, contents);
        if (status != FileStatus::Ok)
            return status;
        bytes.assign(contents.begin(), contents.end());
    }
    SetBytes(std::move(bytes));
    m_path = path;
    m_mode = mode;
    m_open = true;
    m_dirty = mode == DiskFileMode::Create;
    return FileStatus::Ok;
}

FileStatus CDiskFile::Flush()
{
    if (!m_open || !m_dirty)
        return FileStatus::Ok;
    const std::vector<uint8_t>& bytes = GetBytes();
    const FileStatus status = CRegularFile::Store(
        m_path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), StoreModeFor(m_path));
    if (status == FileStatus::Ok)
        m_dirty = false;
    return status;
}

FileStatus CDiskFile::Close()
{
    const FileStatus status = Flush();
    m_open = false;
    m_dirty = false;
    m_path.clear();
    SetBytes({});
    return status;
}

bool CDiskFile::Write(const void* buffer, size_t count)
{
    if (!IsWritable() || !CMemFile::Write(buffer, count))
        return false;
    m_dirty = m_dirty || count != 0;
    return true;
}

bool CDiskFile::SetLength(uint64_t length)
{
    if (!IsWritable() || !CMemFile::SetLength(length))
        return false;
    m_dirty = true;
    return true;
}

}  // namespace arvo
