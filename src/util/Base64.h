// src/util/Base64.h
#pragma once

// Base64 of byte buffers with the standard alphabet and "=" padding, no line breaks. Byte-array
// parameter values are stored in description files in this form.

#include <cstdint>

namespace arvo {

// Writes the zero-terminated text of the data into the buffer; 1 on success, 0 (nothing written)
// when the buffer cannot hold 4 * ((length + 2) / 3) + 1 bytes.
int Base64Encode(const uint8_t* data, uint64_t length, char* text, uint64_t textSize);

// Decodes one group of four characters into up to three bytes; returns how many were written, 0
// for an invalid group.
int Base64DecodeBlock(const char* group, uint8_t* bytes);

// Decodes the zero-terminated text, skipping characters outside the alphabet, up to the first
// padded group; the number of bytes written, or -1 when the capacity or memory runs out.
int64_t Base64Decode(const char* text, uint8_t* data, int32_t capacity);

}  // namespace arvo
