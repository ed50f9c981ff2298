// src/firmware/download/Arvo4ProgramDownload.cpp
#include "firmware/download/Arvo4ProgramDownload.h"

#include "constants/CiaObjects.h"
#include "constants/ProgramDownloadValues.h"
#include "firmware/download/Arvo4FirmwareDownloadCommunication.h"
#include "firmware/download/Arvo4UsbInhibitTimeHandler.h"
#include "firmware/download/DownloadClock.h"
#include "firmware/download/DownloadMessages.h"
#include "firmware/download/FirmwareDownloadMethod.h"
#include "firmware/download/ProgressBarThread.h"
#include "firmware/flash/FlashFile.h"
#include "firmware/package/Arvo4FirmwareFile.h"
#include "firmware/package/FirmwareInfo.h"
#include "platform/File.h"
#include "platform/UiHook.h"
#include "util/Log.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace arvo {

namespace pd = program_download;

namespace {

constexpr const char* k_LogLevel = "Arvo4FwDownload";
constexpr const char* k_EtherCatCoE = "EtherCAT-CoE";
constexpr uint32_t k_FileProgressUnits = 1000;
constexpr uint32_t k_FillUnitsPerMs = 80;
constexpr uint32_t k_WaitStepMs = 25;
constexpr int k_MessageKindInformation = 3;

// Room for one record of the diagnosis history (16 bytes, the error code at byte 2): a read
// smaller than its object fails "buffer too small" on every path, so the record is read whole.
constexpr uint32_t k_DiagnosisRecordBytes = 64;
constexpr uint8_t k_FirstDiagnosisRecord = 6;
constexpr uint8_t k_DiagnosisListSelected = 2;

uint16_t HighWord(uint32_t value)
{
    return static_cast<uint16_t>(value >> 16);
}

uint16_t LowWord(uint32_t value)
{
    return static_cast<uint16_t>(value & 0xFFFF);
}

}  // namespace

CArvo4ProgramDownload::CArvo4ProgramDownload() : m_clock(CDownloadClock::GetSystemClock()) {}

CArvo4ProgramDownload::~CArvo4ProgramDownload() = default;

bool CArvo4ProgramDownload::SetCommunication(CArvo4FirmwareDownloadCommunication* communication)
{
    m_communication = communication;
    m_inhibitHandler = std::make_unique<CArvo4UsbInhibitTimeHandler>();
    m_inhibitHandler->SetCommunication(communication);
    return true;
}

void CArvo4ProgramDownload::SetClock(std::shared_ptr<CDownloadClock> clock)
{
    m_clock = clock != nullptr ? std::move(clock) : CDownloadClock::GetSystemClock();
}

void CArvo4ProgramDownload::GetStepBudgets(uint32_t& stop, uint32_t& clear, uint32_t& start, uint32_t& reset)
{
    stop = k_StopBudgetMs;
    clear = k_ClearBudgetMs;
    start = k_StartBudgetMs;
    reset = k_ResetBudgetMs;
}

std::string CArvo4ProgramDownload::Text(int message, const std::string& name)
{
    const std::string format = DownloadMessageText(message);
    if (format.find("%s") == std::string::npos)
        return format;
    std::string text = format;
    text.replace(text.find("%s"), 2, name);
    return text;
}

void CArvo4ProgramDownload::LogStatus(const std::string& text) const
{
    WriteLog(LogMessageType::Info, CUserDefinedMessageLevel(k_LogLevel), text);
}

// ---- device reads -------------------------------------------------------------------------

bool CArvo4ProgramDownload::ReadU32(uint16_t index, uint8_t subIndex, uint32_t& value)
{
    value = 0;
    return m_communication != nullptr && m_communication->ReadObject(index, subIndex, &value, sizeof value, nullptr);
}

bool CArvo4ProgramDownload::CheckDeviceState()
{
    return m_communication != nullptr && m_communication->ReadStatusword();
}

