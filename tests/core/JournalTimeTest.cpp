// tests/core/JournalTimeTest.cpp
#include "core/JournalTime.h"

#include <gtest/gtest.h>

namespace arvo {
namespace {

TEST(JournalTime, SplitsMicrosecondsIntoClockFields)
{
    const CJournalTime::Split split = CJournalTime::SplitMicroseconds(3723004567U);
    EXPECT_EQ(split.hours, 1u);
    EXPECT_EQ(split.minutes, 2u);
    EXPECT_EQ(split.seconds, 3u);
    EXPECT_EQ(split.milliseconds, 4u);
    EXPECT_EQ(split.microseconds, 567u);
}

TEST(JournalTime, RunTimeTexts)
{
    struct Case {
        uint32_t microseconds;
        const char* text;
    };
    const Case cases[] = {
        {0, "00:00:00.000"},           {3723004567U, "01:02:03.005"},  // 4 ms 567 us round up to 5 ms
        {499, "00:00:00.000"},         {500, "00:00:00.001"},
        {999500, "00:00:01.000"},  // carried into the seconds, never a field of 1000
        {59999500, "00:01:00.000"},    {3599999500U, "01:00:00.000"},
        {4294967295U, "01:11:34.967"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CJournalTime::FormatRunTime(c.microseconds), c.text) << c.microseconds;
    }
}

TEST(JournalTime, DurationTexts)
{
    struct Case {
        uint32_t microseconds;
        const char* text;
    };
    const Case cases[] = {
        {0, "00.000.000"},
        {1234567, "01.234.567"},
        {61000000, "01.000.000"},
        {5, "00.000.005"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CJournalTime::FormatDuration(c.microseconds), c.text) << c.microseconds;
    }
}

TEST(JournalTime, ResetZeroesAllThreeValues)
{
    CJournalTime time;
    time.SetSinkValue(1);
    time.SetCommandDuration(2);
    time.SetJournalRunTime(3);
    time.Reset();
    EXPECT_EQ(time.GetSinkValue(), 0u);
    EXPECT_EQ(time.GetCommandDuration(), 0u);
    EXPECT_EQ(time.GetJournalRunTime(), 0u);
}

}  // namespace
}  // namespace arvo
