// src/util/VersionInfo.cpp
#include "util/VersionInfo.h"

#include "ArvoVersion.h"
#include "platform/ProcessInfo.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>

namespace arvo {

namespace {

constexpr const char* kDefaultTranslation = "040904B0";
constexpr const char* kNoData = "No data";

std::string Fold(const std::string& text)
{
    std::string folded = text;
    for (char& c : folded) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return folded;
}

std::string ResolvePath(const std::string& fileName)
{
    char resolved[PATH_MAX];
    return ::realpath(fileName.c_str(), resolved) ? std::string(resolved) : std::string();
}

// The library's block belongs to its own file only when that file is a separate module; linked into
// a program, the program's file is not the library's.
bool IsLibraryFile(const std::string& fileName)
{
    const std::string resolved = ResolvePath(fileName);
    const std::string library = GetLibraryModulePath();
    return !resolved.empty() && resolved == library && library != ResolvePath(GetHostExecutablePath());
}

std::optional<VersionBlock> LoadBuiltInBlock(const std::string& fileName)
{
    if (!IsLibraryFile(fileName))
        return std::nullopt;
    return GetLibraryVersionBlock();
}

// The one block in use and its readers. The lock is recursive because a reader calls other readers
// (the string lookup asks for the translation), which share the block already loaded.
struct CVersionInfoState {
    std::recursive_mutex lock;
    int32_t readers = 0;
    std::unique_ptr<VersionBlock> block;
    VersionBlockLoader loader;
};

CVersionInfoState& GetState()
{
    static CVersionInfoState state;
    return state;
}

// Loads the block when no reader holds one and counts one more reader.
void AcquireFileVersionInfo(CVersionInfoState& state, const std::string& fileName)
{
    if (state.readers == 0) {
        state.block.reset();
        std::optional<VersionBlock> loaded = state.loader ? state.loader(fileName) : LoadBuiltInBlock(fileName);
        if (loaded)
            state.block = std::make_unique<VersionBlock>(std::move(*loaded));
    }
    ++state.readers;
}

// Every reader releases before it returns; the last one frees the block.
void ReleaseFileVersionInfo(CVersionInfoState& state)
{
    if (state.readers > 0)
        --state.readers;
    if (state.readers == 0)
        state.block.reset();
}

// Holds the lock and one reader's share of the block from acquire to release.
class CVersionBlockReader {
public:
    explicit CVersionBlockReader(const std::string& fileName) : m_state(GetState()), m_guard(m_state.lock)
    {
        AcquireFileVersionInfo(m_state, fileName);
    }
    ~CVersionBlockReader() { ReleaseFileVersionInfo(m_state); }
    CVersionBlockReader(const CVersionBlockReader&) = delete;
    CVersionBlockReader& operator=(const CVersionBlockReader&) = delete;

    const VersionBlock* Block() const { return m_state.block.get(); }

private:
    CVersionInfoState& m_state;
    std::lock_guard<std::recursive_mutex> m_guard;
};

std::string FormatVersion(const VersionNumber& version, bool shortenWithoutRevision)
{
    char text[32];
    if (shortenWithoutRevision && version.revision == 0) {
        std::snprintf(text, sizeof text, "%i.%i", version.major, version.minor);
    } else {
        std::snprintf(text, sizeof text, "%i.%i.%i.%i", version.major, version.minor, version.build, version.revision);
    }
    return text;
}

}  // namespace

VersionBlock GetLibraryVersionBlock()
{
    VersionBlock block;
    const VersionNumber version{ARVO_VERSION_MAJOR, ARVO_VERSION_MINOR, ARVO_VERSION_PATCH, ARVO_VERSION_BUILD};
    block.fixedInfo = FixedVersionInfo{version, version};
    block.translations.emplace_back(0x0409, 0x04B0);
    block.stringTables[kDefaultTranslation] = {
        {"ProductName", ARVO_PRODUCT_NAME},
        {"FileVersion", ARVO_VERSION_TEXT},
        {"ProductVersion", ARVO_VERSION_TEXT},
    };
    return block;
}

std::string GetFileVersionTranslation(const std::string& fileName)
{
    std::string result = kDefaultTranslation;
    CVersionBlockReader reader(fileName);
    if (reader.Block() && !reader.Block()->translations.empty()) {
        const auto [language, codePage] = reader.Block()->translations.front();
        char text[16];
        std::snprintf(text, sizeof text, "%04x%04x", language, codePage);
        result = text;
    }
    return result;
}

std::string GetFileVersionInfoString(const std::string& fileName, const std::string& key)
{
    CVersionBlockReader reader(fileName);
    const std::string translation = GetFileVersionTranslation(fileName);
    if (!reader.Block())
        return {};
    for (const auto& [tableName, table] : reader.Block()->stringTables) {
        if (Fold(tableName) != Fold(translation))
            continue;
        for (const auto& [name, value] : table) {
            if (Fold(name) == Fold(key))
                return value.substr(0, value.find('\0'));
        }
    }
    return {};
}

std::string GetProductNameOfFile(const std::string& fileName)
{
    return GetFileVersionInfoString(fileName, "ProductName");
}

std::string GetFileVersionText(const std::string& fileName)
{
    CVersionBlockReader reader(fileName);
    if (!reader.Block() || !reader.Block()->fixedInfo)
        return kNoData;
    return FormatVersion(reader.Block()->fixedInfo->fileVersion, false);
}

std::string GetProductVersionText(const std::string& fileName)
{
    CVersionBlockReader reader(fileName);
    if (!reader.Block() || !reader.Block()->fixedInfo)
        return kNoData;
    return FormatVersion(reader.Block()->fixedInfo->productVersion, true);
}

void SetVersionBlockLoaderForTesting(VersionBlockLoader loader)
{
    CVersionInfoState& state = GetState();
    std::lock_guard<std::recursive_mutex> guard(state.lock);
    state.loader = std::move(loader);
}

int32_t GetVersionInfoReaderCountForTesting()
{
    CVersionInfoState& state = GetState();
    std::lock_guard<std::recursive_mutex> guard(state.lock);
    return state.readers;
}

}  // namespace arvo