bool CArvo4ProgramDownload::IsProgramStopped()
{
    uint8_t status = 0xFF;
    return m_communication != nullptr &&
           m_communication->ReadObject(k_Cia301_ProgramControl, pd::k_ProgramSubIndex, &status, 1, nullptr) &&
           (status == pd::k_StatusStopped || status == pd::k_StatusNoProgram);
}

bool CArvo4ProgramDownload::IsRevisionNumberReadable()
{
    uint32_t revision = 0;
    return ReadU32(k_Cia301_Identity, k_Cia301_IdentityRevisionNumber, revision);
}

bool CArvo4ProgramDownload::ReadHardwareVersion(uint16_t& hardwareVersion)
{
    uint32_t value = 0;
    if (!ReadU32(k_Cia301_Identity, k_Cia301_IdentityProductCode, value))
        return false;
    hardwareVersion = HighWord(value);
    return true;
}

bool CArvo4ProgramDownload::ReadSoftwareVersion(uint16_t& softwareVersion)
{
    uint32_t value = 0;
    if (!ReadU32(k_Cia301_Identity, k_Cia301_IdentityRevisionNumber, value))
        return false;
    softwareVersion = HighWord(value);
    return true;
}

bool CArvo4ProgramDownload::ReadDeviceVersion(uint16_t& softwareVersion, uint16_t& hardwareVersion,
                                              uint16_t& applicationNumber, uint16_t& applicationVersion)
{
    uint32_t revision = 0;
    uint32_t product = 0;
    if (!ReadU32(k_Cia301_Identity, k_Cia301_IdentityRevisionNumber, revision) ||
        !ReadU32(k_Cia301_Identity, k_Cia301_IdentityProductCode, product))
        return false;
    softwareVersion = HighWord(revision);
    hardwareVersion = HighWord(product);
    applicationNumber = LowWord(product);
    applicationVersion = LowWord(revision);
    return true;
}

bool CArvo4ProgramDownload::ReadVersionWords(uint16_t& first, uint16_t& second, uint16_t& third, uint16_t& fourth)
{
    uint32_t sub3 = 0;
    uint32_t sub4 = 0;
    if (!ReadU32(pd::k_VersionWords, 3, sub3) || !ReadU32(pd::k_VersionWords, 4, sub4))
        return false;
    first = HighWord(sub3);
    fourth = LowWord(sub3);
    second = HighWord(sub4);
    third = LowWord(sub4);
    return true;
}

bool CArvo4ProgramDownload::ReadWord2101(uint16_t& value)
{
    value = 0;
    return m_communication != nullptr && m_communication->ReadObject(pd::k_Word2101, 1, &value, sizeof value, nullptr);
}

bool CArvo4ProgramDownload::ReadSerialNumber(uint64_t& serialNumber)
{
    serialNumber = 0;
    return m_communication != nullptr &&
           m_communication->ReadObject(pd::k_SerialNumber, pd::k_SerialNumberSubIndex, &serialNumber,
                                       sizeof serialNumber, nullptr);
}

bool CArvo4ProgramDownload::VerifySerialNumber(uint64_t expected)
{
    uint64_t value = 0;
    return ReadSerialNumber(value) && value == expected;
}

bool CArvo4ProgramDownload::HasDiagnosisMessage1090()
{
    uint8_t count = 0;
    if (!m_communication->ReadObject(k_Cia301_DiagnosisHistory, 1, &count, 1, nullptr))
        return false;
    for (uint32_t sub = k_FirstDiagnosisRecord; sub < uint32_t{count} + k_FirstDiagnosisRecord && sub <= 0xFF; ++sub) {
        uint8_t record[k_DiagnosisRecordBytes] = {};
        if (!m_communication->ReadObject(k_Cia301_DiagnosisHistory, static_cast<uint8_t>(sub), record, sizeof record,
                                         nullptr))
            continue;
        const auto code = static_cast<uint16_t>(record[2] | (record[3] << 8));
        if (code == 0)
            return false;  // the first empty record ends the list
        if (code == pd::k_ErrorCode1090)
            return true;
    }
    return false;
}

