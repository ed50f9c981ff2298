// src/api/ExportFirmwareDeviceAccess.h
#pragma once

// The firmware update's device access through the library's own exported calls.

#include "firmware/FirmwareDeviceAccess.h"

namespace arvo {

// Each override turns the 64-bit key handle back into the exported handle type and calls the VCS_
// function of the same purpose, so the firmware update goes through the same entry points as a
// host.
class CExportFirmwareDeviceAccess : public CFirmwareDeviceAccess {
public:
    /// The one instance (it holds nothing).
    static CExportFirmwareDeviceAccess& Instance();

    bool GetObject(uint64_t keyHandle, uint16_t nodeId, uint16_t index, uint8_t subIndex, void* data, uint32_t size,
                   uint32_t* bytesRead, uint32_t* errorCode) override;
    bool SetObject(uint64_t keyHandle, uint16_t nodeId, uint16_t index, uint8_t subIndex, const void* data,
                   uint32_t size, uint32_t* bytesWritten, uint32_t* errorCode) override;
    bool SendNmtService(uint64_t keyHandle, uint16_t nodeId, uint16_t commandSpecifier, uint32_t* errorCode) override;
    // The return value is the success of the query; the state arrives in enabled, which must not
    // be null and is false after a failure.
    bool GetEnableState(uint64_t keyHandle, uint16_t nodeId, bool* enabled, uint32_t* errorCode) override;
    bool GetVersion(uint64_t keyHandle, uint16_t nodeId, uint16_t* hardwareVersion, uint16_t* softwareVersion,
                    uint16_t* applicationNumber, uint16_t* applicationVersion, uint32_t* errorCode) override;
};

}  // namespace arvo
