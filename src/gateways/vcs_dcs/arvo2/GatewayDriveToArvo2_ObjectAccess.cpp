// src/gateways/vcs_dcs/arvo2/GatewayDriveToArvo2_ObjectAccess.cpp
//
// Handlers of storing and restoring the node's parameters, of the raw CAN, NMT and LSS services,
// and of the node's transfer rate and reset. One object of any size is the engine's
// ("GetObject", "SetObject").
#include "gateways/vcs_dcs/arvo2/Arvo2ObjectLists.h"
#include "gateways/vcs_dcs/arvo2/GatewayDriveToArvo2.h"

#include "constants/CiaObjects.h"
#include "core/ApplicationCommandIds.h"
#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "core/LayerManagerBase.h"
#include "dcs/DeviceCommandSetManagerBase.h"

#include <algorithm>
#include <array>
#include <vector>

namespace arvo {

namespace {

using arvo2::Argument;

constexpr uint8_t kRestoreDefaults = 1;
constexpr uint8_t kRestoreFactory = 4;
constexpr uint8_t kLoad[] = {'l', 'o', 'a', 'd'};
constexpr uint32_t kRestoreTimeoutMs = 5000;
constexpr uint32_t kLssFrameBytes = 8;

// An argument's bytes cut or zero-padded to `size`.
std::vector<uint8_t> ArgumentBytes(const CCommandRoot& command, int32_t index, uint32_t size)
{
    std::vector<uint8_t> bytes(size, 0);
    if (size > 0) {
        command.GetParameterData(index, bytes.data(), size);
    }
    return bytes;
}

uint32_t ErrorCodeOf(bool result, const CErrorInfo& errorInfo)
{
    return result ? 0 : errorInfo.GetErrorCode();
}

}  // namespace

bool CGatewayDriveToArvo2::Store(CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    uint8_t nodeId = 0;
    const bool result = FetchNodeId(command, path, nodeId, errorInfo) && StoreParameters(path, nodeId, &errorInfo);
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayDriveToArvo2::Restore(CCommandRoot& command, const DeviceLayerPath& path)
{
    const bool factory =
        command.GetCommandId() == k_Vcs_RestoreFactory || command.GetCommandId() == k_Vcs_ParameterRestoreFactory;
    CErrorInfo errorInfo;
    uint8_t nodeId = 0;
    bool result = FetchNodeId(command, path, nodeId, errorInfo);
    if (result) {
        // Restoring takes the device a while: long stack and frame timeouts for the span of it.
        uint32_t frameTimeoutMs = 0;
        const bool frameTimeoutRead = ReadFrameTimeout(path, nodeId, frameTimeoutMs);
        {
            const CScopedStackTimeout restoreTimeout(path, kRestoreTimeoutMs);
            static_cast<void>(WriteFrameTimeout(path, nodeId, kRestoreTimeoutMs));
            result =
                WriteObjectExpedited(path, nodeId, k_Cia301_RestoreDefaultParameters,
                                     factory ? kRestoreFactory : kRestoreDefaults, kLoad, sizeof kLoad, &errorInfo);
        }
        // A frame timeout that was not read is not put back: 0 would make the device give up at once.
        if (!factory && frameTimeoutRead) {
            static_cast<void>(WriteFrameTimeout(path, nodeId, frameTimeoutMs));
        }
    }
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayDriveToArvo2::CanFrameCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    const uint32_t id = command.GetCommandId();
    const std::unique_ptr<CCommandRoot>& lower = id == k_Vcs_RequestCANFrame ? m_canFrameCommands.requestCanFrame
                                                 : id == k_Vcs_SendCANFrame  ? m_canFrameCommands.sendCanFrame
                                                                             : m_canFrameCommands.readCanFrame;
    const auto cobId = Argument<uint16_t>(command, 0);
    const auto length = Argument<uint16_t>(command, 1);
    CErrorInfo errorInfo;
    std::vector<uint8_t> data(length, 0);
    bool result = false;
    if (lower != nullptr && path.manager != nullptr) {
        lower->ResetStatus();
        lower->SetParameterData(0, &cobId, sizeof cobId);
        lower->SetParameterData(1, &length, sizeof length);
        if (id == k_Vcs_SendCANFrame) {
            const std::vector<uint8_t> frame = ArgumentBytes(command, 2, length);
            lower->SetParameterData(2, frame.data(), static_cast<uint32_t>(frame.size()));
        } else if (id == k_Vcs_ReadCANFrame) {
            const auto timeout = Argument<uint32_t>(command, 2);
            lower->SetParameterData(2, &timeout, sizeof timeout);
        }
        result = path.manager->ExecuteCommand(lower.get(), path.handle, path.transaction);
        lower->GetErrorInfo(&errorInfo);
        if (id != k_Vcs_SendCANFrame && length > 0) {
            lower->GetReturnParameterData(1, data.data(), length);
        }
    }
    SetCommandStatus(command, result, errorInfo);
    if (id != k_Vcs_SendCANFrame) {
        command.SetReturnParameterData(0, data.data(), static_cast<uint32_t>(data.size()));
    }
    return result;
}

bool CGatewayDriveToArvo2::SendNMTServiceCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    const bool result =
        SendNMTService(path, Argument<uint16_t>(command, 0), Argument<uint16_t>(command, 1), &errorInfo);
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayDriveToArvo2::SendLSSFrameCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    const uint32_t length = std::min(command.GetParameterLength(0), kLssFrameBytes);
    const std::vector<uint8_t> frame = ArgumentBytes(command, 0, length);
    CErrorInfo errorInfo;
    const bool result = SendLSSFrame(path, frame.data(), length, &errorInfo);
    SetCommandStatus(command, result, errorInfo);
    const uint32_t code = ErrorCodeOf(result, errorInfo);
    command.SetReturnParameterData(0, &code, sizeof code);
    return result;
}

bool CGatewayDriveToArvo2::ReadLSSFrameCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    std::array<uint8_t, kLssFrameBytes> frame{};
    CErrorInfo errorInfo;
    const bool result = ReadLSSFrame(path, Argument<uint16_t>(command, 0), frame, &errorInfo);
    SetCommandStatus(command, result, errorInfo);
    const uint32_t code = ErrorCodeOf(result, errorInfo);
    command.SetReturnParameterData(0, &code, sizeof code);
    command.SetReturnParameterData(1, frame.data(), static_cast<uint32_t>(frame.size()));
    return result;
}

bool CGatewayDriveToArvo2::ReadTransferRateCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    uint8_t nodeId = 0;
    uint32_t rate = 0;
    const bool result =
        FetchNodeId(command, path, nodeId, errorInfo) && ReadTransferRate(path, nodeId, rate, &errorInfo);
    SetCommandStatus(command, result, errorInfo);
    command.SetReturnParameterData(0, &rate, sizeof rate);
    return result;
}

bool CGatewayDriveToArvo2::ScanningResetDeviceCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    // The error-handling command (the profile's) carries the flag first, the scanning one after "broadcast".
    const bool waitForReboot = Argument<uint32_t>(command, 1) != 0;
    CErrorInfo errorInfo;
    uint8_t nodeId = 0;
    const bool result =
        FetchNodeId(command, path, nodeId, errorInfo) && ResetNode(path, nodeId, waitForReboot, &errorInfo);
    SetCommandStatus(command, result, errorInfo);
    return result;
}

}  // namespace arvo
