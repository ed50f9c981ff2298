// src/util/LocalTime.h
#pragma once

// Turns a broken-down local date and time into the C library's 64-bit time value. Every text
// converter that reads dates goes through here, so that a date the C library cannot represent is
// reported as a failure rather than as the value -1.

#include <cstdint>
#include <string>

namespace arvo {

// A local calendar time as written (month 1..12, full year); out-of-range fields are normalised by
// the C library, daylight saving is decided by it.
struct LocalDateTime {
    int year = 1970;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// Seconds since 1970-01-01 00:00 UTC of the local time; false when it cannot be represented.
bool MakeLocalTime(const LocalDateTime& fields, int64_t* time);

// The local date and time of seconds since 1970-01-01 00:00 UTC; false when the C library cannot
// split it.
bool SplitLocalTime(int64_t time, LocalDateTime* fields);

// The local time formatted by strftime in the C locale ("AM"/"PM", English names whatever the
// process's locale); empty when the time cannot be split.
std::string FormatLocalTime(int64_t time, const char* format);

}  // namespace arvo
