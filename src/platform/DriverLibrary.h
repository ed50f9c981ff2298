// src/platform/DriverLibrary.h
#pragma once

#include <string>
#include <vector>

namespace arvo {

// A vendor driver library loaded at run time by the name the driver handles know it by. Each
// name stands for the files its vendor's Linux package installs ("canlib32.dll": libcanlib.so.1,
// libcanlib.so), followed by the mapped name ("libcanlib32.so"). Only absolute folders are
// searched: those of $ARVO_DRIVER_PATH (colon-separated) first, then the system's library
// folders, so that neither the current directory nor a relative path can plant a library; in
// each folder the file names are tried in order. Only a regular file loads, or a symbolic link
// (as packages install libX.so -> libX.so.N) whose resolved target is a regular file.
class CDriverLibrary {
public:
    CDriverLibrary() = default;
    CDriverLibrary(const CDriverLibrary&) = delete;
    CDriverLibrary& operator=(const CDriverLibrary&) = delete;
    /// Leaves a loaded library loaded: the handles free it themselves.
    ~CDriverLibrary();

    /// Loads the first file of that name found in the search folders; false when none loads.
    bool Load(const std::string& libraryName);
    /// The path of the file loaded, its links resolved; empty when nothing is loaded.
    const std::string& LoadedPath() const { return m_path; }
    /// Unloads the library; true when it was loaded and the unload succeeded.
    bool Free();
    bool IsLoaded() const { return m_module != nullptr; }
    /// The entry point of that name, or null (also when nothing is loaded).
    void* Resolve(const char* entryPoint) const;

    /// The Linux file name of a library name: "lib", the lower-case stem, ".so"; empty for a
    /// name that is no plain file name.
    static std::string FileNameOf(const std::string& libraryName);
    /// The Linux file names tried for a library name, in order: those of its vendor's Linux
    /// package, then FileNameOf; empty for a name that is no plain file name.
    static std::vector<std::string> FileNamesOf(const std::string& libraryName);
    /// The absolute folders searched, in order.
    static std::vector<std::string> SearchFolders();

private:
    void* m_module = nullptr;
    std::string m_path;
};

}  // namespace arvo
