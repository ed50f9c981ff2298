// src/util/LocalTime.cpp
#include "util/LocalTime.h"

#include <ctime>
#include <locale.h>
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

namespace {

bool ToLocalCalendar(int64_t time, std::tm* calendar)
{
    const auto value = static_cast<std::time_t>(time);
    return ::localtime_r(&value, calendar) != nullptr;
}

}  // namespace

bool SplitLocalTime(int64_t time, LocalDateTime* fields)
{
    std::tm calendar{};
    if (fields == nullptr || !ToLocalCalendar(time, &calendar)) {
        return false;
    }
    fields->year = calendar.tm_year + 1900;
    fields->month = calendar.tm_mon + 1;
    fields->day = calendar.tm_mday;
    fields->hour = calendar.tm_hour;
    fields->minute = calendar.tm_min;
    fields->second = calendar.tm_sec;
    return true;
}

std::string FormatLocalTime(int64_t time, const char* format)
{
    std::tm calendar{};
    if (format == nullptr || !ToLocalCalendar(time, &calendar)) {
        return {};
    }
    // One C locale for the process, made on first use; strftime_l leaves the global locale alone.
    static const locale_t cLocale = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    char text[128];
    const size_t length = cLocale != static_cast<locale_t>(nullptr)
                              ? ::strftime_l(text, sizeof text, format, &calendar, cLocale)
                              : std::strftime(text, sizeof text, format, &calendar);
    return std::string(text, length);
}

}  // namespace arvo
