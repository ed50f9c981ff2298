// src/firmware/download/Arvo4FirmwareDownloadErrorHandler.h
#pragma once

// The error codes of the ARVO4 download's failed steps.

#include "firmware/download/FirmwareDownloadErrorHandler.h"

namespace arvo {

class CArvo4FirmwareDownloadErrorHandler : public CFirmwareDownloadErrorHandler {
public:
    /// The code of the downloader's failed step (EDownloadStep); 0 for any other number.
    uint32_t GetErrorCode(uint32_t step) override;
};

}  // namespace arvo
