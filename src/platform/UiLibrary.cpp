// src/platform/UiLibrary.cpp
#include "platform/UiLibrary.h"

#include "platform/PlatformNotes.h"

#include <cstdlib>
#include <dlfcn.h>
#include <mutex>
#include <string>

namespace arvo {

namespace {

constexpr const char* k_UiLibraryFile = "libArvoCmdUi.so";

bool DisplayIsThere()
{
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 != nullptr && *x11 != 0) || (wayland != nullptr && *wayland != 0);
}

// The view library beside the module that holds this code.
std::string DefaultUiLibraryPath()
{
    Dl_info info{};
    if (::dladdr(reinterpret_cast<void*>(&ResolveUiEntryPoint), &info) == 0 || info.dli_fname == nullptr)
        return {};
    std::string path = info.dli_fname;
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1) + k_UiLibraryFile;
}

void* LoadUiLibrary()
{
    const char* choice = std::getenv("ARVO_UI");
    if (!DisplayIsThere() || (choice != nullptr && std::string(choice) == "none"))
        return nullptr;
    const char* configured = std::getenv("ARVO_UI_LIBRARY");
    const std::string path = configured != nullptr && *configured != 0 ? configured : DefaultUiLibraryPath();
    if (path.empty() || path.front() != '/')
        return nullptr;  // never a relative path: the current folder cannot plant a library
    void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr)
        WritePlatformNote(PlatformNoteKind::Warning, "UiLibrary",
                 "No view library: " + std::string(::dlerror()));
    return module;
}

}  // namespace

void* ResolveUiEntryPoint(const char* name)
{
    static std::once_flag loaded;
    static void* module = nullptr;
    std::call_once(loaded, [] { module = LoadUiLibrary(); });
    return module != nullptr ? ::dlsym(module, name) : nullptr;
}

}  // namespace arvo
