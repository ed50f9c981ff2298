// tests/api/ExportTestSupport.h
#pragma once

// Where the tests of the exports find the shared library, the public header and a C compiler,
// and the names of the exports as the public header declares them.

#include "support/BuildPaths.h"
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>

namespace arvo::test {

// The built shared library: next to the test binaries' folder, in src/.
inline std::filesystem::path SharedLibraryPath()
{
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe");
    return executable.parent_path().parent_path() / "src" / "libArvoCmd64.so";
}

inline std::filesystem::path SourceRoot()
{
    return std::filesystem::path(arvo::test::SourceDir());
}

inline std::filesystem::path PublicHeaderPath()
{
    return SourceRoot() / "include" / "ArvoCmd.h";
}

// Every function the public header declares, read from its declarations.
inline std::set<std::string> DeclaredExportNames()
{
    std::ifstream header(PublicHeaderPath());
    const std::regex declaration(R"(^ARVO_API\s+\w+\s+(VCS_\w+)\s*\()");
    std::set<std::string> names;
    std::string line;
    std::smatch match;
    while (std::getline(header, line)) {
        if (std::regex_search(line, match, declaration)) {
            names.insert(match[1]);
        }
    }
    return names;
}

// Runs a shell command; its standard output and its exit status.
struct CommandResult {
    std::string output;
    int status = -1;
};

inline CommandResult RunCommand(const std::string& command)
{
    CommandResult result;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return result;
    }
    char buffer[4096];
    size_t count = 0;
    while ((count = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        result.output.append(buffer, count);
    }
    result.status = ::pclose(pipe);
    return result;
}

inline bool IsCommandAvailable(const std::string& name)
{
    return RunCommand("command -v " + name + " >/dev/null 2>&1").status == 0;
}

}  // namespace arvo::test
