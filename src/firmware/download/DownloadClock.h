// src/firmware/download/DownloadClock.h
#pragma once

// The time source of the download's waits (the progress bar's 25 ms steps, the dialog's pauses
// before it closes). Tests give a clock whose Sleep only moves its own time on.

#include <cstdint>
#include <memory>

namespace arvo {

class CDownloadClock {
public:
    virtual ~CDownloadClock() = default;

    /// Milliseconds since an arbitrary start; wraps like a 32-bit tick count.
    virtual uint32_t GetTickCount();
    virtual void Sleep(uint32_t milliseconds);

    /// The clock of the real time.
    static std::shared_ptr<CDownloadClock> GetSystemClock();
};

}  // namespace arvo
