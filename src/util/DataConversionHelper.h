// src/util/DataConversionHelper.h
#pragma once

// A second, stricter text-to-value converter used by the description and firmware summary readers:
// unlike CQorDataConversion it rejects date and time fields out of range instead of normalising them.

#include <cstdint>
#include <string>

namespace arvo {

// Hexadecimal 16-bit and decimal signed 32-bit numbers and "DD.MM.YYYY HH.MM" dates; every
// operation is static and writes its output only on success.
class CDataConversionHelper {
public:
    virtual ~CDataConversionHelper() = default;

    // Optional "0x", at most four significant digits.
    static bool HexStringToUInt16(const std::string& text, uint16_t* value);
    // Optional "-", at most ten significant digits, the range of int32.
    static bool DecStringToInt32(const std::string& text, int32_t* value);
    // Local time of a valid "DD.MM.YYYY HH.MM" (year 1900 or later).
    static bool DateTimeStringToTime(const std::string& text, int64_t* time);
};

}  // namespace arvo
