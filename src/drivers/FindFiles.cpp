// src/drivers/FindFiles.cpp
#include "drivers/FindFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>

#include <algorithm>
#include <memory>

namespace arvo {

namespace {

struct SSearchBudget {
    size_t entriesLeft = k_FindFilesMaxEntries;
};

struct SFolderEntries {
    std::vector<std::string> folders;
    std::vector<std::string> files;
};

// The folder's sub-folders and regular files (no symbolic link of either), each sorted.
bool ReadFolder(const std::string& folder, SSearchBudget& budget, SFolderEntries& entries)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        return false;
    }
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::fdopendir(fd), &::closedir);
    if (!dir) {
        ::close(fd);
        return false;
    }
    while (const dirent* entry = ::readdir(dir.get())) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") {
            continue;
        }
        if (budget.entriesLeft == 0) {
            break;
        }
        --budget.entriesLeft;
        struct stat info {};
        if (::fstatat(fd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
            continue;
        }
        if (S_ISDIR(info.st_mode)) {
            entries.folders.push_back(name);
        } else if (S_ISREG(info.st_mode)) {
            entries.files.push_back(name);
        }
    }
    std::sort(entries.folders.begin(), entries.folders.end());
    std::sort(entries.files.begin(), entries.files.end());
    return true;
}

void Search(const std::string& folder, const FileSearchRequest& request, size_t depth, SSearchBudget& budget,
            std::vector<std::string>& paths)
{
    SFolderEntries entries;
    if (!ReadFolder(folder, budget, entries)) {
        return;
    }
    if (request.recursive && depth < k_FindFilesMaxDepth) {
        for (const std::string& sub : entries.folders) {
            Search(folder + sub + "/", request, depth + 1, budget, paths);
        }
    }
    for (const std::string& name : entries.files) {
        if (paths.size() >= k_FindFilesMaxResults) {
            return;
        }
        if (::fnmatch(request.pattern.c_str(), name.c_str(), FNM_PERIOD) == 0) {
            paths.push_back(folder + name);
        }
    }
}

}  // namespace

void FindFiles(const FileSearchRequest& request, std::vector<std::string>& paths)
{
    if (request.folder.empty() || request.pattern.empty()) {
        return;
    }
    std::string folder = request.folder;
    if (folder.back() != '/') {
        folder += '/';
    }
    SSearchBudget budget;
    Search(folder, request, 0, budget, paths);
}

}  // namespace arvo
