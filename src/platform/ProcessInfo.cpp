// src/platform/ProcessInfo.cpp
#include "platform/ProcessInfo.h"

#include <climits>
#include <cstdlib>
#include <dlfcn.h>
#include <unistd.h>

namespace arvo {

uint32_t GetCurrentProcessId() { return static_cast<uint32_t>(::getpid()); }

uint32_t GetCurrentThreadId() { return static_cast<uint32_t>(::gettid()); }

std::string GetHostExecutablePath()
{
    char buffer[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer);
    if (length <= 0 || static_cast<size_t>(length) >= sizeof buffer) return {};
    return std::string(buffer, static_cast<size_t>(length));
}

std::string GetModulePathOf(const void* address)
{
    Dl_info info {};
    if (::dladdr(address, &info) == 0 || !info.dli_fname || !*info.dli_fname) return {};
    // The main program may be reported by the name it was started with; resolve it to its file.
    char resolved[PATH_MAX];
    if (::realpath(info.dli_fname, resolved)) return resolved;
    return info.dli_fname;
}

std::string GetLibraryModulePath()
{
    return GetModulePathOf(reinterpret_cast<const void*>(&GetLibraryModulePath));
}

std::string GetFileNameOfPath(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace arvo
