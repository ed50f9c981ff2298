// src/util/QorDataConversion.h
#pragma once

// Strict number/text conversion for the texts users type and parameter files hold: decimal,
// hexadecimal with "0x", decimal fractions, floating point and a "DD.MM.YYYY HH.MM" date. Every
// conversion checks the whole text and the width and leaves its output untouched on failure; a few
// can tell the user what was wrong through the message dialog.

#include <cstdint>
#include <string>

namespace arvo {

// Number formats of GetNumberFormat.
enum QorNumberFormat : int {
    kQorNumberDecimal = 1,
    kQorNumberHexadecimal = 2,
};

// Value/text conversion; holds no data, build one where needed.
class CQorDataConversion {
public:
    virtual ~CQorDataConversion() = default;

    // "0x" prefix (lower-case x), up to the width's number of significant digits, two's
    // complement for the signed widths.
    bool HexStringToUInt8(const std::string& text, uint8_t* value);
    bool HexStringToInt8(const std::string& text, int8_t* value);
    bool HexStringToUInt16(const std::string& text, uint16_t* value, bool showErrors = false);
    bool HexStringToInt16(const std::string& text, int16_t* value);
    bool HexStringToUInt32(const std::string& text, uint32_t* value, bool showErrors = false);
    bool HexStringToInt32(const std::string& text, int32_t* value);
    bool HexStringToUInt64(const std::string& text, uint64_t* value);
    // Hexadecimal text of the bit pattern of a 32-bit float.
    bool HexStringToFloat(const std::string& text, float* value);

    // Digits only, one leading "-" for the signed widths; range of the width.
    bool DecStringToUInt8(const std::string& text, uint8_t* value);
    bool DecStringToInt8(const std::string& text, int8_t* value);
    bool DecStringToUInt16(const std::string& text, uint16_t* value, bool showErrors = false);
    bool DecStringToInt16(const std::string& text, int16_t* value);
    bool DecStringToUInt32(const std::string& text, uint32_t* value, bool showErrors = false);
    bool DecStringToInt32(const std::string& text, int32_t* value);
    bool DecStringToUInt64(const std::string& text, uint64_t* value);
    bool DecStringToInt64(const std::string& text, int64_t* value);
    // Optional "-", then digits and points; the value atof reads.
    bool DecStringToFloat(const std::string& text, float* value);

    // Digits with a decimal point as a reduced fraction, both parts below 65536; outputs are
    // written only where given.
    bool DecimalStringToFraction(const std::string& text, uint16_t* numerator, uint16_t* denominator,
                                 bool showErrors = false);
    // The same with an optional "-", both parts at most 32767; the numerator is required.
    bool DecimalStringToSignedFraction(const std::string& text, int16_t* numerator, uint16_t* denominator);

    // "DD.MM.YYYY HH.MM" local time; false when a field is not a number or the time cannot be represented.
    bool DateTimeStringToTime(const std::string& text, int64_t* time);

    // kQorNumberHexadecimal when the text begins with "0x", kQorNumberDecimal otherwise.
    int GetNumberFormat(const std::string& text);

    // Hexadecimal or decimal by GetNumberFormat.
    bool StringToUInt8(const std::string& text, uint8_t* value);
    bool StringToInt8(const std::string& text, int8_t* value);
    bool StringToUInt16(const std::string& text, uint16_t* value, bool showErrors = false);
    bool StringToInt16(const std::string& text, int16_t* value);
    bool StringToUInt32(const std::string& text, uint32_t* value, bool showErrors = false);
    bool StringToInt32(const std::string& text, int32_t* value);
    bool StringToUInt64(const std::string& text, uint64_t* value);
    // A hexadecimal text keeps its 64 bits as they are.
    bool StringToInt64(const std::string& text, int64_t* value);
    bool StringToFloat(const std::string& text, float* value);

    // Fixed-point text with the given number of decimals ("%.3f" for 3).
    bool FloatToDecString(float value, int decimals, std::string* text);
    bool DoubleToDecString(double value, int decimals, std::string* text);
    // "0x%.4X".
    bool UInt16ToHexString(uint16_t value, std::string* text);
    // Numerator of the fraction of the value printed with three decimals.
    bool FloatToFractionNumerator(float value, uint16_t* numerator);
    // 0..15 for a hexadecimal digit.
    bool HexDigitValue(char character, uint8_t* value);
};

}  // namespace arvo
