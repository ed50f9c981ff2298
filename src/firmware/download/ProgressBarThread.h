// src/firmware/download/ProgressBarThread.h
#pragma once

// Advances a method's progress by the time that passes while its worker waits for a long
// operation of known duration: every 25 ms it reports the elapsed milliseconds, up to the
// duration, and at its end adds them to the method's done units.

#include "util/QorThread.h"

#include <atomic>
#include <cstdint>
#include <memory>

namespace arvo {

class CDownloadClock;
class CFirmwareDownloadMethod;

class CProgressBarThread : public CQorThread {
public:
    static constexpr uint32_t k_StepMs = 25;

    CProgressBarThread();
    ~CProgressBarThread() override;

    using CQorThread::Start;
    /// Stores method and duration and starts the worker.
    bool Start(CFirmwareDownloadMethod* method, uint32_t durationMs);
    /// Asks the worker to end and waits for it.
    bool Stop() override;
    uint32_t Run() override;
    /// Milliseconds of the last run.
    uint32_t GetElapsed() const { return m_elapsedMs.load(); }
    void SetClock(std::shared_ptr<CDownloadClock> clock) { m_clock = std::move(clock); }

private:
    CFirmwareDownloadMethod* m_method = nullptr;
    uint32_t m_durationMs = 0;
    std::atomic<uint32_t> m_elapsedMs{0};
    std::shared_ptr<CDownloadClock> m_clock;
};

}  // namespace arvo
