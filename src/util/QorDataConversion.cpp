// src/util/QorDataConversion.cpp
#include "util/QorDataConversion.h"

#include "platform/UiHook.h"
#include "util/LocalTime.h"
#include "util/StdStr.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <limits>
#include <vector>

namespace arvo {

namespace {

// What made a number text fail; each maps to the message the user is shown when asked for.
enum class TextFault {
    None,
    NotAHexDigit,
    NotADecimalDigit,
    TooLarge,  // too many significant digits or beyond the width
    // Only DecimalStringToFraction reports this one; for the unsigned integers a minus is simply
    // not a decimal digit.
    Negative,
    // Covers both the limit while reading and the 16-bit limit on the finished fraction.
    FractionTooLarge,
};

// Numbers of the texts of the string table shown by the message dialog.
struct FaultMessage {
    TextFault fault;
    int number;
    const char* text;
};

constexpr FaultMessage kFaultMessages[] = {
    {TextFault::NotAHexDigit, 7432, "The value contains a character that is not a hexadecimal digit."},
    {TextFault::TooLarge, 7433, "The value is too large for this parameter."},
    {TextFault::NotADecimalDigit, 7435, "The value contains a character that is not a decimal digit."},
    {TextFault::Negative, 7438, "The value must not be negative."},
    {TextFault::FractionTooLarge, 7439, "The numerator or the denominator of the value is too large."},
};

constexpr int kInformationDialog = 3;

// Reports the fault (when the caller wants the user told) and returns false for the conversion.
bool Fail(TextFault fault, bool showErrors)
{
    if (showErrors) {
        // The table holds one row per fault, so at most one dialog appears. A new fault needs its
        // own row here, or it fails without a message.
        for (const FaultMessage& message : kFaultMessages) {
            if (message.fault == fault) {
                ShowMessageDialog(kInformationDialog, message.text);
            }
        }
    }
    return false;
}

bool IsDecimalDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool HasHexPrefix(const std::string& text)
{
    // Only a lower-case x counts. "0X10" has no prefix, so its X is then met as a digit and
    // refused.
    return text.size() >= 2 && text[0] == '0' && text[1] == 'x';
}

std::size_t SkipZeros(const std::string& text, std::size_t position)
{
    // Leading zeros are passed over before digits are counted, so "0x000000FF" still fits a byte.
    // A text of zeros alone ends at its size, leaves no digit to read and yields 0.
    while (position < text.size() && text[position] == '0') {
        ++position;
    }
    return position;
}

// Reads "0x"-prefixed or bare hexadecimal digits; at most maxDigits significant ones.
TextFault ReadHex(const std::string& text, int maxDigits, uint64_t& value)
{
    CQorDataConversion digits;
    std::size_t position = SkipZeros(text, HasHexPrefix(text) ? 2 : 0);
    uint64_t result = 0;
    int count = 0;
    for (; position < text.size(); ++position) {
        uint8_t digit = 0;
        // The character is tested before the count, so a bad character after too many digits is
        // still reported as NotAHexDigit rather than TooLarge.
        if (!digits.HexDigitValue(text[position], &digit)) {
            return TextFault::NotAHexDigit;
        }
        // Digits past the limit are counted but not added. The widest caller allows 16 digits of 4
        // bits each, which just fill the 64-bit result, so it cannot overflow.
        if (++count <= maxDigits) {
            result = result * 16 + digit;
        }
    }
    if (count > maxDigits) {
        return TextFault::TooLarge;
    }
    // Written on success only; after a fault the caller's value is as it was.
    value = result;
    return TextFault::None;
}

// Limits of one decimal width: significant digits and the largest magnitudes of each sign.
struct DecimalLimits {
    bool allowSign;
    // Counted without leading zeros.
    int maxDigits;
    uint64_t maxPositive;
    // The magnitude of the lowest value, not the value itself; 0 for unsigned widths.
    uint64_t maxNegative;
};

template <typename T>
constexpr DecimalLimits LimitsOf(int maxDigits)
{
    constexpr bool isSigned = std::numeric_limits<T>::is_signed;
    const uint64_t maxPositive = static_cast<uint64_t>(std::numeric_limits<T>::max());
    // For int8_t this gives 127 and 128, since two's complement reaches one further below zero.
    // For int64_t the sum is 2^63, which still fits the unsigned 64-bit field.
    return DecimalLimits{isSigned, maxDigits, maxPositive, isSigned ? maxPositive + 1 : 0};
}

// Reads digits with an optional leading "-"; the magnitude must fit the width for its sign.
TextFault ReadDecimal(const std::string& text, const DecimalLimits& limits, uint64_t& magnitude, bool& negative)
{
    // A minus is taken as a sign for signed widths only. For an unsigned width it stays in the
    // text and fails the digit test below.
    const bool minus = limits.allowSign && !text.empty() && text[0] == '-';
    std::size_t position = SkipZeros(text, minus ? 1 : 0);
    uint64_t result = 0;
    bool overflow = false;
    int count = 0;
    for (; position < text.size(); ++position) {
        if (!IsDecimalDigit(text[position])) {
            return TextFault::NotADecimalDigit;
        }
        const uint64_t digit = static_cast<uint64_t>(text[position] - '0');
        // Reading goes on past the limit without adding, so that a later character that is not a
        // digit still decides which fault is reported.
        if (++count > limits.maxDigits) {
            continue;
        }
        // Tests before multiplying whether result * 10 + digit would pass the 64-bit maximum. Only
        // the 20th digit can do so: 19 nines still fit, 20 nines do not.
        if (result > (std::numeric_limits<uint64_t>::max() - digit) / 10) {
            overflow = true;
        } else {
            result = result * 10 + digit;
        }
    }
    // The digit count alone does not bound the value: "300" has the three digits a uint8_t may
    // have but exceeds 255. The limit depends on the sign, so an int8_t takes "-128" and refuses
    // "128".
    if (count > limits.maxDigits || overflow || result > (minus ? limits.maxNegative : limits.maxPositive)) {
        return TextFault::TooLarge;
    }
    magnitude = result;
    negative = minus;
    return TextFault::None;
}

template <typename T>
bool ConvertHex(const std::string& text, int maxDigits, T* value, bool showErrors = false)
{
    // Tested before the text is read, so a null target fails without a dialog even when errors are
    // to be shown.
    if (value == nullptr) {
        return false;
    }
    uint64_t pattern = 0;
    const TextFault fault = ReadHex(text, maxDigits, pattern);
    if (fault != TextFault::None) {
        return Fail(fault, showErrors);
    }
    // Two's complement for the signed widths: the digits are the bit pattern.
    *value = static_cast<T>(pattern);
    return true;
}

template <typename T>
bool ConvertDecimal(const std::string& text, int maxDigits, T* value, bool showErrors = false)
{
    if (value == nullptr) {
        return false;
    }
    uint64_t magnitude = 0;
    bool negative = false;
    // The magnitude and its sign come back apart and are joined by unsigned negation, which is
    // defined for the lowest value too: for "-128", 0 - 128 wraps to 0xFFFFFFFFFFFFFF80, whose low
    // byte is -128 as an int8_t.
    const TextFault fault = ReadDecimal(text, LimitsOf<T>(maxDigits), magnitude, negative);
    if (fault != TextFault::None) {
        return Fail(fault, showErrors);
    }
    *value = static_cast<T>(negative ? 0 - magnitude : magnitude);
    return true;
}

// Largest numerator or denominator while a fraction is read, so that value × 10 never overflows.
constexpr uint64_t kFractionReadLimit = (uint64_t{1} << 60) - 1;

struct Fraction {
    uint64_t numerator = 0;
    // Starts at 1 and is only ever multiplied by ten, so it stays a power of ten.
    uint64_t denominator = 1;
};

// Digits and decimal points into a fraction reduced by common powers of ten.
TextFault ReadFraction(const std::string& text, std::size_t start, Fraction& fraction)
{
    Fraction result;
    bool afterPoint = false;
    for (std::size_t position = start; position < text.size(); ++position) {
        const char c = text[position];
        if (c == '.') {
            afterPoint = true;
            continue;
        }
        if (!IsDecimalDigit(c)) {
            return TextFault::NotADecimalDigit;
        }
        result.numerator = result.numerator * 10 + static_cast<uint64_t>(c - '0');
        // Each digit after the point moves the scale along with the numerator: "2.50" becomes 250
        // over 100.
        if (afterPoint) {
            result.denominator *= 10;
        }
        // Checked after each digit and before the reduction, so trailing zeros count: "1." with 18
        // zeros passes, while a 19th makes it too large although the value is still 1.
        if (result.numerator > kFractionReadLimit || result.denominator > kFractionReadLimit) {
            return TextFault::FractionTooLarge;
        }
    }
    // Takes out factors of ten only: 250/100 becomes 25/10, not 5/2. The loop ends for a zero
    // numerator too, because the denominator comes down to 1, which ten does not divide.
    while (result.numerator % 10 == 0 && result.denominator % 10 == 0) {
        result.numerator /= 10;
        result.denominator /= 10;
    }
    fraction = result;
    return TextFault::None;
}

// Fixed-point text as "%.*f" prints it in the C locale, whatever locale the host program set.
std::string FormatFixed(double value, int decimals)
{
    // A negative count of decimals is treated as none.
    const int precision = decimals < 0 ? 0 : decimals;
    // The space beyond the integer digits and the decimals holds the sign and the point.
    std::vector<char> buffer(static_cast<std::size_t>(precision) + 352);  // 309 integer digits of DBL_MAX
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, precision);
    if (result.ec != std::errc()) {
        return std::string();
    }
    // std::to_chars writes no terminating zero, so the end it returns sets the length of the text.
    return std::string(buffer.data(), result.ptr);
}

// Positions of the fields of "DD.MM.YYYY HH.MM".
struct DateTimeField {
    std::size_t start;
    std::size_t length;
};
constexpr DateTimeField kDayField{0, 2};
constexpr DateTimeField kMonthField{3, 2};
constexpr DateTimeField kYearField{6, 4};
constexpr DateTimeField kHourField{11, 2};
constexpr DateTimeField kMinuteField{14, 2};
// The end of the minute field, 14 + 2. Longer texts are accepted and what follows is not read.
constexpr std::size_t kDateTimeLength = 16;

bool ReadField(const std::string& text, const DateTimeField& field, int& value)
{
    int32_t number = 0;
    // substr throws when the start lies beyond the text, so the caller must have checked the
    // length first. Leading zeros are harmless: "08" reads as 8, in decimal.
    if (!CQorDataConversion().DecStringToInt32(text.substr(field.start, field.length), &number)) {
        return false;
    }
    value = number;
    return true;
}

}  // namespace