bool CArvo4ProgramDownload::HasErrorField1090()
{
    uint8_t count = 0;
    if (!m_communication->ReadObject(k_Cia301_ErrorHistory, 0, &count, 1, nullptr))
        return false;
    for (uint32_t sub = 1; sub <= count; ++sub) {
        uint32_t error = 0;
        if (ReadU32(k_Cia301_ErrorHistory, static_cast<uint8_t>(sub), error) && error == pd::k_ErrorCode1090)
            return true;
    }
    return false;
}

bool CArvo4ProgramDownload::HasErrorCode1090()
{
    if (m_communication == nullptr)
        return false;
    uint8_t selector = 0;
    if (m_communication->ReadObject(pd::k_ErrorListSelector, 0, &selector, 1, nullptr) &&
        selector == k_DiagnosisListSelected)
        return HasDiagnosisMessage1090();
    return HasErrorField1090();
}

bool CArvo4ProgramDownload::IsEtherCatCoE()
{
    std::string name;
    return m_communication != nullptr && m_communication->GetProtocolStackName(name) && name == k_EtherCatCoE;
}

bool CArvo4ProgramDownload::IsNotEtherCatCoE()
{
    return !IsEtherCatCoE();
}

// ---- firmware package ---------------------------------------------------------------------

bool CArvo4ProgramDownload::ReadPackageInfo(const std::string& packagePath, CFirmwareInfo& info)
{
    CArvo4FirmwareFile file;
    if (!file.OpenPackage(packagePath))
        return false;
    const std::string storage = file.FindStorageBySuffix(CArvo4FirmwareFile::k_Entry);
    const bool read = !storage.empty() && file.ReadSummary(storage, &info);
    file.ClosePackage();
    return read;
}

bool CArvo4ProgramDownload::LoadPackageFiles(const std::string& packagePath, bool option)
{
    CArvo4FirmwareFile file;
    if (!file.OpenPackage(packagePath))
        return false;
    const std::string storage = file.FindStorageBySuffix(CArvo4FirmwareFile::k_Entry);
    const bool loaded = !storage.empty() && file.LoadFiles(storage, option);
    file.ClosePackage();
    return loaded;
}

bool CArvo4ProgramDownload::CheckHardwareVersion(const std::string& packagePath, bool /*flag*/, bool showMessage)
{
    uint16_t deviceVersion = 0;
    if (!ReadHardwareVersion(deviceVersion))
        return false;
    CFirmwareInfo info;
    if (!ReadPackageInfo(packagePath, info))
        return false;
    if (info.GetHardwareVersion() == deviceVersion)
        return true;
    if (showMessage) {
        char version[8] = {};
        std::snprintf(version, sizeof version, "%.4X", deviceVersion);
        std::string required = DownloadMessageText(kMsgHardwareVersionRequired);
        if (const size_t at = required.find("%.4X"); at != std::string::npos)
            required.replace(at, 4, version);
        ShowMessageDialog(k_MessageKindInformation, DownloadMessageText(kMsgHardwareVersionsIncompatible), "",
                          required, "", "");
    }
    return false;
}

// ---- flash file ---------------------------------------------------------------------------

bool CArvo4ProgramDownload::LoadFlashFile(CFile* file, bool option)
{
    if (file == nullptr)
        return false;
    m_flashFile = std::make_unique<CFlashFile>();
    if (m_flashFile->Load(file, option))
        return true;
    // A half-read file may already claim to be a container; keep none rather than that.
    m_flashFile.reset();
    return false;
}

bool CArvo4ProgramDownload::IsContainerFlashFile() const
{
    return m_flashFile != nullptr && m_flashFile->GetStreamFormat() == CFlashFile::k_PackageFormat;
}

