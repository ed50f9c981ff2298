// tests/support/ObjectExports.h
#pragma once

// One 32-bit object of a node, sub-index 0, read and written through the exports as a host does.

#include "ArvoCmd.h"

#include <cstdint>

namespace arvo::testing {

/// VCS_GetObject of four bytes into value (0 first, so a failed read leaves no earlier value).
inline bool ReadObject32(ArvoHandle handle, uint16_t node, uint16_t index, uint32_t& value, unsigned int& code)
{
    value = 0;
    uint32_t read = 0;
    return VCS_GetObject(handle, node, index, 0, &value, sizeof value, &read, &code) != 0;
}

/// VCS_SetObject of the four bytes of value.
inline bool WriteObject32(ArvoHandle handle, uint16_t node, uint16_t index, uint32_t value, unsigned int& code)
{
    uint32_t written = 0;
    return VCS_SetObject(handle, node, index, 0, &value, sizeof value, &written, &code) != 0;
}

}  // namespace arvo::testing
