// src/util/XmlTextHelpers.cpp
#include "util/XmlTextHelpers.h"

#include <cerrno>
#include <cstdlib>
#include <limits>

namespace arvo {

namespace {

std::string ClassicLowerCase(std::string text)
{
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

bool IsCSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// What strtoull found: the magnitude of the number, its sign, and whether it overflowed 64 bits.
struct CNumber {
    uint64_t magnitude = 0;
    bool negative = false;
    bool overflow = false;
};

CNumber ReadCNumber(const std::string& text, int base)
{
    CNumber number;
    std::size_t first = 0;
    while (first < text.size() && IsCSpace(text[first])) {
        ++first;
    }
    number.negative = first < text.size() && text[first] == '-';
    errno = 0;
    const unsigned long long raw = std::strtoull(text.c_str(), nullptr, base);
    number.overflow = errno == ERANGE;
    number.magnitude = number.negative ? 0 - static_cast<uint64_t>(raw) : static_cast<uint64_t>(raw);
    return number;
}

// strtol with a 32-bit long: clamped to the signed 32-bit range.
int32_t StrtolOf32Bits(const std::string& text, int base)
{
    const CNumber number = ReadCNumber(text, base);
    constexpr uint64_t kMaxPositive = std::numeric_limits<int32_t>::max();
    if (!number.negative) {
        return number.overflow || number.magnitude > kMaxPositive ? std::numeric_limits<int32_t>::max()
                                                                  : static_cast<int32_t>(number.magnitude);
    }
    if (number.overflow || number.magnitude > kMaxPositive + 1) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(0 - number.magnitude);
}

// strtoul with a 32-bit unsigned long: out of range clamps to the maximum, a "-" negates modulo 2^32.
uint32_t StrtoulOf32Bits(const std::string& text, int base)
{
    const CNumber number = ReadCNumber(text, base);
    if (number.overflow || number.magnitude > std::numeric_limits<uint32_t>::max()) {
        return std::numeric_limits<uint32_t>::max();
    }
    const auto magnitude = static_cast<uint32_t>(number.magnitude);
    return number.negative ? 0 - magnitude : magnitude;
}

// Lower case, "#x" turned into "0x", and the base that the prefix implies.
std::string PrepareNumberText(const std::string& text, int& base)
{
    std::string prepared = ClassicLowerCase(text);
    if (prepared.rfind("#x", 0) == 0) {
        for (char& c : prepared) {
            if (c == '#') {
                c = '0';
            }
        }
    }
    base = prepared.rfind("0x", 0) == 0 ? 16 : 10;
    return prepared;
}

}  // namespace

bool TextToUInt8(const std::string& text, uint8_t* value)
{
    int base = 10;
    const std::string prepared = PrepareNumberText(text, base);
    if (value != nullptr) {
        *value = static_cast<uint8_t>(StrtolOf32Bits(prepared, base));
    }
    return true;
}

bool TextToUInt16(const std::string& text, uint16_t* value)
{
    int base = 10;
    const std::string prepared = PrepareNumberText(text, base);
    if (value != nullptr) {
        *value = static_cast<uint16_t>(StrtolOf32Bits(prepared, base));
    }
    return true;
}

bool TextToUInt32(const std::string& text, uint32_t* value)
{
    int base = 10;
    const std::string prepared = PrepareNumberText(text, base);
    if (value != nullptr) {
        *value = StrtoulOf32Bits(prepared, base);
    }
    return true;
}

bool TextToUInt64(const std::string& text, uint64_t* value)
{
    int base = 10;
    const std::string prepared = PrepareNumberText(text, base);
    if (value != nullptr) {
        *value = std::strtoull(prepared.c_str(), nullptr, base);
    }
    return true;
}

bool TextToBool(const std::string& text, bool* value)
{
    if (value != nullptr) {
        *value = ClassicLowerCase(text) == "true";
    }
    return !text.empty();
}

long TextToHexLong(const std::string& text)
{
    return StrtolOf32Bits(text, 16);
}

std::string StripHexPrefix(const std::string& text)
{
    std::string stripped = ClassicLowerCase(text);
    if (stripped.rfind("#x", 0) == 0 || stripped.rfind("0x", 0) == 0) {
        stripped.erase(0, 2);
    }
    return stripped;
}

bool HexTextToUInt64(const std::string& text, uint64_t* value)
{
    // Pairs are bytes: an odd digit count means the first byte has only its low digit written.
    const std::string digits = text.size() % 2 != 0 ? "0" + text : text;
    uint64_t result = 0;
    for (std::size_t index = 0; index < digits.size(); index += 2) {
        const int32_t pair = StrtolOf32Bits(digits.substr(index, 2), 16);
        result = result * 256 + static_cast<uint64_t>(static_cast<int64_t>(pair));
    }
    if (value != nullptr) {
        *value = result;
    }
    return true;
}

}  // namespace arvo
