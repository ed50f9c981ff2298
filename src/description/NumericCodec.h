// src/description/NumericCodec.h
#pragma once

// The per-type number rules shared by the scaling, printing and parsing of values: working
// widths, the conversion of a raw-domain number into the type's bit pattern, the fit test of a
// pattern against a field and the reading and writing of a field's bits.

#include <cstdint>

namespace arvo {

class CParameterDataType;

// How LINT and ULINT convert a double: writes of numbers truncate, texts round.
enum class RoundingPolicy { Truncate, Round };

// Width W of the working number of a numeric or BOOLEAN code; 0 for other codes.
uint32_t NumericWidth(int32_t code);
// Codes 1 to 4 (FLOAT has no integer pattern).
bool IsSignedIntegerCode(int32_t code);
// Reads min(bitLength, 64) bits of the field into a zeroed number (no sign extension).
uint64_t ReadFieldBits(const uint8_t* bytes, uint32_t bitOffset, uint32_t bitLength);
// Writes min(bitLength, 64) bits of the pattern into the field.
void WriteFieldBits(uint8_t* bytes, uint32_t bitOffset, uint32_t bitLength, uint64_t pattern);
// The number a W-bit working pattern holds for the code, as double.
double PatternToDouble(int32_t code, uint64_t pattern);
// The code's W-bit pattern of a raw-domain number x; false when the type rejects it.
bool DoubleToPattern(int32_t code, double x, RoundingPolicy policy, uint64_t& pattern);
// True when the pattern's bits at and above the field length are all zero (unsigned) or, for a
// signed code, all zero or all one within W.
bool PassesFitTest(int32_t code, uint64_t pattern, uint32_t bitLength);
// True when raw = n ÷ c − d can be computed exactly in 64-bit integers: c integral and at least
// 1, d integral, both within the signed range.
bool IsIntegerPair(double c, double d);
// True when n × m + o can be computed exactly in 64-bit integers: both integral and in range.
bool IsIntegerScaling(double multiplier, double offset);

// The enumeration's base type, or none for another type.
const CParameterDataType* EnumBaseType(const CParameterDataType* type);
// Writes a number into a field: raw = n ÷ c − d, exactly in 64-bit integers for LINT and ULINT
// when IsIntegerPair holds, else through double; enumerations through their base type with
// (1, 0), structures take the number's 8 bytes. Nothing is written when the type rejects it.
bool EncodeIntegerField(const CParameterDataType* type, uint8_t* bytes, uint32_t bitOffset, uint32_t bitLength,
                        double c, double d, int64_t number, RoundingPolicy policy);
bool EncodeIntegerField(const CParameterDataType* type, uint8_t* bytes, uint32_t bitOffset, uint32_t bitLength,
                        double c, double d, uint64_t number, RoundingPolicy policy);
bool EncodeDoubleField(const CParameterDataType* type, uint8_t* bytes, uint32_t bitOffset, uint32_t bitLength, double c,
                       double d, double value, RoundingPolicy policy);

}  // namespace arvo
