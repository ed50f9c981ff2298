// src/api/ARVO_WinDLLApp.h
#pragma once

// The library object: lives from load to unload and holds the module factory, which it builds
// on first use and releases after the last device closed and at unload.
//
// Building and releasing are guarded: two first calls on different threads build one factory,
// and an export that obtained the factory keeps it alive until it returns, even if another thread
// releases it meanwhile (the next call then builds a new one).

#include "platform/ReadMostlyMutex.h"

#include <cstdint>
#include <memory>

namespace arvo {

class CDlgModuleFactory;
class CModuleFactory;

class CARVO_WinDLLApp {
public:
    CARVO_WinDLLApp();
    CARVO_WinDLLApp(const CARVO_WinDLLApp&) = delete;
    CARVO_WinDLLApp& operator=(const CARVO_WinDLLApp&) = delete;
    virtual ~CARVO_WinDLLApp();

    /// Nothing to set up at load.
    virtual bool InitInstance();
    /// Releases the factories (closing every device still open); 0.
    virtual int ExitInstance();

    /// The module factory, built first when there is none; null when it cannot be built.
    /// Inline: every export asks for it, and it is built or released only now and then.
    [[gnu::always_inline]] std::shared_ptr<CModuleFactory> GetModuleFactory()
    {
        std::shared_ptr<CModuleFactory> built = m_factoryMutex.ReadWithoutLock(
            [this]() __attribute__((always_inline)) { return m_moduleFactory; });
        // Returned by name, so that it moves: a conditional expression would copy it (one more
        // count up and down per call).
        if (built) {
            return built;
        }
        return BuildModuleFactory();
    }
    /// Builds the module factory when there is none.
    bool CreateModuleFactory();
    /// The dialog module factory, built first (with the module factory when needed) and bound to
    /// that call's key handle when there is none; later key handles are not used.
    std::shared_ptr<CDlgModuleFactory> GetDlgModuleFactory(uint64_t keyHandle);
    /// Builds the dialog module factory (and the module factory) when there is none.
    bool CreateDlgModuleFactory(uint64_t keyHandle);
    /// Releases the dialog module factory and the module factory; 1.
    bool DeleteFactories();
    /// Whether a module factory exists right now.
    bool HasModuleFactory() const;

private:
    // The module factory under the mutex, built first when there is none.
    std::shared_ptr<CModuleFactory> BuildModuleFactory();

    mutable CReadMostlyMutex m_factoryMutex;  // around building and releasing; a look-up reads without it
    std::shared_ptr<CModuleFactory> m_moduleFactory;
    std::shared_ptr<CDlgModuleFactory> m_dlgModuleFactory;  // holds the module factory it was built on
};

/// The library object of this process.
CARVO_WinDLLApp& GetDllApp();

}  // namespace arvo
