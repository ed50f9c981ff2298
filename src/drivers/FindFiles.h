// src/drivers/FindFiles.h
#pragma once

// A bounded recursive file search: the simulation files of the IPC interface are sought below a
// folder, sub-folders first, without following symbolic links and within fixed limits, so that a
// large or looping tree cannot stall the host.

#include <cstddef>
#include <string>
#include <vector>

namespace arvo {

// What to search: the folder (a trailing "/" is optional), the name pattern ("*.sim") and
// whether sub-folders are searched too.
struct FileSearchRequest {
    std::string folder;
    std::string pattern;
    bool recursive = false;
};

inline constexpr size_t k_FindFilesMaxDepth = 8;         // folder levels below the search folder
inline constexpr size_t k_FindFilesMaxEntries = 20000;   // directory entries looked at in all
inline constexpr size_t k_FindFilesMaxResults = 256;

/// Appends the full paths of the regular files whose names match the pattern: those of each
/// sub-folder (in name order, depth first) before those of the folder itself, each folder's in
/// name order.
void FindFiles(const FileSearchRequest& request, std::vector<std::string>& paths);

}  // namespace arvo
