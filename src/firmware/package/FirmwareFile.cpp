// src/firmware/package/FirmwareFile.cpp
#include "firmware/package/FirmwareFile.h"

#include "firmware/package/FirmwareMessages.h"
#include "firmware/ui/SelectFirmwareInfoDlg.h"
#include "platform/MemFile.h"
#include "platform/RegularFile.h"
#include "platform/UiHook.h"

#include <climits>
#include <cstdlib>
#include <string_view>
#include <vector>
#include <sys/stat.h>

namespace arvo {

namespace {

enum class SummaryValueKind { Text, Hex, Time };

// One key of "Summary.txt", in the order the keys are read.
struct SSummaryKey {
    const char* section;
    const char* key;
    SummaryValueKind kind;
    bool required;  // a missing or malformed required key ends the read; others give 0
    std::string CFirmwareInfo::*text;
    uint16_t CFirmwareVersion::*number;
};

// clang-format off
const SSummaryKey k_SummaryKeys[] = {
    {"Header",  "Date",                       SummaryValueKind::Time, true,  nullptr,                       nullptr},
    {"Header",  "Visum",                      SummaryValueKind::Text, true,  &CFirmwareInfo::visum,         nullptr},
    {"Header",  "Meaning",                    SummaryValueKind::Text, true,  &CFirmwareInfo::meaning,       nullptr},
    {"Version", "SoftwareVersion",            SummaryValueKind::Hex,  true,  nullptr, &CFirmwareVersion::softwareVersion},
    {"Version", "HardwareVersion",            SummaryValueKind::Hex,  true,  nullptr, &CFirmwareVersion::hardwareVersion},
    {"Version", "ApplicationNumber",          SummaryValueKind::Hex,  true,  nullptr, &CFirmwareVersion::applicationNumber},
    {"Version", "ApplicationVersion",         SummaryValueKind::Hex,  true,  nullptr, &CFirmwareVersion::applicationVersion},
    {"Version", "BaseVersion",                SummaryValueKind::Hex,  false, nullptr, &CFirmwareVersion::baseVersion},
    {"Version", "SampleNumber",               SummaryValueKind::Text, true,  &CFirmwareInfo::sampleNumber,  nullptr},
    {"Version", "MinGuiCompatibilityVersion", SummaryValueKind::Hex,  false, nullptr, &CFirmwareVersion::minGuiCompatibilityVersion},
};

// The file lists: section, key stem (an index follows), list.
const struct SSummaryList {
    const char* section;
    const char* keyStem;
    std::list<std::string> CFirmwareInfo::*files;
} k_SummaryLists[] = {
    {"BinaryFiles",    "BinaryFile",    &CFirmwareInfo::binaryFiles},
    {"ParameterFiles", "ParameterFile", &CFirmwareInfo::parameterFiles},
    {"DocFiles",       "DocFile",       &CFirmwareInfo::docFiles},
    {"VariousFiles",   "VariousFile",   &CFirmwareInfo::variousFiles},
};
// clang-format on

bool ReadSummaryKey(CIniFile& summary, const SSummaryKey& entry, CFirmwareInfo& info)
{
    switch (entry.kind) {
    case SummaryValueKind::Time:
        return summary.GetTimeValue(entry.section, entry.key, info.date);
    case SummaryValueKind::Text:
        return summary.GetStringValue(entry.section, entry.key, info.*entry.text);
    case SummaryValueKind::Hex: {
        uint16_t& number = info.version.*entry.number;
        if (summary.GetHexValue(entry.section, entry.key, number))
            return true;
        number = 0;
        return false;
    }
    }
    return false;
}

void FillPackageFileStatus(const std::string& path, SPackageFileStatus& status)
{
    struct stat fileStatus {};
    if (::stat(path.c_str(), &fileStatus) != 0)
        return;
    status.creationTime = fileStatus.st_ctime;
    status.modificationTime = fileStatus.st_mtime;
    status.accessTime = fileStatus.st_atime;
    status.size = static_cast<uint64_t>(fileStatus.st_size);
    status.attributes = fileStatus.st_mode;
    char resolved[PATH_MAX];
    status.fullPath = ::realpath(path.c_str(), resolved) != nullptr ? resolved : path;
}

void ShowFirmwareError(bool show, int message)
{
    if (show)
        ShowMessageDialog(static_cast<int>(MessageDialogKind::ErrorOk), FirmwareMessageText(message));
}

}  // namespace

CFirmwareFile::~CFirmwareFile() = default;

bool CFirmwareFile::OpenPackage(const std::string& filePath)
{
    return m_package.Open(filePath);
}

bool CFirmwareFile::ClosePackage()
{
    return m_package.Close();
}

bool CFirmwareFile::IsPackageOpen() const
{
    return m_package.IsOpen();
}

bool CFirmwareFile::ReadStreamToFile(const std::string& storagePath, const std::string& streamName, CFile& file) const
{
    return IsPackageOpen() && m_package.ReadStream(storagePath, streamName, file);
}

bool CFirmwareFile::StoreStream(const std::string& storagePath, const std::string& streamName,
                                const std::string& targetPath) const
{
    CMemFile contents;
    if (!ReadStreamToFile(storagePath, streamName, contents))
        return false;
    const std::vector<uint8_t>& bytes = contents.GetBytes();
    const std::string_view view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return CRegularFile::Store(targetPath, view, 0644) == FileStatus::Ok;
}

bool CFirmwareFile::Open(std::string& entryName, bool showMessages)
{
    if (!IsPackageOpen()) {
        ShowFirmwareError(showMessages, kMsgErrorOpeningFirmwareFile);
        return false;
    }
    std::list<std::string> entries;
    if (!ReadFirmwareInfos(entries)) {
        ShowFirmwareError(showMessages, kMsgNoFirmwareForController);
        return false;
    }
    std::string choice = entries.front();
    if (entries.size() > 1 && !ChooseEntryByDialog(choice))
        return false;
    m_chosenEntry = choice;
    entryName = choice;
    return true;
}

bool CFirmwareFile::ChooseEntryByDialog(std::string& choice)
{
    // The dialog reads the package itself, and a package is opened exclusively.
    const std::string fileName = m_package.GetFileName();
    ClosePackage();
    CSelectFirmwareInfoDlg dialog;
    dialog.Load(fileName);
    if (dialog.DoModal() != kButtonOk)
        return false;
    choice = dialog.GetSelectedEntry();
    // Without an entry, or without the package behind it, nothing was opened.
    return !choice.empty() && OpenPackage(fileName);
}

bool CFirmwareFile::ReadFirmwareInfos(std::list<std::string>& entryNames)
{
    std::list<std::string> storages;
    const CStructuredStorage root = m_package.OpenStoragePath("");
    if (!m_package.ListStorages(root, "", m_chosenEntry, storages))
        return false;
    std::list<std::string> names;
    for (std::string path : storages) {
        if (path.empty())
            continue;
        if (path.front() == '\\')
            path.erase(0, 1);
        names.push_back(path.substr(0, path.find('\\')));
    }
    if (names.empty())
        return false;
    entryNames.splice(entryNames.end(), names);
    return true;
}

bool CFirmwareFile::IsFirmwareInfoAccepted(CFirmwareInfo /*info*/)
{
    return false;
}

bool CFirmwareFile::IsFirmwareInfoCompatible(CFirmwareInfo /*info*/)
{
    return false;
}

bool CFirmwareFile::LoadFiles(const std::string& /*entryStoragePath*/, bool /*showMessages*/)
{
    return false;
}

bool CFirmwareFile::SelectParameterFile(const std::string& /*text*/, CFirmwareInfo* /*info*/, bool /*showMessages*/)
{
    return false;
}

bool CFirmwareFile::ReadSummary(const std::string& entryStoragePath, CFirmwareInfo* info)
{
    if (info == nullptr || !IsPackageOpen())
        return false;
    const CStructuredStorage entry = m_package.OpenStoragePath(entryStoragePath);
    std::list<std::string> summaries;
    if (!m_package.FindStreams(entry, entryStoragePath, k_SummaryStream, summaries, false) || summaries.size() != 1)
        return false;
    CMemFile text(1024);
    if (!m_package.ReadStream(GetParentPath(summaries.front()), k_SummaryStream, text, k_MaxSummaryBytes))
        return false;
    CIniFile summary;
    summary.Attach(&text);

    info->packagePath = m_package.GetFileName();
    FillPackageFileStatus(info->packagePath, info->packageFileStatus);
    info->entryStoragePath = entryStoragePath;
    return ReadSummaryKeys(summary, *info);
}

bool CFirmwareFile::ReadSummaryKeys(CIniFile& summary, CFirmwareInfo& info)
{
    for (const SSummaryKey& entry : k_SummaryKeys) {
        if (!ReadSummaryKey(summary, entry, info) && entry.required)
            return false;
    }
    for (const SSummaryList& list : k_SummaryLists) {
        std::list<std::string>& files = info.*list.files;
        files.clear();
        std::string file;
        for (int index = 0; summary.GetStringValue(list.section, list.keyStem + std::to_string(index), file); ++index)
            files.push_back(file);
    }
    return true;
}

std::string CFirmwareFile::FindStorageBySuffix(const std::string& text) const
{
    if (!IsPackageOpen())
        return {};
    std::list<std::string> storages;
    const CStructuredStorage root = m_package.OpenStoragePath("");
    m_package.ListStoragesRecursive(root, "", "", storages, true);
    for (const std::string& path : storages) {
        const size_t first = path.find(text);
        if (first != std::string::npos && first + text.size() == path.size())
            return path;
    }
    return {};
}

std::string CFirmwareFile::GetParentPath(const std::string& path)
{
    const size_t last = path.rfind('\\');
    return last == std::string::npos ? std::string() : path.substr(0, last);
}

}  // namespace arvo
