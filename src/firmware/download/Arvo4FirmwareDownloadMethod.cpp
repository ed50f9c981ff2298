// src/firmware/download/Arvo4FirmwareDownloadMethod.cpp
#include "firmware/download/Arvo4FirmwareDownloadMethod.h"

#include "firmware/download/Arvo4FirmwareDownloadCommunication.h"
#include "firmware/download/DownloadMessages.h"
#include "firmware/package/Arvo4FirmwareFile.h"
#include "firmware/package/FirmwareInfo.h"
#include "platform/MemFile.h"
#include "platform/UiHook.h"

#include <algorithm>

namespace arvo {

namespace {

constexpr size_t k_ImageGrowthStep = 1024;
constexpr uint32_t k_FileTransferTimeoutMs = 10000;
// Recovery: from this version word on a container goes whole.
constexpr uint16_t k_WholeContainerVersionWord = 0x110;
constexpr uint16_t k_WholeContainerVersionLowWord = 0x80;

}  // namespace

CArvo4FirmwareDownloadMethod::CArvo4FirmwareDownloadMethod(uint32_t methodId, int nameMessage, uint32_t methodFlag)
    : m_programDownload(std::make_unique<CArvo4ProgramDownload>())
{
    SetIdAndName(methodId, DownloadMessageText(nameMessage));
    SetMethodFlag(methodFlag);
    m_programDownload->SetMethod(this);
}

CArvo4FirmwareDownloadMethod::~CArvo4FirmwareDownloadMethod()
{
    // The worker uses the program download: it ends first.
    Stop();
    m_programDownload->ReleaseFlashFile();
}

void CArvo4FirmwareDownloadMethod::SetClock(std::shared_ptr<CDownloadClock> clock)
{
    m_programDownload->SetClock(std::move(clock));
}

bool CArvo4FirmwareDownloadMethod::SetCommunication(CFirmwareDownloadCommunication* communication)
{
    CFirmwareDownloadMethod::SetCommunication(communication);
    m_programDownload->SetCommunication(dynamic_cast<CArvo4FirmwareDownloadCommunication*>(communication));
    m_programDownload->SetMethod(this);
    return true;
}

bool CArvo4FirmwareDownloadMethod::SetSerialNumber(uint64_t /*serialNumber*/)
{
    return true;
}

bool CArvo4FirmwareDownloadMethod::ReadSerialNumber(uint64_t& serialNumber)
{
    return m_programDownload->ReadSerialNumber(serialNumber);
}

bool CArvo4FirmwareDownloadMethod::GetSerialNumber(uint64_t& /*serialNumber*/)
{
    return true;
}

bool CArvo4FirmwareDownloadMethod::LoadFirmwareFiles(const std::string& packagePath, bool showMessages)
{
    return m_programDownload->LoadPackageFiles(packagePath, showMessages);
}

bool CArvo4FirmwareDownloadMethod::ReadDeviceVersion(uint16_t& softwareVersion, uint16_t& hardwareVersion,
                                                     uint16_t& applicationNumber, uint16_t& applicationVersion)
{
    return m_programDownload->ReadDeviceVersion(softwareVersion, hardwareVersion, applicationNumber,
                                                applicationVersion);
}

bool CArvo4FirmwareDownloadMethod::ReadDeviceVersionEx(uint16_t& first, uint16_t& second, uint16_t& third,
                                                       uint16_t& fourth)
{
    return m_programDownload->ReadVersionWords(first, second, third, fourth);
}

bool CArvo4FirmwareDownloadMethod::ReadVersionValue(uint16_t& value)
{
    return m_programDownload->ReadWord2101(value);
}

void CArvo4FirmwareDownloadMethod::UpdateProgramName()
{
    if (!GetProgramName().empty())
        m_programName = GetProgramName();
}

uint32_t CArvo4FirmwareDownloadMethod::Run()
{
    SetState(ThreadState::Running);
    UpdateProgramName();
    NotifyDownloadStarted();
    ClearStepTexts();
    ClearStepResults();
    ResetProgress();
    CMemFile image(k_ImageGrowthStep);
    bool result = false;
    if (LoadCodeImage(image) && m_programDownload->LoadFlashFile(&image, false)) {
        result = DownloadImage(image);
        m_programDownload->ReleaseFlashFile();
        ReenableDownloaderSteps();
    }
    // Stored before it is told: whoever hears of the end finds the result.
    SetResult(result);
    NotifyDownloadFinished(result);
    SetState(ThreadState::Stopped);
    return 0;
}

bool CArvo4FirmwareDownloadMethod::LoadCodeImage(CMemFile& image)
{
    AddStepText(DownloadMessageText(kMsgLoadingProgramCode));
    CArvo4FirmwareFile package;
    bool loaded = false;
    if (package.OpenPackage(GetFirmwarePath())) {
        const std::string storage = package.FindStorageBySuffix(CArvo4FirmwareFile::k_Entry);
        loaded = !storage.empty() && package.ReadCodeFile(storage, image);
        package.ClosePackage();
    }
    AddStepResult(DownloadMessageText(kMsgProgramCodeLoaded), DownloadMessageText(kMsgFailedLoadingProgramCode),
                  loaded);
    return loaded;
}

CArvo4ProgramDownload::AbortFlag CArvo4FirmwareDownloadMethod::KeepGoingFlag()
{
    m_keepGoing.store(IsRunning() ? 1 : 0);
    return &m_keepGoing;
}

void CArvo4FirmwareDownloadMethod::NoteKeepGoingFlag()
{
    if (m_keepGoing.load() == 0 && GetState() == ThreadState::Running)
        SetState(ThreadState::StopRequested);
}

bool CArvo4FirmwareDownloadMethod::SetupProgress(CFile& image, bool withReset)
{
    ResetProgress();
    uint32_t stop = 0;
    uint32_t clear = 0;
    uint32_t start = 0;
    uint32_t reset = 0;
    CArvo4ProgramDownload::GetStepBudgets(stop, clear, start, reset);
    const uint32_t budgets = stop + clear + start + (withReset ? reset : 0);
    // An image shorter than the budgets still counts one byte per unit.
    const uint64_t length = image.GetLength();
    const auto divisor = static_cast<uint32_t>(std::max<uint64_t>(1, length / budgets));
    m_programDownload->SetProgressDivisor(divisor);
    AddProgressTotal(static_cast<uint32_t>(length / divisor) + budgets);
    return true;
}

bool CArvo4FirmwareDownloadMethod::ExtractProgramCode(CMemFile& code)
{
    return m_programDownload->ExtractProgramCode(&code);
}

bool CArvo4FirmwareDownloadMethod::DownloadProgramImage(CFile& image, bool withReset)
{
    return m_programDownload->IsEtherCatCoE() ? DownloadOverFile(image) : DownloadOverObjects(image, withReset);
}

bool CArvo4FirmwareDownloadMethod::DownloadOverObjects(CFile& image, bool withReset)
{
    CArvo4ProgramDownload& download = *m_programDownload;
    bool result = SetupProgress(image, withReset);
    StartBlinking();
    download.ApplyUsbInhibitTime();
    result = result && download.StopProgram(m_programName, true) && download.ClearProgram(m_programName, true);
    CArvo4ProgramDownload::AbortFlag keepGoing = KeepGoingFlag();
    if (result)
        result = download.DownloadProgram(m_programName, &image, keepGoing);
    NoteKeepGoingFlag();
    if (result)
        result =
            download.StartProgram(m_programName, true) && (!withReset || download.ResetProgram(m_programName, true));
    download.ClearUsbInhibitTime();
    StopBlinking();
    return result;
}

bool CArvo4FirmwareDownloadMethod::DownloadOverFile(CFile& image)
{
    CArvo4ProgramDownload& download = *m_programDownload;
    bool result = SetupProgress(image, false);
    StartBlinking();
    CArvo4ProgramDownload::AbortFlag keepGoing = KeepGoingFlag();
    if (result)
        result = download.ChangeToBootstrap(keepGoing);
    NoteKeepGoingFlag();
    if (result)
        result = download.RaiseTimeout(k_FileTransferTimeoutMs, false);
    keepGoing = KeepGoingFlag();
    if (result)
        result = download.DownloadProgramFile(m_programName, &image, keepGoing);
    NoteKeepGoingFlag();
    StopBlinking();
    // The timeout goes back and the reboot is awaited whatever came before.
    const bool restored = download.RestoreTimeout();
    keepGoing = KeepGoingFlag();
    const bool rebooted = download.WaitForReboot(GetFirmwarePath(), keepGoing);
    NoteKeepGoingFlag();
    return result && restored && rebooted;
}

// ---- standard -----------------------------------------------------------------------------

CArvo4StandardFirmwareDownloadMethod::CArvo4StandardFirmwareDownloadMethod()
    : CArvo4FirmwareDownloadMethod(k_MethodId, kMsgStandardDownload, 1)
{}

bool CArvo4StandardFirmwareDownloadMethod::CheckDeviceState()
{
    return GetProgramDownload().CheckDeviceState();
}

bool CArvo4StandardFirmwareDownloadMethod::CheckHardwareVersion(const std::string& packagePath, bool showMessages)
{
    return GetProgramDownload().CheckHardwareVersion(packagePath, false, showMessages);
}

bool CArvo4StandardFirmwareDownloadMethod::DetermineDownloadMode(const std::string& /*packagePath*/)
{
    return GetProgramDownload().IsRevisionNumberReadable();
}

bool CArvo4StandardFirmwareDownloadMethod::DownloadImage(CMemFile& image)
{
    CArvo4ProgramDownload& download = GetProgramDownload();
    if (!download.IsContainerFlashFile())
        return DownloadProgramImage(image, false);
    bool result = false;
    uint16_t softwareVersion = 0;
    uint16_t hardwareVersion = 0;
    uint16_t applicationNumber = 0;
    uint16_t applicationVersion = 0;
    if (ReadDeviceVersion(softwareVersion, hardwareVersion, applicationNumber, applicationVersion) &&
        softwareVersion >= k_WholeContainerSoftwareVersion) {
        result = DownloadProgramImage(image, true);
    } else {
        CMemFile code(k_ImageGrowthStep);
        result = ExtractProgramCode(code) && DownloadProgramImage(code, true);
    }
    // A device that could not take the image in one go says so by 0x1090: once more, whole.
    if (result && download.IsNotEtherCatCoE() && download.HasErrorCode1090())
        result = DownloadProgramImage(image, false);
    return result;
}

// ---- recovery -----------------------------------------------------------------------------

CArvo4RecoveryFirmwareDownloadMethod::CArvo4RecoveryFirmwareDownloadMethod()
    : CArvo4FirmwareDownloadMethod(k_MethodId, kMsgRecoveryDownload, 0)
{}

bool CArvo4RecoveryFirmwareDownloadMethod::CheckDeviceState()
{
    return GetProgramDownload().IsProgramStopped();
}

bool CArvo4RecoveryFirmwareDownloadMethod::CheckHardwareVersion(const std::string& packagePath, bool showMessages)
{
    return GetProgramDownload().CheckHardwareVersion(packagePath, true, showMessages);
}

bool CArvo4RecoveryFirmwareDownloadMethod::DetermineDownloadMode(const std::string& /*packagePath*/)
{
    return GetProgramDownload().IsRevisionNumberReadable();
}

bool CArvo4RecoveryFirmwareDownloadMethod::DownloadImage(CMemFile& image)
{
    if (!GetProgramDownload().IsContainerFlashFile())
        return DownloadProgramImage(image, false);
    uint16_t high = 0;
    uint16_t second = 0;
    uint16_t third = 0;
    uint16_t low = 0;
    if (ReadDeviceVersionEx(high, second, third, low) &&
        (high > k_WholeContainerVersionWord ||
         (high == k_WholeContainerVersionWord && low >= k_WholeContainerVersionLowWord)))
        return DownloadProgramImage(image, true);
    CMemFile code(k_ImageGrowthStep);
    return ExtractProgramCode(code) && DownloadProgramImage(code, true);
}

// ---- initial ------------------------------------------------------------------------------

CArvo4InitialFirmwareDownloadMethod::CArvo4InitialFirmwareDownloadMethod()
    : CArvo4FirmwareDownloadMethod(k_MethodId, kMsgTiDownload, 1)
{}

bool CArvo4InitialFirmwareDownloadMethod::SetSerialNumber(uint64_t serialNumber)
{
    m_serialNumber = serialNumber;
    m_serialNumberKept = true;
    return true;
}

bool CArvo4InitialFirmwareDownloadMethod::GetSerialNumber(uint64_t& serialNumber)
{
    uint64_t read = 0;
    if (!ReadSerialNumber(read))
        return false;
    m_serialNumber = read;
    m_serialNumberKept = true;
    serialNumber = read;
    return true;
}

bool CArvo4InitialFirmwareDownloadMethod::CheckHardwareVersion(const std::string& /*packagePath*/, bool showMessages)
{
    if (showMessages)
        ShowMessageDialog(static_cast<int>(MessageDialogKind::InformationOk),
                          DownloadMessageText(kMsgNoCompatibilityCheck));
    return true;
}

bool CArvo4InitialFirmwareDownloadMethod::DetermineDownloadMode(const std::string& packagePath)
{
    CFirmwareInfo info;
    return GetProgramDownload().ReadPackageInfo(packagePath, info);
}

bool CArvo4InitialFirmwareDownloadMethod::ReadDeviceVersionEx(uint16_t& /*first*/, uint16_t& /*second*/,
                                                              uint16_t& /*third*/, uint16_t& /*fourth*/)
{
    return false;
}

bool CArvo4InitialFirmwareDownloadMethod::ReadVersionValue(uint16_t& /*value*/)
{
    return false;
}

bool CArvo4InitialFirmwareDownloadMethod::DownloadImage(CMemFile& image)
{
    CArvo4ProgramDownload& download = GetProgramDownload();
    AddProgressTotal(static_cast<uint32_t>(std::min<uint64_t>(image.GetLength(), UINT32_MAX)));
    StartBlinking();
    download.ApplyUsbInhibitTime();
    bool result = download.StopProgram(ProgramName(), false) && download.ClearProgram(ProgramName(), true);
    CArvo4ProgramDownload::AbortFlag keepGoing = KeepGoingFlag();
    if (result)
        result = download.DownloadProgram(ProgramName(), &image, keepGoing);
    NoteKeepGoingFlag();
    // Only a serial number that was set or read is programmed: none would overwrite the
    // device's own with 0.
    if (result && m_serialNumberKept)
        result = download.ProgramSerialNumber(m_serialNumber);
    if (result)
        result = download.StartProgram(ProgramName(), false);
    download.ClearUsbInhibitTime();
    StopBlinking();
    return result;
}

}  // namespace arvo
