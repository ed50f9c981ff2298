// src/firmware/download/Arvo2FirmwareDownloadManager.h
#pragma once

// The ARVO2 family's download: its manager (method factory, communication, error handler and a
// downloader that handles the serial number), the factory of its three methods, and the error
// codes of the downloader's failed steps.

#include "firmware/download/CommFirmwareDownloadManager.h"
#include "firmware/download/FirmwareDownloadErrorHandler.h"
#include "firmware/download/FirmwareDownloadMethodFactory.h"

#include <cstdint>

namespace arvo {

// The TI, the standard and the recovery download, in this order (the order of the device-state
// questions); the base's interface rule decides where each may run.
class CArvo2FirmwareDownloadMethodFactory : public CFirmwareDownloadMethodFactory {
public:
    CArvo2FirmwareDownloadMethodFactory();
};

class CArvo2FirmwareDownloadErrorHandler : public CFirmwareDownloadErrorHandler {
public:
    uint32_t GetErrorCode(uint32_t step) override;
};

class CArvo2FirmwareDownloadManager : public CCommFirmwareDownloadManager {
public:
    CArvo2FirmwareDownloadManager();
    ~CArvo2FirmwareDownloadManager() override;
};

}  // namespace arvo