bool CQorDataConversion::HexStringToUInt8(const std::string& text, uint8_t* value)
{
    // Two hexadecimal digits make one byte; the wider conversions below likewise allow two digits
    // per byte.
    return ConvertHex(text, 2, value);
}
bool CQorDataConversion::HexStringToInt8(const std::string& text, int8_t* value)
{
    // The digits are the bit pattern, so "FF" gives -1 and "80" gives -128.
    return ConvertHex(text, 2, value);
}
bool CQorDataConversion::HexStringToUInt16(const std::string& text, uint16_t* value, bool showErrors)
{
    return ConvertHex(text, 4, value, showErrors);
}
bool CQorDataConversion::HexStringToInt16(const std::string& text, int16_t* value)
{
    return ConvertHex(text, 4, value);
}
bool CQorDataConversion::HexStringToUInt32(const std::string& text, uint32_t* value, bool showErrors)
{
    return ConvertHex(text, 8, value, showErrors);
}
bool CQorDataConversion::HexStringToInt32(const std::string& text, int32_t* value)
{
    return ConvertHex(text, 8, value);
}
bool CQorDataConversion::HexStringToUInt64(const std::string& text, uint64_t* value)
{
    return ConvertHex(text, 16, value);
}

bool CQorDataConversion::HexStringToFloat(const std::string& text, float* value)
{
    uint32_t pattern = 0;
    // The text gives the bits of the float, not its value: "3F800000" becomes 1.0.
    if (value == nullptr || !HexStringToUInt32(text, &pattern)) {
        return false;
    }
    // Copying the bytes keeps the pattern intact; a cast would convert the integer's value
    // instead.
    std::memcpy(value, &pattern, sizeof(pattern));
    return true;
}

