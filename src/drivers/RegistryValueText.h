// src/drivers/RegistryValueText.h
#pragma once

// Reads one value of a machine-hive key as text, the form in which the driver handles take the
// settings that vendor installations leave in the registry.

#include <cstdint>
#include <string>

namespace arvo {

/// The Win32 code of a key or value that does not exist.
inline constexpr int32_t k_RegistryErrorNotFound = 2;
/// The Win32 code of any other failed registry read.
inline constexpr int32_t k_RegistryErrorFailed = 1;

/// The value (an empty name: the key's default value) of a machine-hive key as text: a string up
/// to its first zero byte, a 32-bit number as "0x%.8X", any other type as an empty text. 0 on
/// success, else a nonzero code (k_RegistryErrorNotFound for a missing key or value), with an
/// empty text.
int32_t ReadRegistryValueText(const std::string& subkey, const std::string& valueName, std::string& text);

}  // namespace arvo
