// src/firmware/download/FirmwareDownloadMethod.cpp
#include "firmware/download/FirmwareDownloadMethod.h"

#include "firmware/download/FirmwareDownloadCallback.h"
#include "firmware/download/FirmwareDownloadMethodFactory.h"
#include "firmware/download/FirmwareDownloader.h"
#include "firmware/package/StructuredFile.h"

#include <limits>

namespace arvo {

CFirmwareDownloadMethod::CFirmwareDownloadMethod() = default;

CFirmwareDownloadMethod::~CFirmwareDownloadMethod()
{
    Stop();
    ClearStepTexts();
    ClearStepResults();
}

bool CFirmwareDownloadMethod::Start()
{
    int32_t previous = 0;
    if (m_factory != nullptr)
        previous = m_factory->ExchangeDownloadState(CFirmwareDownloadMethodFactory::k_StateRunning);
    if (CQorThread::Start())
        return true;
    // A worker that never ran leaves the download as it was, so a later start is not refused.
    if (m_factory != nullptr)
        m_factory->ExchangeDownloadState(previous);
    return false;
}

void CFirmwareDownloadMethod::SetState(ThreadState state)
{
    CQorThread::SetState(state);
    if (m_factory != nullptr)
        m_factory->OnWorkerStateChanged(state == ThreadState::Stopped);
}

uint32_t CFirmwareDownloadMethod::Run()
{
    SetState(ThreadState::Running);
    NotifyDownloadStarted();
    ReenableDownloaderSteps();
    SetResult(false);
    NotifyDownloadFinished(false);
    SetState(ThreadState::Stopped);
    return 0;
}

bool CFirmwareDownloadMethod::SetMethodFactory(CFirmwareDownloadMethodFactory* factory)
{
    m_factory = factory;
    return true;
}

bool CFirmwareDownloadMethod::SetCommunication(CFirmwareDownloadCommunication* communication)
{
    m_communication = communication;
    return true;
}

bool CFirmwareDownloadMethod::CheckPreconditions()
{
    return true;
}

bool CFirmwareDownloadMethod::CheckDeviceState()
{
    return false;
}

bool CFirmwareDownloadMethod::SetSerialNumber(uint64_t serialNumber)
{
    m_serialNumber = serialNumber;
    return true;
}

bool CFirmwareDownloadMethod::ReadSerialNumber(uint64_t& /*serialNumber*/)
{
    return false;
}

bool CFirmwareDownloadMethod::GetSerialNumber(uint64_t& serialNumber)
{
    serialNumber = m_serialNumber;
    return true;
}

bool CFirmwareDownloadMethod::LoadFirmwareFiles(const std::string& /*packagePath*/, bool /*flag*/)
{
    return false;
}

bool CFirmwareDownloadMethod::CheckHardwareVersion(const std::string& /*packagePath*/, bool /*flag*/)
{
    return false;
}

bool CFirmwareDownloadMethod::DetermineDownloadMode(const std::string& /*packagePath*/)
{
    return false;
}

bool CFirmwareDownloadMethod::ReadDeviceVersion(uint16_t& /*softwareVersion*/, uint16_t& /*hardwareVersion*/,
                                                uint16_t& /*applicationNumber*/, uint16_t& /*applicationVersion*/)
{
    return false;
}

bool CFirmwareDownloadMethod::ReadDeviceVersionEx(uint16_t& /*first*/, uint16_t& /*second*/, uint16_t& /*third*/,
                                                  uint16_t& /*fourth*/)
{
    return false;
}

bool CFirmwareDownloadMethod::ReadVersionValue(uint16_t& /*value*/)
{
    return false;
}

bool CFirmwareDownloadMethod::ReservedOperation()
{
    return false;
}

bool CFirmwareDownloadMethod::SetIdAndName(uint32_t id, const std::string& name)
{
    m_methodId = id;
    m_methodName = name;
    return true;
}

bool CFirmwareDownloadMethod::SetMethodFlag(uint32_t flag)
{
    m_methodFlag = flag;
    return true;
}

bool CFirmwareDownloadMethod::NotifyDownloadStarted()
{
    CFirmwareDownloadCallback* callback = GetCallback();
    return callback == nullptr || callback->DownloadStarted();
}

bool CFirmwareDownloadMethod::NotifyDownloadFinished(bool success)
{
    CFirmwareDownloadCallback* callback = GetCallback();
    return callback == nullptr || callback->DownloadFinished(success ? 1 : 0);
}

bool CFirmwareDownloadMethod::SetResult(bool success)
{
    // Every run has a worker of its own, so the worker's count is that of this run.
    m_failedAtHeldPackage.store(!success && IsCalledFromWorker() && CStructuredFile::HeldRefusalsOnThisThread() != 0);
    if (m_factory == nullptr)
        return false;
    m_factory->ExchangeDownloadState(success ? CFirmwareDownloadMethodFactory::k_StateSucceeded
                                             : CFirmwareDownloadMethodFactory::k_StateFailed);
    return true;
}

void CFirmwareDownloadMethod::ClearStepTexts()
{
    std::lock_guard<std::mutex> guard(m_tableLock);
    m_stepTexts.clear();
}

void CFirmwareDownloadMethod::ClearStepResults()
{
    std::lock_guard<std::mutex> guard(m_tableLock);
    m_successResults.clear();
    m_failureResults.clear();
}

bool CFirmwareDownloadMethod::AddStepText(const std::string& text)
{
    uint32_t key = 0;
    {
        std::lock_guard<std::mutex> guard(m_tableLock);
        if (m_stepTexts.size() >= k_MaxKey)
            return false;
        key = static_cast<uint32_t>(m_stepTexts.size()) + 1;
        m_stepTexts[key] = text;
    }
    CFirmwareDownloadCallback* callback = GetCallback();
    return callback == nullptr || callback->StepText(key);
}

bool CFirmwareDownloadMethod::GetStepText(uint32_t key, std::string& text) const
{
    std::lock_guard<std::mutex> guard(m_tableLock);
    const auto found = m_stepTexts.find(key);
    if (key > k_MaxKey || found == m_stepTexts.end())
        return false;
    text = found->second;
    return true;
}

bool CFirmwareDownloadMethod::AddStepResult(const std::string& text, bool success)
{
    uint32_t key = 0;
    {
        std::lock_guard<std::mutex> guard(m_tableLock);
        const size_t stored = m_successResults.size() + m_failureResults.size();
        if (stored >= k_MaxKey)
            return false;
        key = static_cast<uint32_t>(stored) + 1;
        (success ? m_successResults : m_failureResults)[key] = text;
    }
    CFirmwareDownloadCallback* callback = GetCallback();
    return callback == nullptr || callback->StepResult(key);
}

bool CFirmwareDownloadMethod::AddStepResult(const std::string& successText, const std::string& failureText,
                                            bool success)
{
    return AddStepResult(success ? successText : failureText, success);
}

bool CFirmwareDownloadMethod::GetStepResult(uint32_t key, std::string& text, bool& success) const
{
    if (key > k_MaxKey)
        return false;
    std::lock_guard<std::mutex> guard(m_tableLock);
    if (const auto found = m_successResults.find(key); found != m_successResults.end()) {
        text = found->second;
        success = true;
        return true;
    }
    if (const auto found = m_failureResults.find(key); found != m_failureResults.end()) {
        text = found->second;
        success = false;
        return true;
    }
    return false;
}

void CFirmwareDownloadMethod::ResetProgress()
{
    m_progressTotal.store(0);
    m_progressDone.store(0);
}

void CFirmwareDownloadMethod::AddProgressTotal(uint32_t units)
{
    m_progressTotal.fetch_add(units);
}

void CFirmwareDownloadMethod::AddProgressDone(uint32_t units)
{
    m_progressDone.fetch_add(units);
}

bool CFirmwareDownloadMethod::ReportProgress(uint32_t units)
{
    const uint32_t total = m_progressTotal.load();
    if (total == 0)
        return false;
    const uint32_t done = m_progressDone.load() + units;  // wraps at 32 bits
    const double perMille = static_cast<double>(done) / static_cast<double>(total) * 1000.0;
    // A value beyond the 32-bit range (a tiny total) is told as the largest one.
    const double highest = static_cast<double>(std::numeric_limits<uint32_t>::max());
    const uint32_t told = perMille >= highest ? std::numeric_limits<uint32_t>::max() : static_cast<uint32_t>(perMille);
    CFirmwareDownloadCallback* callback = GetCallback();
    return callback == nullptr || callback->Progress(told);
}

bool CFirmwareDownloadMethod::StartBlinking()
{
    CFirmwareDownloadCallback* callback = GetCallback();
    return callback == nullptr || callback->StartBlinking();
}

bool CFirmwareDownloadMethod::StopBlinking()
{
    CFirmwareDownloadCallback* callback = GetCallback();
    return callback == nullptr || callback->StopBlinking();
}

bool CFirmwareDownloadMethod::ReenableDownloaderSteps()
{
    if (m_factory == nullptr || m_factory->GetDownloader() == nullptr)
        return false;
    m_factory->GetDownloader()->EnableAllSteps();
    return true;
}

}  // namespace arvo
