// src/platform/QorTime.cpp
#include "platform/QorTime.h"

#include <cstdio>
#include <ctime>

namespace arvo {

// Takes one reading of the real-time clock, splits it into UTC fields and formats those fields on
// request, so FormatTime shows the last reading and not the present moment.
void CQorTime::ReadSystemTime()
{
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    std::tm parts{};
    const time_t seconds = now.tv_sec;
    ::gmtime_r(&seconds, &parts);
    // tm_year counts from 1900 and tm_mon from 0: March 2024 arrives as 124 and 2.
    m_year = static_cast<uint16_t>(parts.tm_year + 1900);
    m_month = static_cast<uint16_t>(parts.tm_mon + 1);
    m_day = static_cast<uint16_t>(parts.tm_mday);
    m_hour = static_cast<uint16_t>(parts.tm_hour);
    m_minute = static_cast<uint16_t>(parts.tm_min);
    // A leap second reads as 60 in the broken-down form; keep it within the day's usual range.
    m_second = static_cast<uint16_t>(parts.tm_sec > 59 ? 59 : parts.tm_sec);
    // Cut, not rounded: 7,999,999 ns gives 7, and the result never exceeds 999.
    m_milliseconds = static_cast<uint16_t>(now.tv_nsec / 1000000);
}

std::string CQorTime::FormatTime() const
{
    char text[32];
    std::snprintf(text, sizeof text, "%02i:%02i:%02i,%i", static_cast<int>(m_hour), static_cast<int>(m_minute),
                  static_cast<int>(m_second), static_cast<int>(m_milliseconds));
    return text;
}

}  // namespace arvo
