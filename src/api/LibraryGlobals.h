// src/api/LibraryGlobals.h
#pragma once

// The objects that live exactly as long as the library is loaded: the library object and the two
// locks of the open/close and dialog exports, members of one process-wide object so that their
// building and destruction order is fixed. Destroying it first lets the library object release
// its factories (closing every device still open) while the locks and the log still exist.
//
// The log and its lock are the util layer's own process-wide state; this object makes sure they
// are built before it, so they are destroyed after it and every trace of the final close is kept.

#include "api/ARVO_WinDLLApp.h"
#include "drivers/UsbTree.h"
#include "platform/QorCriticalSection.h"

namespace arvo {

class CLog;

class CLibraryGlobals {
public:
    CLibraryGlobals();
    CLibraryGlobals(const CLibraryGlobals&) = delete;
    CLibraryGlobals& operator=(const CLibraryGlobals&) = delete;
    /// Runs the library object's exit processing, then destroys the members in reverse order.
    ~CLibraryGlobals();

    CARVO_WinDLLApp& App() { return m_app; }
    /// Held for the whole run of the six open and close exports.
    CQorCriticalSection& OpenCloseLock() { return m_openCloseLock; }
    /// Held for the whole run of the two open dialog exports; independent of OpenCloseLock.
    CQorCriticalSection& DialogLock() { return m_dialogLock; }
    CLog& Log() { return m_globalLog; }
    CQorCriticalSection& LogLock() { return m_globalLogLock; }
    /// The process's USB tree, which the USB driver handles search (drivers/UsbTree.h).
    CUsbTree& GlobalUsbTree() { return m_globalUsbTree; }

private:
    CLog& m_globalLog;  // built before this object, destroyed after it
    CQorCriticalSection& m_globalLogLock;
    CARVO_WinDLLApp m_app;
    CQorCriticalSection m_openCloseLock;
    CQorCriticalSection m_dialogLock;
    CUsbTree m_globalUsbTree;  // last: destroyed first, after the exit processing
};

/// The process's library globals, built while the library loads. Inline: every command export
/// reaches the library object through it, and a call of its own cost more than the guard's test.
inline CLibraryGlobals& LibraryGlobals()
{
    static CLibraryGlobals globals;
    return globals;
}

CQorCriticalSection& OpenCloseLock();
CQorCriticalSection& DialogLock();

/// Releases the factories when it is destroyed: built as a static, it is destroyed with the
/// library's other statics (at dlclose as at process exit), in reverse order of construction.
struct SFactoryReleaseAtUnload {
    SFactoryReleaseAtUnload() = default;
    SFactoryReleaseAtUnload(const SFactoryReleaseAtUnload&) = delete;
    SFactoryReleaseAtUnload& operator=(const SFactoryReleaseAtUnload&) = delete;
    ~SFactoryReleaseAtUnload() { LibraryGlobals().App().ExitInstance(); }
};

/// Makes sure that the factories are released at unload before any other object of the library
/// is destroyed, also objects first built by the layer stack after load. Called once a factory
/// exists; registers the release on the first call only. Inline: every export asks it, and it
/// is one test of the static's guard once registered.
[[gnu::always_inline]] inline void ReleaseFactoriesFirstAtUnload()
{
    // Statics are destroyed in reverse order of construction, and those of the library and of the
    // layer stack are built as they are first used: built after the first build of the layer
    // stack, the release runs before all of them. (A static object rather than std::atexit, whose
    // handler a sanitizer's runtime would keep for process exit, after the library was unloaded.)
    static const SFactoryReleaseAtUnload release;
}

}  // namespace arvo
