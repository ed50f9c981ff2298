// src/firmware/package/Arvo4FirmwareFile.cpp
#include "firmware/package/Arvo4FirmwareFile.h"

#include "firmware/flash/FlashFile.h"
#include "firmware/package/ApplicationAdjustment.h"
#include "firmware/package/ArvoFirmwareFile.h"
#include "firmware/package/FirmwareMessages.h"
#include "firmware/ui/DirDialog.h"
#include "platform/MemFile.h"
#include "platform/UiHook.h"
#include "util/XmlReader.h"

#include <cstdio>
#include <optional>
#include <string_view>

namespace arvo {

namespace {

constexpr size_t k_StreamGrowthStep = 1024;

char UpperAscii(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string UpperCased(std::string text)
{
    for (char& c : text)
        c = UpperAscii(c);
    return text;
}

bool ListHoldsName(const std::list<std::string>& files, const std::string& name)
{
    const std::string wanted = UpperCased(name);
    for (const std::string& file : files) {
        if (UpperCased(file) == wanted)
            return true;
    }
    return false;
}

bool ListHoldsText(const std::list<std::string>& files, const std::string& upperText)
{
    for (const std::string& file : files) {
        if (UpperCased(file).find(upperText) != std::string::npos)
            return true;
    }
    return false;
}

// The name of the first file the entry lacks; empty when it is complete.
std::string MissingFile(const CFirmwareInfo& info)
{
    if (!ListHoldsName(info.binaryFiles, k_Arvo4CodeImage) &&
        !ListHoldsName(info.binaryFiles, k_Arvo4CodeImageCompressed))
        return k_Arvo4CodeImage;
    if (!ListHoldsName(info.parameterFiles, CArvo4FirmwareFile::k_DeviceDescriptionStream))
        return CArvo4FirmwareFile::k_DeviceDescriptionStream;
    if (!ListHoldsText(info.docFiles, k_ReadmeFileName))
        return k_ReadmeFileName;
    return {};
}

// A product family goes into a file name: only characters that cannot leave the folder or
// surprise a shell are taken.
bool IsSafeFileNamePart(const std::string& text)
{
    if (text.empty())
        return false;
    for (const char c : text) {
        const bool letterOrDigit = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (!letterOrDigit && c != ' ' && c != '_' && c != '.' && c != '-')
            return false;
    }
    return true;
}

std::string ParameterStorageOf(const std::string& entryStoragePath)
{
    return entryStoragePath + k_ParameterStorageSuffix + "\\";
}

void ShowMessage(MessageDialogKind kind, int message, const std::string& argument = {})
{
    ShowMessageDialog(static_cast<int>(kind), FirmwareMessageText(message, argument));
}

}  // namespace

bool CArvo4FirmwareFile::LoadFiles(const std::string& entryStoragePath, bool showMessages)
{
    CFirmwareInfo info;
    if (!ReadSummary(entryStoragePath, &info)) {
        if (showMessages)
            ShowMessage(MessageDialogKind::ErrorOk, kMsgErrorReadingFirmwareInfo);
        return false;
    }
    CWaitCursor wait;
    if (!IsArvo4FirmwareStoragePath(entryStoragePath))
        return false;
    const std::string missing = MissingFile(info);
    if (missing.empty())
        return true;
    wait.Restore();
    if (showMessages)
        ShowMessage(MessageDialogKind::InformationOk, kMsgFileMissing, missing);
    return false;
}

bool CArvo4FirmwareFile::ReadSummary(const std::string& entryStoragePath, CFirmwareInfo* info)
{
    return CFirmwareFile::ReadSummary(entryStoragePath, info) && ReadProductName(entryStoragePath, info);
}

bool CArvo4FirmwareFile::OpenDeviceIdentity(const std::string& entryStoragePath, CXmlReader& reader) const
{
    if (!IsPackageOpen())
        return false;
    CMemFile description(k_StreamGrowthStep);
    if (!ReadStreamToFile(ParameterStorageOf(entryStoragePath), k_DeviceDescriptionStream, description))
        return false;
    std::string_view text(reinterpret_cast<const char*>(description.GetBytes().data()), description.GetBytes().size());
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    // Parse takes a zero-terminated copy: the stream bytes carry no terminator.
    return reader.Parse(std::string(text)) && reader.GotoRoot() && reader.GotoChild("Profile") &&
           reader.GotoChild("ProfileBody") && reader.GotoChild("DeviceIdentity");
}

bool CArvo4FirmwareFile::ReadProductName(const std::string& entryStoragePath, CFirmwareInfo* info)
{
    CXmlReader reader;
    std::string name;
    if (info == nullptr || !OpenDeviceIdentity(entryStoragePath, reader) || !reader.GotoChild("productName") ||
        !reader.GetText(&name))
        return false;
    info->SetProductName(name);
    return true;
}

std::string CArvo4FirmwareFile::ReadProductFamily(const std::string& entryStoragePath)
{
    CXmlReader reader;
    std::string family;
    if (!OpenDeviceIdentity(entryStoragePath, reader) || !reader.GotoChild("productFamily") ||
        !reader.GetText(&family) || !IsSafeFileNamePart(family))
        return k_DefaultProductFamily;
    return family;
}

std::string CArvo4FirmwareFile::GetPackageFolder(const CFirmwareInfo& info)
{
    return CARVOFirmwareFile::StartFolderOf(info.GetPackagePath());
}

std::string CArvo4FirmwareFile::ParameterFileName(bool slaveInformation, const std::string& productFamily,
                                                  const CFirmwareInfo& info)
{
    char numbers[32];
    std::snprintf(numbers, sizeof numbers, "%.4Xh_%.4Xh_%.4Xh_%.4Xh", info.GetSoftwareVersion(),
                  info.GetHardwareVersion(), info.GetApplicationNumber(), info.GetApplicationVersion());
    return "Dravo_" + productFamily + "_" + numbers + (slaveInformation ? "_ESI.xml" : ".eds");
}

bool CArvo4FirmwareFile::ExportParameterFile(const std::string& kind, const std::string& folder, CFirmwareInfo* info,
                                             bool showMessages)
{
    if (info == nullptr)
        return false;
    std::string target = folder;
    std::optional<CWaitCursor> wait;
    if (!target.empty())
        wait.emplace();
    if (target.empty()) {
        CDirDialog chooser;
        chooser.windowTitle = FirmwareMessageText(kMsgSelectDirectory);
        if (kind == k_ExportKindEds)
            chooser.bannerText = FirmwareMessageText(kMsgSelectEdsFolder);
        else if (kind == k_ExportKindEsi)
            chooser.bannerText = FirmwareMessageText(kMsgSelectEsiFolder);
        chooser.initialSelection = GetPackageFolder(*info);
        if (chooser.DoBrowse() != 1)
            return false;
        wait.emplace();
        target = chooser.resultPath;
        while (!target.empty() && target.back() == '/')
            target.pop_back();
    }
    if (target.empty() || !OpenPackage(info->GetPackagePath()))
        return false;
    const bool eds = kind == k_ExportKindEds;
    const bool esi = kind == k_ExportKindEsi;
    const bool written = (eds || esi) && WriteParameterFile(esi, target, *info);
    ClosePackage();
    wait.reset();
    if ((eds || esi) && showMessages) {
        if (written)
            ShowMessage(MessageDialogKind::InformationOk, eds ? kMsgEdsExported : kMsgEsiExported);
        else
            ShowMessage(MessageDialogKind::ErrorOk, eds ? kMsgEdsNotExported : kMsgEsiNotExported);
    }
    return written;
}

bool CArvo4FirmwareFile::WriteParameterFile(bool slaveInformation, const std::string& folder,
                                            const CFirmwareInfo& info)
{
    const std::string name = ParameterFileName(slaveInformation, ReadProductFamily(info.entryStoragePath), info);
    return StoreStream(ParameterStorageOf(info.entryStoragePath),
                       slaveInformation ? k_SlaveInformationStream : k_ObjectDictionaryStream, folder + "/" + name);
}

bool CArvo4FirmwareFile::ReadCodeFile(const std::string& entryStoragePath, CFile& code) const
{
    const std::string binaries = entryStoragePath + "\\BinaryFiles\\";
    // The ARVO4 code file is never deciphered here: the ".qsdc" form is read like the plain one.
    return IsPackageOpen() && (ReadStreamToFile(binaries, k_Arvo4CodeImageCompressed, code) ||
                               ReadStreamToFile(binaries, k_Arvo4CodeImage, code));
}

bool CArvo4FirmwareFile::ReadApplicationFlags(int imageChoice, CApplicationAdjustment* adjustment)
{
    if (adjustment == nullptr || !IsPackageOpen())
        return false;
    CMemFile code(k_StreamGrowthStep);
    CFlashFile image;
    if (!ReadCodeFile(k_Entry, code) || !image.Load(&code))
        return false;
    CFlashFile* application = nullptr;
    if (!image.FindQsdImage(imageChoice == 1 ? k_ApplicationImageId : 0, application) || application == nullptr)
        return false;
    adjustment->SetDescriptionKinds(static_cast<int32_t>(application->GetApplicationValue1()),
                                    static_cast<int32_t>(application->GetApplicationValue2()));
    return true;
}

}  // namespace arvo
