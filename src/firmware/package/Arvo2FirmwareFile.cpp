// src/firmware/package/Arvo2FirmwareFile.cpp
#include "firmware/package/Arvo2FirmwareFile.h"

#include "firmware/package/ArvoFirmwareFile.h"
#include "firmware/ui/DirDialog.h"
#include "platform/UiHook.h"

#include <cstdio>

namespace arvo {

namespace {

// The texts this reader shows; the fifth line of every box names the file kind.
constexpr const char* k_BoxFooter = "Firmware File";
constexpr const char* k_ErrorReadingInfos = "Error reading firmware infos.";                              // 1097
constexpr const char* k_NoFirmwareForController = "No firmware for this controller in this firmware file!";  // 1189
constexpr const char* k_CodeFileMissing = "The binary file 'Arvo2Code.out' is missing!";                   // 4112
constexpr const char* k_DictionaryMissing = "The parameter file 'ObjectDictionary.eds' is missing!";        // 4113
constexpr const char* k_FileMissingFormat = "The file '%s' does not exist.";                               // 1102
constexpr const char* k_ExportSucceeded = "EDS file successfully exported.";                               // 4108
constexpr const char* k_ExportFailed = "EDS file export failed.";                                          // 4109
constexpr const char* k_ChooserTitle = "Select directory";
constexpr const char* k_ChooserBanner = "Select directory for EDS File Export!";

char LowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// The last name.size() characters of the text (all of it when shorter) equal the name, case ignored.
bool EndsWithIgnoringCase(const std::string& text, const std::string& name)
{
    if (text.size() < name.size())
        return false;
    for (size_t i = 0; i < name.size(); ++i) {
        if (LowerAscii(text[text.size() - name.size() + i]) != LowerAscii(name[i]))
            return false;
    }
    return true;
}

bool ListHolds(const std::list<std::string>& files, const std::string& name)
{
    for (const std::string& file : files) {
        if (EndsWithIgnoringCase(file, name))
            return true;
    }
    return false;
}

void ShowBox(bool showMessages, MessageDialogKind kind, const std::string& text)
{
    if (showMessages)
        ShowMessageDialog(static_cast<int>(kind), text, {}, {}, {}, k_BoxFooter);
}

std::string FileMissingText(const char* name)
{
    char text[96];
    std::snprintf(text, sizeof text, k_FileMissingFormat, name);
    return text;
}

}  // namespace

bool CArvo2FirmwareFile::LoadFiles(const std::string& entryStoragePath, bool showMessages)
{
    CFirmwareInfo info;
    if (!ReadSummary(entryStoragePath, &info)) {
        ShowBox(showMessages, MessageDialogKind::ErrorOk, k_ErrorReadingInfos);
        return false;
    }
    CWaitCursor wait;
    // The storage name is compared exactly: another letter case is another family's storage.
    const std::string storage(k_Storage);
    const std::string tail =
        entryStoragePath.size() >= storage.size() ? entryStoragePath.substr(entryStoragePath.size() - storage.size())
                                                  : entryStoragePath;
    const char* failure = nullptr;
    std::string missing;
    if (tail != storage)
        failure = k_NoFirmwareForController;
    else if (!ListHolds(info.binaryFiles, k_CodeFile))
        failure = k_CodeFileMissing;
    else if (!ListHolds(info.parameterFiles, k_ObjectDictionaryFile))
        failure = k_DictionaryMissing;
    else if (!ListHolds(info.docFiles, k_ReadMeFile))
        missing = FileMissingText(k_ReadMeFile);
    if (failure == nullptr && missing.empty())
        return true;
    wait.Restore();
    ShowBox(showMessages, MessageDialogKind::ErrorOk, failure != nullptr ? std::string(failure) : missing);
    return false;
}

std::string CArvo2FirmwareFile::ObjectDictionaryFileName(const CFirmwareInfo& info)
{
    char name[64];
    std::snprintf(name, sizeof name, "Dravo_ARVO2_%.4Xh_%.4Xh_%.4Xh_%.4Xh.eds", info.GetSoftwareVersion(),
                  info.GetHardwareVersion(), info.GetApplicationNumber(), info.GetApplicationVersion());
    return name;
}

bool CArvo2FirmwareFile::SelectParameterFile(const std::string& targetFolder, CFirmwareInfo* info, bool showMessages)
{
    if (info == nullptr)
        return false;
    std::string folder = targetFolder;
    if (folder.empty()) {
        folder = CARVOFirmwareFile::StartFolderOf(info->GetPackagePath());
        if (folder == info->GetPackagePath())
            folder.clear();  // no extension: no folder to start in
        CDirDialog chooser;
        chooser.windowTitle = k_ChooserTitle;
        chooser.bannerText = k_ChooserBanner;
        chooser.initialSelection = folder;
        // Without a confirmed choice the package's own folder is the target.
        if (chooser.DoBrowse() == 1)
            folder = chooser.resultPath;
        if (!folder.empty() && folder.back() == '/')
            folder.pop_back();
    }
    if (folder.empty())
        return false;
    CWaitCursor wait;
    const bool written = WriteObjectDictionary(folder, *info);
    wait.Restore();
    ShowBox(showMessages, written ? MessageDialogKind::InformationOk : MessageDialogKind::ErrorOk,
            written ? k_ExportSucceeded : k_ExportFailed);
    return written;
}

bool CArvo2FirmwareFile::WriteObjectDictionary(const std::string& folder, const CFirmwareInfo& info)
{
    if (!OpenPackage(info.GetPackagePath()))
        return false;
    const bool written = StoreStream(info.entryStoragePath + "\\Parameter\\", k_ObjectDictionaryFile,
                                     folder + "/" + ObjectDictionaryFileName(info));
    ClosePackage();
    return written;
}

}  // namespace arvo
