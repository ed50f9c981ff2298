// src/api/LibraryGlobals.cpp
#include "api/LibraryGlobals.h"

#include "constants/UsbIdList.h"
#include "util/GlobalLog.h"

namespace arvo {

namespace {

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

}  // namespace arvo