bool CQorDataConversion::DecStringToUInt8(const std::string& text, uint8_t* value)
{
    // Three is the length of 255. In each decimal conversion the digit limit is the length of the
    // width's largest value, and ReadDecimal then checks the exact range.
    return ConvertDecimal(text, 3, value);
}
bool CQorDataConversion::DecStringToInt8(const std::string& text, int8_t* value)
{
    return ConvertDecimal(text, 3, value);
}
bool CQorDataConversion::DecStringToUInt16(const std::string& text, uint16_t* value, bool showErrors)
{
    return ConvertDecimal(text, 5, value, showErrors);
}
bool CQorDataConversion::DecStringToInt16(const std::string& text, int16_t* value)
{
    return ConvertDecimal(text, 5, value);
}
bool CQorDataConversion::DecStringToUInt32(const std::string& text, uint32_t* value, bool showErrors)
{
    return ConvertDecimal(text, 10, value, showErrors);
}
bool CQorDataConversion::DecStringToInt32(const std::string& text, int32_t* value)
{
    return ConvertDecimal(text, 10, value);
}
bool CQorDataConversion::DecStringToUInt64(const std::string& text, uint64_t* value)
{
    // The longest decimal width: 18446744073709551615 has 20 digits, so here ReadDecimal's
    // overflow test matters.
    return ConvertDecimal(text, 20, value);
}
bool CQorDataConversion::DecStringToInt64(const std::string& text, int64_t* value)
{
    // One digit fewer than the unsigned width, as 9223372036854775807 has 19. The sign is not
    // counted.
    return ConvertDecimal(text, 19, value);
}

