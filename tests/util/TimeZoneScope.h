// tests/util/TimeZoneScope.h
#pragma once

// Runs a test under a fixed time zone and puts the process's zone back afterwards, so that expected
// time values (taken once from python3's time.mktime under the same TZ) hold on every machine.

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace arvo::test {

// Central European time with its daylight saving rules, spelled so that no zone database is needed.
inline constexpr const char* kCentralEuropeanTz = "CET-1CEST,M3.5.0,M10.5.0/3";

class TimeZoneScope {
public:
    explicit TimeZoneScope(const char* zone)
    {
        if (const char* previous = std::getenv("TZ")) {
            m_previous = previous;
        }
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~TimeZoneScope()
    {
        if (m_previous) {
            ::setenv("TZ", m_previous->c_str(), 1);
        } else {
            ::unsetenv("TZ");
        }
        ::tzset();
    }
    TimeZoneScope(const TimeZoneScope&) = delete;
    TimeZoneScope& operator=(const TimeZoneScope&) = delete;

private:
    std::optional<std::string> m_previous;
};

}  // namespace arvo::test