bool CArvo4ProgramDownload::ExtractProgramCode(CFile* file)
{
    if (m_method == nullptr || m_flashFile == nullptr || file == nullptr)
        return false;
    m_method->AddStepText(Text(kMsgExtractingProgramCode));
    CFlashFile* code = nullptr;
    const bool extracted = m_flashFile->FindQsdImage(k_ProgramCodeImageId, code) && code != nullptr &&
                           code->Store(file);
    m_method->AddStepResult(Text(kMsgProgramCodeExtracted), Text(kMsgFailedExtractingProgramCode), extracted);
    return extracted;
}

bool CArvo4ProgramDownload::ReleaseFlashFile()
{
    m_flashFile.reset();
    return true;
}

// ---- timeouts -----------------------------------------------------------------------------

bool CArvo4ProgramDownload::RestoreSavedTimeout()
{
    if (!m_communication->SetTimeout(m_savedTimeoutMs))
        return false;
    m_savedTimeoutMs = 0;
    m_timeoutRaised = false;
    return true;
}

bool CArvo4ProgramDownload::RaiseTimeout(uint32_t timeoutMs, bool restoreFirst)
{
    if (m_communication == nullptr)
        return false;
    if (restoreFirst && m_timeoutRaised)
        (void)RestoreSavedTimeout();  // a failed restore leaves the raised timeout in force
    if (m_timeoutRaised)
        return true;
    uint32_t present = 0;
    if (!m_communication->GetTimeout(present) || !m_communication->SetTimeout(timeoutMs))
        return false;
    m_savedTimeoutMs = present;
    m_timeoutRaised = true;
    return true;
}

bool CArvo4ProgramDownload::RestoreTimeout()
{
    if (m_communication == nullptr)
        return false;
    return !m_timeoutRaised || RestoreSavedTimeout();
}

void CArvo4ProgramDownload::ApplyUsbInhibitTime()
{
    if (m_inhibitHandler != nullptr)
        m_inhibitHandler->Apply();
}

void CArvo4ProgramDownload::ClearUsbInhibitTime()
{
    if (m_inhibitHandler != nullptr && m_communication != nullptr)
        m_communication->SetWriteInhibitTime(0);
}

// ---- progress -----------------------------------------------------------------------------

void CArvo4ProgramDownload::FillProgress(uint32_t units)
{
    if (m_method == nullptr)
        return;
    if (units > 0) {
        for (uint32_t position = 0;;) {
            m_clock->Sleep(1);
            position += k_FillUnitsPerMs;
            if (position >= units)
                break;
            m_method->ReportProgress(position);
        }
        m_method->ReportProgress(units);
    }
    m_method->AddProgressDone(units);
    m_method->ReportProgress(0);
}

void CArvo4ProgramDownload::WaitWithProgress(uint32_t milliseconds)
{
    if (m_method == nullptr)
        return;
    if (milliseconds > 0) {
        const uint32_t start = m_clock->GetTickCount();
        for (uint32_t elapsed = 0; elapsed < milliseconds; elapsed = m_clock->GetTickCount() - start) {
            m_clock->Sleep(k_WaitStepMs);
            m_method->ReportProgress(std::min(m_clock->GetTickCount() - start, milliseconds));
        }
    }
    m_method->AddProgressDone(milliseconds);
    m_method->ReportProgress(0);
}

void CArvo4ProgramDownload::BeginFileDownloadStep(const std::string& name)
{
    if (m_method == nullptr)
        return;
    m_method->AddStepText(Text(kMsgDownloadingProgram, name));
    m_method->ResetProgress();
    m_method->AddProgressTotal(k_FileProgressUnits);
    m_method->ReportProgress(0);
}

void CArvo4ProgramDownload::ReportProcessing(const std::string& name, uint32_t perMille)
{
    if (m_method == nullptr)
        return;
    m_method->AddStepText(Text(kMsgProcessingProgram, name));
    m_method->ReportProgress(perMille);
}

void CArvo4ProgramDownload::ReportFileDownloadResult(const std::string& name, bool result)
{
    if (m_method == nullptr)
        return;
    m_method->ReportProgress(k_FileProgressUnits);
    m_method->AddStepResult(result ? Text(kMsgProgramDownloaded, name) : Text(kMsgFailedDownloadingProgram, name),
                            result);
}

