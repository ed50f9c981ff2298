// src/firmware/download/FirmwareDownloader.cpp
#include "firmware/download/FirmwareDownloader.h"

#include "core/ErrorCodes.h"
#include "firmware/download/DownloadMessages.h"
#include "firmware/download/FirmwareDownloadErrorHandler.h"
#include "firmware/download/FirmwareDownloadMethod.h"
#include "firmware/download/FirmwareDownloadMethodFactory.h"
#include "firmware/package/StructuredFile.h"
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

// The code of step 1 by the factory's handler, for a download that ended in failure; that of a
// package in use when the method's run failed at a package another open held.
uint32_t FailedDownloadCode(const CFirmwareDownloadMethodFactory& factory)
{
    CFirmwareDownloadMethod* method = nullptr;
    if (factory.GetCurrentMethod(method) && method != nullptr && method->FailedAtHeldPackage())
        return k_Error_AccessDenied;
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
    // Each check opens the package itself, exclusively: one that another host's download holds
    // at that moment fails the check, for a reason that is not the package's.
    CPackageHeldWatch held;
    const auto failCheck = [&](EDownloadStep step, int message, int thirdLine = 0) {
        if (held.FoundHeld()) {
            if (errorCode != nullptr)
                *errorCode = k_Error_AccessDenied;
            ShowError(showMessages, kMsgFirmwareFileInUse);
        } else {
            Fail(Step(step), errorCode);
            ShowError(showMessages, message, thirdLine);
        }
        return false;
    };
    if (method == nullptr) {
        ShowError(showMessages, kMsgFirmwareFileNotCorrect);
        return false;
    }
    if (!method->LoadFirmwareFiles(packagePath, false))
        return failCheck(EDownloadStep::FirmwareFiles, kMsgFirmwareFileNotCorrect);
    // A check that failed stays switched on, so that a retry repeats it.
    if (m_hardwareCheck) {
        held.Restart();
        if (!method->CheckHardwareVersion(packagePath, false))
            return failCheck(EDownloadStep::HardwareVersion, kMsgHardwareVersionNotCorrect);
        m_hardwareCheck = false;
    }
    if (m_versionCheck) {
        held.Restart();
        if (!method->DetermineDownloadMode(packagePath))
            return failCheck(EDownloadStep::FirmwareVersion, kMsgSoftwareVersionNotSupported);
        m_versionCheck = false;
    }
    held.Restart();
    if (!m_factory->CheckInterface(packagePath, false))
        return failCheck(EDownloadStep::Interface, kMsgNotSupported, kMsgConnectToUsb);
    if (m_serialNumberUpdate) {
        // The bare base method keeps no serial number: nothing to read.
        uint64_t serialNumber = 0;
        const bool bareBase = typeid(*method) == typeid(CFirmwareDownloadMethod);
        held.Restart();
        if (!bareBase && !method->GetSerialNumber(serialNumber))
            return failCheck(EDownloadStep::SerialNumber, kMsgSerialNumberFailed);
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
