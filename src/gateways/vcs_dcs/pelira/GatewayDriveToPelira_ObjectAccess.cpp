// src/gateways/vcs_dcs/pelira/GatewayDriveToPelira_ObjectAccess.cpp
//
// The commands that concern the drive as a whole: any object read or written as the host names
// it (no axis selection), the version, device type and serial number, the hardware information
// the maker programs, and the identity, from the identity object or on "EtherCAT-CoE" from the
// slave information.
#include "gateways/vcs_dcs/pelira/GatewayDriveToPelira.h"

#include "constants/CiaObjects.h"
#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "gateways/vcs_dcs/common/CommandAnswer.h"

#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace arvo {

namespace {

// Bytes asked of the drive, without the terminating NUL; the buffer for the name is one byte
// larger.
constexpr uint32_t kDeviceNameMax = 256;
constexpr uint16_t kSerialNumberObject = 0x2100;
constexpr uint16_t kHardwareInfoObject = 0x2EF0;
constexpr uint8_t kHardwareInfoControlWord = 1;
constexpr uint8_t kHardwareInfoVersion = 5;
constexpr uint8_t kHardwareInfoSerialNumber = 6;

}  // namespace

// The buffer must hold at least `size` bytes. It is cleared before the transfer, so the callers
// need no special case for a short answer or a refused read when they hand their variable back.
bool CGatewayDriveToPelira::ReadDriveObject(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex, void* buffer,
                                            uint32_t size, CErrorInfo& errorInfo)
{
    std::memset(buffer, 0, size);
    uint32_t bytesRead = 0;
    if (!ReadObject(path, index, subIndex, false, buffer, size, &bytesRead, &errorInfo)) {
        return false;
    }
    // A differing count is recorded but does not fail the read, so callers that chain reads with
    // && go on to the next one. With 8 bytes asked and 4 received, the last 4 bytes of the buffer
    // stay zero.
    if (bytesRead != size) {
        ReportError(&errorInfo, k_Error_BadDataSizeReceived);
    }
    return true;
}

// ---- object access ----

namespace {

// The read shared by GetObject and GetCompleteObject: the whole buffer goes back, zero beyond
// what came.
bool ReadAnyObject(CGatewayDriveToPelira& gateway, CCommandRoot& command, const DeviceLayerPath& path, uint16_t index,
                   uint8_t subIndex, uint32_t length, bool completeAccess)
{
    CErrorInfo errorInfo;
    std::vector<uint8_t> buffer;
    uint32_t bytesRead = 0;
    bool result = false;
    try {
        // The length comes from the host, so the allocation may fail. The buffer is then empty,
        // and the answer carries no data and a count of 0 with the internal error.
        buffer.assign(length, 0);
        result =
            gateway.ReadObject(path, index, subIndex, completeAccess, buffer.data(), length, &bytesRead, &errorInfo);
    } catch (const std::bad_alloc&) {
        errorInfo.SetErrorCode(k_Error_Internal);
    }
    CGatewayDriveToPelira::SetCommandStatus(command, result, errorInfo);
    // Both values are returned on failure too. For a length of 8 and an object of 4 bytes, the
    // host gets 8 bytes, the last 4 of them zero, and needs the count of 4 to tell data from
    // filling.
    command.SetReturnParameterData(0, buffer.data(), static_cast<uint32_t>(buffer.size()));
    command.SetReturnParameterData(1, &bytesRead, sizeof bytesRead);
    return result;
}

}  // namespace

bool CGatewayDriveToPelira::GetObject(CCommandRoot& command, const DeviceLayerPath& path)
{
    uint16_t index = 0;
    uint8_t subIndex = 0;
    uint32_t length = 0;
    command.GetParameterData(0, &index, sizeof index);
    command.GetParameterData(1, &subIndex, sizeof subIndex);
    command.GetParameterData(2, &length, sizeof length);
    return ReadAnyObject(*this, command, path, index, subIndex, length, false);
}

