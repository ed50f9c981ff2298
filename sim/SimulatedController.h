// sim/SimulatedController.h
#pragma once

#include "sim/ObjectDictionary.h"
#include "sim/SimClock.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace arvosim {

// A simulated controller as the transports reach it: requests in the serial V2 form (opcode and
// data, the answer's data starting with the device's 32-bit error code), host object accesses
// for the CANopen SDO server, and the device's own reactions.
class CSimulatedController {
public:
    virtual ~CSimulatedController() = default;

    // Answers one request; false when the device sends no answer.
    virtual bool HandleRequest(uint8_t opCode, std::span<const uint8_t> data, std::vector<uint8_t>& answer) = 0;
    // Object access as a host sees it, with access rights, value checks and the device's reactions.
    virtual EAbortCode ReadObject(uint16_t index, uint8_t subIndex, std::vector<uint8_t>& bytes) = 0;
    virtual EAbortCode WriteObject(uint16_t index, uint8_t subIndex, std::span<const uint8_t> bytes) = 0;
    // Reads an object to learn its shape before a host access, changing nothing the access depends on
    // (a model that routes the next access elsewhere keeps that route).
    virtual EAbortCode PeekObject(uint16_t index, uint8_t subIndex, std::vector<uint8_t>& bytes)
    {
        return ReadObject(index, subIndex, bytes);
    }
    // Checks a host write of `size` bytes without doing it (a segmented transfer's start).
    virtual EAbortCode CheckWrite(uint16_t index, uint8_t subIndex, size_t size)
    {
        return Dictionary().CheckWrite(index, subIndex, size);
    }
    // Raises a device error: the drive goes to fault with this error code.
    virtual void RaiseDeviceError(uint16_t errorCode) = 0;
    virtual uint8_t NodeId() const = 0;
    virtual CObjectDictionary& Dictionary() = 0;
    // How long the answer just built waits before it goes out (a slow operation); zero mostly.
    virtual std::chrono::milliseconds TakeAnswerDelay() { return std::chrono::milliseconds(0); }
    // A CANopen network indication: the next SDO transfer goes to `node` on `network`. Only the
    // controller's own network is there unless the model routes to networks behind it.
    virtual bool SelectSdoTarget(uint16_t network, uint8_t /*node*/) { return network == 0; }
};

// Builds the controller model a transport serves, on the transport's clock, with its node id.
using ControllerFactory = std::function<std::unique_ptr<CSimulatedController>(const CSimClock& clock, uint8_t nodeId)>;

}  // namespace arvosim
