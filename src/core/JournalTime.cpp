// src/core/JournalTime.cpp
#include "core/JournalTime.h"

#include <cstdio>

namespace arvo {

namespace {

constexpr uint32_t kMicrosecondsPerHour = 3600000000U;
constexpr uint32_t kMicrosecondsPerMinute = 60000000U;
constexpr uint32_t kMicrosecondsPerSecond = 1000000U;
constexpr uint32_t kMicrosecondsPerMillisecond = 1000U;

}  // namespace

CJournalTime::~CJournalTime() = default;

CJournalTime::Split CJournalTime::SplitMicroseconds(uint32_t microseconds)
{
    Split split;
    split.hours = microseconds / kMicrosecondsPerHour;
    const uint32_t withinHour = microseconds % kMicrosecondsPerHour;
    split.minutes = withinHour / kMicrosecondsPerMinute;
    const uint32_t withinMinute = withinHour % kMicrosecondsPerMinute;
    split.seconds = withinMinute / kMicrosecondsPerSecond;
    const uint32_t withinSecond = withinMinute % kMicrosecondsPerSecond;
    split.milliseconds = withinSecond / kMicrosecondsPerMillisecond;
    split.microseconds = withinSecond % kMicrosecondsPerMillisecond;
    return split;
}

std::string CJournalTime::FormatRunTime(uint32_t microseconds)
{
    // Rounding on the whole millisecond count carries a 999.5 ms into the next second, so the
    // millisecond field never reads 1000.
    const uint64_t totalMilliseconds =
        (uint64_t{microseconds} + kMicrosecondsPerMillisecond / 2) / kMicrosecondsPerMillisecond;
    const uint64_t hours = totalMilliseconds / 3600000U;
    const uint64_t minutes = totalMilliseconds / 60000U % 60U;
    const uint64_t seconds = totalMilliseconds / 1000U % 60U;
    const uint64_t milliseconds = totalMilliseconds % 1000U;
    char text[32];
    std::snprintf(text, sizeof text, "%02llu:%02llu:%02llu.%03llu", static_cast<unsigned long long>(hours),
                  static_cast<unsigned long long>(minutes), static_cast<unsigned long long>(seconds),
                  static_cast<unsigned long long>(milliseconds));
    return text;
}

std::string CJournalTime::FormatDuration(uint32_t microseconds)
{
    const Split split = SplitMicroseconds(microseconds);
    char text[32];
    std::snprintf(text, sizeof text, "%02u.%03u.%03u", split.seconds, split.milliseconds, split.microseconds);
    return text;
}

}  // namespace arvo
