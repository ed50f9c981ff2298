// src/util/VersionInfo.h
#pragma once

// Reads the version block of a file: a string value of its string table, its language and code
// page, and its file and product version numbers as text. ELF files carry no such block: this
// library's own module has one compiled in from the build's project version and product name;
// every other file has none and reads as "No data". The block in use and its reader count are
// process-wide and guarded by one lock, so readers on different threads never see each other's data.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace arvo {

// Four parts of a version number: major, minor, build, revision.
struct VersionNumber {
    uint16_t major = 0;
    uint16_t minor = 0;
    uint16_t build = 0;
    uint16_t revision = 0;
};

// The fixed part of a version block.
struct FixedVersionInfo {
    VersionNumber fileVersion;
    VersionNumber productVersion;
};

// The contents of one version block.
struct VersionBlock {
    std::optional<FixedVersionInfo> fixedInfo;
    std::vector<std::pair<uint16_t, uint16_t>> translations;  // language, code page
    // String tables by translation text ("040904B0"), each by key; looked up without regard to case.
    std::map<std::string, std::map<std::string, std::string>> stringTables;
};

// The block compiled into this library.
VersionBlock GetLibraryVersionBlock();

// "%04x%04x" of the first language and code page, "040904B0" without any.
std::string GetFileVersionTranslation(const std::string& fileName);
// The string value of the key in the table of the first translation; empty when absent.
std::string GetFileVersionInfoString(const std::string& fileName, const std::string& key);
// The "ProductName" string value.
std::string GetProductNameOfFile(const std::string& fileName);
// "%i.%i.%i.%i" of the file version, or "No data".
std::string GetFileVersionText(const std::string& fileName);
// "%i.%i.%i.%i" of the product version, "%i.%i" when its revision is 0, or "No data".
std::string GetProductVersionText(const std::string& fileName);

// Test hook: replaces how a file's block is found (null: the built-in rule).
using VersionBlockLoader = std::function<std::optional<VersionBlock>(const std::string& fileName)>;
void SetVersionBlockLoaderForTesting(VersionBlockLoader loader);
// Readers currently holding the block; 0 whenever no reader runs.
int32_t GetVersionInfoReaderCountForTesting();

}  // namespace arvo
