// src/platform/QorHiResTimer.h
#pragma once

#include "platform/QorTickCount.h"

#include <cstdint>

namespace arvo {

// Interval timer interface; readings are doubles.
class CQorHiResTimerBase {
public:
    virtual ~CQorHiResTimerBase() = default;
    // Starts a new interval; returns its start time in microseconds.
    virtual double Start() = 0;
    // Freezes the interval: every later reading gives the same value until the next Start.
    virtual void Stop() = 0;
    // Clears both readings and the stopped flag.
    virtual void Reset() = 0;
    virtual double GetElapsedSeconds() = 0;
    virtual double GetElapsedMilliseconds() = 0;
    virtual double GetElapsedMicroseconds() = 0;
};

// Interval timer on the monotonic clock. Read while running, it keeps running and gives the
// time so far. Not shared between threads without a lock of the caller's. Final and inline:
// an exchange starts two or three for every frame it sends and reads them in its wait loops, and
// a timer held as this type then costs its clock readings and a few operations, no calls.
class CQorHiResTimer final : public CQorHiResTimerBase {
public:
    CQorHiResTimer() = default;
    ~CQorHiResTimer() override = default;

    double Start() override
    {
        m_stopped = false;
        m_startCount = QorMonotonicNanoseconds();
        m_startTime = ToMicroseconds(m_startCount);
        return m_startTime;
    }
    void Stop() override
    {
        m_stopped = true;
        m_stopCount = QorMonotonicNanoseconds();
    }
    void Reset() override
    {
        m_startCount = 0;
        m_stopCount = 0;
        m_startTime = 0.0;
        m_stopTime = 0.0;
        m_stopped = false;
    }
    double GetElapsedSeconds() override { return GetElapsedMicroseconds() * 0.000001; }
    double GetElapsedMilliseconds() override { return GetElapsedMicroseconds() * 0.001; }
    double GetElapsedMicroseconds() override
    {
        if (!m_stopped) {
            m_stopCount = QorMonotonicNanoseconds();
        }
        m_startTime = ToMicroseconds(m_startCount);
        m_stopTime = ToMicroseconds(m_stopCount);
        return m_stopTime - m_startTime;
    }

private:
    double ToMicroseconds(int64_t count) const
    {
        return static_cast<double>(count) * (1000000.0 / static_cast<double>(m_frequency));
    }

    double m_startTime = 0.0;  // microseconds
    double m_stopTime = 0.0;   // microseconds
    bool m_stopped = false;
    int64_t m_frequency = 1000000000LL;  // counts per second
    int64_t m_startCount = 0;
    int64_t m_stopCount = 0;  // at Stop, or at the last reading while running
};

}  // namespace arvo
