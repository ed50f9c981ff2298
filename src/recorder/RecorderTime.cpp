// src/recorder/RecorderTime.cpp
#include "recorder/RecorderTime.h"

#include <charconv>

namespace arvo {

// Turns microsecond counts into short texts and back: 20000 becomes "20 milliSeconds", 1500 stays
// "1500 microSeconds", and parsing multiplies the number by the factor of its unit.
std::string FormatRecorderTime(uint32_t microseconds)
{
    std::string unit = "microSecond";
    uint32_t value = microseconds;
    // The lower bound keeps 0, which divides evenly by everything, at "0 microSeconds".
    if (value >= 1000 && value % 1000 == 0) {
        unit = "milliSecond";
        value /= 1000;
        if (value >= 1000 && value % 1000 == 0) {
            unit = "second";
            value /= 1000;
        }
    }
    if (value != 1) {
        unit += 's';
    }
    return std::to_string(value) + " " + unit;
}

uint32_t ParseRecorderTime(const std::string& text)
{
    const size_t blank = text.find(' ');
    // Without a blank the whole text is the number and the unit stays empty, so the factor is 1.
    const std::string number = text.substr(0, blank);
    const std::string unit = blank == std::string::npos ? std::string() : text.substr(blank + 1);

    uint32_t value = 0;
    const char* end = number.data() + number.size();
    const auto [last, error] = std::from_chars(number.data(), end, value);
    // The number must be digits to its end: "12x", a sign or a value beyond 32 bits gives 0.
    if (number.empty() || error != std::errc() || last != end) {
        return 0;
    }
    uint32_t factor = 1;
    // A substring search, so singular and plural both match.
    if (unit.find("microSecond") != std::string::npos) {
        factor = 1;
    } else if (unit.find("milliSecond") != std::string::npos) {
        factor = 1000;
    } else if (unit.find("second") != std::string::npos) {
        factor = 1000000;
    }
    return value * factor;
}

}  // namespace arvo
