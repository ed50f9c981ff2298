// sim/SerialPeer.h
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace arvosim {

// Answers one request of the device model in its serial V2 form (opcode and data); false when
// the device sends no answer.
using RequestHandler = std::function<bool(uint8_t opCode, std::span<const uint8_t> data, std::vector<uint8_t>& answer)>;

// The device's side of a byte protocol other than serial V2 on one connection: takes the bytes
// the host wrote, in pieces of any size, and gives the bytes the device writes back.
class CSerialPeer {
public:
    virtual ~CSerialPeer() = default;
    virtual void Feed(std::span<const uint8_t> bytes, const RequestHandler& handle, std::vector<uint8_t>& out) = 0;
    // True when no exchange is under way: the next byte begins a request.
    virtual bool IsBetweenRequests() const { return true; }
};

}  // namespace arvosim
