// src/firmware/download/FirmwareDownloader.cpp
#include "firmware/download/FirmwareDownloader.h"

#include "firmware/download/DownloadMessages.h"
#include "firmware/download/FirmwareDownloadErrorHandler.h"
#include "firmware/download/FirmwareDownloadMethod.h"
#include "firmware/download/FirmwareDownloadMethodFactory.h"
#include "platform/UiHook.h"

#include <typeinfo>

namespace arvo {

namespace {

void ShowError(bool showMessages, int message, int thirdLine = 0)
{
    if (showMessages)
        ShowMessageDialog(static_cast<int>(MessageDialogKind::ErrorOk), DownloadMessageText(message), {},
                          thirdLine != 0 ? DownloadMessageText(thirdLine) : std::string());
}

uint32_t Step(EDownloadStep step)
{
    return static_cast<uint32_t>(step);
}

// The code of step 1 by the factory's handler, for a download that ended in failure.
uint32_t FailedDownloadCode(const CFirmwareDownloadMethodFactory& factory)
{
    CFirmwareDownloadErrorHandler* handler = factory.GetErrorHandler();
    return handler != nullptr ? handler->GetErrorCode(Step(EDownloadStep::DownloadFailed)) : 0;
}

}  // namespace

CFirmwareDownloader::CFirmwareDownloader() = default;

CFirmwareDownloader::~CFirmwareDownloader() = default;

uint32_t CFirmwareDownloader::CodeOfStep(uint32_t step) const
{
    return m_errorHandler != nullptr ? m_errorHandler->GetErrorCode(step) : 0;
}

void CFirmwareDownloader::Fail(uint32_t step, uint32_t* errorCode) const
{
    if (errorCode != nullptr)
        *errorCode = CodeOfStep(step);
}

void CFirmwareDownloader::EnableAllSteps()
{
    m_automaticDetection = true;
    m_serialNumberUpdate = true;
    m_hardwareCheck = true;
    m_versionCheck = true;
}

bool CFirmwareDownloader::StartDownload(const std::string& packagePath, bool showMessages, uint32_t* errorCode)
{
    if (m_automaticDetection) {
        uint32_t methodId = 0;
        if (!DetectMethod(methodId, errorCode)) {
            ShowError(showMessages, kMsgNoMethodDetected);
            return false;
        }
    }
    CFirmwareDownloadMethod* method = nullptr;
    if (m_factory != nullptr)
        m_factory->GetCurrentMethod(method);
    if (method == nullptr || !method->LoadFirmwareFiles(packagePath, false)) {
        if (method != nullptr)
            Fail(Step(EDownloadStep::FirmwareFiles), errorCode);
        ShowError(showMessages, kMsgFirmwareFileNotCorrect);
        return false;
    }
    // A check that failed stays switched on, so that a retry repeats it.
    if (m_hardwareCheck) {
        if (!method->CheckHardwareVersion(packagePath, false)) {
            Fail(Step(EDownloadStep::HardwareVersion), errorCode);
            ShowError(showMessages, kMsgHardwareVersionNotCorrect);
            return false;
        }
        m_hardwareCheck = false;
    }
    if (m_versionCheck) {
        if (!method->DetermineDownloadMode(packagePath)) {
            Fail(Step(EDownloadStep::FirmwareVersion), errorCode);
            ShowError(showMessages, kMsgSoftwareVersionNotSupported);
            return false;
        }
        m_versionCheck = false;
    }
    if (!m_factory->CheckInterface(packagePath, false)) {
        Fail(Step(EDownloadStep::Interface), errorCode);
        ShowError(showMessages, kMsgNotSupported, kMsgConnectToUsb);
        return false;
    }
    if (m_serialNumberUpdate) {
        // The bare base method keeps no serial number: nothing to read.
        uint64_t serialNumber = 0;
        const bool bareBase = typeid(*method) == typeid(CFirmwareDownloadMethod);
        if (!bareBase && !method->GetSerialNumber(serialNumber)) {
            Fail(Step(EDownloadStep::SerialNumber), errorCode);
            ShowError(showMessages, kMsgSerialNumberFailed);
            return false;
        }
    }
    if (!StartMethod(packagePath, errorCode)) {
        ShowError(showMessages, kMsgFailedStartingMethod);
        return false;
    }
    return true;
}

bool CFirmwareDownloader::StartMethod(const std::string& packagePath, uint32_t* errorCode)
{
    CFirmwareDownloadMethod* method = nullptr;
    int32_t state = CFirmwareDownloadMethodFactory::k_StateIdle;
    if (m_factory != nullptr) {
        m_factory->GetCurrentMethod(method);
        m_factory->GetDownloadState(state);
    }
    if (method != nullptr && state != CFirmwareDownloadMethodFactory::k_StateRunning) {
        method->SetFirmwarePath(packagePath);
        method->SetCallback(GetCallback());
        if (method->Start())
            return true;
    }
    Fail(Step(EDownloadStep::MethodNotStarted), errorCode);
    return false;
}

bool CFirmwareDownloader::WaitForEnd(bool& success, uint32_t* errorCode)
{
    if (m_factory == nullptr)
        return false;
    const int32_t state = m_factory->WaitWhileRunning();
    if (state == CFirmwareDownloadMethodFactory::k_StateSucceeded) {
        success = true;
        return true;
    }
    if (state == CFirmwareDownloadMethodFactory::k_StateFailed) {
        success = false;
        if (errorCode != nullptr)
            *errorCode = FailedDownloadCode(*m_factory);
        return true;
    }
    return false;
}

bool CFirmwareDownloader::GetResult(bool& success, uint32_t* errorCode)
{
    if (m_factory == nullptr)
        return false;
    // The stored state: the worker may still be ending while the finished notice is handled.
    const int32_t state = m_factory->GetStoredDownloadState();
    if (state == CFirmwareDownloadMethodFactory::k_StateSucceeded) {
        success = true;
        if (errorCode != nullptr)
            *errorCode = 0;
        return true;
    }
    if (state == CFirmwareDownloadMethodFactory::k_StateFailed) {
        success = false;
        if (errorCode != nullptr)
            *errorCode = FailedDownloadCode(*m_factory);
        return true;
    }
    return false;
}

bool CFirmwareDownloader::DetectMethod(uint32_t& methodId, uint32_t* errorCode)
{
    if (m_factory != nullptr) {
        for (CFirmwareDownloadMethod* method : m_factory->GetMethods()) {
            if (method->CheckDeviceState() && m_factory->SelectMethod(method->GetMethodId())) {
                methodId = method->GetMethodId();
                m_automaticDetection = false;
                return true;
            }
        }
    }
    Fail(Step(EDownloadStep::NoMethodDetected), errorCode);
    return false;
}

}  // namespace arvo
