// tests/support/InstalledPrefix.h
#pragma once

// This build installed into a fresh temporary prefix, as a host's build meets the library, and
// hosts compiled against that copy with the flags its pkg-config file gives.

#include "api/ExportTestSupport.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

namespace arvo::test {

/// The path in single quotes, as one word of a shell command.
inline std::string Quoted(const std::filesystem::path& path)
{
    return "'" + path.string() + "'";
}

/// The flags a host program needs to load this build's library: a sanitized library needs the
/// sanitizer runtime in the host as well.
inline std::string HostSanitizerFlags()
{
    const CommandResult ldd = RunCommand("ldd " + Quoted(SharedLibraryPath()) + " 2>/dev/null");
    if (ldd.output.find("libtsan") != std::string::npos)
        return " -fsanitize=thread";
    return ldd.output.find("libasan") != std::string::npos ? " -fsanitize=address,undefined" : "";
}

class CInstalledPrefix {
public:
    CInstalledPrefix()
    {
        const char* base = std::getenv("ARVO_TEST_TMP");
        const std::filesystem::path parent = base != nullptr && *base != 0 ? base : "/tmp";
        std::error_code ignored;
        std::filesystem::create_directories(parent, ignored);
        std::string pattern = (parent / "arvo-install-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr)
            m_root = pattern;
    }
    ~CInstalledPrefix()
    {
        std::error_code ignored;
        if (!m_root.empty())
            std::filesystem::remove_all(m_root, ignored);
    }
    CInstalledPrefix(const CInstalledPrefix&) = delete;
    CInstalledPrefix& operator=(const CInstalledPrefix&) = delete;

    /// The prefix, empty when no folder could be made.
    const std::filesystem::path& Root() const { return m_root; }

    /// Installs this build into the prefix: empty on success, else what the install printed.
    std::string Install() const
    {
        const std::filesystem::path build = SharedLibraryPath().parent_path().parent_path();
        const CommandResult install = RunCommand("cmake --install " + Quoted(build) + " --prefix " + Quoted(m_root) + " 2>&1");
        if (install.status != 0)
            return install.output.empty() ? "cmake --install failed" : install.output;
        return PkgConfigFolder().empty() ? "no arvocmd.pc was installed" : "";
    }

    /// The folder below the prefix that holds arvocmd.pc ("lib/pkgconfig" or a multiarch one).
    std::filesystem::path PkgConfigFolder() const
    {
        std::error_code error;
        for (auto entry = std::filesystem::recursive_directory_iterator(m_root, error);
             !error && entry != std::filesystem::recursive_directory_iterator(); entry.increment(error)) {
            if (entry->path().filename() == "arvocmd.pc")
                return entry->path().parent_path();
        }
        return {};
    }

    /// The installed library's folder.
    std::filesystem::path LibraryFolder() const { return PkgConfigFolder().parent_path(); }

    /// Compiles the C source as C99 into the prefix's `name`, with the flags pkg-config gives for
    /// the installed copy: empty on success, else what the tools printed.
    std::string CompileHost(const std::filesystem::path& source, const std::string& name,
                            std::filesystem::path& host) const
    {
        return CompileProgram(source, name, "cc -std=c99", "", host);
    }

    /// Compiles the source into the prefix's `name` with the compiler command given ("c++ -std=c++17
    /// -fPIC"), the flags pkg-config gives for the installed copy and for the system's `modules`
    /// ("gtk+-3.0"; none when empty): empty on success, else what the tools printed.
    std::string CompileProgram(const std::filesystem::path& source, const std::string& name,
                               const std::string& compiler, const std::string& modules,
                               std::filesystem::path& host) const
    {
        // The .pc file names the configured prefix; this install went elsewhere.
        const CommandResult flags = RunCommand("PKG_CONFIG_PATH=" + Quoted(PkgConfigFolder()) +
                                               " pkg-config --define-variable=prefix=" + Quoted(m_root) +
                                               " arvocmd --cflags --libs 2>&1");
        if (flags.status != 0)
            return flags.output;
        std::string flagText = flags.output;
        if (!modules.empty()) {
            // Not with the prefix redefined: theirs is the system's.
            const CommandResult more = RunCommand("pkg-config --cflags --libs " + modules + " 2>&1");
            if (more.status != 0)
                return more.output;
            flagText += " " + more.output;
        }
        for (char& c : flagText)
            c = c == '\n' ? ' ' : c;
        host = m_root / name;
        const CommandResult compile = RunCommand(compiler + " -Wall -Wextra -Werror " + Quoted(source) + " -o " +
                                                 Quoted(host) + " " + flagText + HostSanitizerFlags() + " 2>&1");
        return compile.status == 0 ? "" : compile.output + " (" + compiler + " failed)";
    }

private:
    std::filesystem::path m_root;
};

}  // namespace arvo::test
