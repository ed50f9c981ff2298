// src/util/AsciiDataConversion.cpp
#include "util/AsciiDataConversion.h"

#include "util/LocalTime.h"

#include <algorithm>
#include <limits>

namespace arvo {

namespace {

using DigitReader = bool (*)(uint8_t* value, int distanceFromZero);

// One number format: where its digits start, how each is read and how many of them a width allows.
struct NumberBranch {
    std::size_t start;
    unsigned base;
    DigitReader digit;
    int maxDigits8;
    int maxDigits16;
    int maxDigits32;
};

bool DecimalDigitValue(uint8_t* value, int distanceFromZero)
{
    if (distanceFromZero < 0 || distanceFromZero > 9) {
        return false;
    }
    *value = static_cast<uint8_t>(distanceFromZero);
    return true;
}

constexpr NumberBranch kDecimal{0, 10, DecimalDigitValue, 3, 5, 10};
constexpr NumberBranch kHexadecimal{2, 16, CAsciiDataConversion::HexDigitValue, 2, 4, 8};
constexpr NumberBranch kOctal{1, 8, CAsciiDataConversion::OctalDigitValue, 3, 6, 11};

const NumberBranch& BranchOf(int format)
{
    if (format == kAsciiNumberHexadecimal) {
        return kHexadecimal;
    }
    return format == kAsciiNumberOctal ? kOctal : kDecimal;
}

template <typename T>
int MaxDigitsOf(const NumberBranch& branch)
{
    if constexpr (sizeof(T) == 1) {
        return branch.maxDigits8;
    } else if constexpr (sizeof(T) == 2) {
        return branch.maxDigits16;
    } else {
        return branch.maxDigits32;
    }
}

// Reads the digits of the branch; a foreign character leaves the result untouched, a digit count
// or a value beyond the width writes the cut value and fails.
template <typename T>
bool ReadDigits(const std::string& text, const NumberBranch& branch, T* value)
{
    if (value == nullptr) {
        return false;
    }
    uint64_t accumulated = 0;
    int count = 0;
    for (std::size_t position = branch.start; position < text.size(); ++position) {
        uint8_t digit = 0;
        if (!branch.digit(&digit, text[position] - '0')) {
            return false;
        }
        accumulated = accumulated * branch.base + digit;
        ++count;
    }
    *value = static_cast<T>(accumulated);
    return count <= MaxDigitsOf<T>(branch) && accumulated <= std::numeric_limits<T>::max();
}

template <typename T>
bool ConvertNumber(const std::string& text, T* value)
{
    return ReadDigits(text, BranchOf(CAsciiDataConversion::GetNumberFormat(text)), value);
}

// Value of the digits among the characters [start, start + length); characters past the end and
// non-digits are skipped.
int FieldValue(const std::string& text, std::size_t start, std::size_t length)
{
    int value = 0;
    for (std::size_t position = start; position < start + length && position < text.size(); ++position) {
        if (text[position] >= '0' && text[position] <= '9') {
            value = value * 10 + (text[position] - '0');
        }
    }
    return value;
}

bool ContainsText(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

// 12-hour suffix: 12 AM is midnight, 1 to 11 PM are 13 to 23, 12 PM is noon.
int HourOfDay(int hour, const std::string& text)
{
    if (ContainsText(text, "PM")) {
        return hour < 12 ? hour + 12 : hour;
    }
    if (ContainsText(text, "AM") && hour == 12) {
        return 0;
    }
    return hour;
}

constexpr int kFirstYear = 1970;
constexpr int kLastYear = 2035;
constexpr int kDateHour = 1;
constexpr int kTimeYear = 1971;
// A 12-hour suffix needs the characters "mm" and two more after the ":".
constexpr std::size_t kSuffixedTimeLength = 5;

bool IsClassicSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace

int CAsciiDataConversion::GetNumberFormat(const std::string& text)
{
    if (text.size() <= 1 || text == "0") {
        return kAsciiNumberDecimal;
    }
    if (text[0] == '0' && text[1] == 'x') {
        return kAsciiNumberHexadecimal;
    }
    return text[0] == '0' ? kAsciiNumberOctal : kAsciiNumberDecimal;
}

bool CAsciiDataConversion::StringToUInt8(const std::string& text, uint8_t* value)
{
    return ConvertNumber(text, value);
}
bool CAsciiDataConversion::StringToUInt16(const std::string& text, uint16_t* value)
{
    return ConvertNumber(text, value);
}

bool CAsciiDataConversion::StringToUInt32(const std::string& text, uint32_t* value)
{
    if (GetNumberFormat(text) == kAsciiNumberHexadecimal) {
        return HexStringToUInt32(text, value);
    }
    return ConvertNumber(text, value);
}

bool CAsciiDataConversion::HexStringToUInt32(const std::string& text, uint32_t* value)
{
    return ReadDigits(text, kHexadecimal, value);
}

bool CAsciiDataConversion::HexDigitValue(uint8_t* value, int distanceFromZero)
{
    constexpr int kUpperA = 'A' - '0';
    constexpr int kUpperF = 'F' - '0';
    constexpr int kLowerA = 'a' - '0';
    constexpr int kLowerF = 'f' - '0';
    int digit = -1;
    if (distanceFromZero >= 0 && distanceFromZero <= 9) {
        digit = distanceFromZero;
    } else if (distanceFromZero >= kUpperA && distanceFromZero <= kUpperF) {
        digit = distanceFromZero - kUpperA + 10;
    } else if (distanceFromZero >= kLowerA && distanceFromZero <= kLowerF) {
        digit = distanceFromZero - kLowerA + 10;
    }
    if (digit < 0 || value == nullptr) {
        return false;
    }
    *value = static_cast<uint8_t>(digit);
    return true;
}

bool CAsciiDataConversion::OctalDigitValue(uint8_t* value, int distanceFromZero)
{
    if (distanceFromZero < 0 || distanceFromZero > 7 || value == nullptr) {
        return false;
    }
    *value = static_cast<uint8_t>(distanceFromZero);
    return true;
}

bool CAsciiDataConversion::DateStringToTime(const std::string& text, int64_t* time)
{
    const std::size_t dash = text.find('-');
    if (time == nullptr || dash == std::string::npos || dash < 2) {
        return false;
    }
    LocalDateTime fields;
    fields.month = FieldValue(text, dash - 2, 2);
    fields.day = FieldValue(text, dash + 1, 2);
    fields.year = FieldValue(text, dash + 4, 4);
    fields.hour = kDateHour;
    const bool inRange = fields.month >= 1 && fields.month <= 12 && fields.day >= 1 && fields.day <= 31 &&
                         fields.year >= kFirstYear && fields.year <= kLastYear;
    const bool isEpochDay = fields.year == kFirstYear && fields.month == 1 && fields.day == 1;
    return inRange && !isEpochDay && MakeLocalTime(fields, time);
}

bool CAsciiDataConversion::TimeStringToTime(const std::string& text, int64_t* time)
{
    const std::size_t colon = text.find(':');
    if (time == nullptr || colon == std::string::npos || colon < 2) {
        return false;
    }
    LocalDateTime fields;
    fields.year = kTimeYear;
    fields.hour = FieldValue(text, colon - 2, 2);
    fields.minute = FieldValue(text, colon + 1, 2);
    if (text.size() >= colon + kSuffixedTimeLength) {
        fields.hour = HourOfDay(fields.hour, text);
    }
    if (fields.hour > 23 || fields.minute > 59) {
        return false;
    }
    return MakeLocalTime(fields, time);
}

unsigned CountDecimalPlaces(const std::string& text)
{
    const auto first = std::find_if_not(text.begin(), text.end(), IsClassicSpace);
    const auto last = std::find_if_not(text.rbegin(), text.rend(), IsClassicSpace).base();
    if (first >= last) {
        return 0;
    }
    const std::string trimmed(first, last);
    const std::size_t point = trimmed.find('.');
    return point == std::string::npos ? 0 : static_cast<unsigned>(trimmed.size() - point - 1);
}

unsigned MaxDecimalPlaces(const std::string& first, const std::string& second)
{
    return std::max(CountDecimalPlaces(first), CountDecimalPlaces(second));
}

}  // namespace arvo
