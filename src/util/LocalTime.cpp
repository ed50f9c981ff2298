// src/util/LocalTime.cpp
#include "util/LocalTime.h"

#include <ctime>
#include <limits>

namespace arvo {

bool MakeLocalTime(const LocalDateTime& fields, int64_t* time)
{
    if (time == nullptr) {
        return false;
    }
    // tm_year is an int counted from 1900; refuse a year that would not fit it.
    if (fields.year < std::numeric_limits<int>::min() + 1900) {
        return false;
    }
    std::tm calendar{};
    calendar.tm_year = fields.year - 1900;
    calendar.tm_mon = fields.month - 1;
    calendar.tm_mday = fields.day;
    calendar.tm_hour = fields.hour;
    calendar.tm_min = fields.minute;
    calendar.tm_sec = fields.second;
    calendar.tm_isdst = -1;
    // -1 is also a valid time (one second before the epoch); mktime leaves tm_wday alone only on failure.
    calendar.tm_wday = -1;
    const std::time_t value = std::mktime(&calendar);
    if (value == static_cast<std::time_t>(-1) && calendar.tm_wday == -1) {
        return false;
    }
    *time = static_cast<int64_t>(value);
    return true;
}

}  // namespace arvo