// ---- program status -----------------------------------------------------------------------

bool CArvo4ProgramDownload::WaitForProgramStatus(uint8_t expected, uint32_t budgetMs, bool fill)
{
    char line[96];
    std::snprintf(line, sizeof line, "WaitForProgramStatus 0x%.2X", expected);
    LogStatus(line);
    if (m_communication == nullptr)
        return false;
    const CUserDefinedMessageLevel level(k_LogLevel);
    const uint32_t start = m_clock->GetTickCount();
    uint32_t elapsed = 0;
    uint32_t matches = 0;
    bool reached = false;
    while (elapsed < budgetMs) {
        reached = false;
        uint8_t status = 0xFF;
        uint32_t errorCode = 0;
        const bool read =
            m_communication->ReadObject(k_Cia301_ProgramControl, pd::k_ProgramSubIndex, &status, 1, &errorCode);
        if (IsLogEnabled(LogMessageType::Info, level)) {
            if (read)
                std::snprintf(line, sizeof line, "Success ActualStatus 0x%.2X (Time %i, Count %i)", status,
                              static_cast<int>(elapsed), static_cast<int>(matches));
            else
                std::snprintf(line, sizeof line, "Failed ActualStatus (Time %i)", static_cast<int>(elapsed));
            LogStatus(line);
        }
        // A device without logic supply answers the status read with that error: the program
        // runs as far as it can, so waiting on would not change anything.
        if (expected == pd::k_StatusRunning && errorCode == k_NoLogicSupplyVoltage) {
            reached = true;
        } else if (read) {
            if (status == expected) {
                ++matches;
                reached = matches >= k_StatusMatchesNeeded;
            } else {
                matches = 0;
            }
        }
        if (expected == pd::k_StatusStopped)
            (void)m_communication->CleanupCommunication(1, nullptr);
        m_clock->Sleep(k_StatusPollMs);
        elapsed = m_clock->GetTickCount() - start;
        if (elapsed >= budgetMs) {
            elapsed = budgetMs;
            break;
        }
        if (m_method != nullptr)
            m_method->ReportProgress(elapsed);
        if (reached)
            break;
    }
    if (m_method != nullptr) {
        m_method->AddProgressDone(elapsed);
        m_method->ReportProgress(0);
        if (fill) {
            if (elapsed < budgetMs) {
                FillProgress(budgetMs - elapsed);
            } else {
                m_method->AddProgressDone(0);
                m_method->ReportProgress(0);
            }
        }
    }
    return reached;
}

bool CArvo4ProgramDownload::WriteControlValue(uint8_t value)
{
    return m_communication->WriteObject(k_Cia301_ProgramControl, pd::k_ProgramSubIndex, &value, 1, nullptr);
}

// ---- program steps ------------------------------------------------------------------------

bool CArvo4ProgramDownload::StopProgram(const std::string& name, bool fill)
{
    if (m_method == nullptr)
        return false;
    m_method->AddStepText(Text(kMsgStoppingProgram, name));
    bool result = false;
    if (m_communication != nullptr && RaiseTimeout(k_StopTimeoutMs, true)) {
        (void)WriteControlValue(pd::k_ControlStop);  // the status decides
        result = WaitForProgramStatus(pd::k_StatusStopped, k_StopBudgetMs, fill);
        if (!result) {
            // A device without program ends a stop in status 3.
            m_method->AddProgressTotal(k_StopBudgetMs);
            result = WaitForProgramStatus(pd::k_StatusNoProgram, k_StopBudgetMs, fill);
        }
        (void)m_communication->CleanupCommunication(1, nullptr);
        (void)RestoreTimeout();
    }
    m_method->AddStepResult(Text(kMsgProgramStopped, name), Text(kMsgFailedStoppingProgram, name), result);
    return result;
}

