// src/platform/RegularFile.cpp
#include "platform/RegularFile.h"

#include "platform/UniqueFd.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace arvo {

namespace {

constexpr size_t kReadChunkSize = 16 * 1024;
constexpr int kTemporaryNameAttempts = 100;

// Looks at what is at the path before opening it: opening a device can do something by itself
// (take a terminal, change a serial line's modem lines), and opening a FIFO could wait.
FileStatus CheckIsRegularFile(int folderFd, const std::string& name, FileLinks links)
{
    struct stat info {};
    const int flags = links == FileLinks::Refuse ? AT_SYMLINK_NOFOLLOW : 0;
    if (::fstatat(folderFd, name.c_str(), &info, flags) != 0)
        return FileStatusOfError(errno);
    if (S_ISLNK(info.st_mode))
        return FileStatus::SymbolicLink;
    return S_ISREG(info.st_mode) ? FileStatus::Ok : FileStatus::NotRegularFile;
}

// Reads to the end of the file, refusing once more than maxBytes arrived (the file may grow).
FileStatus ReadBounded(int fd, size_t expected, size_t maxBytes, std::string& contents)
{
    contents.reserve(expected);
    char buffer[kReadChunkSize];
    for (;;) {
        const size_t room = maxBytes - contents.size();
        // Asking for one byte more than the room tells a file that is too large.
        const ssize_t count = ::read(fd, buffer, room < sizeof buffer ? room + 1 : sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return FileStatus::IoError;
        if (count == 0)
            return FileStatus::Ok;
        contents.append(buffer, static_cast<size_t>(count));
        if (contents.size() > maxBytes)
            return FileStatus::TooLarge;
    }
}

FileStatus ReadOpened(int folderFd, const std::string& name, size_t maxBytes, std::string& contents, FileLinks links)
{
    const FileStatus kind = CheckIsRegularFile(folderFd, name, links);
    if (kind != FileStatus::Ok)
        return kind;
    // Something else may have been put at the path meanwhile: the open neither waits nor takes a
    // terminal, and the check is repeated on what was opened.
    int flags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    if (links == FileLinks::Refuse)
        flags |= O_NOFOLLOW;
    CUniqueFd file(::openat(folderFd, name.c_str(), flags));
    if (!file.IsValid()) {
        if (errno == ELOOP && links == FileLinks::Refuse)
            return FileStatus::SymbolicLink;
        return FileStatusOfError(errno);
    }
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0)
        return FileStatus::IoError;
    if (!S_ISREG(info.st_mode))
        return FileStatus::NotRegularFile;
    if (static_cast<uintmax_t>(info.st_size) > maxBytes)
        return FileStatus::TooLarge;
    return ReadBounded(file.Get(), static_cast<size_t>(info.st_size), maxBytes, contents);
}

uint64_t TemporaryNameNumber()
{
    uint64_t number = 0;
    if (::getrandom(&number, sizeof number, GRND_NONBLOCK) == static_cast<ssize_t>(sizeof number))
        return number;
    // Without entropy yet the name need only be unlikely to be taken: creating it is exclusive.
    static std::atomic<uint64_t> counter{0};
    const auto ticks = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    return ticks ^ (static_cast<uint64_t>(::getpid()) << 32) ^ counter.fetch_add(1);
}

// Creates a new file beside the target under a name nobody used; never opens what is there.
CUniqueFd CreateTemporaryBeside(int folderFd, const std::string& name, mode_t mode, std::string& temporaryName)
{
    for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
        char suffix[24];
        std::snprintf(suffix, sizeof suffix, ".tmp-%08x", static_cast<unsigned>(TemporaryNameNumber()));
        temporaryName = name + suffix;
        CUniqueFd file(
            ::openat(folderFd, temporaryName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
        if (file.IsValid() || errno != EEXIST)
            return file;
    }
    errno = EEXIST;
    return CUniqueFd();
}

bool WriteAll(int fd, std::string_view contents)
{
    size_t done = 0;
    while (done < contents.size()) {
        const ssize_t count = ::write(fd, contents.data() + done, contents.size() - done);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return false;
        done += static_cast<size_t>(count);
    }
    return true;
}

// What a store may replace: nothing, a symbolic link (replaced, never followed) or a regular file
// the caller may write. Asked before the temporary file is made and again before the rename, so
// that a FIFO, a device or a folder put at the path meanwhile is not replaced either.
FileStatus CheckStoreTarget(int folderFd, const std::string& name)
{
    struct stat info {};
    if (::fstatat(folderFd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? FileStatus::Ok : FileStatusOfError(errno);
    if (S_ISLNK(info.st_mode))
        return FileStatus::Ok;
    if (!S_ISREG(info.st_mode))
        return FileStatus::NotRegularFile;
    return ::faccessat(folderFd, name.c_str(), W_OK, AT_EACCESS) == 0 ? FileStatus::Ok : FileStatusOfError(errno);
}

FileStatus StoreStreamedAt(int folderFd, const std::string& name, const FileContentsWriter& writer, mode_t mode)
{
    if (const FileStatus target = CheckStoreTarget(folderFd, name); target != FileStatus::Ok)
        return target;
    std::string temporaryName;
    CUniqueFd temporary = CreateTemporaryBeside(folderFd, name, mode, temporaryName);
    if (!temporary.IsValid())
        return FileStatusOfError(errno);
    errno = EIO;  // a piece the writer failed to make leaves no error of the system's
    const FilePieceSink sink = [&temporary](std::string_view piece) { return WriteAll(temporary.Get(), piece); };
    // Flushed before the rename, so that after a crash the name holds the old or the new content.
    if (!writer(sink) || ::fdatasync(temporary.Get()) != 0) {
        const int error = errno;
        ::unlinkat(folderFd, temporaryName.c_str(), 0);
        return FileStatusOfError(error);
    }
    FileStatus status = CheckStoreTarget(folderFd, name);
    if (status == FileStatus::Ok && ::renameat(folderFd, temporaryName.c_str(), folderFd, name.c_str()) != 0)
        status = FileStatusOfError(errno);
    if (status != FileStatus::Ok)
        ::unlinkat(folderFd, temporaryName.c_str(), 0);
    return status;
}

}  // namespace

const char* GetFileStatusText(FileStatus status)
{
    switch (status) {
    case FileStatus::Ok:
        return "ok";
    case FileStatus::NotFound:
        return "not found";
    case FileStatus::NotRegularFile:
        return "not a regular file";
    case FileStatus::SymbolicLink:
        return "symbolic link refused";
    case FileStatus::TooLarge:
        return "file too large";
    case FileStatus::NoSpace:
        return "no space left on the file system";
    case FileStatus::AccessDenied:
        return "access denied: read-only file system or no permission";
    case FileStatus::IoError:
        return "i/o error";
    }
    return "unknown";
}

FileStatus FileStatusOfError(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return FileStatus::NotFound;
    case ENOSPC:
    case EDQUOT:
        return FileStatus::NoSpace;
    case EROFS:
    case EACCES:
    case EPERM:
        return FileStatus::AccessDenied;
    case EISDIR:
        return FileStatus::NotRegularFile;
    default:
        return FileStatus::IoError;
    }
}

FileStatus CRegularFile::Read(const std::string& path, size_t maxBytes, std::string& contents, FileLinks links)
{
    return ReadAt(AT_FDCWD, path, maxBytes, contents, links);
}

FileStatus CRegularFile::ReadAt(int folderFd, const std::string& name, size_t maxBytes, std::string& contents,
                                FileLinks links)
{
    contents.clear();
    const FileStatus status = ReadOpened(folderFd, name, maxBytes, contents, links);
    if (status != FileStatus::Ok) {
        contents.clear();
        contents.shrink_to_fit();
    }
    return status;
}

FileStatus CRegularFile::Store(const std::string& path, std::string_view contents, mode_t mode)
{
    return StoreAt(AT_FDCWD, path, contents, mode);
}

FileStatus CRegularFile::StoreAt(int folderFd, const std::string& name, std::string_view contents, mode_t mode)
{
    return StoreStreamedAt(folderFd, name, [contents](const FilePieceSink& sink) { return sink(contents); }, mode);
}

FileStatus CRegularFile::StoreStreamed(const std::string& path, const FileContentsWriter& writer, mode_t mode)
{
    return StoreStreamedAt(AT_FDCWD, path, writer, mode);
}

}  // namespace arvo
