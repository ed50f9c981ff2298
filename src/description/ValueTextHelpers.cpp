/*
 * Turns value bytes into base64 and back, and cuts bit ranges out of "0x" texts. The two base64
 * functions work through a temporary buffer and touch the caller's output only on success. Slicing
 * goes from hex text to a list of bits, lowest first, and from the wanted range back to hex text,
 * so a range need not start on a digit: bits 8 to 15 of "0x1A2B" give "0x1A".
 */
#include "description/ValueTextHelpers.h"

#include "constants/DriverNames.h"
#include "util/Base64.h"
#include "util/QorDataConversion.h"

#include <cstdio>
#include <cstring>
#include <limits>

namespace arvo {

bool EncodeBase64Value(const uint8_t* bytes, size_t count, std::string& text)
{
    if (bytes == nullptr || count == 0) {
        return false;
    }
    // Four characters for each started group of three bytes, plus the terminating zero that the
    // assignment to text relies on: 4 bytes need 2 * 4 + 1 = 9.
    std::vector<char> buffer(((count + 2) / 3) * 4 + 1);
    if (Base64Encode(bytes, count, buffer.data(), buffer.size()) == 0) {
        return false;
    }
    text = buffer.data();
    return true;
}

bool DecodeBase64Value(const std::string& text, uint8_t* bytes, size_t count)
{
    if (text.empty() || bytes == nullptr || count == 0) {
        return false;
    }
    // The buffer of twice this length has its size cast to int32_t, so longer texts are refused
    // before the cast could overflow.
    if (text.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max() / 2)) {
        return false;
    }
    std::vector<uint8_t> buffer(text.size() * 2);
    const int64_t decoded = Base64Decode(text.c_str(), buffer.data(), static_cast<int32_t>(buffer.size()));
    if (decoded < 0 || static_cast<uint64_t>(decoded) < count) {
        return false;
    }
    std::memcpy(bytes, buffer.data(), count);
    return true;
}

std::vector<std::string> SplitText(const std::string& text, const std::string& separators)
{
    std::vector<std::string> parts;
    size_t position = 0;
    while (position < text.size()) {
        const size_t start = text.find_first_not_of(separators, position);
        if (start == std::string::npos) {
            break;
        }
        const size_t end = text.find_first_of(separators, start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        position = end == std::string::npos ? text.size() : end;
    }
    return parts;
}

bool HexTextToBits(const std::string& text, std::vector<bool>& bits)
{
    if (!IsHexValueText(text)) {
        return false;
    }
    bits.clear();
    CQorDataConversion conversion;
    // Runs from the last digit back to the prefix: "0x1A" gives 0,1,0,1 for the A, then 1,0,0,0
    // for the 1.
    for (size_t i = text.size(); i > std::strlen(k_HexValuePrefix); --i) {
        uint8_t digit = 0;
        if (!conversion.HexStringToUInt8(k_HexValuePrefix + std::string(1, text[i - 1]), &digit)) {
            return false;
        }
        for (int bit = 0; bit < 4; ++bit) {
            bits.push_back(((digit >> bit) & 1U) != 0);
        }
    }
    return true;
}

bool BitsToHexText(const std::vector<bool>& bits, uint32_t firstBit, uint32_t bitCount, std::string& text)
{
    // Added in 64 bits, so that a large first bit and count cannot wrap around and pass the test.
    if (bits.size() < static_cast<uint64_t>(firstBit) + bitCount) {
        return false;
    }
    std::string digits;
    for (uint32_t group = 0; group < bitCount; group += 4) {
        unsigned value = 0;
        // A last group of fewer than four bits is filled up with zeros: 6 set bits give "0x3F".
        for (uint32_t bit = 0; bit < 4 && group + bit < bitCount; ++bit) {
            value |= (bits[firstBit + group + bit] ? 1U : 0U) << bit;
        }
        char digit[4];
        std::snprintf(digit, sizeof(digit), "%.1X", value);
        // Groups come lowest first, so each new digit goes in front of those already written.
        digits.insert(0, digit);
    }
    text = k_HexValuePrefix + digits;
    return true;
}

std::string SliceHexText(const std::string& text, uint32_t firstBit, uint32_t bitCount)
{
    std::vector<bool> bits;
    std::string slice;
    if (HexTextToBits(text, bits) && BitsToHexText(bits, firstBit, bitCount, slice)) {
        return slice;
    }
    return k_HexValuePrefix + std::string("00");
}

std::string SliceStructToken(const std::string& text, uint32_t firstBit, uint32_t bitCount)
{
    if (IsHexValueText(text)) {
        return SliceHexText(text, firstBit, bitCount);
    }
    return firstBit == 0 ? text : "0";
}

}  // namespace arvo
