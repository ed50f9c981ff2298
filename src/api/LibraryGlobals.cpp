// src/api/LibraryGlobals.cpp
#include "api/LibraryGlobals.h"

#include "constants/UsbIdList.h"
#include "util/GlobalLog.h"

namespace arvo {

namespace {

// Releases the factories when it is destroyed.
struct CFactoryReleaseAtUnload {
    ~CFactoryReleaseAtUnload() { LibraryGlobals().App().ExitInstance(); }
};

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
    // Static objects are destroyed in the reverse order of their building, at dlclose as at
    // process exit, and the destructor of this one is tied to the library like theirs: built after
    // the first build of the layer stack, it releases the factories before all of them go. (An
    // atexit handler is not always tied to the library: where it is not, it would run after the
    // library was unmapped.)
    static CFactoryReleaseAtUnload release;
}

}  // namespace arvo
