// src/firmware/download/FirmwareDownloadErrorHandler.h
#pragma once

// Turns the number of the downloader's failed step (1..8) into an error code; the families give
// their codes, the base none.

#include <cstdint>

namespace arvo {

// Steps of the downloader that can fail, as the error handler is asked for their code.
enum class EDownloadStep : uint32_t {
    DownloadFailed = 1,
    MethodNotStarted = 2,
    SerialNumber = 3,
    Interface = 4,
    FirmwareVersion = 5,
    HardwareVersion = 6,
    FirmwareFiles = 7,
    NoMethodDetected = 8,
};

// The code the ARVO2 and ARVO4 families give a failed step (EDownloadStep); 0 for any other number.
uint32_t GetFamilyStepErrorCode(uint32_t step);

class CFirmwareDownloadErrorHandler {
public:
    virtual ~CFirmwareDownloadErrorHandler() = default;

    /// 0 for every step.
    virtual uint32_t GetErrorCode(uint32_t /*step*/) { return 0; }
};

}  // namespace arvo
