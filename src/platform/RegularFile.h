// src/platform/RegularFile.h
#pragma once

// Whole-file reading and storing for every file the library reads or writes. A read takes only a
// regular file and at most the number of bytes the caller allows: a FIFO, a device, a socket or a
// folder at the path is refused without blocking and without reading from it, and a file that is
// (or grows) too large is refused instead of filling memory. A store writes a temporary file
// beside the target, flushes it and renames it over the target, so a reader sees the old or the
// new content, never a part of it, and a failed store leaves the target as it was. A store never
// replaces what is not a regular file (a FIFO, a device, a socket or a folder at the path is
// refused and stays as it was), nor a file the caller may not write, as opening it for writing
// would refuse.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace arvo {

// Outcome of a file operation.
enum class FileStatus {
    Ok,
    NotFound,        // nothing at the path, or a folder on the way is missing
    NotRegularFile,  // a FIFO, device, socket or folder is at the path
    SymbolicLink,    // the path names a symbolic link and the caller refuses links
    TooLarge,        // the file holds more bytes than the caller allows
    NoSpace,         // the file system (or the user's quota) is full
    AccessDenied,    // the file system is read-only, or the permissions refuse the caller
    IoError,         // the file system refused otherwise
};

// Text of a status for messages and test output.
const char* GetFileStatusText(FileStatus status);
// The status a failed system call's error number stands for.
FileStatus FileStatusOfError(int error);

// Whether a read follows a symbolic link in the last component of the path.
enum class FileLinks {
    Follow,
    Refuse,
};

// Takes the next piece of a file's contents; false stops the store.
using FilePieceSink = std::function<bool(std::string_view piece)>;
// Hands a file's contents to the sink piece by piece, in order; false when a piece was refused.
using FileContentsWriter = std::function<bool(const FilePieceSink& sink)>;

// Reads and stores whole regular files.
class CRegularFile {
public:
    // Reads the whole regular file at the path into contents (cleared on any failure).
    static FileStatus Read(const std::string& path, size_t maxBytes, std::string& contents,
                           FileLinks links = FileLinks::Follow);
    // The same for a name below an open folder.
    static FileStatus ReadAt(int folderFd, const std::string& name, size_t maxBytes, std::string& contents,
                             FileLinks links = FileLinks::Follow);

    // Makes contents the whole file at the path through a temporary file renamed over it; a new
    // file gets the mode (less the umask). A symbolic link at the path is replaced, never followed;
    // anything else that is not a regular file is refused (NotRegularFile), and so is a file the
    // caller may not write (AccessDenied).
    static FileStatus Store(const std::string& path, std::string_view contents, mode_t mode = 0600);
    // The same for a name below an open folder.
    static FileStatus StoreAt(int folderFd, const std::string& name, std::string_view contents, mode_t mode = 0600);
    // The same for contents made while they are written, so that a large file never stands whole
    // in memory: the writer's pieces go to the temporary file as they come.
    static FileStatus StoreStreamed(const std::string& path, const FileContentsWriter& writer, mode_t mode = 0600);
};

}  // namespace arvo
