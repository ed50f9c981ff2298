// src/api/ExportFirmwareDeviceAccess.cpp
#include "api/ExportFirmwareDeviceAccess.h"

#include "ArvoCmd.h"

namespace arvo {

namespace {

// The key handle as the exported functions take it.
ArvoHandle ExportHandleOf(uint64_t keyHandle)
{
    // Goes through uintptr_t so that the integer has pointer width before it becomes a handle;
    // with 32-bit pointers the upper half of the key handle is dropped.
    return reinterpret_cast<ArvoHandle>(static_cast<uintptr_t>(keyHandle));
}

}  // namespace

CExportFirmwareDeviceAccess& CExportFirmwareDeviceAccess::Instance()
{
    // Built on the first call; the language runs this initialisation once even when several
    // threads arrive together.
    static CExportFirmwareDeviceAccess instance;
    return instance;
}

bool CExportFirmwareDeviceAccess::GetObject(uint64_t keyHandle, uint16_t nodeId, uint16_t index, uint8_t subIndex,
                                            void* data, uint32_t size, uint32_t* bytesRead, uint32_t* errorCode)
{
    // The export answers with an ArvoBool, so the comparison with 0 makes any nonzero answer true;
    // the caller's pointers are passed on as they are.
    return VCS_GetObject(ExportHandleOf(keyHandle), nodeId, index, subIndex, data, size, bytesRead, errorCode) != 0;
}

bool CExportFirmwareDeviceAccess::SetObject(uint64_t keyHandle, uint16_t nodeId, uint16_t index, uint8_t subIndex,
                                            const void* data, uint32_t size, uint32_t* bytesWritten,
                                            uint32_t* errorCode)
{
    return VCS_SetObject(ExportHandleOf(keyHandle), nodeId, index, subIndex, data, size, bytesWritten, errorCode) != 0;
}

bool CExportFirmwareDeviceAccess::SendNmtService(uint64_t keyHandle, uint16_t nodeId, uint16_t commandSpecifier,
                                                 uint32_t* errorCode)
{
    return VCS_SendNMTService(ExportHandleOf(keyHandle), nodeId, commandSpecifier, errorCode) != 0;
}

bool CExportFirmwareDeviceAccess::GetEnableState(uint64_t keyHandle, uint16_t nodeId, bool* enabled,
                                                 uint32_t* errorCode)
{
    // Starts at 0 and is combined with the answer below, so a failed call leaves *enabled false
    // instead of unset.
    ArvoBool state = 0;
    const bool answered = VCS_GetEnableState(ExportHandleOf(keyHandle), nodeId, &state, errorCode) != 0;
    *enabled = answered && state != 0;
    // Tells whether the query succeeded, not whether the device is enabled: an answered state of 0
    // returns true with *enabled false.
    return answered;
}

bool CExportFirmwareDeviceAccess::GetVersion(uint64_t keyHandle, uint16_t nodeId, uint16_t* hardwareVersion,
                                             uint16_t* softwareVersion, uint16_t* applicationNumber,
                                             uint16_t* applicationVersion, uint32_t* errorCode)
{
    return VCS_GetVersion(ExportHandleOf(keyHandle), nodeId, hardwareVersion, softwareVersion, applicationNumber,
                          applicationVersion, errorCode) != 0;
}

}  // namespace arvo
