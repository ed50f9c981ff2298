// sim/SerialV2Model.h
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace arvosim {

// A simulated controller as the serial protocol V2 server sees it: one answer per request.
class CSerialV2Model {
public:
    virtual ~CSerialV2Model() = default;

    // Answers one request; false when the device sends no answer.
    virtual bool HandleRequest(uint8_t opCode, std::span<const uint8_t> data, std::vector<uint8_t>& answer) = 0;
    // Raises a device error: recorded in the error history, the drive goes to fault.
    virtual void RaiseDeviceError(uint16_t errorCode) = 0;
};

}  // namespace arvosim
