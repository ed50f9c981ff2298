// src/platform/DriverLibrary.cpp
#include "platform/DriverLibrary.h"

#include "platform/VendorLibraryFiles.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <memory>
#include <string_view>

namespace arvo {

namespace {

constexpr const char* k_SystemLibraryFolders[] = {"/usr/local/lib", "/usr/lib/x86_64-linux-gnu", "/usr/lib64",
                                                  "/usr/lib"};

bool IsRegularFile(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The path with every symbolic link resolved when it ends at a regular file, else empty: a
// link loads only the regular file it stands for, never a device, a pipe or a folder.
std::string ResolvedRegularFile(const std::string& path)
{
    const std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.c_str(), nullptr), &std::free);
    if (resolved == nullptr || !IsRegularFile(resolved.get())) {
        return {};
    }
    return resolved.get();
}

bool EqualIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

CDriverLibrary::~CDriverLibrary() = default;

std::string CDriverLibrary::FileNameOf(const std::string& libraryName)
{
    std::string_view stem = libraryName;
    if (stem.size() > 4) {
        const std::string_view suffix = stem.substr(stem.size() - 4);
        if (suffix == ".dll" || suffix == ".DLL") {
            stem.remove_suffix(4);
        }
    }
    if (stem.empty() || stem.front() == '.') {
        return {};
    }
    std::string fileName = "lib";
    for (const char c : stem) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-' && c != '.') {
            return {};  // no folder separators or other characters that could leave the folder
        }
        fileName += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return fileName + ".so";
}

std::vector<std::string> CDriverLibrary::FileNamesOf(const std::string& libraryName)
{
    const std::string mapped = FileNameOf(libraryName);
    if (mapped.empty()) {
        return {};
    }
    std::vector<std::string> names;
    for (const SVendorLibraryFiles& vendor : k_VendorLibraryFiles) {
        if (EqualIgnoringCase(vendor.libraryName, libraryName)) {
            for (const char* file : vendor.linuxFiles) {
                if (file != nullptr) {
                    names.emplace_back(file);
                }
            }
        }
    }
    if (std::find(names.begin(), names.end(), mapped) == names.end()) {
        names.push_back(mapped);
    }
    return names;
}

std::vector<std::string> CDriverLibrary::SearchFolders()
{
    std::vector<std::string> folders;
    if (const char* path = std::getenv("ARVO_DRIVER_PATH")) {
        std::string_view rest = path;
        while (!rest.empty()) {
            const size_t colon = rest.find(':');
            const std::string_view folder = rest.substr(0, colon);
            if (!folder.empty() && folder.front() == '/') {
                folders.emplace_back(folder);
            }
            rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        }
    }
    folders.insert(folders.end(), std::begin(k_SystemLibraryFolders), std::end(k_SystemLibraryFolders));
    return folders;
}

bool CDriverLibrary::Load(const std::string& libraryName)
{
    if (m_module != nullptr) {
        return true;
    }
    const std::vector<std::string> fileNames = FileNamesOf(libraryName);
    for (const std::string& folder : SearchFolders()) {
        for (const std::string& fileName : fileNames) {
            // Always an absolute path: dlopen then never consults its own search list.
            const std::string path = ResolvedRegularFile(folder + "/" + fileName);
            if (path.empty()) {
                continue;
            }
            m_module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
            if (m_module != nullptr) {
                m_path = path;
                return true;
            }
        }
    }
    return false;
}

bool CDriverLibrary::Free()
{
    if (m_module == nullptr || ::dlclose(m_module) != 0) {
        return false;
    }
    m_module = nullptr;
    m_path.clear();
    return true;
}

void* CDriverLibrary::Resolve(const char* entryPoint) const
{
    return m_module == nullptr ? nullptr : ::dlsym(m_module, entryPoint);
}

}  // namespace arvo
