// src/platform/QorTime.h
#pragma once

#include <cstdint>
#include <string>

namespace arvo {

// A wall-clock time broken into its fields; the base reads nothing.
class CQorTimeBase {
public:
    virtual ~CQorTimeBase() = default;
    virtual void ReadSystemTime() {}

    uint16_t m_year = 0;
    uint16_t m_month = 0;  // 1 to 12
    uint16_t m_day = 0;    // 1 to 31
    uint16_t m_hour = 0;
    uint16_t m_minute = 0;
    uint16_t m_second = 0;
    uint16_t m_milliseconds = 0;
};

// The current time in UTC, as log lines print it.
class CQorTime : public CQorTimeBase {
public:
    void ReadSystemTime() override;
    // "hh:mm:ss,m" with the milliseconds unpadded: 9 h 5 min 3 s 7 ms reads "09:05:03,7".
    std::string FormatTime() const;
};

}  // namespace arvo
