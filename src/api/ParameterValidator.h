// src/api/ParameterValidator.h
#pragma once

// Checks and trims the four path names a host passes to open a device. Trimmed copies are owned
// by the caller's std::optional, so there is nothing to free by hand.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace arvo {

class CParameterValidator {
public:
    /// True with code 0 when all four names are given; otherwise false with the code of the first
    /// missing one: "Bad device name", "Bad protocol stack name", "Bad interface name", "Bad port name".
    static bool CheckOpenDeviceNames(const char* deviceName, const char* protocolStackName, const char* interfaceName,
                                     const char* portName, uint32_t* errorCode);

    /// A copy without leading and trailing white space (the C isspace class); empty when the text
    /// is empty or all white space; none for a null text.
    static std::optional<std::string> TrimName(const char* text);

    /// TrimName of each of the four names, in the order given.
    static std::array<std::optional<std::string>, 4> TrimNames(const char* deviceName, const char* protocolStackName,
                                                               const char* interfaceName, const char* portName);
};

}  // namespace arvo
