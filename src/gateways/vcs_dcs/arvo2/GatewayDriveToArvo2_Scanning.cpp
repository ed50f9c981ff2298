// src/gateways/vcs_dcs/arvo2/GatewayDriveToArvo2_Scanning.cpp
//
// Handlers that scan and commission a node: its 64-bit serial number and device name, the LSS
// identify sequence (switch state selective and global), and the CAN bit rate of the device
// that serves as gateway to the bus.
#include "gateways/vcs_dcs/arvo2/Arvo2ObjectLists.h"
#include "gateways/vcs_dcs/arvo2/GatewayDriveToArvo2.h"

#include "constants/CiaObjects.h"
#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "dcs/DeviceCommandSetManagerBase.h"
#include "gateways/vcs_dcs/common/GatewayWaitClock.h"

#include <array>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace arvo {

namespace {

using arvo2::Argument;

constexpr uint32_t kDeviceNameMaxBytes = 256;
constexpr uint32_t kDeviceNameExpeditedBytes = 4;
constexpr uint16_t kSerialNumberObject = 0x2004;
constexpr uint8_t kBroadcastNodeId = 0;

constexpr uint32_t kIdentifySupportedFrom = 0x2110;  // upper 16 bits of the revision number
constexpr uint8_t kLssSwitchStateGlobal = 0x04;
constexpr uint8_t kLssSwitchSelectiveVendorId = 0x40;  // 0x41 product, 0x42 revision, 0x43 serial
constexpr uint8_t kLssSwitchSelectiveAnswer = 0x44;
constexpr int kLssDrainAttempts = 128;
constexpr uint16_t kLssDrainWaitMs = 10;
constexpr uint32_t kIdentifySettleMs = 100;

std::array<uint8_t, 8> LssFrame(uint8_t specifier, uint32_t value)
{
    return {specifier,
            static_cast<uint8_t>(value),
            static_cast<uint8_t>(value >> 8),
            static_cast<uint8_t>(value >> 16),
            static_cast<uint8_t>(value >> 24),
            0,
            0,
            0};
}

}  // namespace

bool CGatewayDriveToArvo2::GetSerialNumber(CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    std::array<uint8_t, 8> bytes{};
    uint32_t count = 0;
    uint8_t nodeId = 0;
    bool result =
        FetchNodeId(command, path, nodeId, errorInfo) &&
        ReadObjectBytes(path, ObjectsOfNode(nodeId), kSerialNumberObject, 0, bytes.data(), 8, count, errorInfo);
    if (result && count != bytes.size()) {
        ReportError(&errorInfo, k_Error_Internal);
        result = false;
    }
    uint64_t serialNumber = 0;
    for (size_t i = bytes.size(); i-- > 0;) {
        serialNumber = (serialNumber << 8) | bytes[i];
    }
    SetCommandStatus(command, result, errorInfo);
    command.SetReturnParameterData(0, &serialNumber, sizeof serialNumber);
    return result;
}

bool CGatewayDriveToArvo2::ReadDeviceName(CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    std::string name;
    uint8_t nodeId = 0;
    bool result = FetchNodeId(command, path, nodeId, errorInfo);
    if (result) {
        // The whole name in segments first; a controller without segmented transfers for it
        // still gives its first four characters expedited.
        result = false;
        for (const uint32_t size : {kDeviceNameMaxBytes, kDeviceNameExpeditedBytes}) {
            std::vector<uint8_t> buffer(size + 1, 0);  // always zero-terminated
            uint32_t count = 0;
            errorInfo.Reset();
            if (ReadObjectBytes(path, ObjectsOfNode(nodeId), k_Cia301_DeviceName, 0, buffer.data(), size, count,
                                errorInfo) &&
                count <= size) {
                name = reinterpret_cast<const char*>(buffer.data());
                result = true;
                break;
            }
        }
    }
    SetCommandStatus(command, result, errorInfo);
    command.SetReturnParameterData(0, name.data(), static_cast<uint32_t>(name.size()));
    return result;
}

bool CGatewayDriveToArvo2::IsIdentifySupported(CCommandRoot& command, const DeviceLayerPath& /*path*/)
{
    const uint8_t supported = (Argument<uint32_t>(command, 0) >> 16) >= kIdentifySupportedFrom ? 1 : 0;
    CErrorInfo none;
    SetCommandStatus(command, true, none);
    command.SetReturnParameterData(0, &supported, sizeof supported);
    return true;
}

bool CGatewayDriveToArvo2::DrainLssFrames(const DeviceLayerPath& path, CErrorInfo& errorInfo)
{
    if (m_readLssCommand == nullptr || path.manager == nullptr) {
        return true;
    }
    for (int attempt = 0; attempt < kLssDrainAttempts; ++attempt) {
        std::array<uint8_t, 8> stale{};
        errorInfo.Reset();
        if (!ReadLSSFrame(path, kLssDrainWaitMs, stale, &errorInfo)) {
            errorInfo.Reset();  // nothing pending: the time-out is the expected end, no error
            return true;
        }
        std::this_thread::yield();
    }
    // Frames keep coming: something on the bus answers on and on, and a selection would not hold.
    return false;
}

