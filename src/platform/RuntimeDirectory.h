// src/platform/RuntimeDirectory.h
#pragma once

#include "platform/UniqueFd.h"

#include <string>

namespace arvo {

// The current user's private folder for the library's lock files: $XDG_RUNTIME_DIR/arvocmd, or
// /tmp/arvocmd-<uid> without it. It is created with mode 0700 and used only while it is a real
// folder (no symbolic link) of this user that nobody else may enter, so another user cannot
// plant or steal the files in it.
class CRuntimeDirectory {
public:
    // The folder's path as chosen from the environment now.
    static std::string GetPath();
    // Creates the folder when missing and opens it for the *at() calls; an invalid descriptor
    // (errno set) when it cannot be made or fails the owner and mode checks.
    static CUniqueFd Open();
};

}  // namespace arvo