bool CQorDataConversion::DecStringToFloat(const std::string& text, float* value)
{
    if (value == nullptr) {
        return false;
    }
    // A minus is allowed only as the first character.
    const std::size_t start = (!text.empty() && text[0] == '-') ? 1 : 0;
    for (std::size_t position = start; position < text.size(); ++position) {
        // Everything but digits and points is refused before the text is converted, so exponents,
        // blanks, a plus sign and names such as "inf" fail here.
        if (!IsDecimalDigit(text[position]) && text[position] != '.') {
            return false;
        }
    }
    *value = static_cast<float>(ClassicAtof(text));
    return true;
}

bool CQorDataConversion::DecimalStringToFraction(const std::string& text, uint16_t* numerator, uint16_t* denominator,
                                                 bool showErrors)
{
    // An empty text keeps this value and succeeds as 1/1, whereas DecimalStringToSignedFraction
    // refuses it.
    Fraction fraction{1, 1};
    if (!text.empty()) {
        // The sign alone decides, so "-0" is refused as well.
        if (text[0] == '-') {
            return Fail(TextFault::Negative, showErrors);
        }
        const TextFault fault = ReadFraction(text, 0, fraction);
        if (fault != TextFault::None) {
            return Fail(fault, showErrors);
        }
    }
    // Tested on the reduced fraction: "6.5535" gives 65535/10000 and passes, "6.5536" does not. As
    // a power of ten the denominator can be 10000 at most.
    if (fraction.numerator > 0xFFFF || fraction.denominator > 0xFFFF) {
        return Fail(TextFault::FractionTooLarge, showErrors);
    }
    // Either target may be null when the caller needs only the other part. Nothing is written
    // until all checks have passed.
    if (numerator != nullptr) {
        *numerator = static_cast<uint16_t>(fraction.numerator);
    }
    if (denominator != nullptr) {
        *denominator = static_cast<uint16_t>(fraction.denominator);
    }
    return true;
}

