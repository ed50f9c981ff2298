// src/platform/RuntimeDirectory.cpp
#include "platform/RuntimeDirectory.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace arvo {

namespace {

bool IsPrivateFolderOfThisUser(int fd)
{
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        return false;
    }
    return S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() && (info.st_mode & 077) == 0;
}

}  // namespace

std::string CRuntimeDirectory::GetPath()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && runtime[0] == '/') {
        return std::string(runtime) + "/arvocmd";
    }
    return "/tmp/arvocmd-" + std::to_string(::geteuid());
}

CUniqueFd CRuntimeDirectory::Open()
{
    const std::string path = GetPath();
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
        return CUniqueFd();
    }
    // O_NOFOLLOW refuses a symbolic link put in place of the folder; the checks run on what
    // was opened, so the folder cannot be swapped between test and use.
    CUniqueFd folder(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!folder.IsValid()) {
        return folder;
    }
    if (!IsPrivateFolderOfThisUser(folder.Get())) {
        errno = EPERM;
        return CUniqueFd();
    }
    return folder;
}

}  // namespace arvo
