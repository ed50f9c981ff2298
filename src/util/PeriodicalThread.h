// src/util/PeriodicalThread.h
#pragma once

#include "platform/QorCriticalSection.h"
#include "util/ThreadBase.h"

#include <atomic>
#include <cstdint>

namespace arvo {

// A worker whose body acts once per period (1000 ms unless set). The stopwatch takes the
// unsigned difference of two 32-bit tick counts, so the tick's wrap does no harm.
class CPeriodicalThread : public CThreadBase {
public:
    CPeriodicalThread() = default;
    ~CPeriodicalThread() override;

    // The default body keeps the stopwatch going until Stop.
    uint32_t Run() override;

    bool SetPeriod(uint32_t periodMs);
    uint32_t GetPeriod() const { return m_period.load(); }
    // Start tick := now, elapsed := 0; true.
    bool RestartPeriod();
    // Elapsed := now minus the start tick; true.
    bool UpdateElapsed();
    bool IsPeriodElapsed() const;
    uint32_t GetElapsed() const { return m_elapsed.load(); }

protected:
    // The stopwatch's arithmetic, given the current tick.
    void UpdateElapsedAt(uint32_t nowTick);
    void RestartPeriodAt(uint32_t nowTick);

    CQorCriticalSection m_bodyLock;  // for derived bodies

private:
    std::atomic<uint32_t> m_period{1000};
    std::atomic<uint32_t> m_startTick{0};
    std::atomic<uint32_t> m_elapsed{0};
};

}  // namespace arvo
