// src/platform/DriverLibrary.cpp
#include "platform/DriverLibrary.h"

#include <cstdlib>
#include <dlfcn.h>
#include <sstream>

namespace arvo {

CDriverLibrary::~CDriverLibrary()
{
    Unload();
}

bool CDriverLibrary::Load(const std::string& fileName)
{
    if (m_handle != nullptr) {
        return true;
    }
    // A name with a folder would bypass the search order.
    if (fileName.empty() || fileName.find('/') != std::string::npos) {
        return false;
    }
    if (const char* path = std::getenv("ARVO_DRIVER_PATH")) {
        std::istringstream folders(path);
        std::string folder;
        while (m_handle == nullptr && std::getline(folders, folder, ':')) {
            if (!folder.empty()) {
                m_handle = ::dlopen((folder + "/" + fileName).c_str(), RTLD_NOW | RTLD_LOCAL);
            }
        }
    }
    if (m_handle == nullptr) {
        m_handle = ::dlopen(fileName.c_str(), RTLD_NOW | RTLD_LOCAL);
    }
    return m_handle != nullptr;
}

void CDriverLibrary::Unload()
{
    if (m_handle != nullptr) {
        ::dlclose(m_handle);
        m_handle = nullptr;
    }
}

void* CDriverLibrary::GetSymbol(const char* name) const
{
    return m_handle != nullptr && name != nullptr ? ::dlsym(m_handle, name) : nullptr;
}

}  // namespace arvo
