// src/firmware/FirmwareDeviceAccess.h
#pragma once

// What a firmware update asks of the controllers beyond the communication model: object reads and
// writes, the NMT service, the enable state and the version, as the host's own calls answer them.
// The exports implement it (src/api) and hand it to each download, so this folder calls nothing
// above it.

#include <cstdint>

namespace arvo {

class CFirmwareDeviceAccess {
public:
    virtual ~CFirmwareDeviceAccess() = default;

    // Each answers as the host call of the same name; errorCode may be null.
    virtual bool GetObject(uint64_t keyHandle, uint16_t nodeId, uint16_t index, uint8_t subIndex, void* data,
                           uint32_t size, uint32_t* bytesRead, uint32_t* errorCode) = 0;
    virtual bool SetObject(uint64_t keyHandle, uint16_t nodeId, uint16_t index, uint8_t subIndex, const void* data,
                           uint32_t size, uint32_t* bytesWritten, uint32_t* errorCode) = 0;
    virtual bool SendNmtService(uint64_t keyHandle, uint16_t nodeId, uint16_t commandSpecifier,
                                uint32_t* errorCode) = 0;
    virtual bool GetEnableState(uint64_t keyHandle, uint16_t nodeId, bool* enabled, uint32_t* errorCode) = 0;
    virtual bool GetVersion(uint64_t keyHandle, uint16_t nodeId, uint16_t* hardwareVersion, uint16_t* softwareVersion,
                            uint16_t* applicationNumber, uint16_t* applicationVersion, uint32_t* errorCode) = 0;
};

}  // namespace arvo
