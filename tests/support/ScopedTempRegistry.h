// tests/support/ScopedTempRegistry.h
#pragma once

// Points the registry at a fresh temporary folder for the lifetime of the object, and removes the
// folder afterwards, so no test ever touches the user's real settings.

#include "support/ScopedEnvironment.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace arvo::test {

class CScopedTempRegistry {
public:
    CScopedTempRegistry()
    {
        const char* base = std::getenv("ARVO_TEST_TMP");
        std::string parent = base && *base ? base : "/tmp";
        std::filesystem::create_directories(parent);
        std::string pattern = parent + "/arvo-registry-XXXXXX";
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("mkdtemp failed");
        m_folder = pattern;
        m_registryDir.Set(StoreDir());
    }
    CScopedTempRegistry(const CScopedTempRegistry&) = delete;
    CScopedTempRegistry& operator=(const CScopedTempRegistry&) = delete;
    ~CScopedTempRegistry()
    {
        m_registryDir.Restore();
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }

    // The temporary folder; the store itself is a folder "store" inside it, created on first write.
    const std::string& Folder() const { return m_folder; }
    std::string StoreDir() const { return m_folder + "/store"; }

private:
    std::string m_folder;
    CScopedEnvironment m_registryDir{"ARVO_REGISTRY_DIR"};
};

}  // namespace arvo::test
