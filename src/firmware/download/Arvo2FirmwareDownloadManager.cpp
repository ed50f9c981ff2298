// src/firmware/download/Arvo2FirmwareDownloadManager.cpp
#include "firmware/download/Arvo2FirmwareDownloadManager.h"

#include "core/ErrorCodes.h"
#include "firmware/download/Arvo2FirmwareDownloadCommunication.h"
#include "firmware/download/Arvo2FirmwareDownloadMethods.h"

#include <memory>

namespace arvo {

CArvo2FirmwareDownloadMethodFactory::CArvo2FirmwareDownloadMethodFactory()
{
    DeleteAllMethods();
    AddMethod(std::make_unique<CArvo2TiFirmwareDownloadMethod>());
    AddMethod(std::make_unique<CArvo2StandardFirmwareDownloadMethod>());
    AddMethod(std::make_unique<CArvo2RecoveryFirmwareDownloadMethod>());
}

uint32_t CArvo2FirmwareDownloadErrorHandler::GetErrorCode(uint32_t step)
{
    switch (static_cast<EDownloadStep>(step)) {
    case EDownloadStep::DownloadFailed:
        return k_Error_CommandFailed;
    case EDownloadStep::MethodNotStarted:
        return k_Error_Internal;
    case EDownloadStep::SerialNumber:
        return k_Error_SerialNumberUpdateFailed;
    case EDownloadStep::Interface:
        return k_Error_InterfaceNotSupported;
    case EDownloadStep::FirmwareVersion:
        return k_Error_FirmwareNotSupportingFunctionality;
    case EDownloadStep::HardwareVersion:
        return k_Error_FirmwareNotMatchingHardware;
    case EDownloadStep::FirmwareFiles:
        return k_Error_FirmwareFileCorrupt;
    case EDownloadStep::NoMethodDetected:
        return k_Error_NoCommunicationFound;
    }
    return 0;
}

CArvo2FirmwareDownloadManager::CArvo2FirmwareDownloadManager()
{
    SetMethodFactory(std::make_unique<CArvo2FirmwareDownloadMethodFactory>());
    SetCommunication(std::make_unique<CArvo2FirmwareDownloadCommunication>());
    SetErrorHandler(std::make_unique<CArvo2FirmwareDownloadErrorHandler>());
    EnableSerialNumberUpdate(true);
}

CArvo2FirmwareDownloadManager::~CArvo2FirmwareDownloadManager() = default;

}  // namespace arvo
