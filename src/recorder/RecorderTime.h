// src/recorder/RecorderTime.h
#pragma once

// The recorder's time texts: "20 milliSeconds", "1 second", "1500 microSeconds".

#include <cstdint>
#include <string>

namespace arvo {

/// Microseconds as text in the largest unit that divides them evenly.
std::string FormatRecorderTime(uint32_t microseconds);
/// A time text back to microseconds; a number that does not read gives 0, an unknown unit
/// leaves the number unscaled.
uint32_t ParseRecorderTime(const std::string& text);

}  // namespace arvo