bool CArvo4ProgramDownload::ClearProgram(const std::string& name, bool fill)
{
    if (m_method == nullptr)
        return false;
    m_method->AddStepText(Text(kMsgClearingProgram, name));
    auto progress = std::make_unique<CProgressBarThread>();
    progress->SetClock(m_clock);
    bool result = false;
    if (m_communication != nullptr && RaiseTimeout(k_ClearTimeoutMs, true)) {
        const bool started = progress->Start(m_method, k_ClearBudgetMs);
        // Clearing erases the program memory: the device answers only when it is done.
        const bool written = WriteControlValue(pd::k_ControlClear);
        if (started)
            progress->Stop();
        const uint32_t reported = std::min(progress->GetElapsed(), k_ClearBudgetMs);
        if (written) {
            if (fill && reported < k_ClearBudgetMs) {
                FillProgress(k_ClearBudgetMs - reported);
            } else if (fill) {
                m_method->AddProgressDone(0);
                m_method->ReportProgress(0);
            }
        } else if (fill && reported < k_ClearBudgetMs) {
            // An unanswered clear may still be running: give it the rest of its budget.
            WaitWithProgress(k_ClearBudgetMs - reported);
        }
        result = true;
        (void)RestoreTimeout();
    }
    progress.reset();
    m_method->AddStepResult(Text(kMsgProgramCleared, name), Text(kMsgFailedClearingProgram, name), result);
    return result;
}

bool CArvo4ProgramDownload::DownloadProgram(const std::string& name, CFile* file, AbortFlag /*abortFlag*/)
{
    if (file == nullptr || m_method == nullptr)
        return false;
    m_method->AddStepText(Text(kMsgDownloadingProgram, name));
    const bool result = DownloadProgramData(file);
    m_method->AddStepResult(Text(kMsgProgramDownloaded, name), Text(kMsgFailedDownloadingProgram, name), result);
    return result;
}

bool CArvo4ProgramDownload::DownloadProgramData(CFile* file)
{
    if (file == nullptr || m_communication == nullptr)
        return false;
    // Raised without restoring first: a longer timeout the method set stays in force.
    if (!RaiseTimeout(k_DownloadTimeoutMs, false))
        return false;
    bool result = false;
    const uint64_t fileLength = file->GetLength();
    if (m_method != nullptr && fileLength <= UINT32_MAX && file->Seek(0, SeekOrigin::Begin)) {
        const auto length = static_cast<uint32_t>(fileLength);
        std::vector<uint8_t> data(length);
        if (file->Read(data.data(), length) == length) {
            if (length <= 4) {
                result = m_communication->WriteObject(k_Cia301_ProgramData, pd::k_ProgramSubIndex, data.data(), length,
                                                      nullptr);
                m_method->ReportProgress(length / m_progressDivisor);
            } else {
                result = m_communication->InitiateSegmentedWrite(k_Cia301_ProgramData, pd::k_ProgramSubIndex, length) &&
                         WriteSegments(data.data(), length);
            }
            m_method->AddProgressDone(length / m_progressDivisor);
            m_method->ReportProgress(0);
        }
    }
    if (m_timeoutRaised)
        (void)RestoreSavedTimeout();
    return result;
}

bool CArvo4ProgramDownload::WriteSegments(const uint8_t* data, uint32_t length)
{
    uint32_t chunk = std::min(length, k_MaxSegmentBytes);
    bool last = length <= chunk;
    bool toggle = false;
    uint32_t sent = 0;
    while (sent < length) {
        m_clock->Sleep(0);  // yield before every segment
        uint32_t written = 0;
        if (!m_communication->SegmentedWrite(toggle, last, data + sent, chunk, written))
            return false;
        // A segment confirmed with nothing would repeat for ever, one confirmed beyond what it
        // offered would run past the data: the device is out of step, the transfer has failed.
        if (written == 0 || written > chunk)
            return false;
        toggle = !toggle;
        sent += written;
        const uint32_t remaining = length - sent;
        chunk = std::min({remaining, written, k_MaxSegmentBytes});
        last = remaining <= chunk;
        m_method->ReportProgress(sent / m_progressDivisor);
    }
    return true;
}

