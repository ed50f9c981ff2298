// src/firmware/download/Arvo4FirmwareDownloadErrorHandler.cpp
#include "firmware/download/Arvo4FirmwareDownloadErrorHandler.h"

namespace arvo {

uint32_t CArvo4FirmwareDownloadErrorHandler::GetErrorCode(uint32_t step)
{
    return GetFamilyStepErrorCode(step);
}

}  // namespace arvo
