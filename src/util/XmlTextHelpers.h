// src/util/XmlTextHelpers.h
#pragma once

// Lenient text-to-number reading for XML attribute and element texts: decimal, "0x" and the "#x"
// form of EtherCAT slave information files, read the way the C library's strtol family reads them
// (with a 32-bit long, as the files' producers do). None of these fails on a bad number.

#include <cstdint>
#include <string>

namespace arvo {

// strtol semantics (32-bit long), truncated to the width; always true.
bool TextToUInt8(const std::string& text, uint8_t* value);
bool TextToUInt16(const std::string& text, uint16_t* value);
// strtoul semantics (32-bit unsigned long); always true.
bool TextToUInt32(const std::string& text, uint32_t* value);
// strtoull semantics; always true.
bool TextToUInt64(const std::string& text, uint64_t* value);
// Output := the text equals "true" ignoring case; false (and output false) for an empty text.
bool TextToBool(const std::string& text, bool* value);
// strtol in base 16 (32-bit long) of the text, as the hexadecimal signed attribute getters read it.
long TextToHexLong(const std::string& text);

// The text lower-cased and without a leading "#x" or "0x".
std::string StripHexPrefix(const std::string& text);
// Hexadecimal digits read in pairs from the left (odd-length text gets a leading "0"); the value of
// the last eight pairs; always true.
bool HexTextToUInt64(const std::string& text, uint64_t* value);

}  // namespace arvo
