// src/api/LibraryGlobals.cpp
#include "api/LibraryGlobals.h"

#include "constants/UsbIdList.h"
#include "util/GlobalLog.h"

namespace arvo {

namespace {

// Releases the factories when it is destroyed: built as a static, it is destroyed with the
// library's other statics (at dlclose as at process exit), in reverse order of construction.
struct SFactoryReleaseAtUnload {
    SFactoryReleaseAtUnload() = default;
    SFactoryReleaseAtUnload(const SFactoryReleaseAtUnload&) = delete;
    SFactoryReleaseAtUnload& operator=(const SFactoryReleaseAtUnload&) = delete;
    ~SFactoryReleaseAtUnload() { LibraryGlobals().App().ExitInstance(); }
};

// Built while the library loads, before any export can run.
[[maybe_unused]] const bool g_libraryGlobalsBuiltAtLoad = (LibraryGlobals(), true);

}  // namespace

CLibraryGlobals::CLibraryGlobals() : m_globalLog(GlobalLog()), m_globalLogLock(GlobalLogLock())
{
    // The registered USB ids are read while devices close; built first, they outlive the close.
    RegisteredUsbDeviceIdList();
    SetGlobalUsbTree(&m_globalUsbTree);
    m_app.InitInstance();
}

CLibraryGlobals::~CLibraryGlobals()
{
    m_app.ExitInstance();
    // Devices are closed now; no handle searches the tree any more.
    if (GetGlobalUsbTree() == &m_globalUsbTree) {
        SetGlobalUsbTree(nullptr);
    }
}

CLibraryGlobals& LibraryGlobals()
{
    static CLibraryGlobals globals;
    return globals;
}

CARVO_WinDLLApp& GetDllApp()
{
    return LibraryGlobals().App();
}

CQorCriticalSection& OpenCloseLock()
{
    return LibraryGlobals().OpenCloseLock();
}

CQorCriticalSection& DialogLock()
{
    return LibraryGlobals().DialogLock();
}

void ReleaseFactoriesFirstAtUnload()
{
    // Statics are destroyed in reverse order of construction, and those of the library and of the
    // layer stack are built as they are first used: built after the first build of the layer
    // stack, the release runs before all of them. (A static object rather than std::atexit, whose
    // handler a sanitizer's runtime would keep for process exit, after the library was unloaded.)
    static const SFactoryReleaseAtUnload release;
}

}  // namespace arvo
