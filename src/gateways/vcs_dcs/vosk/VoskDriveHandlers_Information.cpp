// src/gateways/vcs_dcs/vosk/VoskDriveHandlers_Information.cpp
//
// Restore of the drive's parameters, the error history, the version, the device name
// and the drive's own serial number.
#include "gateways/vcs_dcs/vosk/VoskHandlerBodies.h"

#include "constants/CiaObjects.h"
#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace arvo::vosk {

namespace {

// Subindexes of the CiA 301 identity object, where 1 is the vendor id and 4 the serial number.
constexpr uint8_t kVoskDriveHandlersInformationProductCode = 2;
constexpr uint8_t kVoskDriveHandlersInformationRevisionNumber = 3;
// Upper bound of the segmented read, and also the largest count accepted from it.
constexpr uint32_t kLongestDeviceName = 256;
// An expedited SDO transfer carries at most four data bytes, which bounds the second attempt at
// the name.
constexpr uint32_t kShortDeviceName = 4;
constexpr uint32_t kSerialNumberSize = 8;

// The text up to the first zero byte of what was read.
std::string TextUpToZero(const char* buffer, uint32_t count)
{
    // Without a zero byte, find returns buffer + count and the whole range is taken. The count
    // must therefore not exceed the buffer; ReadDeviceName checks that before it calls.
    const char* end = std::find(buffer, buffer + count, '\0');
    return std::string(buffer, end);
}

}  // namespace

// Restores the defaults and then resets the device, because under CiA 301 restored values become
// valid only after a reset. A failed restore skips the reset, so the drive is not restarted for
// nothing.
bool Restore(G& gateway, CCommandRoot& command, const DeviceLayerPath& path)
{
    if (path.manager == nullptr) {
        // This exit leaves before SetCommandStatus, so the caller learns of the missing manager
        // from the return value alone.
        return false;
    }
    CErrorInfo errorInfo;
    const bool result =
        gateway.RestoreDefaultParameters(path, false, &errorInfo) && gateway.ResetDevice(path, true, &errorInfo);
    G::SetCommandStatus(command, result, errorInfo);
    return result;
}

// Gets four 16-bit versions out of two 32-bit identity entries. A product code of 0x12345678 gives
// hardware version 0x1234 and application number 0x5678; the revision number is split the same way
// into software and application version.
bool GetVersion(G& gateway, CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    uint32_t productCode = 0;
    uint32_t revisionNumber = 0;
    const bool result =
        gateway.ReadObjectValue(path, k_DeviceObjects, k_Cia301_Identity, kVoskDriveHandlersInformationProductCode, 4,
                                productCode, errorInfo) &&
        gateway.ReadObjectValue(path, k_DeviceObjects, k_Cia301_Identity, kVoskDriveHandlersInformationRevisionNumber,
                                4, revisionNumber, errorInfo);
    G::SetCommandStatus(command, result, errorInfo);
    const uint16_t versions[4] = {
        static_cast<uint16_t>(productCode >> 16),     // hardware version
        static_cast<uint16_t>(revisionNumber >> 16),  // software version
        static_cast<uint16_t>(productCode),           // application number
        static_cast<uint16_t>(revisionNumber),        // application version
    };
    // The array order is the order of the return parameters, so reordering the entries above would
    // change what the host sees.
    for (int32_t i = 0; i < 4; ++i) {
        command.SetReturnParameterData(i, &versions[i], sizeof versions[i]);
    }
    return result;
}

// Reads one entry of the CiA 301 error history, in which subindex 1 holds the newest error. The
// number is a single byte, like the subindex it becomes.
bool GetDeviceErrorCode(G& gateway, CCommandRoot& command, const DeviceLayerPath& path)
{
    uint8_t errorNumber = 0;
    command.GetParameterData(0, &errorNumber, sizeof errorNumber);
    CErrorInfo errorInfo;
    uint32_t code = 0;
    // The number is the subindex as given: 0 reads the count of the history.
    const bool result =
        gateway.ReadObjectValue(path, k_DeviceObjects, k_Cia301_ErrorHistory, errorNumber, 4, code, errorInfo);
    G::SetCommandStatus(command, result, errorInfo);
    command.SetReturnParameterData(0, &code, sizeof code);
    return result;
}

// Tries a segmented read of up to 256 bytes first and an expedited read of up to 4 bytes if that
// gives no result. Whichever succeeds supplies the text, cut at its first zero byte.
bool ReadDeviceName(G& gateway, CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    std::string name;
    bool result = false;
    if (path.manager == nullptr) {
        gateway.ReportError(&errorInfo, k_Error_Internal);
    } else {
        // Zero-filled and one byte longer than the read limit, so a zero follows even a name of
        // full length.
        char buffer[kLongestDeviceName + 1] = {};
        uint32_t count = 0;
        if (gateway.GetLockingMode() != 0) {
            gateway.ReportError(&errorInfo, k_Error_CommandAbortedByUser);
        } else {
            // The count is tested as well as the result, since TextUpToZero trusts it as the
            // length of the buffer.
            result = gateway.ReadObjectSegmented(path, k_Cia301_DeviceName, 0, buffer, kLongestDeviceName, &count,
                                                 &errorInfo) &&
                     count <= kLongestDeviceName;
        }
        if (result) {
            name = TextUpToZero(buffer, count);
        } else {
            // A short name may only be served expedited.
            char shortBuffer[kShortDeviceName + 1] = {};
            // Drops the error of the first attempt; otherwise a name served by the second one
            // would still carry the earlier failure in its status.
            errorInfo.Reset();
            result = gateway.ReadObjectBytes(path, k_DeviceObjects, k_Cia301_DeviceName, 0, shortBuffer,
                                             kShortDeviceName, count, errorInfo) &&
                     count <= kShortDeviceName;
            if (result) {
                name = TextUpToZero(shortBuffer, count);
            }
        }
    }
    G::SetCommandStatus(command, result, errorInfo);
    // After a failure the name is still empty and a parameter of length zero is returned.
    command.SetReturnParameterData(0, name.data(), static_cast<uint32_t>(name.size()));
    return result;
}

// Returns the serial number as 64 bits. A missing manager is reported as an internal error through
// the command status, unlike in Restore, which only returns false.
bool GetSerialNumber(G& gateway, CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    uint8_t buffer[kSerialNumberSize] = {};
    bool result = false;
    if (path.manager == nullptr) {
        gateway.ReportError(&errorInfo, k_Error_Internal);
    } else if (gateway.GetLockingMode() != 0) {
        gateway.ReportError(&errorInfo, k_Error_CommandAbortedByUser);
    } else {
        uint16_t index = 0;
        uint8_t subIndex = 0;
        // The gateway supplies index and subindex, so this body holds no fixed object address.
        gateway.SerialNumberObject(index, subIndex);
        uint32_t count = 0;
        // The object is always served segmented.
        result = gateway.ReadObjectSegmented(path, index, subIndex, buffer, sizeof buffer, &count, &errorInfo);
        if (result && count != sizeof buffer) {
            gateway.ReportError(&errorInfo, k_Error_BadDataSizeReceived);
        }
    }
    G::SetCommandStatus(command, result, errorInfo);
    uint64_t serialNumber = 0;
    // Copying the bytes avoids alignment and aliasing trouble. On a little-endian host the first
    // byte received becomes the lowest of the number.
    std::memcpy(&serialNumber, buffer, sizeof serialNumber);
    command.SetReturnParameterData(0, &serialNumber, sizeof serialNumber);
    return result;
}

}  // namespace arvo::vosk
