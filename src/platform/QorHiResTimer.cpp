// src/platform/QorHiResTimer.cpp
#include "platform/QorHiResTimer.h"

#include "platform/QorTickCount.h"

namespace arvo {

// Measures an interval as the difference between two monotonic nanosecond counts, each converted
// to microseconds; the millisecond and second readings scale that result.
double CQorHiResTimer::ToMicroseconds(int64_t count) const
{
    // The factor is 0.001 at 1000000000 counts per second: 2500000 counts give 2500 microseconds.
    return static_cast<double>(count) * (1000000.0 / static_cast<double>(m_frequency));
}

double CQorHiResTimer::Start()
{
    m_stopped = false;
    m_startCount = QorMonotonicNanoseconds();
    m_startTime = ToMicroseconds(m_startCount);
    return m_startTime;
}

void CQorHiResTimer::Stop()
{
    m_stopped = true;
    m_stopCount = QorMonotonicNanoseconds();
}

void CQorHiResTimer::Reset()
{
    m_startCount = 0;
    m_stopCount = 0;
    m_startTime = 0.0;
    m_stopTime = 0.0;
    // The timer counts as running again, from 0: a reading before the next Start gives the clock's
    // whole value.
    m_stopped = false;
}

double CQorHiResTimer::GetElapsedMicroseconds()
{
    if (!m_stopped) {
        m_stopCount = QorMonotonicNanoseconds();
    }
    m_startTime = ToMicroseconds(m_startCount);
    m_stopTime = ToMicroseconds(m_stopCount);
    return m_stopTime - m_startTime;
}

double CQorHiResTimer::GetElapsedMilliseconds()
{
    return GetElapsedMicroseconds() * 0.001;
}

double CQorHiResTimer::GetElapsedSeconds()
{
    return GetElapsedMicroseconds() * 0.000001;
}

}  // namespace arvo
