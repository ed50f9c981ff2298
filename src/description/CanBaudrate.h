// src/description/CanBaudrate.h
#pragma once

#include <cstdint>

namespace arvo {

// One supported CAN bit rate in kbit/s, as a device description's CANopen information and the
// [DeviceInfo] of a parameter file list them.
class CCanBaudrate {
public:
    explicit CCanBaudrate(uint32_t baudrate = 0) : Baudrate(baudrate) {}
    virtual ~CCanBaudrate() = default;

    uint32_t Baudrate;
};

}  // namespace arvo
