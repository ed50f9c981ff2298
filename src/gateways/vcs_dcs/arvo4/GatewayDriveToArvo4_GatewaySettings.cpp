// src/gateways/vcs_dcs/arvo4/GatewayDriveToArvo4_GatewaySettings.cpp
//
// An ARVO4 that the host reaches over a serial stack can serve as gateway to further nodes on its
// CAN bus. Here: the gateway's CAN bit rate, the firmware commands of the family, the clean-up of
// the communication and the frame timeout of the gateway device; and the helpers that address
// the gateway device itself by swapping the handle's "NodeId" for its "GatewayNodeId".
#include "gateways/vcs_dcs/arvo4/GatewayDriveToArvo4.h"

#include "catalogue/Command_PS_CANopen.h"
#include "constants/CiaObjects.h"
#include "constants/ParameterNames.h"
#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "core/GatewayLockHold.h"
#include "core/Layer.h"
#include "core/LayerManagerBase.h"
#include "dcs/DeviceCommandSetManagerBase.h"

#include <algorithm>
#include <array>
#include <optional>

namespace arvo {

namespace {

constexpr uint16_t kCanBitRateObject = 0x2001;
constexpr uint16_t kSerialNumberObject = 0x2100;
constexpr uint8_t kSerialNumberSubIndex = 1;
constexpr uint32_t kCleanupCommunicationCommand = 64;

bool ReadHandleByte(CLayerManagerBase* manager, uint64_t handle, const char* name, uint8_t& value)
{
    return manager != nullptr && manager->GetParameterData(k_Layer_Device, handle, name, &value, 1, nullptr);
}

}  // namespace

bool IsReachedThroughGateway(CLayerManagerBase* manager, uint64_t handle)
{
    uint8_t gatewayNodeId = 0;
    uint8_t nodeId = 0;
    return ReadHandleByte(manager, handle, k_GatewayNodeId, gatewayNodeId) &&
           ReadHandleByte(manager, handle, k_NodeId, nodeId) && gatewayNodeId != 0 && nodeId != 0 &&
           gatewayNodeId != nodeId;
}

bool SwapHandleNodeId(CLayerManagerBase* manager, uint64_t handle, uint8_t nodeId, uint8_t& previous)
{
    return ReadHandleByte(manager, handle, k_NodeId, previous) && SetHandleNodeId(manager, handle, nodeId);
}

bool SetHandleNodeId(CLayerManagerBase* manager, uint64_t handle, uint8_t nodeId)
{
    return manager != nullptr && manager->SetParameterData(k_Layer_Device, handle, k_NodeId, &nodeId, 1, nullptr);
}

bool SendProtocolCleanup(CLayerManagerBase* manager, uint64_t handle, uint64_t transactionHandle,
                         bool cleanupCanPassive, uint32_t& errorCode)
{
    errorCode = 0;
    if (manager == nullptr) {
        return false;
    }
    CCommand_PS_CANopen command;
    if (!command.InitCommand(kCleanupCommunicationCommand)) {
        errorCode = k_Error_Internal;
        return false;
    }
    const uint32_t value = cleanupCanPassive ? 1 : 0;
    command.SetParameterData(0, &value, sizeof value);
    // A command of a lower layer passes through the device layer to the protocol stack.
    const bool result = manager->ExecuteCommand(&command, handle, transactionHandle);
    command.GetErrorCode(&errorCode);
    return result;
}

template <class Work>
bool CGatewayDriveToArvo4::OnGatewayDevice(const DeviceLayerPath& path, Work work)
{
    uint8_t gatewayNodeId = 0;
    (void)ReadHandleByte(path.manager, path.handle, k_GatewayNodeId, gatewayNodeId);
    uint8_t previous = 0;
    if (!SwapHandleNodeId(path.manager, path.handle, gatewayNodeId, previous)) {
        return false;
    }
    const bool result = work();
    (void)SetHandleNodeId(path.manager, path.handle, previous);
    return result;
}

bool CGatewayDriveToArvo4::CheckSerialProtocolStack(CCommandRoot& command, const DeviceLayerPath& path,
                                                    CErrorInfo& errorInfo)
{
    auto* manager = dynamic_cast<CDeviceCommandSetManagerBase*>(path.manager);
    std::string stack;
    if (manager == nullptr || !manager->GetProtocolStackName(path.handle, stack, nullptr)) {
        return false;
    }
    if (IsSerialStack(stack)) {
        return true;
    }
    errorInfo.SetErrorCode(k_Error_FunctionNotSupported);
    SetCommandStatus(command, false, errorInfo);
    return false;
}

bool CGatewayDriveToArvo4::GetGatewaySetting(CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    uint8_t index = 0;
    bool result = false;
    if (path.manager == nullptr) {
        ReportError(&errorInfo, k_Error_Internal);
    } else if (!CheckSerialProtocolStack(command, path, errorInfo)) {
        // The gateway's bit rate is the drive's own on a serial stack only, as for the set.
        return false;
    } else {
        result = ReadSized(path, kCanBitRateObject, 0, &index, sizeof index, errorInfo);
    }
    SetCommandStatus(command, result, errorInfo);
    if (result) {
        const uint32_t bitRate = CanBitRateIndexToBaudrate(index);
        command.SetReturnParameterData(0, &bitRate, sizeof bitRate);
    }
    return result;
}

bool CGatewayDriveToArvo4::SetGatewaySetting(CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    if (path.manager == nullptr || !CheckSerialProtocolStack(command, path, errorInfo)) {
        return false;
    }
    uint32_t bitRate = 0;
    command.GetParameterData(0, &bitRate, sizeof bitRate);
    const std::optional<uint16_t> listedIndex = ListedCanBitRateIndex(bitRate);
    if (!listedIndex) {
        // Refused before anything is written: taken as 1 Mbit/s, stored and reset, it would cut
        // the node off a bus that runs at another rate.
        ReportError(&errorInfo, k_Error_BadParameter);
        SetCommandStatus(command, false, errorInfo);
        return false;
    }
    const auto newIndex = static_cast<uint8_t>(*listedIndex);

    bool result = true;
    uint8_t currentIndex = 0;
    CErrorInfo readError;
    const bool bitRateChanged = ReadSized(path, kCanBitRateObject, 0, &currentIndex, sizeof currentIndex, readError) &&
                                currentIndex != newIndex;
    if (bitRateChanged) {
        // A rate that was not written must not be stored: the device would keep the old one
        // while the host reports the new.
        result = WriteObjectExpedited(path, kCanBitRateObject, 0, &newIndex, sizeof newIndex, &errorInfo);
    }

    bool frameTimeoutChanged = false;
    if (result) {
        auto* manager = dynamic_cast<CDeviceCommandSetManagerBase*>(path.manager);
        uint32_t baudrate = 0;
        uint32_t stackTimeoutMs = 0;
        const uint16_t wanted =
            manager != nullptr && manager->GetProtocolStackSettings(path.handle, baudrate, stackTimeoutMs, nullptr)
                ? FrameTimeoutForStackTimeout(stackTimeoutMs)
                : 0;
        uint16_t frameTimeoutMs = 0;
        result = ReadFrameTimeout(path, frameTimeoutMs);
        frameTimeoutChanged = result && wanted != frameTimeoutMs;
    }
    if (result && frameTimeoutChanged) {
        result = UpdateFrameTimeoutFromStack(path, &errorInfo);
    }
    if (result && (bitRateChanged || frameTimeoutChanged)) {
        result = StoreParameters(path, &errorInfo) &&
                 CGatewayVCStoArvo4::ResetDevice(&command, path, false, true, &errorInfo);
    }
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayDriveToArvo4::GetSerialNumber(CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    std::array<uint8_t, 8> serialNumber{};
    uint32_t bytesRead = 0;
    bool result = false;
    if (path.manager == nullptr) {
        ReportError(&errorInfo, k_Error_Internal);
    } else if (!SegmentedTransferLocked(&errorInfo)) {
        // The object is always read segmented: its 8 bytes do not fit an expedited transfer.
        result = ReadObjectSegmented(path, kSerialNumberObject, kSerialNumberSubIndex, serialNumber.data(),
                                     static_cast<uint32_t>(serialNumber.size()), &bytesRead, &errorInfo);
        if (result && bytesRead != serialNumber.size()) {
            ReportError(&errorInfo, k_Error_BadDataSizeReceived);
        }
    }
    if (!result) {
        serialNumber.fill(0);
    }
    SetCommandStatus(command, result, errorInfo);
    command.SetReturnParameterData(0, serialNumber.data(), static_cast<uint32_t>(serialNumber.size()));
    return result;
}

bool CGatewayDriveToArvo4::CleanupCommunication(CCommandRoot& command, const DeviceLayerPath& path)
{
    uint32_t cleanupCanPassive = 0;
    command.GetParameterData(0, &cleanupCanPassive, sizeof cleanupCanPassive);
    CErrorInfo errorInfo;
    bool result = false;
    if (!IsReachedThroughGateway(path.manager, path.handle)) {
        uint32_t errorCode = 0;
        result = SendProtocolCleanup(path.manager, path.handle, path.transaction, cleanupCanPassive != 0, errorCode);
        if (!result && errorCode != 0) {
            errorInfo.SetErrorCode(errorCode);
        }
    } else if (path.manager != nullptr) {
        result = OnGatewayDevice(path, [&] {
            uint8_t gatewayNode = 0;
            if (cleanupCanPassive != 0 && GetHandleNodeId(path, gatewayNode)) {
                (void)SendNmtService(path, gatewayNode, k_Nmt_ResetCommunication, nullptr);
                if (HasCanPassiveError(path.manager, path.handle)) {
                    (void)ResetFault(path.manager, path.handle);
                }
            }
            return true;
        });
    }
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayDriveToArvo4::UpdateFrameTimeout(CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                                              uint64_t transactionHandle, uint32_t timeoutMs)
{
    if (!IsReachedThroughGateway(lowerManager, lowerHandle)) {
        return true;  // the frame timeout of a directly reached device follows the stack already
    }
    // The pre-built device commands are shared with the handlers: they are only used under the lock.
    CGatewayLockHold hold(*this, nullptr);
    if (!hold.IsHeld()) {
        return false;
    }
    const DeviceLayerPath path{lowerManager, lowerHandle, transactionHandle};
    // The device keeps 16 bits: a longer timeout is kept as the longest it can hold.
    const uint16_t wanted = static_cast<uint16_t>(std::min<uint32_t>(timeoutMs, 0xFFFF));
    return OnGatewayDevice(path, [&] {
        uint16_t current = 0;
        if (!ReadFrameTimeout(path, current)) {
            return false;
        }
        return current == wanted || WriteFrameTimeout(path, wanted);
    });
}

}  // namespace arvo
