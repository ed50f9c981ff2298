// src/firmware/download/Arvo4FirmwareDownloadManager.h
#pragma once

// The ARVO4 family's download manager: the ARVO4 methods, the ARVO4 download communication and
// the ARVO4 error codes joined on the communication model.

#include "firmware/download/CommFirmwareDownloadManager.h"

#include <memory>

namespace arvo {

class CDownloadClock;

class CArvo4FirmwareDownloadManager : public CCommFirmwareDownloadManager {
public:
    /// Factory, communication and error handler, in this order.
    CArvo4FirmwareDownloadManager();
    ~CArvo4FirmwareDownloadManager() override;

    /// The clock of every method's and the communication's waits (tests give one that only
    /// moves its own time on).
    void SetClock(std::shared_ptr<CDownloadClock> clock);
};

}  // namespace arvo
