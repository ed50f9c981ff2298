// src/firmware/download/Arvo4EtherCatModuleInitialFirmwareDownloadMethod.cpp
#include "firmware/download/Arvo4EtherCatModuleInitialFirmwareDownloadMethod.h"

#include "firmware/download/DownloadMessages.h"
#include "firmware/package/Arvo4FirmwareFile.h"
#include "platform/MemFile.h"

namespace arvo {

CArvo4EtherCatModuleInitialFirmwareDownloadMethod::CArvo4EtherCatModuleInitialFirmwareDownloadMethod()
    : m_moduleImage(std::make_unique<CEtherCatModuleImage>())
{
    SetIdAndName(k_MethodId, DownloadMessageText(kMsgEtherCatCardDownload));
    m_moduleImage->SetMethod(this);
    m_moduleImage->SetCommunication(GetCommunication());
}

CArvo4EtherCatModuleInitialFirmwareDownloadMethod::~CArvo4EtherCatModuleInitialFirmwareDownloadMethod()
{
    // The worker uses the module image: it ends before the image goes.
    Stop();
}

uint32_t CArvo4EtherCatModuleInitialFirmwareDownloadMethod::Run()
{
    SetState(ThreadState::Running);
    if (!m_moduleImage) {
        SetState(ThreadState::Stopped);
        return 0;
    }
    NotifyDownloadStarted();
    ClearStepTexts();
    ClearStepResults();
    bool result = false;
    if (LoadCardImage()) {
        result = Download();
        m_moduleImage->FreeImage();
        m_moduleImage->Restore();
        ReenableDownloaderSteps();
    }
    m_moduleImage->FreeImage();
    // The result is stored before the end is told, so that whoever hears of the end finds it.
    SetResult(result);
    NotifyDownloadFinished(result);
    SetState(ThreadState::Stopped);
    return 0;
}

bool CArvo4EtherCatModuleInitialFirmwareDownloadMethod::LoadCardImage()
{
    CArvo4FirmwareFile package;
    if (!package.OpenPackage(GetFirmwarePath()))
        return false;
    const std::string entry = package.FindStorageBySuffix(CArvo4FirmwareFile::k_Entry);
    CMemFile image(CMemFile::k_DefaultGrowthStep);
    const bool read = !entry.empty() && package.ReadStreamToFile(entry + "\\BinaryFiles\\", k_CardImageStream, image);
    package.ClosePackage();
    return read && image.SeekToBegin() && m_moduleImage->LoadImage(&image, nullptr);
}

bool CArvo4EtherCatModuleInitialFirmwareDownloadMethod::CollectLists(SSectionLists& lists)
{
    // A failed write of the serial number does not stop the download.
    m_moduleImage->SetSerialNumberSymbol(k_FirmwareSubFile, m_serialNumber);
    bool result = m_moduleImage->MergeSubFile(k_SlaveInformationSubFile, k_FirmwareSubFile, lists.mergeChanged) &&
                  m_moduleImage->CollectSections(k_FirmwareSubFile, "S", lists.staticBlocks) &&
                  m_moduleImage->CollectSections(k_FirmwareSubFile, "B", lists.bootBlocks) &&
                  m_moduleImage->CollectSections(k_FirmwareSubFile, "P", lists.programBlocks);
    if (result && !lists.mergeChanged)
        result = m_moduleImage->CollectSections(k_SlaveInformationSubFile, "", lists.slaveInformation);
    return result;
}

bool CArvo4EtherCatModuleInitialFirmwareDownloadMethod::AddProgressTotals(const SSectionLists& lists)
{
    ResetProgress();
    for (const FlashBlockList* list :
         {&lists.staticBlocks, &lists.bootBlocks, &lists.programBlocks, &lists.slaveInformation}) {
        uint32_t bytes = 0;
        SumSectionLengths(*list, bytes);
        AddProgressTotal(bytes);
    }
    return true;
}

uint32_t CArvo4EtherCatModuleInitialFirmwareDownloadMethod::KeepRunning()
{
    return IsRunning() ? 1 : 0;
}

void CArvo4EtherCatModuleInitialFirmwareDownloadMethod::MarkStopped(uint32_t keepRunning)
{
    if (keepRunning == 0)
        SetState(ThreadState::StopRequested);
}

bool CArvo4EtherCatModuleInitialFirmwareDownloadMethod::Download()
{
    SSectionLists lists;
    bool result = CollectLists(lists) && AddProgressTotals(lists) && m_moduleImage->Prepare();

    uint32_t keepRunning = KeepRunning();
    result = result && m_moduleImage->ConnectAndErase(&keepRunning);
    MarkStopped(keepRunning);

    const std::pair<const char*, const FlashBlockList*> groups[] = {
        {"S", &lists.staticBlocks}, {"B", &lists.bootBlocks}, {"P", &lists.programBlocks}};
    for (const auto& [letter, blocks] : groups) {
        const std::string name = result ? CEtherCatModuleImage::GetBlockName(letter) : std::string();
        keepRunning = KeepRunning();
        result = result && m_moduleImage->DownloadBlocks(*blocks, name, &keepRunning);
        MarkStopped(keepRunning);
    }

    keepRunning = KeepRunning();
    if (!lists.mergeChanged)
        result =
            result && m_moduleImage->DownloadBlocks(lists.slaveInformation, k_SlaveInformationBlockName, &keepRunning);
    MarkStopped(keepRunning);

    keepRunning = KeepRunning();
    result = result && m_moduleImage->Go(&keepRunning);
    MarkStopped(keepRunning);
    return result;
}

bool CArvo4EtherCatModuleInitialFirmwareDownloadMethod::SetCommunication(CFirmwareDownloadCommunication* communication)
{
    CFirmwareDownloadMethod::SetCommunication(communication);
    if (!m_moduleImage)
        return false;
    m_moduleImage->SetCommunication(communication);
    return true;
}

bool CArvo4EtherCatModuleInitialFirmwareDownloadMethod::CheckPreconditions()
{
    return true;
}

bool CArvo4EtherCatModuleInitialFirmwareDownloadMethod::CheckDeviceState()
{
    return false;
}

bool CArvo4EtherCatModuleInitialFirmwareDownloadMethod::SetSerialNumber(uint64_t serialNumber)
{
    m_serialNumber = serialNumber;
    return true;
}

bool CArvo4EtherCatModuleInitialFirmwareDownloadMethod::ReadSerialNumber(uint64_t& serialNumber)
{
    serialNumber = 0;
    return true;
}

bool CArvo4EtherCatModuleInitialFirmwareDownloadMethod::GetSerialNumber(uint64_t& /*serialNumber*/)
{
    return true;
}

bool CArvo4EtherCatModuleInitialFirmwareDownloadMethod::LoadFirmwareFiles(const std::string& packagePath,
                                                                          bool showMessages)
{
    return m_moduleImage && CEtherCatModuleImage::LoadPackageFiles(packagePath, showMessages);
}

bool CArvo4EtherCatModuleInitialFirmwareDownloadMethod::CheckHardwareVersion(const std::string& /*packagePath*/,
                                                                             bool /*flag*/)
{
    return true;
}

bool CArvo4EtherCatModuleInitialFirmwareDownloadMethod::DetermineDownloadMode(const std::string& /*packagePath*/)
{
    return true;
}

bool CArvo4EtherCatModuleInitialFirmwareDownloadMethod::ReadDeviceVersion(uint16_t&, uint16_t&, uint16_t&, uint16_t&)
{
    return false;
}

bool CArvo4EtherCatModuleInitialFirmwareDownloadMethod::ReadDeviceVersionEx(uint16_t&, uint16_t&, uint16_t&, uint16_t&)
{
    return false;
}

bool CArvo4EtherCatModuleInitialFirmwareDownloadMethod::ReadVersionValue(uint16_t& /*value*/)
{
    return false;
}

bool CArvo4EtherCatModuleInitialFirmwareDownloadMethod::ReservedOperation()
{
    return false;
}

}  // namespace arvo