// There is no subindex parameter, so the length is parameter 1 here, while GetObject takes it from
// parameter 2.
bool CGatewayDriveToPelira::GetCompleteObject(CCommandRoot& command, const DeviceLayerPath& path)
{
    uint16_t index = 0;
    uint32_t length = 0;
    command.GetParameterData(0, &index, sizeof index);
    command.GetParameterData(1, &length, sizeof length);
    return ReadAnyObject(*this, command, path, index, 0, length, true);
}

bool CGatewayDriveToPelira::SetObject(CCommandRoot& command, const DeviceLayerPath& path)
{
    uint16_t index = 0;
    uint8_t subIndex = 0;
    uint32_t length = 0;
    command.GetParameterData(0, &index, sizeof index);
    command.GetParameterData(1, &subIndex, sizeof subIndex);
    // The length is parameter 3 but is fetched ahead of the data in parameter 2, because it sizes
    // the buffer that receives them.
    command.GetParameterData(3, &length, sizeof length);
    CErrorInfo errorInfo;
    uint32_t bytesWritten = 0;
    bool result = false;
    try {
        // A shorter "data" leaves zeros, a longer one is cut.
        std::vector<uint8_t> buffer(length, 0);
        if (length > 0) {
            command.GetParameterData(2, buffer.data(), length);
        }
        result =
            WriteObjectBytes(path, k_DeviceObjects, index, subIndex, buffer.data(), length, bytesWritten, errorInfo);
    } catch (const std::bad_alloc&) {
        ReportError(&errorInfo, k_Error_Internal);
    }
    SetCommandStatus(command, result, errorInfo);
    // The count is returned whatever the result; it stays 0 if the buffer could not be allocated.
    command.SetReturnParameterData(0, &bytesWritten, sizeof bytesWritten);
    return result;
}

// ---- version, device type, serial number ----

bool CGatewayDriveToPelira::GetVersion(CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    uint32_t productCode = 0;
    uint32_t revisionNumber = 0;
    // The revision number is read only if the product code read succeeded; otherwise it goes into
    // the answer as 0.
    const bool result = ReadDriveObject(path, k_Cia301_Identity, k_Cia301_IdentityProductCode, &productCode,
                                        sizeof productCode, errorInfo) &&
                        ReadDriveObject(path, k_Cia301_Identity, k_Cia301_IdentityRevisionNumber, &revisionNumber,
                                        sizeof revisionNumber, errorInfo);
    return AnswerWithVersions(command, result, productCode, revisionNumber, errorInfo);
}

// Reads the object on every protocol stack, unlike ReadDeviceType, which refuses on
// "EtherCAT-CoE".
bool CGatewayDriveToPelira::GetDeviceType(CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    uint32_t deviceType = 0;
    const bool result = ReadDriveObject(path, k_Cia301_DeviceType, 0, &deviceType, sizeof deviceType, errorInfo);
    SetCommandStatus(command, result, errorInfo);
    command.SetReturnParameterData(0, &deviceType, sizeof deviceType);
    return result;
}

bool CGatewayDriveToPelira::GetSerialNumber(CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    // The object is asked for as 8 bytes, so a drive that sends fewer gets the size error recorded
    // while the command still succeeds with what came.
    uint64_t serialNumber = 0;
    const bool result = ReadDriveObject(path, kSerialNumberObject, 0, &serialNumber, sizeof serialNumber, errorInfo);
    SetCommandStatus(command, result, errorInfo);
    command.SetReturnParameterData(0, &serialNumber, sizeof serialNumber);
    return result;
}