bool CQorDataConversion::DecimalStringToSignedFraction(const std::string& text, int16_t* numerator,
                                                       uint16_t* denominator)
{
    // One limit serves both signs, so "-32768" is refused although an int16_t could hold it.
    constexpr uint64_t kLimit = 32767;
    if (numerator == nullptr || text.empty()) {
        return false;
    }
    const bool negative = text[0] == '-';
    Fraction fraction;
    // The kind of fault is dropped, as this conversion has no way to ask for a dialog.
    if (ReadFraction(text, negative ? 1 : 0, fraction) != TextFault::None) {
        return false;
    }
    if (fraction.numerator > kLimit || fraction.denominator > kLimit) {
        return false;
    }
    // At most 32767 after the check above, so the negation stays in range.
    const auto magnitude = static_cast<int16_t>(fraction.numerator);
    *numerator = negative ? static_cast<int16_t>(-magnitude) : magnitude;
    if (denominator != nullptr) {
        *denominator = static_cast<uint16_t>(fraction.denominator);
    }
    return true;
}

bool CQorDataConversion::DateTimeStringToTime(const std::string& text, int64_t* time)
{
    // The length check also keeps the field offsets inside the text for ReadField.
    if (time == nullptr || text.size() < kDateTimeLength) {
        return false;
    }
    LocalDateTime fields;
    // Stops at the first field that is not a number, before anything is written to the caller's
    // time.
    if (!ReadField(text, kDayField, fields.day) || !ReadField(text, kMonthField, fields.month) ||
        !ReadField(text, kYearField, fields.year) || !ReadField(text, kHourField, fields.hour) ||
        !ReadField(text, kMinuteField, fields.minute)) {
        return false;
    }
    return MakeLocalTime(fields, time);
}

int CQorDataConversion::GetNumberFormat(const std::string& text)
{
    // Without the prefix a text is decimal: "10" is ten and "0x10" sixteen. Bare "FF" therefore
    // fails in the StringTo conversions, though the HexStringTo ones accept it.
    return HasHexPrefix(text) ? kQorNumberHexadecimal : kQorNumberDecimal;
}

bool CQorDataConversion::StringToUInt8(const std::string& text, uint8_t* value)
{
    // A null target is left to the chosen conversion, which refuses it.
    return GetNumberFormat(text) == kQorNumberHexadecimal ? HexStringToUInt8(text, value)
                                                          : DecStringToUInt8(text, value);
}
bool CQorDataConversion::StringToInt8(const std::string& text, int8_t* value)
{
    return GetNumberFormat(text) == kQorNumberHexadecimal ? HexStringToInt8(text, value) : DecStringToInt8(text, value);
}
bool CQorDataConversion::StringToUInt16(const std::string& text, uint16_t* value, bool showErrors)
{
    return GetNumberFormat(text) == kQorNumberHexadecimal ? HexStringToUInt16(text, value, showErrors)
                                                          : DecStringToUInt16(text, value, showErrors);
}
bool CQorDataConversion::StringToInt16(const std::string& text, int16_t* value)
{
    return GetNumberFormat(text) == kQorNumberHexadecimal ? HexStringToInt16(text, value)
                                                          : DecStringToInt16(text, value);
}
bool CQorDataConversion::StringToUInt32(const std::string& text, uint32_t* value, bool showErrors)
{
    return GetNumberFormat(text) == kQorNumberHexadecimal ? HexStringToUInt32(text, value, showErrors)
                                                          : DecStringToUInt32(text, value, showErrors);
}
bool CQorDataConversion::StringToInt32(const std::string& text, int32_t* value)
{
    return GetNumberFormat(text) == kQorNumberHexadecimal ? HexStringToInt32(text, value)
                                                          : DecStringToInt32(text, value);
}
bool CQorDataConversion::StringToUInt64(const std::string& text, uint64_t* value)
{
    return GetNumberFormat(text) == kQorNumberHexadecimal ? HexStringToUInt64(text, value)
                                                          : DecStringToUInt64(text, value);
}

