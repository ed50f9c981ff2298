// src/gateways/vcs_dcs/arvo4/GatewayDriveToArvo4_ObjectAccess.cpp
//
// Handlers of restoring the node's parameters (the object read and write and the store are the
// CiA 402 profile's), and of the low-level CAN services: raw CAN frames, NMT and LSS frames.
#include "gateways/vcs_dcs/arvo4/GatewayDriveToArvo4.h"

#include "catalogue/Command_DCS_Arvo4.h"
#include "core/CommandRoot.h"
#include "core/ErrorInfo.h"

#include <algorithm>
#include <array>
#include <vector>

namespace arvo {

namespace {

// Upper bound for an LSS frame in both directions, since a classic CAN frame carries at most eight
// data bytes. SendLSSFrame cuts longer input to it, and ReadLSSFrame hands back a block of exactly
// this size.
constexpr uint32_t kLssFrameBytes = 8;

// Gives 0 on success even if errorInfo holds a code, because some reads record an error and still
// succeed. Only a failed result passes the recorded code on.
uint32_t ErrorCodeOf(bool result, const CErrorInfo& errorInfo)
{
    return result ? 0 : errorInfo.GetErrorCode();
}

}  // namespace

bool CGatewayDriveToArvo4::Restore(CCommandRoot& command, const DeviceLayerPath& path)
{
    // This return comes before SetCommandStatus, so without a manager the command's status is left
    // as it was.
    if (path.manager == nullptr) {
        return false;
    }
    CErrorInfo errorInfo;
    // The reset runs only once the defaults have been restored. Both steps write to the same
    // errorInfo, so the status shows the error of the step that failed.
    const bool result =
        RestoreDefaultParameters(path, false, &errorInfo) && ResetDevice(&command, path, false, true, &errorInfo);
    SetCommandStatus(command, result, errorInfo);
    return result;
}

// Takes the result of GetDeviceCommand unchecked, so null is allowed and ends in false. In that
// case, and without a manager, errorInfo is left untouched. The caller must have set the
// parameters beforehand.
bool CGatewayDriveToArvo4::RunCanFrameCommand(CCommandRoot* deviceCommand, const DeviceLayerPath& path,
                                              CErrorInfo& errorInfo)
{
    if (deviceCommand == nullptr || path.manager == nullptr) {
        return false;
    }
    return RunDeviceCommand(*deviceCommand, path, &errorInfo);
}

// Does the work for both RequestCANFrame and ReadCANFrame. A non-null timeoutMs is passed on as a
// third parameter; a request has none and hands in nullptr.
bool CGatewayDriveToArvo4::ReceiveCANFrame(CCommandRoot& command, const DeviceLayerPath& path, DeviceCommand which,
                                           const uint32_t* timeoutMs)
{
    uint16_t cobId = 0;
    uint16_t length = 0;
    command.GetParameterData(0, &cobId, sizeof cobId);
    command.GetParameterData(1, &length, sizeof length);
    // Sized by what the application asks for and filled with zeros, so a failed command returns
    // zeros rather than undefined bytes.
    std::vector<uint8_t> data(length, 0);
    CErrorInfo errorInfo;
    CCommandRoot* deviceCommand = GetDeviceCommand(which);
    if (deviceCommand != nullptr) {
        deviceCommand->ResetStatus();
        deviceCommand->SetParameterData(0, &cobId, sizeof cobId);
        deviceCommand->SetParameterData(1, &length, sizeof length);
        if (timeoutMs != nullptr) {
            deviceCommand->SetParameterData(2, timeoutMs, sizeof *timeoutMs);
        }
    }
    const bool result = RunCanFrameCommand(deviceCommand, path, errorInfo);
    if (result && length > 0) {  // a failed command may still hold an earlier frame
        // No null check is needed here: RunCanFrameCommand returns true only for a deviceCommand
        // that exists.
        deviceCommand->GetReturnParameterData(1, data.data(), length);
    }
    SetCommandStatus(command, result, errorInfo);
    // Set after a failure too, with the full requested length.
    command.SetReturnParameterData(0, data.data(), length);
    return result;
}

bool CGatewayDriveToArvo4::RequestCANFrame(CCommandRoot& command, const DeviceLayerPath& path)
{
    return ReceiveCANFrame(command, path, DeviceCommand::RequestCanFrame, nullptr);
}

bool CGatewayDriveToArvo4::SendCANFrame(CCommandRoot& command, const DeviceLayerPath& path)
{
    uint16_t cobId = 0;
    uint16_t length = 0;
    command.GetParameterData(0, &cobId, sizeof cobId);
    command.GetParameterData(1, &length, sizeof length);
    std::vector<uint8_t> data(length, 0);
    // For length 0 the vector is empty and its pointer may be null, so the payload is not fetched.
    if (length > 0) {
        command.GetParameterData(2, data.data(), length);
    }
    CErrorInfo errorInfo;
    CCommandRoot* deviceCommand = GetDeviceCommand(DeviceCommand::SendCanFrame);
    if (deviceCommand != nullptr) {
        deviceCommand->ResetStatus();
        deviceCommand->SetParameterData(0, &cobId, sizeof cobId);
        deviceCommand->SetParameterData(1, &length, sizeof length);
        deviceCommand->SetParameterData(2, data.data(), length);
    }
    const bool result = RunCanFrameCommand(deviceCommand, path, errorInfo);
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayDriveToArvo4::ReadCANFrame(CCommandRoot& command, const DeviceLayerPath& path)
{
    // The timeout stands third among the application's parameters, behind the two that
    // ReceiveCANFrame fetches itself. The pointer to this local stays valid because the call ends
    // before the local does.
    uint32_t timeoutMs = 0;
    command.GetParameterData(2, &timeoutMs, sizeof timeoutMs);
    return ReceiveCANFrame(command, path, DeviceCommand::ReadCanFrame, &timeoutMs);
}

bool CGatewayDriveToArvo4::SendNMTService(CCommandRoot& command, const DeviceLayerPath& path)
{
    uint16_t nodeIdentifier = 0;
    uint16_t commandSpecifier = 0;
    command.GetParameterData(0, &nodeIdentifier, sizeof nodeIdentifier);
    command.GetParameterData(1, &commandSpecifier, sizeof commandSpecifier);
    CErrorInfo errorInfo;
    const bool result = SendNmtService(path, nodeIdentifier, commandSpecifier, &errorInfo);
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayDriveToArvo4::SendLSSFrame(CCommandRoot& command, const DeviceLayerPath& path)
{
    // A parameter of 12 bytes is cut to 8; one of 5 bytes is sent with length 5, not padded to 8.
    const uint32_t length = std::min(command.GetParameterLength(0), kLssFrameBytes);
    std::array<uint8_t, kLssFrameBytes> frame{};
    if (length > 0) {
        command.GetParameterData(0, frame.data(), length);
    }
    CErrorInfo errorInfo;
    // With the device command absent, the && skips the send and the handler fails without an error
    // recorded by it.
    const bool result = GetDeviceCommand(DeviceCommand::SendLssFrame) != nullptr &&
                        SendLssFrame(path, frame.data(), length, &errorInfo);
    SetCommandStatus(command, result, errorInfo);
    const uint32_t errorCode = ErrorCodeOf(result, errorInfo);
    // The code also goes out as return data, next to the command status, and reads 0 after
    // success.
    command.SetReturnParameterData(0, &errorCode, sizeof errorCode);
    return result;
}

bool CGatewayDriveToArvo4::ReadLSSFrame(CCommandRoot& command, const DeviceLayerPath& path)
{
    // The LSS timeout is 16 bits wide, unlike the 32-bit one of ReadCANFrame, so the two must not
    // be fetched alike.
    uint16_t timeoutMs = 0;
    command.GetParameterData(0, &timeoutMs, sizeof timeoutMs);
    std::array<uint8_t, kLssFrameBytes> frame{};
    CErrorInfo errorInfo;
    const bool result =
        GetDeviceCommand(DeviceCommand::ReadLssFrame) != nullptr && ReadLssFrame(path, timeoutMs, frame, &errorInfo);
    if (!result) {
        frame.fill(0);  // a failed read may still hold an earlier frame
    }
    SetCommandStatus(command, result, errorInfo);
    const uint32_t errorCode = ErrorCodeOf(result, errorInfo);
    command.SetReturnParameterData(0, &errorCode, sizeof errorCode);
    command.SetReturnParameterData(1, frame.data(), static_cast<uint32_t>(frame.size()));
    return result;
}

}  // namespace arvo
