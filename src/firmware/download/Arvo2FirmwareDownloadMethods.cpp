// src/firmware/download/Arvo2FirmwareDownloadMethods.cpp
#include "firmware/download/Arvo2FirmwareDownloadMethods.h"

#include "firmware/download/Arvo2FirmwareDownloadCommunication.h"
#include "firmware/download/DownloadClock.h"
#include "firmware/download/DownloadMessages.h"
#include "firmware/package/Arvo2FirmwareFile.h"
#include "platform/MemFile.h"
#include "platform/UiHook.h"

namespace arvo {

namespace {

constexpr uint32_t k_StreamGrowth = 1024;
constexpr const char* k_NoFirmwareOnDevice =
    "There's no firmware on the Device! No Compatibility Check!\nBe sure you select the right firmware version!";  // 1193

uint32_t Bytes(const CoffSectionRefs& list)
{
    return static_cast<uint32_t>(CCoffFileFlashSection::SumDataLengths(list));
}

}  // namespace

// ---- shared frame ----

CArvo2FirmwareDownloadMethod::CArvo2FirmwareDownloadMethod() : m_steps(std::make_unique<CArvo2FirmwareDownloadSteps>())
{
    m_steps->SetMethod(this);
}

CArvo2FirmwareDownloadMethod::~CArvo2FirmwareDownloadMethod()
{
    Stop();
}

bool CArvo2FirmwareDownloadMethod::SetCommunication(CFirmwareDownloadCommunication* communication)
{
    CFirmwareDownloadMethod::SetCommunication(communication);
    if (!m_steps)
        return false;
    m_steps->SetCommunication(dynamic_cast<CArvo2FirmwareDownloadCommunication*>(communication));
    m_steps->SetMethod(this);
    return true;
}

bool CArvo2FirmwareDownloadMethod::SetSerialNumber(uint64_t serialNumber)
{
    m_serialNumber = serialNumber;
    return true;
}

bool CArvo2FirmwareDownloadMethod::LoadFirmwareFiles(const std::string& packagePath, bool flag)
{
    return m_steps && m_steps->LoadFirmwareFiles(packagePath, flag);
}

void CArvo2FirmwareDownloadMethod::RunStep(bool& result, const std::function<bool(const int32_t*)>& step)
{
    int32_t running = IsRunning() ? 1 : 0;
    if (result)
        result = step(&running);
    if (running == 0)
        SetState(ThreadState::StopRequested);
}

uint32_t CArvo2FirmwareDownloadMethod::Run()
{
    SetState(ThreadState::Running);
    if (m_steps) {
        NotifyDownloadStarted();
        ClearStepTexts();
        ClearStepResults();
        bool result = false;
        CArvo2FirmwareFile package;
        if (package.OpenPackage(GetFirmwarePath())) {
            result = true;
            const std::string binaries =
                package.FindStorageBySuffix(CArvo2FirmwareFile::k_Storage) + "\\BinaryFiles\\";
            CMemFile code(k_StreamGrowth);
            CMemFile bootCode(k_StreamGrowth);
            const bool codeRead = package.ReadStreamToFile(binaries, CArvo2FirmwareFile::k_CodeFile, code);
            // Without a boot code file the boot block comes from the code image.
            const bool bootCodeRead = package.ReadStreamToFile(binaries, CArvo2FirmwareFile::k_BootCodeFile, bootCode);
            package.ClosePackage();
            result = codeRead;
            if (codeRead) {
                const bool codeLoaded = m_steps->LoadCodeImage(&code);
                const bool loaded = codeLoaded && (!bootCodeRead || m_steps->LoadBootCodeImage(&bootCode));
                result = loaded && Transfer();
                if (codeLoaded)
                    m_steps->ReleaseImages();
            }
        }
        // The result is stored before the end is told, so whoever the end wakes reads it.
        SetResult(result);
        NotifyDownloadFinished(result);
    }
    SetState(ThreadState::Stopped);
    return 0;
}

// ---- standard and recovery ----

bool CArvo2BlockFirmwareDownloadMethod::Transfer()
{
    CArvo2FirmwareDownloadSteps& steps = *m_steps;
    steps.WriteSerialNumber(m_serialNumber);
    CoffSectionRefs bootList;
    CoffSectionRefs programList;
    CoffSectionRefs extendedList;
    if (!steps.BuildBootBlock(bootList) || !steps.BuildProgramBlock(programList) ||
        !steps.BuildExtendedBlock(extendedList))
        return false;
    m_withBootBlock = !steps.IsBootCodeCurrent(m_recovery) || steps.SerialNumberDiffers(m_serialNumber, m_recovery);
    ResetProgress();
    AddProgressTotal((m_withBootBlock ? Bytes(bootList) : 0) + Bytes(programList) + Bytes(extendedList));

    steps.ApplyUsbInhibitTime();
    bool result = steps.SetTransferTimeout();
    StartBlinking();
    uint16_t counter = 0;
    RunStep(result, [&](const int32_t* running) { return steps.InitializeDownload(m_withBootBlock, true, true, running); });
    RunStep(result, [&](const int32_t* running) {
        return steps.InitializeSubSections(bootList, m_withBootBlock, programList, extendedList, counter, running);
    });
    if (m_withBootBlock)
        RunStep(result, [&](const int32_t* running) { return steps.DownloadBootBlock(bootList, counter, running); });
    RunStep(result, [&](const int32_t* running) { return steps.DownloadProgramBlock(programList, counter, running); });
    RunStep(result, [&](const int32_t* running) { return steps.DownloadExtendedBlock(extendedList, counter, running); });
    StopBlinking();
    // After a failure too: the path must not keep the transfer's timeout once the run has ended.
    if (!steps.RestoreTransferTimeout())
        result = false;
    steps.ResetUsbInhibitTime();
    ReenableDownloaderSteps();
    return result;
}

bool CArvo2BlockFirmwareDownloadMethod::ReadSerialNumber(uint64_t& serialNumber)
{
    return m_steps && m_steps->ReadSerialNumber(m_recovery, serialNumber);
}

bool CArvo2BlockFirmwareDownloadMethod::GetSerialNumber(uint64_t& serialNumber)
{
    if (!ReadSerialNumber(m_serialNumber))
        return false;
    serialNumber = m_serialNumber;
    return true;
}

bool CArvo2BlockFirmwareDownloadMethod::CheckHardwareVersion(const std::string& packagePath, bool showMessage)
{
    return m_steps && m_steps->CheckHardwareVersion(packagePath, m_recovery, showMessage);
}

bool CArvo2BlockFirmwareDownloadMethod::DetermineDownloadMode(const std::string& /*packagePath*/)
{
    return m_steps && m_steps->DetermineDownloadMode(m_recovery);
}

bool CArvo2BlockFirmwareDownloadMethod::ReadDeviceVersion(uint16_t& softwareVersion, uint16_t& hardwareVersion,
                                                          uint16_t& applicationNumber, uint16_t& applicationVersion)
{
    return m_steps && m_steps->ReadDeviceVersion(m_recovery, softwareVersion, hardwareVersion, applicationNumber,
                                                 applicationVersion);
}

CArvo2StandardFirmwareDownloadMethod::CArvo2StandardFirmwareDownloadMethod() : CArvo2BlockFirmwareDownloadMethod(false)
{
    SetIdAndName(1, DownloadMessageText(kMsgStandardDownload));
    SetMethodFlag(1);
}

bool CArvo2StandardFirmwareDownloadMethod::CheckDeviceState()
{
    return m_steps && m_steps->CheckDeviceState();
}

CArvo2RecoveryFirmwareDownloadMethod::CArvo2RecoveryFirmwareDownloadMethod() : CArvo2BlockFirmwareDownloadMethod(true)
{
    SetIdAndName(2, DownloadMessageText(kMsgRecoveryDownload));
    SetMethodFlag(0);
}

bool CArvo2RecoveryFirmwareDownloadMethod::CheckDeviceState()
{
    return m_steps && m_steps->CheckRecoveryState();
}

// ---- TI ----

CArvo2TiFirmwareDownloadMethod::CArvo2TiFirmwareDownloadMethod()
{
    SetIdAndName(3, DownloadMessageText(kMsgTiDownload));
    SetMethodFlag(0);
}

bool CArvo2TiFirmwareDownloadMethod::Transfer()
{
    CArvo2FirmwareDownloadSteps& steps = *m_steps;
    steps.WriteSerialNumber(m_serialNumber);
    CoffSectionRefs flashList;
    CoffSectionRefs bootList;
    CoffSectionRefs programList;
    CoffSectionRefs extendedList;
    uint32_t entryPoint = 0;
    if (!steps.BuildFlashAlgorithm(flashList, entryPoint) || !steps.BuildBootBlock(bootList) ||
        !steps.BuildProgramBlock(programList) || !steps.BuildExtendedBlock(extendedList))
        return false;
    ResetProgress();
    AddProgressTotal(Bytes(flashList) + Bytes(bootList) + Bytes(programList) + Bytes(extendedList));
    bool result = steps.SetBootLoaderBaudrate();
    RunStep(result, [&](const int32_t* running) { return steps.SendEntryPoint(entryPoint, running); });
    RunStep(result, [&](const int32_t* running) { return steps.DownloadFlashAlgorithm(flashList, running); });
    if (result)
        result = steps.SetTransferTimeout() && steps.SetTransferBaudrate();
    steps.GetClock().Sleep(k_AlgorithmStartMs);  // the flash algorithm starts up
    StartBlinking();
    uint16_t counter = 0;
    RunStep(result, [&](const int32_t* running) { return steps.InitializeDownload(true, true, true, running); });
    RunStep(result, [&](const int32_t* running) {
        return steps.InitializeSubSections(bootList, true, programList, extendedList, counter, running);
    });
    RunStep(result, [&](const int32_t* running) { return steps.DownloadBootBlock(bootList, counter, running); });
    StopBlinking();
    RunStep(result, [&](const int32_t* running) { return steps.DownloadProgramBlock(programList, counter, running); });
    RunStep(result, [&](const int32_t* running) { return steps.DownloadExtendedBlock(extendedList, counter, running); });
    if (!steps.RestoreTransferTimeout())
        result = false;
    static_cast<void>(steps.RestoreBaudrate());
    ReenableDownloaderSteps();
    return result;
}

bool CArvo2TiFirmwareDownloadMethod::CheckDeviceState()
{
    return m_steps && m_steps->ConnectBootLoader();
}

bool CArvo2TiFirmwareDownloadMethod::ReadSerialNumber(uint64_t& serialNumber)
{
    serialNumber = 0;
    return true;
}

bool CArvo2TiFirmwareDownloadMethod::GetSerialNumber(uint64_t& serialNumber)
{
    return ReadSerialNumber(serialNumber);
}

bool CArvo2TiFirmwareDownloadMethod::CheckHardwareVersion(const std::string& /*packagePath*/, bool showMessage)
{
    if (showMessage)
        ShowMessageDialog(static_cast<int>(MessageDialogKind::InformationOk), k_NoFirmwareOnDevice);
    return true;
}

bool CArvo2TiFirmwareDownloadMethod::DetermineDownloadMode(const std::string& packagePath)
{
    return m_steps && m_steps->DetermineDownloadModeFromPackage(packagePath);
}

}  // namespace arvo