bool CGatewayDriveToArvo2::StartIdentify(CCommandRoot& command, const DeviceLayerPath& path)
{
    const std::array<uint32_t, 4> identity = {Argument<uint32_t>(command, 0), Argument<uint32_t>(command, 1),
                                              Argument<uint32_t>(command, 2), Argument<uint32_t>(command, 3)};
    const auto timeoutMs = Argument<uint16_t>(command, 4);

    // Every node stops, so that only the selected one answers on the bus.
    static_cast<void>(SendNMTService(path, kBroadcastNodeId, k_Nmt_StopRemoteNode, nullptr));
    CErrorInfo errorInfo;
    bool result = DrainLssFrames(path, errorInfo);
    for (size_t part = 0; result && part < identity.size(); ++part) {
        const std::array<uint8_t, 8> frame =
            LssFrame(static_cast<uint8_t>(kLssSwitchSelectiveVendorId + part), identity[part]);
        result = SendLSSFrame(path, frame.data(), static_cast<uint32_t>(frame.size()), &errorInfo);
    }
    if (result) {
        GetWaitClock().Sleep(kIdentifySettleMs);  // the selected node needs a moment to answer
        std::array<uint8_t, 8> answer{};
        result = ReadLSSFrame(path, timeoutMs, answer, &errorInfo) && answer[0] == kLssSwitchSelectiveAnswer;
    }
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayDriveToArvo2::StopIdentify(CCommandRoot& command, const DeviceLayerPath& path)
{
    const std::array<uint8_t, 8> frame = {kLssSwitchStateGlobal, Argument<uint8_t>(command, 0), 0, 0, 0, 0, 0, 0};
    CErrorInfo errorInfo;
    const bool result = SendLSSFrame(path, frame.data(), static_cast<uint32_t>(frame.size()), &errorInfo) &&
                        SendNMTService(path, kBroadcastNodeId, k_Nmt_EnterPreOperational, &errorInfo);
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayDriveToArvo2::GetGatewaySetting(CCommandRoot& command, const DeviceLayerPath& path)
{
    CDeviceCommandSetManagerBase* manager = DeviceManagerOf(path);
    std::string stack;
    if (manager == nullptr || !manager->GetProtocolStackName(path.handle, stack, nullptr)) {
        return false;  // stays Idle: unhandled
    }
    CErrorInfo errorInfo;
    uint32_t index = 0;
    bool result = false;
    if (!IsSerialStack(stack)) {
        // The gateway's bit rate is the controller's own on a serial stack only, as for the set.
        ReportError(&errorInfo, k_Error_FunctionNotSupported);
    } else {
        result = ReadObjectValue(path, ObjectsOfNode(kBroadcastNodeId), k_Arvo2_CanBitRate, 0, 2, index, errorInfo);
    }
    SetCommandStatus(command, result, errorInfo);
    if (result) {
        const uint32_t bitRate = CanBitRateIndexToBaudrate(static_cast<uint16_t>(index));
        command.SetReturnParameterData(0, &bitRate, sizeof bitRate);
    }
    return result;
}

bool CGatewayDriveToArvo2::SetGatewaySetting(CCommandRoot& command, const DeviceLayerPath& path)
{
    CDeviceCommandSetManagerBase* manager = DeviceManagerOf(path);
    std::string stack;
    if (manager == nullptr || !manager->GetProtocolStackName(path.handle, stack, nullptr)) {
        return false;  // stays Idle: unhandled
    }
    CErrorInfo errorInfo;
    bool result = false;
    const std::optional<uint16_t> newIndex = ListedCanBitRateIndex(Argument<uint32_t>(command, 0));
    if (!IsSerialStack(stack)) {
        ReportError(&errorInfo, k_Error_FunctionNotSupported);
    } else if (!newIndex) {
        // Refused before anything is written: taken as 1 Mbit/s, stored and reset, it would cut
        // the node off a bus that runs at another rate.
        ReportError(&errorInfo, k_Error_BadParameter);
    } else {
        result = ApplyGatewayBitRate(path, *newIndex, errorInfo);
    }
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayDriveToArvo2::ApplyGatewayBitRate(const DeviceLayerPath& path, uint16_t newIndex, CErrorInfo& errorInfo)
{
    uint32_t gatewayNodeId = 0;
    uint32_t currentIndex = 0;
    if (!ReadObjectValue(path, ObjectsOfNode(kBroadcastNodeId), k_Arvo2_NodeId, 0, 1, gatewayNodeId, errorInfo)) {
        return false;
    }
    const auto node = static_cast<uint8_t>(gatewayNodeId);
    if (!ReadObjectValue(path, ObjectsOfNode(node), k_Arvo2_CanBitRate, 0, 2, currentIndex, errorInfo)) {
        return false;
    }
    const bool changed = currentIndex != newIndex;
    if (changed) {
        if (path.manager == nullptr) {
            ReportError(&errorInfo, k_Error_Internal);
            return false;
        }
        const uint8_t bytes[] = {static_cast<uint8_t>(newIndex), static_cast<uint8_t>(newIndex >> 8)};
        if (!WriteObjectExpedited(path, node, k_Arvo2_CanBitRate, 0, bytes, sizeof bytes, &errorInfo)) {
            return false;
        }
    }
    // The new rate is in force only after the reboot; an unchanged one needs no reset.
    return WriteFrameTimeoutFromStack(path, &errorInfo) && StoreParameters(path, node, &errorInfo) &&
           (!changed || ResetNode(path, node, true, &errorInfo));
}

}  // namespace arvo
