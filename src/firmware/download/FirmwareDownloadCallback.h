// src/firmware/download/FirmwareDownloadCallback.h
#pragma once

// Where a running download method reports: start, end, critical phases, step texts, progress
// and step results. Texts travel as keys: the receiver asks the current method for them.

#include <cstdint>

namespace arvo {

class CFirmwareDownloadCallback {
public:
    virtual ~CFirmwareDownloadCallback() = default;

    virtual bool DownloadStarted() = 0;
    /// result: 1 success, 0 failure.
    virtual bool DownloadFinished(uint32_t result) = 0;
    virtual bool StartBlinking() = 0;
    virtual bool StopBlinking() = 0;
    virtual bool StepText(uint32_t key) = 0;
    /// Per mille of the run; values above 1000 occur.
    virtual bool Progress(uint32_t perMille) = 0;
    virtual bool StepResult(uint32_t key) = 0;
};

}  // namespace arvo
