// src/gateways/vcs_dcs/arvo3/GatewayDriveToArvo3_ObjectAccess.cpp
//
// Restoring the parameters, the serial number and the identity of the controller: from its
// CiA 301 objects, or on "EtherCAT-CoE" from its slave information.
#include "gateways/vcs_dcs/arvo3/GatewayDriveToArvo3.h"

#include "constants/CiaObjects.h"
#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "gateways/vcs_dcs/common/CommandAnswer.h"

#include <algorithm>
#include <new>
#include <vector>

namespace arvo {

namespace {

// RestoreParameters writes the CiA 301 load signature here, with the sub-index chosen by its
// caller.
constexpr uint16_t kRestoreObject = 0x2F11;
// Serves both as the stack timeout and as the USB frame timeout during a restore. It is cast to 16
// bits for the latter, so it must not exceed 65535.
constexpr uint32_t kPersistenceTimeoutMs = 5000;
constexpr uint16_t kSerialNumberObject = 0x2004;
// Longest name accepted, in bytes and without the terminating zero.
constexpr uint32_t kDeviceNameMax = 256;

}  // namespace

// Writes the load signature with both timeouts raised for the duration of the write. Only the
// outcome of that write decides the command status; the results of changing and putting back the
// frame timeout are ignored, so a restore that worked is not reported as failed because of them.
bool CGatewayDriveToArvo3::RestoreParameters(CCommandRoot& command, const DeviceLayerPath& path, uint8_t subIndex)
{
    if (path.manager == nullptr) {
        return false;  // left Idle: the caller reports it unsupported
    }
    CErrorInfo errorInfo;
    uint16_t frameTimeout = 0;
    // Only a frame timeout that was read is written back; 0 would cut the USB link.
    const bool frameTimeoutRead = ReadUsbFrameTimeout(path, frameTimeout);
    bool result = false;
    {
        // The enclosing braces matter: they end this object's life right after the restore write,
        // before the old frame timeout is written back below.
        CScopedStackTimeout restoreTimeout(path, kPersistenceTimeoutMs);
        if (frameTimeoutRead) {
            (void)WriteUsbFrameTimeout(path, static_cast<uint16_t>(kPersistenceTimeoutMs));
        }
        result = WriteObjectUInt32(path, kRestoreObject, subIndex, k_Cia301_LoadSignature, &errorInfo);
    }
    // Runs after a failed restore as well, so the raised frame timeout does not stay behind when
    // the write is refused.
    if (frameTimeoutRead) {
        (void)WriteUsbFrameTimeout(path, frameTimeout);
    }
    SetCommandStatus(command, result, errorInfo);
    return result;
}

// The serial number is eight bytes, more than an expedited transfer can carry, so ReadObjectBytes
// of the family base fetches it in segments. That is why a count of the bytes read is taken here.
bool CGatewayDriveToArvo3::GetSerialNumber(CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    uint64_t serialNumber = 0;
    uint32_t bytesRead = 0;
    const bool result = ReadObjectBytes(path, k_DeviceObjects, kSerialNumberObject, 0, &serialNumber,
                                        sizeof serialNumber, bytesRead, errorInfo);
    if (result && bytesRead != sizeof serialNumber) {
        ReportError(&errorInfo, k_Error_BadDataSizeReceived);
    }
    SetCommandStatus(command, result, errorInfo);
    command.SetReturnParameterData(0, &serialNumber, sizeof serialNumber);
    return result;
}

// Answers one 32-bit identity value from either of two sources. The caller passes both addresses
// of the same value, the word in the slave information and the sub-index of the CiA 301 identity
// object, and the protocol stack of the path decides which one is used. The two arguments
// therefore have to be kept in step.
bool CGatewayDriveToArvo3::ReadIdentityValue(CCommandRoot& command, const DeviceLayerPath& path, uint32_t siiWord,
                                             uint8_t subIndex)
{
    if (path.manager == nullptr) {
        return false;  // left Idle
    }
    CErrorInfo errorInfo;
    uint32_t value = 0;
    const bool result = IsEtherCatProtocolStack(path)
                            ? ReadSii(path, siiWord, &value, sizeof value, &errorInfo)
                            : ReadValue(path, k_Cia301_Identity, subIndex, sizeof value, value, errorInfo);
    SetCommandStatus(command, result, errorInfo);
    // Set on failure too, so the answer has its full four bytes in either case.
    command.SetReturnParameterData(0, &value, sizeof value);
    return result;
}

// Unlike the identity values, this one has a single source. On an EtherCAT stack the && stops
// before ReadValue, so the command fails without any object being read.
bool CGatewayDriveToArvo3::ReadDeviceType(CCommandRoot& command, const DeviceLayerPath& path)
{
    if (path.manager == nullptr) {
        return false;  // left Idle
    }
    CErrorInfo errorInfo;
    uint32_t value = 0;
    // The slave information holds no device type.
    const bool result =
        !IsEtherCatProtocolStack(path) && ReadValue(path, k_Cia301_DeviceType, 0, sizeof value, value, errorInfo);
    SetCommandStatus(command, result, errorInfo);
    command.SetReturnParameterData(0, &value, sizeof value);
    return result;
}

// Reads the name in two attempts: the whole string first, then a four-byte expedited read. The
// name is only assigned when one of them succeeds, and errorInfo then describes the last attempt
// made.
bool CGatewayDriveToArvo3::ReadObjectDeviceName(const DeviceLayerPath& path, std::string& name, CErrorInfo& errorInfo)
{
    // One byte more than the read may fill, all zero, so that even a name of 256 bytes ends in a
    // zero when it is assigned as a C string below.
    std::vector<char> buffer(kDeviceNameMax + 1, 0);
    uint32_t bytesRead = 0;
    if (ReadObjectBytes(path, k_DeviceObjects, k_Cia301_DeviceName, 0, buffer.data(), kDeviceNameMax, bytesRead,
                        errorInfo) &&
        bytesRead <= kDeviceNameMax) {
        name = buffer.data();
        return true;
    }
    // A controller that refuses the segmented read still gives the name's first four characters.
    char first[5] = {};
    // Drops the error of the first attempt. Without this, a name obtained by the fallback would be
    // answered together with the error of the refused read.
    errorInfo.Reset();
    if (!ReadObjectExpedited(path, k_Cia301_DeviceName, 0, first, 4, &errorInfo)) {
        return false;
    }
    // At most four characters were read into five zeroed ones, so the string is terminated here
    // too.
    name = first;
    return true;
}

// Picks the source of the name by protocol stack, as ReadIdentityValue does for numbers, and
// leaves both the status and the returned text to AnswerWithName.
bool CGatewayDriveToArvo3::ReadDeviceName(CCommandRoot& command, const DeviceLayerPath& path)
{
    if (path.manager == nullptr) {
        return false;  // left Idle
    }
    CErrorInfo errorInfo;
    std::string name;
    const bool result = IsEtherCatProtocolStack(path) ? ReadSiiDeviceName(path, name, errorInfo)
                                                      : ReadObjectDeviceName(path, name, errorInfo);
    return AnswerWithName(command, result, name, errorInfo);
}

}  // namespace arvo
