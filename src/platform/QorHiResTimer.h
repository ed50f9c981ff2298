// src/platform/QorHiResTimer.h
#pragma once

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
// time so far. Not shared between threads without a lock of the caller's.
class CQorHiResTimer : public CQorHiResTimerBase {
public:
    // Inline: an exchange makes two or three for every frame it sends.
    CQorHiResTimer() = default;
    ~CQorHiResTimer() override = default;

    double Start() override;
    void Stop() override;
    void Reset() override;
    double GetElapsedSeconds() override;
    double GetElapsedMilliseconds() override;
    double GetElapsedMicroseconds() override;

private:
    double ToMicroseconds(int64_t count) const;

    double m_startTime = 0.0;  // microseconds
    double m_stopTime = 0.0;   // microseconds
    bool m_stopped = false;
    int64_t m_frequency = 1000000000LL;  // counts per second
    int64_t m_startCount = 0;
    int64_t m_stopCount = 0;  // at Stop, or at the last reading while running
};

}  // namespace arvo
