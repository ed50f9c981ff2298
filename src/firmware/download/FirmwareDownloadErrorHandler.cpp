// src/firmware/download/FirmwareDownloadErrorHandler.cpp
#include "firmware/download/FirmwareDownloadErrorHandler.h"

#include "core/ErrorCodes.h"

namespace arvo {

namespace {

struct SStepCode {
    EDownloadStep step;
    uint32_t code;
};

constexpr SStepCode k_StepCodes[] = {
    {EDownloadStep::DownloadFailed, k_Error_CommandFailed},
    {EDownloadStep::MethodNotStarted, k_Error_Internal},
    {EDownloadStep::SerialNumber, k_Error_SerialNumberUpdateFailed},
    {EDownloadStep::Interface, k_Error_InterfaceNotSupported},
    {EDownloadStep::FirmwareVersion, k_Error_FirmwareNotSupportingFunctionality},
    {EDownloadStep::HardwareVersion, k_Error_FirmwareNotMatchingHardware},
    {EDownloadStep::FirmwareFiles, k_Error_FirmwareFileCorrupt},
    {EDownloadStep::NoMethodDetected, k_Error_NoCommunicationFound},
};

}  // namespace

uint32_t GetFamilyStepErrorCode(uint32_t step)
{
    for (const SStepCode& entry : k_StepCodes)
        if (static_cast<uint32_t>(entry.step) == step)
            return entry.code;
    return 0;
}

}  // namespace arvo
