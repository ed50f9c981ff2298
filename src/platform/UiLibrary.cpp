// src/platform/UiLibrary.cpp
#include "platform/UiLibrary.h"

#include "platform/PlatformNotes.h"

#include <cstdlib>
#include <dlfcn.h>
#include <mutex>
#include <string>
#include <unistd.h>

namespace arvo {

namespace {

constexpr const char* k_UiLibraryFile = "libArvoCmdUi.so";
// The private folder beside the library that an installation puts the view library in, as plug-in
// modules are kept (the build's install rules name the same folder).
constexpr const char* k_InstalledUiFolder = ARVO_UI_LIBRARY_FOLDER;

bool DisplayIsThere()
{
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 != nullptr && *x11 != 0) || (wayland != nullptr && *wayland != 0);
}

// The folder of the module that holds this code, with its trailing slash; empty when unknown.
std::string OwnModuleFolder()
{
    Dl_info info{};
    if (::dladdr(reinterpret_cast<void*>(&ResolveUiEntryPoint), &info) == 0 || info.dli_fname == nullptr)
        return {};
    const std::string path = info.dli_fname;
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The view library in the installed layout (<libdir>/arvocmd/ beside <libdir>/libArvoCmd64.so),
// else beside the module as the build tree has it.
std::string DefaultUiLibraryPath()
{
    const std::string folder = OwnModuleFolder();
    if (folder.empty())
        return {};
    const std::string installed = folder + k_InstalledUiFolder + "/" + k_UiLibraryFile;
    return ::access(installed.c_str(), F_OK) == 0 ? installed : folder + k_UiLibraryFile;
}

bool DialogsAreWanted()
{
    const char* choice = std::getenv("ARVO_UI");
    return DisplayIsThere() && (choice == nullptr || std::string(choice) != "none");
}

void* LoadUiLibrary()
{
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
    // The environment is read at every use, the library loaded once at the first use that wants
    // dialogs: a use without display or with $ARVO_UI "none" neither loads it nor decides for the
    // later ones.
    if (!DialogsAreWanted())
        return nullptr;
    static std::once_flag loaded;
    static void* module = nullptr;
    std::call_once(loaded, [] { module = LoadUiLibrary(); });
    return module != nullptr ? ::dlsym(module, name) : nullptr;
}

}  // namespace arvo
