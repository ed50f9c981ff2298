// src/platform/DriverLibrary.h
#pragma once

// A vendor driver library loaded at run time by its Linux file name: looked for first in each
// folder of $ARVO_DRIVER_PATH (colon-separated; tests put their stand-ins there), then by the
// system's library search. Unloaded when the object goes.

#include <string>

namespace arvo {

class CDriverLibrary {
public:
    CDriverLibrary() = default;
    CDriverLibrary(const CDriverLibrary&) = delete;
    CDriverLibrary& operator=(const CDriverLibrary&) = delete;
    ~CDriverLibrary();

    /// Loads a plain file name (no "/"); true when loaded (also when it was already).
    bool Load(const std::string& fileName);
    void Unload();
    bool IsLoaded() const { return m_handle != nullptr; }
    /// The entry point's address; null when absent or not loaded.
    void* GetSymbol(const char* name) const;

    /// Sets the pointer to the typed entry point; false (pointer null) when absent.
    template <class Function>
    bool Resolve(const char* name, Function*& function) const
    {
        function = reinterpret_cast<Function*>(GetSymbol(name));
        return function != nullptr;
    }

private:
    void* m_handle = nullptr;
};

}  // namespace arvo