bool CQorDataConversion::StringToInt64(const std::string& text, int64_t* value)
{
    if (GetNumberFormat(text) == kQorNumberDecimal) {
        return DecStringToInt64(text, value);
    }
    uint64_t pattern = 0;
    // The 16 digits are read as an unsigned pattern and then reinterpreted, so
    // "0xFFFFFFFFFFFFFFFF" gives -1.
    if (value == nullptr || !HexStringToUInt64(text, &pattern)) {
        return false;
    }
    *value = static_cast<int64_t>(pattern);
    return true;
}

bool CQorDataConversion::StringToFloat(const std::string& text, float* value)
{
    // The prefix changes the meaning, not just the base: "0x3F800000" is the bit pattern of 1.0,
    // while "1065353216", the same integer in decimal, is taken as that number.
    return GetNumberFormat(text) == kQorNumberHexadecimal ? HexStringToFloat(text, value)
                                                          : DecStringToFloat(text, value);
}

bool CQorDataConversion::FloatToDecString(float value, int decimals, std::string* text)
{
    // Widening to double is exact, so the decimals show the float's true value: 0.1f with ten
    // decimals prints as 0.1000000015.
    return DoubleToDecString(static_cast<double>(value), decimals, text);
}

bool CQorDataConversion::DoubleToDecString(double value, int decimals, std::string* text)
{
    if (text == nullptr) {
        return false;
    }
    *text = FormatFixed(value, decimals);
    return true;
}

bool CQorDataConversion::UInt16ToHexString(uint16_t value, std::string* text)
{
    if (text == nullptr) {
        return false;
    }
    // Room for "0x", four digits and the terminating zero, 7 bytes in all.
    char buffer[8];
    // The value is padded to four capital digits, so 10 gives "0x000A". The lower-case x lets
    // StringToUInt16 read the text back as hexadecimal.
    std::snprintf(buffer, sizeof(buffer), "0x%.4X", static_cast<unsigned>(value));
    *text = buffer;
    return true;
}

bool CQorDataConversion::FloatToFractionNumerator(float value, uint16_t* numerator)
{
    // A local result keeps the caller's numerator untouched when the conversion fails.
    uint16_t result = 0;
    // The value is rounded to three decimals and reduced by tens: 2.5 becomes "2.500", then 25/10,
    // and yields 25. The denominator is dropped, so 25.0 yields 25 too. Negative values fail at
    // their sign.
    if (numerator == nullptr ||
        !DecimalStringToFraction(FormatFixed(static_cast<double>(value), 3), &result, nullptr)) {
        return false;
    }
    *numerator = result;
    return true;
}

bool CQorDataConversion::HexDigitValue(char character, uint8_t* value)
{
    // Stays -1 for a character that is no digit, since 0 is a valid result.
    int digit = -1;
    if (character >= '0' && character <= '9') {
        digit = character - '0';
    } else if (character >= 'A' && character <= 'F') {
        digit = character - 'A' + 10;
    } else if (character >= 'a' && character <= 'f') {
        digit = character - 'a' + 10;
    }
    // A null target also fails, even for a valid digit. On success the value is 0 to 15, with "a"
    // and "A" both giving 10.
    if (digit < 0 || value == nullptr) {
        return false;
    }
    *value = static_cast<uint8_t>(digit);
    return true;
}

}  // namespace arvo
