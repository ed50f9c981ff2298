// src/paramexport/ParameterProcessBase.cpp
#include "paramexport/ParameterProcessBase.h"

#include "core/ErrorCodes.h"
#include "core/ErrorText.h"
#include "paramexport/ParameterDevice.h"
#include "paramexport/ParameterExportImportReportHandling.h"
#include "platform/MemFile.h"
#include "platform/ProcessInfo.h"
#include "platform/WorkerThreadHooks.h"
#include "util/Log.h"
#include "util/VersionInfo.h"

#include <cstdio>
#include <exception>

namespace arvo {

namespace {

// Carries one run from Start to its stored result: Start raises the flags and launches the thread,
// and Run announces the start, calls RunSteps, posts the result message and the end, and settles
// the state that GetResult reads. Texts stay in maps under m_textLock while their keys go to the
// callback, which fetches them back by key. State and end of run are guarded by m_stateLock; the
// running flag and the callback pointer are atomic. Run drops the callback when it ends, so it
// must be set again before each Start.
constexpr size_t k_DescriptionGrowthStep = 1024;

}  // namespace

CParameterProcessBase::CParameterProcessBase() : m_classNamePath("-")
{
    CParameterProcessBase::InitClassName();
}

CParameterProcessBase::~CParameterProcessBase()
{
    // Our own Stop first: the run reads members of this class until it returns.
    Stop();
}

void CParameterProcessBase::InitClassName()
{
    PutClassName("CParameterProcessBase");
}

void CParameterProcessBase::PutClassName(const std::string& className)
{
    // Each constructor of the chain puts its name in front, so an import reads
    // "-CParameterImport-CParameterProcessBase-", with the initial "-" closing the path. Another
    // call with the same name would add it twice.
    m_classNamePath.insert(0, "-" + className);
}

bool CParameterProcessBase::IsKindOf(const std::string& className) const
{
    // The dashes on both sides force a whole-name match: "CParameterProcess" is not found in
    // "-CParameterProcessBase-".
    return m_classNamePath.find("-" + className + "-") != std::string::npos;
}

uint32_t CParameterProcessBase::Run()
{
    bool finished = false;
    // CanRun comes first, so a run that lacks something never enters the apartment, and only a
    // successful entry is paired with LeaveWorkerApartment.
    if (CanRun() && EnterWorkerApartment()) {
        PostStarted();
        ClearProgressTexts();
        // Total and base set before Start are lost here; RunSteps has to set them itself, and
        // until then progress reads 0.
        m_stepTotal = 0;
        m_stepBase = 0;
        bool success = false;
        try {
            success = RunSteps();
        } catch (const std::exception&) {
            success = false;  // nothing thrown by the work may end the host
        } catch (...) {
            success = false;
        }
        // A cleared flag outranks the work's result: if Stop comes during the last step and
        // RunSteps still returns true, the run ends as stopped.
        const bool stopped = !IsRunFlagSet();
        // This message has to be stored before LogRunFailure, whose reason falls back on it when
        // the report holds no record. A stopped run asks for the failure text.
        const std::string message = GetResultText(success && !stopped);
        if (!message.empty())
            PostResultMessage(message, success && !stopped);
        // Before the end is told: whoever waits for it may read the report next.
        if (!success && !stopped)
            LogRunFailure();
        // The observer hears of the end before the final state is stored, so code that needs
        // GetResult waits with WaitForRunEnd first.
        PostFinished(success, stopped);
        SetFinalState(success, stopped);
        finished = true;
        LeaveWorkerApartment();
    }
    if (!finished) {
        // A run that could not begin still ends: failed, and told, so no waiter waits for ever.
        LogRunFailure();
        PostFinished(false, false);
        SetFinalState(false, false);
    }
    m_progressCallback.store(nullptr);
    m_runningFlag.store(0);
    ClearRunningFlag();
    {
        // Set last, so a waiter wakes only after the final state is stored and the callback
        // dropped. Changing it under the lock keeps the notification from slipping in between the
        // waiter's test and its sleep.
        std::lock_guard<std::mutex> guard(m_stateLock);
        m_runEnded = true;
    }
    m_runEnd.notify_all();
    return 0;
}

bool CParameterProcessBase::LoadDeviceDescription()
{
    return CreateDescriptionFile() && FillDeviceDescription();
}

bool CParameterProcessBase::GetProgressPrefix(std::string&) const
{
    return false;
}

bool CParameterProcessBase::GetDeviceVersion(uint16_t&, uint16_t&, uint16_t&, uint16_t&)
{
    return false;
}

bool CParameterProcessBase::Start()
{
    {
        std::lock_guard<std::mutex> guard(m_stateLock);
        m_state = kProcessRunning;
    }
    if (IsRunning())
        return false;
    // Both flags are set before the thread exists, because Run may finish before
    // CThreadBase::Start returns; setting them later would overwrite the end of that run.
    m_runningFlag.store(1);
    {
        std::lock_guard<std::mutex> guard(m_stateLock);
        m_runEnded = false;
    }
    if (!CThreadBase::Start()) {
        // No worker will mark the end now, so it is done here; otherwise WaitForRunEnd would last
        // its full timeout.
        m_runningFlag.store(0);
        std::lock_guard<std::mutex> guard(m_stateLock);
        m_runEnded = true;
        return false;
    }
    return true;
}

bool CParameterProcessBase::Stop()
{
    // The flag must fall before the wait, as a cleared flag is what makes RunSteps leave early.
    m_runningFlag.store(0);
    return CThreadBase::Stop();
}

bool CParameterProcessBase::SetState(int state)
{
    std::lock_guard<std::mutex> guard(m_stateLock);
    m_state = state;
    return true;
}

bool CParameterProcessBase::SetFinalState(bool success, bool stopped)
{
    std::lock_guard<std::mutex> guard(m_stateLock);
    m_state = stopped ? kProcessStopped : (success ? kProcessSucceeded : kProcessFailed);
    return true;
}

int CParameterProcessBase::GetEffectiveState() const
{
    // Either sign of life is enough: the flag covers the moment before the thread exists,
    // IsRunning the time after Stop cleared the flag while a step still winds up.
    std::lock_guard<std::mutex> guard(m_stateLock);
    // A run that has ended reports its final state even while its thread is still leaving.
    return !m_runEnded && (IsRunFlagSet() || IsRunning()) ? kProcessRunning : m_state;
}

bool CParameterProcessBase::WaitForRunEnd(std::chrono::milliseconds timeout) const
{
    std::unique_lock<std::mutex> guard(m_stateLock);
    // The predicate answers true at once when the run has already ended or none was ever started,
    // and it ignores spurious wake-ups.
    return m_runEnd.wait_for(guard, timeout, [this] { return m_runEnded; });
}

bool CParameterProcessBase::GetResult(bool& result, uint32_t& errorCode) const
{
    int state = kProcessIdle;
    {
        std::lock_guard<std::mutex> guard(m_stateLock);
        // Copied so that the lock is free again while GetFailure reads the report and takes
        // m_textLock.
        state = m_state;
    }
    if (state == kProcessSucceeded) {
        result = true;
        errorCode = 0;
        return true;
    }
    if (state != kProcessFailed)
        return false;
    result = false;
    std::string reason;
    GetFailure(errorCode, reason);
    return true;
}

void CParameterProcessBase::GetFailure(uint32_t& errorCode, std::string& reason) const
{
    if (m_reportHandling != nullptr && m_reportHandling->GetRunFailure(errorCode, reason))
        return;
    // A failed run never reads as "no error"; without a record, its own failure message says what
    // failed ("Failed exporting parameters").
    errorCode = k_Error_CommandFailed;
    reason = GetFailureMessages("; ");
    if (reason.empty())
        reason = "the run recorded no reason";
}

std::string CParameterProcessBase::GetFailureMessages(const std::string& separator) const
{
    // The result messages have the keys 1, 2, ... in the order they were posted.
    std::string text;
    std::string message;
    bool success = false;
    // Successes share the numbering, so they are skipped and only a missing key ends the loop:
    // failures "a" and "c" under 1 and 3 with a success under 2 give "a; c" for the separator ";
    // ".
    for (uint32_t key = 1; GetResultMessage(key, message, success); ++key) {
        if (!success)
            text += (text.empty() ? "" : separator) + message;
    }
    return text;
}

void CParameterProcessBase::LogRunFailure() const
{
    static const CUserDefinedMessageLevel level("ParameterExportImport");
    if (!IsLogEnabled(LogMessageType::Error, level))
        return;
    uint32_t errorCode = 0;
    std::string reason;
    GetFailure(errorCode, reason);
    std::string codeText;
    GetErrorText(errorCode, &codeText);
    char code[16];
    std::snprintf(code, sizeof code, "0x%.8X", errorCode);
    WriteLog(LogMessageType::Error, level, GetRunTitle() + " failed with " + code + " \"" + codeText + "\": " + reason);
}

bool CParameterProcessBase::OpenReport(CParameterDevice* device, CParameterFile* file, const std::string& fileText,
                                       const std::string& deviceText, const std::string& title)
{
    // Reset is tested last, so a call without device or file leaves the report's earlier records
    // in place.
    if (m_reportHandling == nullptr || device == nullptr || file == nullptr || !m_reportHandling->Reset())
        return false;
    m_reportHandling->SetHeader(fileText, deviceText, title);
    device->SetReportHandling(m_reportHandling);
    file->SetReportHandling(m_reportHandling);
    return true;
}

bool CParameterProcessBase::PostStarted()
{
    CParameterExportImportCallback* callback = Callback();
    return callback != nullptr && callback->OnStarted();
}

bool CParameterProcessBase::PostFinished(bool success, bool stopped)
{
    CParameterExportImportCallback* callback = Callback();
    return callback != nullptr && callback->OnFinished(stopped ? false : success, stopped);
}

bool CParameterProcessBase::ReportProgressSteps(uint32_t stepsDone)
{
    CParameterExportImportCallback* callback = Callback();
    if (callback == nullptr)
        return false;
    uint32_t perMille = 0;
    if (m_stepTotal != 0) {
        // With a total of 400, a base of 100 and 50 steps done, this gives 150 / 400 * 1000 = 375.
        // Doubles keep the sum from wrapping at 32 bits; nothing clamps the value, so base plus
        // steps must stay within the total.
        const double done = static_cast<double>(m_stepBase) + static_cast<double>(stepsDone);
        perMille = static_cast<uint32_t>(done / static_cast<double>(m_stepTotal) * 1000.0);
    }
    return callback->OnProgress(perMille);
}

bool CParameterProcessBase::PostProgressText(const std::string& text)
{
    CParameterExportImportCallback* callback = Callback();
    if (callback == nullptr)
        return false;
    std::string prefix;
    const std::string stored = GetProgressPrefix(prefix) && !prefix.empty() ? prefix + ": " + text : text;
    uint16_t key = 0;
    {
        std::lock_guard<std::mutex> guard(m_textLock);
        // Keys run from 1 to 65535. The test precedes the cast, which would turn 65536 into 0; a
        // full store refuses texts until ClearProgressTexts.
        if (m_progressTexts.size() >= k_MaxProgressTexts)
            return false;
        key = static_cast<uint16_t>(m_progressTexts.size() + 1);
        m_progressTexts[key] = stored;
    }
    // Called outside the lock, as an observer may fetch the text at once through GetProgressText,
    // which takes the same non-recursive mutex.
    return callback->OnProgressText(key);
}

bool CParameterProcessBase::GetProgressText(uint32_t key, std::string& text) const
{
    // Without this test the cast would fold 0x10001 onto key 1 and return the wrong text.
    if (key > 0xFFFF)
        return false;
    std::lock_guard<std::mutex> guard(m_textLock);
    const auto found = m_progressTexts.find(static_cast<uint16_t>(key));
    if (found == m_progressTexts.end())
        return false;
    text = found->second;
    return true;
}

bool CParameterProcessBase::ClearProgressTexts()
{
    std::lock_guard<std::mutex> guard(m_textLock);
    m_progressTexts.clear();
    return true;
}

bool CParameterProcessBase::PostResultMessage(const std::string& text, bool success)
{
    uint32_t key = 0;
    {
        std::lock_guard<std::mutex> guard(m_textLock);
        // Both maps are counted, so a key is unique across them: after two successes and one
        // failure the next key is 4.
        const size_t count = m_successMessages.size() + m_failureMessages.size();
        if (count >= k_MaxResultMessages)
            return false;
        key = static_cast<uint32_t>(count + 1);
        (success ? m_successMessages : m_failureMessages)[key] = text;
    }
    CParameterExportImportCallback* callback = Callback();
    // The message is stored by now, so false without a callback does not mean that it is lost.
    return callback != nullptr && callback->OnResultMessage(key);
}

bool CParameterProcessBase::ClearResultMessages()
{
    std::lock_guard<std::mutex> guard(m_textLock);
    // Both maps go together because the next key comes from their joint size; emptying one alone
    // could hand out a key still in use.
    m_successMessages.clear();
    m_failureMessages.clear();
    return true;
}

bool CParameterProcessBase::GetResultMessage(uint32_t key, std::string& text, bool& success) const
{
    std::lock_guard<std::mutex> guard(m_textLock);
    for (const auto* messages : {&m_successMessages, &m_failureMessages}) {
        const auto found = messages->find(key);
        if (found != messages->end()) {
            text = found->second;
            success = messages == &m_successMessages;
            return true;
        }
    }
    return false;
}

bool CParameterProcessBase::CreateDescriptionFile()
{
    // Replaces the earlier file, so a repeated load starts afresh and pointers taken from
    // GetDescriptionFile before become invalid.
    m_descriptionFile = std::make_unique<CMemFile>(k_DescriptionGrowthStep);
    return true;
}

bool CParameterProcessBase::FillDeviceDescription()
{
    uint16_t softwareVersion = 0;
    uint16_t hardwareVersion = 0;
    uint16_t applicationNumber = 0;
    uint16_t applicationVersion = 0;
    // The versions come from the derived class; with the base's GetDeviceVersion, which returns
    // false, the provider is never asked.
    if (m_descriptionProvider == nullptr || m_descriptionFile == nullptr ||
        !GetDeviceVersion(softwareVersion, hardwareVersion, applicationNumber, applicationVersion))
        return false;
    return m_descriptionProvider->ProvideDeviceDescription(softwareVersion, hardwareVersion, applicationNumber,
                                                           applicationVersion, *m_descriptionFile);
}

std::string CParameterProcessBase::GetLanguage() const
{
    return m_reportHandling != nullptr ? m_reportHandling->GetLanguage() : std::string();
}

bool CParameterProcessBase::GetLibraryDescription(std::string& text) const
{
    const std::string path = GetLibraryModulePath();
    // An empty module path leaves the caller's text as it was; past this test the answer is true
    // whatever the version lookups yield.
    if (path.empty())
        return false;
    text = GetFileVersionInfoString(path, "FileDescription") + " " + GetFileVersionText(path);
    return true;
}

std::string CParameterProcessBase::GetFileNameOfPath(const std::string& path)
{
    return GetFileTitle(path);
}

}  // namespace arvo
