// tests/support/TimeZoneScope.h
#pragma once

// Runs a test under a fixed time zone and puts the process's zone back afterwards, so that expected
// time values (taken once from python3's time.mktime under the same TZ) hold on every machine.

#include "support/ScopedEnvironment.h"

#include <ctime>

namespace arvo::test {

// Central European time with its daylight saving rules, spelled so that no zone database is needed.
inline constexpr const char* kCentralEuropeanTz = "CET-1CEST,M3.5.0,M10.5.0/3";

class TimeZoneScope {
public:
    explicit TimeZoneScope(const char* zone) : m_zone("TZ", zone) { ::tzset(); }
    ~TimeZoneScope()
    {
        m_zone.Restore();
        ::tzset();
    }
    TimeZoneScope(const TimeZoneScope&) = delete;
    TimeZoneScope& operator=(const TimeZoneScope&) = delete;

private:
    CScopedEnvironment m_zone;
};

}  // namespace arvo::test
