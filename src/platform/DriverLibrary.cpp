// src/platform/DriverLibrary.cpp
#include "platform/DriverLibrary.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <cctype>
#include <cstdlib>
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
    const std::string fileName = FileNameOf(libraryName);
    if (fileName.empty()) {
        return false;
    }
    for (const std::string& folder : SearchFolders()) {
        const std::string path = folder + "/" + fileName;
        // Always a path with a slash: dlopen then never consults its own search list.
        if (IsRegularFile(path)) {
            m_module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
            if (m_module != nullptr) {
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
    return true;
}

void* CDriverLibrary::Resolve(const char* entryPoint) const
{
    return m_module == nullptr ? nullptr : ::dlsym(m_module, entryPoint);
}

}  // namespace arvo