bool CArvo4ProgramDownload::RunProgram(ProgramRun run, const std::string& name, bool fill)
{
    if (m_method == nullptr)
        return false;
    const bool start = run == ProgramRun::Start;
    m_method->AddStepText(Text(start ? kMsgStartingProgram : kMsgResettingProgram, name));
    bool result = false;
    if (m_communication != nullptr && RaiseTimeout(k_StartTimeoutMs, true)) {
        (void)WriteControlValue(start ? pd::k_ControlStart : pd::k_ControlReset);  // the status decides
        WaitWithProgress(k_StartSettleMs);
        result = WaitForProgramStatus(pd::k_StatusRunning, k_StartBudgetMs - k_StartSettleMs, fill);
        if (!result) {
            m_method->AddProgressTotal(start ? k_StartBudgetMs : k_ResetBudgetMs);
            if (start)
                (void)WriteControlValue(pd::k_ControlStart);
            result = WaitForProgramStatus(pd::k_StatusRunning, start ? k_StartBudgetMs : k_ResetBudgetMs, fill);
        }
        (void)RestoreTimeout();
    }
    if (start)
        m_method->AddStepResult(Text(kMsgProgramStarted, name), Text(kMsgFailedStartingProgram), result);
    else
        m_method->AddStepResult(Text(kMsgProgramReset, name), Text(kMsgFailedResettingProgram, name), result);
    return result;
}

bool CArvo4ProgramDownload::StartProgram(const std::string& name, bool fill)
{
    return RunProgram(ProgramRun::Start, name, fill);
}

bool CArvo4ProgramDownload::ResetProgram(const std::string& name, bool fill)
{
    return RunProgram(ProgramRun::Reset, name, fill);
}

bool CArvo4ProgramDownload::ProgramSerialNumber(uint64_t serialNumber)
{
    if (m_communication == nullptr)
        return false;
    if (m_method != nullptr)
        m_method->AddStepText(Text(kMsgProgrammingSerialNumber));
    uint32_t keptTimeout = 0;
    const bool timeoutKept = m_communication->GetTimeout(keptTimeout);
    (void)m_communication->SetTimeout(k_SerialNumberTimeoutMs);

    bool result = false;
    uint64_t present = 0;
    const bool cleared = ReadSerialNumber(present) && present == 0;
    // A programmed serial number must first be cleared by the signature.
    const bool ready = cleared ||
                       (m_communication->WriteMaskedObject(pd::k_SerialNumber, pd::k_SerialNumberSubIndex,
                                                           pd::k_SerialNumberClearSignature.data(),
                                                           pd::k_SerialNumberClearSignature.size()) &&
                        VerifySerialNumber(0));
    if (ready)
        result = m_communication->WriteObject(pd::k_SerialNumber, pd::k_SerialNumberSubIndex, &serialNumber,
                                              sizeof serialNumber) &&
                 VerifySerialNumber(serialNumber);

    // Only a timeout that was read can be set back.
    if (timeoutKept)
        (void)m_communication->SetTimeout(keptTimeout);
    if (m_method != nullptr)
        m_method->AddStepResult(Text(kMsgSerialNumberProgrammed), Text(kMsgFailedProgrammingSerialNumber), result);
    return result;
}

// ---- EtherCAT path ------------------------------------------------------------------------

bool CArvo4ProgramDownload::ChangeToBootstrap(AbortFlag abortFlag)
{
    if (IsStopped(abortFlag) || m_method == nullptr)
        return false;
    m_method->AddStepText(Text(kMsgChangingToBootstrap));
    const bool changed = m_communication != nullptr && m_communication->ChangeToBootstrap();
    m_method->AddStepResult(Text(kMsgChangedToBootstrap), Text(kMsgFailedChangingToBootstrap), changed);
    return changed;
}

