// tests/platform/QorTimerTest.cpp
#include "platform/QorHiResTimer.h"
#include "platform/QorTickCount.h"
#include "platform/QorTime.h"

#include <gtest/gtest.h>

#include <ctime>

using namespace arvo;

TEST(QorHiResTimer, ReadingsGrowWhileRunningAndFreezeAfterStop)
{
    CQorHiResTimer timer;
    const double start = timer.Start();
    EXPECT_GT(start, 0.0);
    const double first = timer.GetElapsedMicroseconds();
    double second = timer.GetElapsedMicroseconds();
    // Two readings in a row may be equal if the clock has not moved on, so the loop reads until
    // the value grows.
    while (second <= first) {
        second = timer.GetElapsedMicroseconds();
    }
    EXPECT_GE(first, 0.0);
    EXPECT_GT(second, first);

    timer.Stop();
    const double frozen = timer.GetElapsedMicroseconds();
    // Exact equality is meant: a stopped timer has to return the same stored interval, not one
    // that is merely close.
    EXPECT_EQ(timer.GetElapsedMicroseconds(), frozen);
    EXPECT_DOUBLE_EQ(timer.GetElapsedMilliseconds(), frozen * 0.001);
    EXPECT_DOUBLE_EQ(timer.GetElapsedSeconds(), frozen * 0.000001);

    timer.Start();
    // The second Start must begin a new interval; the extra 1e6 microseconds allow one second for
    // a slow machine.
    EXPECT_LT(timer.GetElapsedMicroseconds(), frozen + 1e6);
}

TEST(QorHiResTimer, ResetClearsTheStoppedFlag)
{
    CQorHiResTimer timer;
    timer.Start();
    timer.Stop();
    timer.Reset();
    // Running again, from a start count of zero: readings move on.
    const double first = timer.GetElapsedMicroseconds();
    double second = timer.GetElapsedMicroseconds();
    // If Reset left the timer stopped, the reading would stay frozen and this loop would not end.
    while (second <= first) {
        second = timer.GetElapsedMicroseconds();
    }
    EXPECT_GT(second, first);
}

TEST(QorTickCount, IsTheLowHalfOfTheWideTick)
{
    const uint64_t wide = QorGetTickCount64();
    // Read between the two wide ticks, which bound it. The unsigned subtraction below also holds
    // across a wrap: a low half of 0xFFFFFFFE and a narrow tick of 1 give a distance of 3.
    const uint32_t narrow = QorGetTickCount();
    const uint64_t later = QorGetTickCount64();
    EXPECT_LE(wide, later);
    // The narrow tick lies between the two wide readings, modulo 2^32.
    EXPECT_LE(static_cast<uint32_t>(narrow - static_cast<uint32_t>(wide)), later - wide);
}

TEST(QorTime, FormatsTheTimeOfDayWithUnpaddedMilliseconds)
{
    struct Case {
        uint16_t hour, minute, second, milliseconds;
        const char* text;
    };
    const Case cases[] = {
        {9, 5, 3, 7, "09:05:03,7"},
        {23, 59, 59, 999, "23:59:59,999"},
        {0, 0, 0, 0, "00:00:00,0"},
        {12, 30, 0, 40, "12:30:00,40"},
    };
    for (const Case& c : cases) {
        CQorTime time;
        time.m_hour = c.hour;
        time.m_minute = c.minute;
        time.m_second = c.second;
        time.m_milliseconds = c.milliseconds;
        EXPECT_EQ(time.FormatTime(), c.text);
    }
}

// std::time may read a coarser clock than the one CQorTime reads, so the bounds come from the same clock.
static time_t RealtimeSeconds()
{
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return now.tv_sec;
}

TEST(QorTime, ReadsTheUtcClock)
{
    const time_t before = RealtimeSeconds();
    CQorTime time;
    time.ReadSystemTime();
    const time_t after = RealtimeSeconds();

    std::tm read{};
    // std::tm counts years from 1900 and months from 0, so March 2024 becomes 124 and 2.
    read.tm_year = time.m_year - 1900;
    read.tm_mon = time.m_month - 1;
    read.tm_mday = time.m_day;
    read.tm_hour = time.m_hour;
    read.tm_min = time.m_minute;
    read.tm_sec = time.m_second;
    // timegm takes the fields as UTC, whatever the time zone of the machine, so fields filled from
    // local time would miss the bounds.
    const time_t seconds = timegm(&read);
    EXPECT_GE(seconds, before);
    EXPECT_LE(seconds, after);
    EXPECT_LT(time.m_milliseconds, 1000);

    CQorTimeBase base;
    base.ReadSystemTime();
    // The base type's ReadSystemTime leaves the year at 0, whereas CQorTime filled it in above.
    EXPECT_EQ(base.m_year, 0);
}
