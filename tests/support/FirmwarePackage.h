// tests/support/FirmwarePackage.h
#pragma once

// Firmware packages for tests: a folder tree written to a temporary folder and turned into a
// compound file by the compound-file tool ("gsf createole"), with the tool's own listing and
// stream copy to compare the library against.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace arvo::test {

// One file of a package tree: its path below the root with '/' between storages, and its bytes.
using PackageTreeFile = std::pair<std::string, std::string>;

// A "Summary.txt" text from key lines grouped under their section headers, CR LF line ends.
inline std::string SummaryText(const std::vector<std::pair<std::string, std::vector<std::string>>>& sections)
{
    std::string text;
    for (const auto& [section, lines] : sections) {
        text += "[" + section + "]\r\n";
        for (const std::string& line : lines)
            text += line + "\r\n";
    }
    return text;
}

// A summary that every reader accepts, with the given version numbers and extra sections.
inline std::string ValidSummary(const std::string& software = "0x2121", const std::string& hardware = "0x6010",
                                const std::vector<std::pair<std::string, std::vector<std::string>>>& extra = {})
{
    std::vector<std::pair<std::string, std::vector<std::string>>> sections = {
        {"Header", {"Date=05.03.2019 14.07", "Visum=ab", "Meaning=Release firmware"}},
        {"Version",
         {"SoftwareVersion=" + software, "HardwareVersion=" + hardware, "ApplicationNumber=0x0000",
          "ApplicationVersion=0x0000", "BaseVersion=0x0100", "SampleNumber=S1", "MinGuiCompatibilityVersion=0x0003"}}};
    sections.insert(sections.end(), extra.begin(), extra.end());
    return SummaryText(sections);
}

class CTempPackageFolder {
public:
    CTempPackageFolder()
    {
        const char* base = std::getenv("ARVO_TEST_TMP");
        const std::string parent = base && *base ? base : "/tmp";
        std::filesystem::create_directories(parent);
        std::string pattern = parent + "/arvo-package-XXXXXX";
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("mkdtemp failed");
        m_folder = pattern;
    }
    CTempPackageFolder(const CTempPackageFolder&) = delete;
    CTempPackageFolder& operator=(const CTempPackageFolder&) = delete;
    ~CTempPackageFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }

    const std::string& Folder() const { return m_folder; }

    // Writes the tree below tree/ and makes the package <name> of its top-level elements.
    std::string MakePackage(const std::string& name, const std::vector<PackageTreeFile>& files,
                            const std::vector<std::string>& emptyStorages = {}) const
    {
        const std::string tree = m_folder + "/tree-" + name;
        std::set<std::string> top;
        for (const auto& [path, bytes] : files) {
            const std::filesystem::path file = tree + "/" + path;
            std::filesystem::create_directories(file.parent_path());
            std::ofstream(file, std::ios::binary) << bytes;
            top.insert(path.substr(0, path.find('/')));
        }
        for (const std::string& storage : emptyStorages) {
            std::filesystem::create_directories(tree + "/" + storage);
            top.insert(storage.substr(0, storage.find('/')));
        }
        const std::string package = m_folder + "/" + name;
        std::string command = "cd '" + tree + "' && gsf createole '" + package + "'";
        for (const std::string& element : top)
            command += " '" + element + "'";
        if (std::system((command + " >/dev/null 2>&1").c_str()) != 0)
            throw std::runtime_error("gsf createole failed: " + command);
        return package;
    }

    // A plain file (not a compound file) with the given bytes.
    std::string MakeFile(const std::string& name, const std::string& bytes) const
    {
        const std::string path = m_folder + "/" + name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

private:
    std::string m_folder;
};

// What a shell command prints.
inline std::string CommandOutput(const std::string& command)
{
    std::string output;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            output.append(buffer, n);
        ::pclose(pipe);
    }
    return output;
}

}  // namespace arvo::test
