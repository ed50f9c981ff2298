// src/util/AsciiDataConversion.h
#pragma once

// Value texts of INI-syntax device description and configuration files: unsigned integers in
// decimal, hexadecimal ("0x") or octal (leading "0"), dates "MM-DD-YYYY" and times "hh:mm[AM|PM]",
// and the counting of decimal places of number texts.

#include <cstdint>
#include <string>

namespace arvo {

// Number formats of CAsciiDataConversion::GetNumberFormat.
enum AsciiNumberFormat : int {
    kAsciiNumberDecimal = 1,
    kAsciiNumberHexadecimal = 2,
    kAsciiNumberOctal = 3,
};

// Converts the value texts of INI-syntax description files; every operation is static.
class CAsciiDataConversion {
public:
    virtual ~CAsciiDataConversion() = default;

    // Decimal for texts of up to one character and "0", hexadecimal after "0x", octal after a leading "0".
    static int GetNumberFormat(const std::string& text);

    // A text whose characters are all digits of its format writes the value cut to the width,
    // and succeeds only within the format's digit limit and the width's maximum.
    static bool StringToUInt8(const std::string& text, uint8_t* value);
    static bool StringToUInt16(const std::string& text, uint16_t* value);
    static bool StringToUInt32(const std::string& text, uint32_t* value);
    // Skips the first two characters unseen; at most eight hexadecimal digits.
    static bool HexStringToUInt32(const std::string& text, uint32_t* value);

    // Digit value of the character whose distance from '0' is given.
    static bool HexDigitValue(uint8_t* value, int distanceFromZero);
    static bool OctalDigitValue(uint8_t* value, int distanceFromZero);

    // "MM-DD-YYYY" (1970..2035) as the local time of that day at 01:00.
    static bool DateStringToTime(const std::string& text, int64_t* time);
    // "hh:mm" with an optional "AM"/"PM" as the local time of 1971-01-01 at that hour.
    static bool TimeStringToTime(const std::string& text, int64_t* time);
};

// Number of characters after the first "." of the trimmed text; 0 without a point.
unsigned CountDecimalPlaces(const std::string& text);
// The larger of the two counts.
unsigned MaxDecimalPlaces(const std::string& first, const std::string& second);

}  // namespace arvo