bool CGatewayDriveToPelira::ProgramHardwareInfos(CCommandRoot& command, const DeviceLayerPath& path)
{
    uint16_t hardwareVersion = 0;
    uint64_t serialNumber = 0;
    uint32_t controlWord = 0;
    command.GetParameterData(0, &hardwareVersion, sizeof hardwareVersion);
    command.GetParameterData(1, &serialNumber, sizeof serialNumber);
    command.GetParameterData(2, &controlWord, sizeof controlWord);
    CErrorInfo errorInfo;
    // The control word goes last, although it has the lowest subindex, so it is written only when
    // both values before it were accepted. Nothing is rolled back: if the serial number is
    // refused, the new hardware version stays in the drive and the control word is not sent.
    const bool result = WriteObjectChecked(path, kHardwareInfoObject, kHardwareInfoVersion, &hardwareVersion,
                                           sizeof hardwareVersion, &errorInfo) &&
                        WriteObjectChecked(path, kHardwareInfoObject, kHardwareInfoSerialNumber, &serialNumber,
                                           sizeof serialNumber, &errorInfo) &&
                        WriteObjectChecked(path, kHardwareInfoObject, kHardwareInfoControlWord, &controlWord,
                                           sizeof controlWord, &errorInfo);
    SetCommandStatus(command, result, errorInfo);
    return result;
}

// ---- identity and station id ----

bool CGatewayDriveToPelira::ReadIdentityValue(CCommandRoot& command, const DeviceLayerPath& path, uint32_t siiWord,
                                              uint8_t subIndex)
{
    CErrorInfo errorInfo;
    uint32_t value = 0;
    const bool result = IsEtherCatProtocolStack(path)
                            ? ReadSii(path, siiWord, &value, sizeof value, &errorInfo)
                            : ReadDriveObject(path, k_Cia301_Identity, subIndex, &value, sizeof value, errorInfo);
    return AnswerWithValue(command, result, value, errorInfo);
}

// On "EtherCAT-CoE" the && ends the expression before any transfer, and the answer carries the
// initial 0.
bool CGatewayDriveToPelira::ReadDeviceType(CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    uint32_t deviceType = 0;
    // The slave information holds no device type.
    const bool result = !IsEtherCatProtocolStack(path) &&
                        ReadDriveObject(path, k_Cia301_DeviceType, 0, &deviceType, sizeof deviceType, errorInfo);
    return AnswerWithValue(command, result, deviceType, errorInfo);
}

// Takes the name from the slave information or from the device name object. The object is tried at
// full length first, then with a short read. If both fail, the command fails with an empty name
// and the error of the second read.
bool CGatewayDriveToPelira::ReadDeviceName(CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    std::string name;
    bool result = false;
    if (IsEtherCatProtocolStack(path)) {
        result = ReadSiiDeviceName(path, name, errorInfo);
    } else {
        std::vector<char> buffer(kDeviceNameMax + 1, 0);  // one NUL beyond the longest name
        uint32_t bytesRead = 0;
        // Only kDeviceNameMax bytes are offered, so the extra last byte stays NUL and even a name
        // of 256 characters is terminated for the string assignment below. That assignment stops
        // at the first NUL, which drops any padding.
        if (ReadObject(path, k_Cia301_DeviceName, 0, false, buffer.data(), kDeviceNameMax, &bytesRead, &errorInfo) &&
            bytesRead <= kDeviceNameMax) {
            name = buffer.data();
            result = true;
        } else {
            // A drive that refuses the segmented read still gives the name's first four characters.
            char first[5] = {};
            bytesRead = 0;
            // Any failure of the first read leads here. Its error has to be dropped, or a
            // successful short read would be answered together with the old error code.
            errorInfo.Reset();
            // Four bytes fit into a single expedited SDO transfer, so no segments are needed. The
            // fifth byte of `first` stays NUL: a drive named "Motor12" is answered as "Moto".
            result =
                ReadObject(path, k_Cia301_DeviceName, 0, false, first, 4, &bytesRead, &errorInfo) && bytesRead <= 4;
            if (result) {
                name = first;
            }
        }
    }
    return AnswerWithName(command, result, name, errorInfo);
}

}  // namespace arvo
