// src/firmware/download/Arvo2FirmwareDownloadManager.cpp
#include "firmware/download/Arvo2FirmwareDownloadManager.h"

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
    return GetFamilyStepErrorCode(step);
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
