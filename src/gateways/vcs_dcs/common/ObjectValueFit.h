// src/gateways/vcs_dcs/common/ObjectValueFit.h
#pragma once

// The one rule every family keeps for a host's value bound for an object narrower than the
// command's argument: the value goes out only when the object holds it whole. A value the object
// cannot hold fails the command with "Bad parameter" before anything is written, since its low
// bytes would be another gain, set point or node id than the one asked for, and a clamped value
// another still. A host's number that selects an object's entry (an input, output, channel or
// counter number) keeps the same rule for the entry it addresses: its low byte would address
// another input or output than the one asked for.

#include <algorithm>
#include <cstdint>
#include <initializer_list>

namespace arvo {

class CCommandRoot;
class CErrorInfo;
class CGateway;

/// Whether an unsigned value fits an object of `width` bytes (8 and more hold any).
constexpr bool FitsUnsignedObject(uint64_t value, uint32_t width)
{
    return width >= 8 || value >> (8 * width) == 0;
}

/// Whether a signed value fits an object of `width` bytes read as two's complement.
constexpr bool FitsSignedObject(int64_t value, uint32_t width)
{
    if (width >= 8) {
        return true;
    }
    const int64_t largest = (int64_t{1} << (8 * width - 1)) - 1;
    return value >= -largest - 1 && value <= largest;
}

/// Whether a host's number addresses entry `number + offset` of an object without wrapping its
/// one-byte sub-index (nor falling below entry 0).
constexpr bool AddressesSubIndex(int64_t number, int64_t offset = 0)
{
    const int64_t subIndex = number + offset;
    return subIndex >= 0 && FitsUnsignedObject(static_cast<uint64_t>(subIndex), 1);
}

/// AddressesSubIndex for argument `index`, read at its own type; a missing argument or one of no
/// integer type always addresses.
bool ArgumentAddressesSubIndex(const CCommandRoot& command, int32_t index, int64_t offset = 0);

/// ArgumentAddressesSubIndex for the host's number in `argument` and its entry's `offset`; when it
/// would wrap, "Bad parameter" with the gateway's error producer in `errorInfo`.
bool AddressesEntry(const CGateway& gateway, const CCommandRoot& command, int32_t argument, int64_t offset,
                    CErrorInfo& errorInfo);

/// Whether argument `index`, read at its own type, fits an object of `width` bytes: of the same
/// signedness as the argument's type. An argument no wider than the object, of no integer type,
/// or missing always fits.
bool ArgumentFitsObject(const CCommandRoot& command, int32_t index, uint32_t width);

/// ArgumentFitsObject for each of the arguments, all bound for fields of one width.
inline bool ArgumentsFitObject(const CCommandRoot& command, std::initializer_list<int32_t> indices, uint32_t width)
{
    return std::all_of(indices.begin(), indices.end(),
                       [&command, width](int32_t index) { return ArgumentFitsObject(command, index, width); });
}

}  // namespace arvo
