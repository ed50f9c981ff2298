// src/gateways/vcs_dcs/arvo/GatewayDriveToArvo_ObjectAccess.cpp
//
// Restore, CAN frames, NMT and LSS, the device name, and the CAN bit rate of the device that
// serves as gateway. Object access and store are the CiA 402 profile's.
#include "gateways/vcs_dcs/arvo/GatewayDriveToArvo.h"

#include "catalogue/Command_DCS_Arvo.h"
#include "constants/CiaObjects.h"
#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "dcs/DeviceCommandSetManagerBase.h"
#include "gateways/vcs_dcs/arvo/ArvoObjectRows.h"

#include <cstring>
#include <string>
#include <vector>

namespace arvo {

namespace {

constexpr uint32_t kRestoreTimeoutMs = 1000;
constexpr uint8_t kGatewayNode = 0;  // the device the library talks to directly
constexpr uint32_t kLssFrameSize = 8;

}  // namespace

// A restore goes out as an ordinary 32-bit write to sub-index 1. The signature is the value that
// CiA 301 requires there, so that a stray write cannot trigger a restore.
bool CGatewayDriveToArvo::Restore(CCommandRoot& command, const DeviceLayerPath& path)
{
    if (DeviceManagerOf(path) == nullptr) {
        return false;
    }
    return CObjectCommandEngine::RunAddressed(
        *this, command, path, [&](const SObjectAddress& address, CErrorInfo& errorInfo) {
            // The object needs a name: an unnamed temporary would be destroyed at the end of its
            // own statement, before the write begins. As a local it lives until the write has
            // returned.
            const CScopedStackTimeout longerTimeout(path, kRestoreTimeoutMs);
            return WriteUInt32(path, address.node, k_Cia301_RestoreDefaultParameters, 1, k_Cia301_LoadSignature,
                               &errorInfo);
        });
}

// The frame commands share the COB-ID and the length as their first two parameters and differ in
// the third: sending passes the data, reading passes a timeout, requesting passes nothing more. No
// node address is resolved, since a frame is addressed by its COB-ID alone.
bool CGatewayDriveToArvo::RunCanFrameCommand(CCommandRoot& command, const DeviceLayerPath& path, DeviceCommand which)
{
    uint16_t cobId = 0;
    uint16_t length = 0;
    command.GetParameterData(0, &cobId, sizeof cobId);
    command.GetParameterData(1, &length, sizeof length);
    // The caller's length sizes the buffer, and every later copy uses the same length. The zeros
    // are what a request or read returns if the lower command could not be prepared.
    std::vector<uint8_t> data(length, 0);
    CErrorInfo errorInfo;
    bool result = false;
    // The lower command belongs to the gateway and is reused from call to call, so its parameters
    // are filled in anew after each preparation. A null result leaves errorInfo empty and result
    // false.
    if (CCommandRoot* lower = PrepareDeviceCommand(which, path); lower != nullptr) {
        lower->SetParameterData(0, &cobId, sizeof cobId);
        lower->SetParameterData(1, &length, sizeof length);
        if (which == DeviceCommand::SendCanFrame) {
            command.GetParameterData(2, data.data(), length);
            lower->SetParameterData(2, data.data(), length);
        } else if (which == DeviceCommand::ReadCanFrame) {
            uint32_t timeoutMs = 0;
            command.GetParameterData(2, &timeoutMs, sizeof timeoutMs);
            lower->SetParameterData(2, &timeoutMs, sizeof timeoutMs);
        }
        result = RunDeviceCommand(*lower, path, &errorInfo);
        if (which != DeviceCommand::SendCanFrame) {
            // The data come back as return parameter 1 of the lower command but leave as return
            // parameter 0 of this one.
            lower->GetReturnParameterData(1, data.data(), length);
        }
    }
    SetHandledCommandStatus(command, result, errorInfo);
    if (which != DeviceCommand::SendCanFrame) {
        command.SetReturnParameterData(0, data.data(), length);
    }
    return result;
}

bool CGatewayDriveToArvo::RequestCANFrame(CCommandRoot& command, const DeviceLayerPath& path)
{
    return RunCanFrameCommand(command, path, DeviceCommand::RequestCanFrame);
}

bool CGatewayDriveToArvo::SendCANFrame(CCommandRoot& command, const DeviceLayerPath& path)
{
    return RunCanFrameCommand(command, path, DeviceCommand::SendCanFrame);
}

bool CGatewayDriveToArvo::ReadCANFrame(CCommandRoot& command, const DeviceLayerPath& path)
{
    return RunCanFrameCommand(command, path, DeviceCommand::ReadCanFrame);
}

bool CGatewayDriveToArvo::SendNMTService(CCommandRoot& command, const DeviceLayerPath& path)
{
    uint16_t nodeIdentifier = 0;
    uint16_t commandSpecifier = 0;
    command.GetParameterData(0, &nodeIdentifier, sizeof nodeIdentifier);
    command.GetParameterData(1, &commandSpecifier, sizeof commandSpecifier);
    CErrorInfo errorInfo;
    // The qualified name reaches the base class's service, which works on a path and plain values,
    // and not this class's method of the same name. The lower command's error comes back through
    // errorInfo.
    const bool result = CGatewayVCStoArvo::SendNMTService(path, nodeIdentifier, commandSpecifier, &errorInfo);
    SetHandledCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayDriveToArvo::SendLSSFrame(CCommandRoot& command, const DeviceLayerPath&)
{
    // This controller runs no LSS service.
    CErrorInfo errorInfo;
    // The command is marked as handled and failed without a device access, which is also why the
    // path has no name here.
    SetHandledCommandStatus(command, false, errorInfo);
    const uint32_t errorCode = 0;
    command.SetReturnParameterData(0, &errorCode, sizeof errorCode);
    return false;
}

bool CGatewayDriveToArvo::ReadLSSFrame(CCommandRoot& command, const DeviceLayerPath&)
{
    CErrorInfo errorInfo;
    SetHandledCommandStatus(command, false, errorInfo);
    const uint32_t errorCode = 0;
    // The frame is returned as eight zero bytes, so both return parameters are filled although
    // nothing was received.
    const std::vector<uint8_t> frame(kLssFrameSize, 0);
    command.SetReturnParameterData(0, &errorCode, sizeof errorCode);
    command.SetReturnParameterData(1, frame.data(), kLssFrameSize);
    return false;
}

bool CGatewayDriveToArvo::ReadDeviceName(CCommandRoot& command, const DeviceLayerPath& path)
{
    std::string name;
    const bool result = CObjectCommandEngine::RunAddressed(
        *this, command, path, [&](const SObjectAddress& address, CErrorInfo& errorInfo) {
            return CObjectCommandEngine::ReadNameObject(*this, path, address, k_Cia301_DeviceName, 0, name, errorInfo);
        });
    // The length is that of the string itself, so no terminating zero is counted in it.
    command.SetReturnParameterData(0, name.data(), static_cast<uint32_t>(name.size()));
    return result;
}

bool CGatewayDriveToArvo::GetGatewaySetting(CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    // The gateway's bit rate is the controller's own on its serial stack only, as for the set.
    if (path.manager == nullptr || !CheckRs232ProtocolStack(command, path, &errorInfo)) {
        return false;
    }
    uint16_t index = 0;
    const bool result = ReadUInt16(path, kGatewayNode, k_Arvo_CanBitRate, 0, index, &errorInfo);
    SetHandledCommandStatus(command, result, errorInfo);
    // A bit rate is returned only after a successful read. Otherwise index would still be 0, and
    // converting it would present a rate that the device never reported.
    if (result) {
        const uint32_t bitRate = CanBitRateIndexToBaudrate(index);
        command.SetReturnParameterData(0, &bitRate, sizeof bitRate);
    }
    return result;
}

bool CGatewayDriveToArvo::SetGatewaySetting(CCommandRoot& command, const DeviceLayerPath& path)
{
    uint32_t bitRate = 0;
    command.GetParameterData(0, &bitRate, sizeof bitRate);
    CErrorInfo errorInfo;
    if (path.manager == nullptr || !CheckRs232ProtocolStack(command, path, &errorInfo)) {
        return false;
    }
    bool result = false;
    // A rate without index would become 1 Mbit/s, and be stored and made live by the reset.
    if (!IsKnownCanBitRate(bitRate)) {
        ReportError(&errorInfo, k_Error_BadParameter);
    } else {
        // The order matters: the reset makes the stored rate live, so storing has to come before
        // it, and both the rate and the frame timeout have to be written before they are stored.
        // The chain stops at the first failure, so a device that could not store is not reset.
        result = WriteUInt16(path, kGatewayNode, k_Arvo_CanBitRate, 0, CanBitRateToIndex(bitRate, true), &errorInfo) &&
                 WriteFrameTimeout(path, &errorInfo) && StoreParameters(path, kGatewayNode, &errorInfo) &&
                 ResetNode(path, kGatewayNode, true, &errorInfo);
    }
    SetHandledCommandStatus(command, result, errorInfo);
    return result;
}

}  // namespace arvo
