// tests/support/ScopedDriverFolder.h
#pragma once

// A temporary driver folder that stands alone as $ARVO_DRIVER_PATH for one scope: tests install
// stand-in libraries in it under the file names a vendor's Linux package uses, as copies or as
// symbolic links, and the loader sees only them (and the system's folders). The stand-ins are
// copied from the folder $ARVO_DRIVER_PATH named when the scope began.

#include "support/ScopedEnvironment.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace arvo::test {

class CScopedDriverFolder {
public:
    CScopedDriverFolder()
    {
        const char* standIns = std::getenv("ARVO_DRIVER_PATH");
        if (standIns == nullptr)
            throw std::runtime_error("ARVO_DRIVER_PATH is not set");
        m_standIns = standIns;
        const char* base = std::getenv("ARVO_TEST_TMP");
        const std::string parent = base && *base ? base : "/tmp";
        std::filesystem::create_directories(parent);
        std::string pattern = parent + "/arvo-drivers-XXXXXX";
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("mkdtemp failed");
        m_folder = pattern;
        m_driverPath.Set(m_folder);
    }
    CScopedDriverFolder(const CScopedDriverFolder&) = delete;
    CScopedDriverFolder& operator=(const CScopedDriverFolder&) = delete;
    ~CScopedDriverFolder()
    {
        m_driverPath.Restore();
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }

    const std::string& Folder() const { return m_folder; }
    std::string PathOf(const std::string& name) const { return m_folder + "/" + name; }

    /// Copies the built stand-in of that file name into the folder as name.
    void Install(const std::string& standIn, const std::string& name) const
    {
        std::filesystem::copy_file(m_standIns + "/" + standIn, PathOf(name),
                                   std::filesystem::copy_options::overwrite_existing);
    }
    /// A symbolic link name in the folder pointing at target (relative to the folder or absolute).
    void Link(const std::string& name, const std::string& target) const
    {
        std::filesystem::create_symlink(target, PathOf(name));
    }
    void MakeFolder(const std::string& name) const { std::filesystem::create_directory(PathOf(name)); }
    void MakePipe(const std::string& name) const
    {
        if (::mkfifo(PathOf(name).c_str(), 0600) != 0)
            throw std::runtime_error("mkfifo failed");
    }

private:
    std::string m_standIns;
    std::string m_folder;
    CScopedEnvironment m_driverPath{"ARVO_DRIVER_PATH"};
};

}  // namespace arvo::test
