// src/firmware/package/ArvoFirmwareFile.cpp
#include "firmware/package/ArvoFirmwareFile.h"

#include "firmware/package/FirmwareMessages.h"
#include "firmware/ui/DirDialog.h"
#include "platform/UiHook.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace arvo {

namespace {

enum class FileList { Binary, Parameter, Doc };

// One file an entry must list: in which list, the name a list entry must end with, and a second
// name that may stand in for it.
struct SRequiredFile {
    const char* entry;
    FileList list;
    const char* fileName;
    const char* alternative;  // none, or a name that also meets the row (the row reports the alternative)
    bool containsUpperCase;   // the upper-cased list entry must hold the name anywhere
};

// clang-format off
const SRequiredFile k_RequiredFiles[] = {
    {CARVOFirmwareFile::k_ArvoEntry, FileList::Binary,    "ArvoCode.out",         nullptr,        false},
    {CARVOFirmwareFile::k_ArvoEntry, FileList::Binary,    "F2407PRG.OUT",         nullptr,        true},
    {CARVOFirmwareFile::k_ArvoEntry, FileList::Binary,    "TiBoot.out",           nullptr,        false},
    {CARVOFirmwareFile::k_ArvoEntry, FileList::Parameter, "ObjectDictionary.eds", nullptr,        false},
    {CARVOFirmwareFile::k_ArvoEntry, FileList::Doc,       "ReadMe.txt",           nullptr,        false},
    {CARVOFirmwareFile::k_VubEntry,  FileList::Binary,    "VubCode.out",          nullptr,        false},
    {CARVOFirmwareFile::k_VubEntry,  FileList::Binary,    "F2407PRG.OUT",         "FlshCtrl.out", false},
    {CARVOFirmwareFile::k_VubEntry,  FileList::Binary,    "TiBoot.out",           nullptr,        false},
    {CARVOFirmwareFile::k_VubEntry,  FileList::Parameter, "SystemParameter.ini",  nullptr,        false},
    {CARVOFirmwareFile::k_VubEntry,  FileList::Parameter, "StatusParameter.ini",  nullptr,        false},
    {CARVOFirmwareFile::k_VubEntry,  FileList::Doc,       "ReadMe.txt",           nullptr,        false},
};
// clang-format on

char ArvoFirmwareFileUpperAscii(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string ArvoFirmwareFileUpperCased(std::string text)
{
    for (char& c : text)
        c = ArvoFirmwareFileUpperAscii(c);
    return text;
}

bool ArvoFirmwareFileEndsWithIgnoringCase(const std::string& text, const std::string& name)
{
    return text.size() >= name.size() && ArvoFirmwareFileUpperCased(text.substr(text.size() - name.size())) == ArvoFirmwareFileUpperCased(name);
}

const std::list<std::string>& ListOf(const CFirmwareInfo& info, FileList list)
{
    switch (list) {
    case FileList::Parameter:
        return info.parameterFiles;
    case FileList::Doc:
        return info.docFiles;
    case FileList::Binary:
        break;
    }
    return info.binaryFiles;
}

bool ListHolds(const std::list<std::string>& files, const std::string& name, bool containsUpperCase)
{
    for (const std::string& file : files) {
        if (containsUpperCase ? ArvoFirmwareFileUpperCased(file).find(name) != std::string::npos : ArvoFirmwareFileEndsWithIgnoringCase(file, name))
            return true;
    }
    return false;
}

// The name reported when the row is not met; empty when it is.
std::string MissingFile(const SRequiredFile& row, const CFirmwareInfo& info)
{
    const std::list<std::string>& files = ListOf(info, row.list);
    if (ListHolds(files, row.fileName, row.containsUpperCase))
        return {};
    if (row.alternative == nullptr)
        return row.fileName;
    return ListHolds(files, row.alternative, false) ? std::string() : row.alternative;
}

void ShowInformation(const std::string& text)
{
    ShowMessageDialog(static_cast<int>(MessageDialogKind::InformationOk), text);
}

}  // namespace

bool CARVOFirmwareFile::LoadFiles(const std::string& entryStoragePath, bool showMessages)
{
    CFirmwareInfo info;
    if (!ReadSummary(entryStoragePath, &info)) {
        if (showMessages)
            ShowInformation(FirmwareMessageText(kMsgSummaryUnreadable));
        return false;
    }
    const auto rowOfEntry = [&entryStoragePath](const SRequiredFile& row) { return entryStoragePath == row.entry; };
    if (std::none_of(std::begin(k_RequiredFiles), std::end(k_RequiredFiles), rowOfEntry))
        return false;
    CWaitCursor wait;
    for (const SRequiredFile& row : k_RequiredFiles) {
        if (!rowOfEntry(row))
            continue;
        const std::string missing = MissingFile(row, info);
        if (!missing.empty()) {
            wait.Restore();
            // A package that lacks a file is always reported, whatever the caller asked.
            ShowInformation(FirmwareMessageText(kMsgFirmwareFileMissing, missing));
            return false;
        }
    }
    return true;
}

std::string CARVOFirmwareFile::StartFolderOf(const std::string& packagePath)
{
    if (packagePath.size() >= 4 && packagePath[packagePath.size() - 4] == '.') {
        const size_t slash = packagePath.rfind('/');
        return slash == std::string::npos ? std::string() : packagePath.substr(0, slash + 1);
    }
    return packagePath;
}

std::string CARVOFirmwareFile::ObjectDictionaryFileName(const CFirmwareInfo& info)
{
    char name[64];
    std::snprintf(name, sizeof name, "ObjectDictionary_%.4Xh_%.4Xh_%.4Xh_%.4Xh.eds", info.GetSoftwareVersion(),
                  info.GetHardwareVersion(), info.GetApplicationNumber(), info.GetApplicationVersion());
    return name;
}

bool CARVOFirmwareFile::SelectParameterFile(const std::string& /*text*/, CFirmwareInfo* info, bool showMessages)
{
    if (info == nullptr)
        return false;
    CDirDialog chooser;
    chooser.bannerText = FirmwareMessageText(kMsgChooseDictionaryFolderBanner);
    chooser.windowTitle = FirmwareMessageText(kMsgChooseDictionaryFolderTitle);
    chooser.initialSelection = StartFolderOf(info->GetPackagePath());
    if (chooser.DoBrowse() != 1)
        return false;
    CWaitCursor wait;
    std::string folder = chooser.resultPath;
    if (!folder.empty() && folder.back() == '/')
        folder.pop_back();

    const bool written = WriteObjectDictionary(folder, *info);
    wait.Restore();
    if (showMessages) {
        if (written)
            ShowInformation(FirmwareMessageText(kMsgDictionaryWritten));
        else
            ShowMessageDialog(static_cast<int>(MessageDialogKind::ErrorOk),
                              FirmwareMessageText(kMsgDictionaryNotWritten));
    }
    return written;
}

bool CARVOFirmwareFile::WriteObjectDictionary(const std::string& folder, const CFirmwareInfo& info)
{
    if (!OpenPackage(info.GetPackagePath()))
        return false;
    const bool written = StoreStream(info.entryStoragePath + "\\Parameter\\", "ObjectDictionary.eds",
                                     folder + "/" + ObjectDictionaryFileName(info));
    ClosePackage();
    return written;
}

}  // namespace arvo
