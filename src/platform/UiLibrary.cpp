// src/platform/UiLibrary.cpp
#include "platform/UiLibrary.h"

#include "platform/PlatformNotes.h"
#include "platform/UnshownQuestions.h"
#include "platform/WorkerThreadHooks.h"
#include "ui/UiViewInterface.h"
#include "ui/WaitCursorViewInterface.h"
#include "ui/gtk/SearchDialogViewInterface.h"

#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <link.h>
#include <mutex>
#include <string>
#include <unistd.h>

namespace arvo {

namespace {

constexpr const char* k_UiLibraryFile = "libArvoCmdUi.so";
// The private folder beside the library that an installation puts the view library in, as plug-in
// modules are kept (the build's install rules name the same folder).
constexpr const char* k_InstalledUiFolder = ARVO_UI_LIBRARY_FOLDER;
// The file name GTK 4's library is loaded under; the view library is built on GTK 3.
constexpr const char* k_Gtk4LibraryFile = "libgtk-4.so";

thread_local ViewNotShown t_notShown = ViewNotShown::No;

void NoteNotShown(ViewNotShown why)
{
    if (t_notShown == ViewNotShown::No)
        t_notShown = why;
}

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

// Where the view library is taken from, and where it was looked for (for the log).
struct SUiLibraryPlace {
    std::string path;
    std::string lookedFor;
};

// $ARVO_UI_LIBRARY, else the view library in the installed layout (<libdir>/arvocmd/ beside
// <libdir>/libArvoCmd64.so), else beside the module as the build tree has it.
SUiLibraryPlace UiLibraryPlace()
{
    const char* configured = std::getenv("ARVO_UI_LIBRARY");
    if (configured != nullptr && *configured != 0)
        return {configured, std::string(configured) + " ($ARVO_UI_LIBRARY)"};
    const std::string folder = OwnModuleFolder();
    if (folder.empty())
        return {{}, std::string(k_UiLibraryFile) + " (the library's own folder is unknown)"};
    const std::string installed = folder + k_InstalledUiFolder + "/" + k_UiLibraryFile;
    const std::string built = folder + k_UiLibraryFile;
    return {::access(installed.c_str(), F_OK) == 0 ? installed : built, installed + " and " + built};
}

bool DialogsAreWanted()
{
    const char* choice = std::getenv("ARVO_UI");
    return DisplayIsThere() && (choice == nullptr || std::string(choice) != "none");
}

// The loaded GTK 4 library's path, empty when the process has none.
std::string LoadedGtk4()
{
    std::string found;
    ::dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            const char* name = info->dlpi_name;
            const char* slash = name != nullptr ? std::strrchr(name, '/') : nullptr;
            const char* file = slash != nullptr ? slash + 1 : name;
            if (file == nullptr || std::strncmp(file, k_Gtk4LibraryFile, std::strlen(k_Gtk4LibraryFile)) != 0)
                return 0;
            *static_cast<std::string*>(data) = name;
            return 1;
        },
        &found);
    return found;
}

void NoteNotTakenInTime()
{
    NoteNotShown(ViewNotShown::NotTakenInTime);
}

void* LoadUiLibrary()
{
    // GTK 3's types would be registered over GTK 4's, and the first view would wait for good.
    if (const std::string gtk4 = LoadedGtk4(); !gtk4.empty()) {
        WritePlatformNote(PlatformNoteKind::Warning, "UiLibrary",
                          "No view library: this process has GTK 4 loaded (" + gtk4 + "), and the view library " +
                              k_UiLibraryFile + " is built on GTK 3, which cannot share a process with it: "
                              "dialogs are not shown");
        return nullptr;
    }
    const SUiLibraryPlace place = UiLibraryPlace();
    if (place.path.empty() || place.path.front() != '/') {  // never a relative path: the current folder cannot plant a library
        WritePlatformNote(PlatformNoteKind::Warning, "UiLibrary",
                          "No view library: looked for " + place.lookedFor + ", not an absolute path: dialogs are not shown");
        return nullptr;
    }
    void* module = ::dlopen(place.path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        const char* error = ::dlerror();
        WritePlatformNote(PlatformNoteKind::Warning, "UiLibrary",
                          "No view library: looked for " + place.lookedFor + ": " + (error != nullptr ? error : "") +
                              ": dialogs are not shown");
        return nullptr;
    }
    if (const auto install = reinterpret_cast<ArvoUiSetNotShownHandlerFunction>(
            ::dlsym(module, ARVO_UI_SET_NOT_SHOWN_HANDLER)))
        install(&NoteNotTakenInTime);
    return module;
}

// The entry point, the view library loaded first where dialogs are wanted; null without it. The
// environment is read at every use, the library loaded once at the first use that wants dialogs:
// a use without display or with $ARVO_UI "none" neither loads it nor decides for the later ones.
void* EntryPoint(const char* name)
{
    if (!DialogsAreWanted())
        return nullptr;
    static std::once_flag loaded;
    static void* module = nullptr;
    std::call_once(loaded, [] { module = LoadUiLibrary(); });
    return module != nullptr ? ::dlsym(module, name) : nullptr;
}

}  // namespace

void* ResolveUiEntryPoint(const char* name)
{
    void* entry = EntryPoint(name);
    if (entry == nullptr && DialogsAreWanted())
        NoteNotShown(ViewNotShown::NoViewLibrary);
    return entry;
}

void ShowWaitCursorInViews(bool waiting)
{
    // No view is asked for: a missing view library is no view left unseen.
    if (const auto show = reinterpret_cast<ArvoUiWaitCursorFunction>(EntryPoint(ARVO_UI_WAIT_CURSOR)))
        show(waiting ? 1 : 0);
}

ViewNotShown TakeViewNotShown()
{
    const ViewNotShown why = t_notShown;
    t_notShown = ViewNotShown::No;
    return why;
}

bool AskInView(const std::function<bool()>& show)
{
    const ViewNotShown earlier = TakeViewNotShown();
    const bool answered = show();
    const ViewNotShown why = TakeViewNotShown();
    NoteNotShown(earlier);
    NoteNotShown(why);
    if (!answered)
        NoteUnshownQuestion(why);
    return answered;
}

void InstallViewMessagePump()
{
    static std::once_flag installed;
    std::call_once(installed, [] {
        const auto dispatch =
            reinterpret_cast<ArvoUiDispatchPendingFunction>(ResolveUiEntryPoint(ARVO_UI_DISPATCH_PENDING));
        if (dispatch != nullptr)
            AddMessagePump([dispatch] { return dispatch() != 0; });
    });
}

bool ViewsRunOnCallingThread()
{
    const auto runsHere = reinterpret_cast<ArvoUiRunsViewsHereFunction>(ResolveUiEntryPoint(ARVO_UI_RUNS_VIEWS_HERE));
    return runsHere != nullptr && runsHere() != 0;
}

}  // namespace arvo
