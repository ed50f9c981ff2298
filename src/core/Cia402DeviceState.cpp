// src/core/Cia402DeviceState.cpp
#include "core/Cia402DeviceState.h"

namespace arvo {

uint8_t DeviceStateFromStatusword(uint16_t statusword)
{
    uint8_t state = static_cast<uint8_t>(statusword & 0xFF);
    const uint8_t lowBits = static_cast<uint8_t>(statusword & 0x4F);
    if (lowBits == 0x00 || lowBits == 0x08 || lowBits == 0x0F || lowBits == 0x40) {
        state = static_cast<uint8_t>(state & ~0x20);
    }
    return static_cast<uint8_t>(state & 0x6F);
}

}  // namespace arvo
