// src/description/ValueTextHelpers.h
#pragma once

// Text helpers of the value printers and parsers: base64 of value bytes and the slicing of
// structure texts into the parts of their storage units.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace arvo {

// Base64 of the bytes; false without bytes or for a count of 0.
bool EncodeBase64Value(const uint8_t* bytes, size_t count, std::string& text);
// The first count bytes of the decoded text; false (nothing copied) when it gives fewer.
bool DecodeBase64Value(const std::string& text, uint8_t* bytes, size_t count);

// The maximal runs of characters outside the separator set, in order.
std::vector<std::string> SplitText(const std::string& text, const std::string& separators);
// The bits of a "0x" text, least significant first, four per digit (leading zeros count).
bool HexTextToBits(const std::string& text, std::vector<bool>& bits);
// "0x" and the hex digits of bits first … first + count − 1; false when the list is shorter.
bool BitsToHexText(const std::vector<bool>& bits, uint32_t firstBit, uint32_t bitCount, std::string& text);
// Those bits of a hex text as hex text; "0x00" when the text gives no such bits.
std::string SliceHexText(const std::string& text, uint32_t firstBit, uint32_t bitCount);
// The part of one structure unit in a single-part text: a hex slice, or a decimal text for the
// first unit only ("0" for the others).
std::string SliceStructToken(const std::string& text, uint32_t firstBit, uint32_t bitCount);

}  // namespace arvo
