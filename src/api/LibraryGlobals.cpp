// src/api/LibraryGlobals.cpp
#include "api/LibraryGlobals.h"

#include "constants/UsbIdList.h"
#include "util/GlobalLog.h"

#include <cstdlib>
#include <mutex>

namespace arvo {

namespace {

void ReleaseFactoriesAtUnload()
{
    LibraryGlobals().App().ExitInstance();
}

// Built while the library loads, before any export can run.
[[maybe_unused]] const bool g_libraryGlobalsBuiltAtLoad = (LibraryGlobals(), true);

}  // namespace

CLibraryGlobals::CLibraryGlobals()
    : m_globalLog(GlobalLog()), m_globalLogLock(GlobalLogLock())
{
    // The registered USB ids are read while devices close; built first, they outlive the close.
    RegisteredUsbDeviceIdList();
    m_app.InitInstance();
}

CLibraryGlobals::~CLibraryGlobals()
{
    m_app.ExitInstance();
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
    // Exit handlers run in reverse order of registration, and the static objects of the library
    // and of the layer stack register theirs when they are built: registered after the first build
    // of the layer stack, the release runs before all of them, at dlclose as at process exit.
    static std::once_flag registered;
    std::call_once(registered, [] { std::atexit(ReleaseFactoriesAtUnload); });
}

}  // namespace arvo