bool CArvo4ProgramDownload::DownloadProgramFile(const std::string& name, CFile* file, AbortFlag abortFlag)
{
    if (m_method == nullptr || file == nullptr || IsStopped(abortFlag))
        return false;
    const uint64_t length = file->GetLength();
    if (length > UINT32_MAX || !file->Seek(0, SeekOrigin::Begin))
        return false;
    std::vector<uint8_t> data(static_cast<size_t>(length));
    if (file->Read(data.data(), data.size()) != data.size())
        return false;
    return WriteProgramFile(name, data.data(), static_cast<uint32_t>(length), abortFlag);
}

bool CArvo4ProgramDownload::WriteProgramFile(const std::string& name, const uint8_t* data, uint32_t length,
                                             AbortFlag abortFlag)
{
    if (m_communication == nullptr || m_method == nullptr || data == nullptr || length == 0)
        return false;
    BeginFileDownloadStep(name);
    bool result = m_communication->InitiateSegmentedWriteFile(pd::k_FileTransferPassword,
                                                              std::string(pd::k_FileTransferName));
    bool busy = false;
    if (result) {
        uint32_t segment = 1;
        uint32_t chunk = length;
        uint32_t remaining = length;
        bool more = true;
        uint32_t lastPerMille = 0;
        uint32_t stalledSince = m_clock->GetTickCount();
        do {
            if (IsAborted(abortFlag)) {
                result = false;
                break;
            }
            uint32_t written = 0;
            uint32_t perMille = 0;
            result = m_communication->SegmentWriteFile(segment, more, data, chunk, written, busy, perMille);
            if (!result)
                break;
            if (busy) {
                ReportProcessing(name, perMille);
                m_method->ReportProgress(perMille);
                // The device works on the segment; it fails once its progress stops moving.
                if (perMille != lastPerMille) {
                    lastPerMille = perMille;
                    stalledSince = m_clock->GetTickCount();
                } else if (m_clock->GetTickCount() - stalledSince >= k_BusyStallLimitMs) {
                    result = false;
                    break;
                }
                m_clock->Sleep(k_BusyPauseMs);
                continue;
            }
            if (written == 0 || written > chunk) {
                result = false;  // out of step, as in the object transfer
                break;
            }
            stalledSince = m_clock->GetTickCount();
            remaining -= written;
            ++segment;
            data += written;
            chunk = std::min(remaining, written);
            more = remaining > written;
        } while (remaining > 0);
    }
    if (busy)
        BeginFileDownloadStep(name);
    ReportFileDownloadResult(name, result);
    return result;
}

bool CArvo4ProgramDownload::WaitForReboot(const std::string& packagePath, AbortFlag abortFlag)
{
    if (IsStopped(abortFlag))
        return false;
    if (m_communication == nullptr || m_method == nullptr)
        return false;
    (void)m_communication->ChangeToInit();
    m_method->AddStepText(Text(kMsgWaitingForReboot));
    bool rebooted = false;
    if (!IsAborted(abortFlag)) {
        const uint32_t start = m_clock->GetTickCount();
        while (m_clock->GetTickCount() - start < k_RebootLimitMs) {
            m_clock->Sleep(k_RebootPollMs);
            if (m_communication->IsAlStatusReadable()) {
                m_clock->Sleep(k_RebootPollMs);
                rebooted = true;
                break;
            }
        }
    }
    m_method->AddStepResult(Text(kMsgRebootDone), Text(kMsgRebootFailed), rebooted);
    if (!rebooted || IsStopped(abortFlag))
        return false;
    m_method->AddStepText(Text(kMsgInitializingEsm));
    const bool initialised = m_communication->InitializeEsm(packagePath, nullptr);
    m_method->AddStepResult(Text(kMsgInitializedEsm), Text(kMsgFailedInitializedEsm), initialised);
    if (!initialised)
        return false;
    m_method->AddStepText(Text(kMsgChangingToPreOperational));
    const bool result = m_communication->ChangeToPreOperational() && m_communication->ReadStatusword();
    m_method->AddStepResult(Text(kMsgChangedToPreOperational), Text(kMsgFailedChangingToPreOperational), result);
    return result;
}

}  // namespace arvo
