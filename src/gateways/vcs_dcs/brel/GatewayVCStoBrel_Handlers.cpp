// src/gateways/vcs_dcs/brel/GatewayVCStoBrel_Handlers.cpp
//
// The common handler frame of the family's gateways and the handlers the drive and the PLC
// gateway share: object access of any size, CAN frames, NMT and LSS, reset, reboot, store and
// restore, and the state transitions.
#include "gateways/vcs_dcs/brel/GatewayVCStoBrel.h"

#include "constants/CiaObjects.h"
#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "gateways/vcs_dcs/common/ObjectValueFit.h"

#include <algorithm>
#include <new>
#include <vector>

namespace arvo {

namespace {

constexpr uint16_t k_FrameBytes = 8;

template <class Value>
Value VCStoBrelHandlersArgument(const CCommandRoot& command, int32_t index)
{
    Value value{};
    command.GetParameterData(index, &value, sizeof value);
    return value;
}

template <class Value>
void VCStoBrelHandlersSetReturn(CCommandRoot& command, int32_t index, Value value)
{
    command.SetReturnParameterData(index, &value, sizeof value);
}

// A zeroed buffer of the asked size, or false when the memory cannot be had.
bool MakeBuffer(std::vector<uint8_t>& buffer, uint32_t size)
{
    try {
        buffer.assign(size, 0);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

// An argument's bytes cut or zero-padded to `size`.
std::vector<uint8_t> ArgumentBytes(const CCommandRoot& command, int32_t index, uint32_t size)
{
    std::vector<uint8_t> bytes(size, 0);
    if (size > 0) {
        command.GetParameterData(index, bytes.data(), size);
    }
    return bytes;
}

}  // namespace

bool CGatewayVCStoBrel::LookUpAddress(const CCommandRoot& command, const DeviceLayerPath& path, uint8_t& port,
                                      uint8_t& node, CErrorInfo& errorInfo) const
{
    return GetPortNumber(&command, path.manager, path.handle, &port, &errorInfo) &&
           GetNodeId(&command, path.manager, path.handle, &node, &errorInfo);
}

bool CGatewayVCStoBrel::LookUpPort(const CCommandRoot& command, const DeviceLayerPath& path, uint8_t& port,
                                   CErrorInfo& errorInfo)
{
    return GetPortNumber(&command, path.manager, path.handle, &port, &errorInfo);
}

bool CGatewayVCStoBrel::ReadsCase(CCommandRoot& command, const DeviceLayerPath& path,
                                  std::span<const SObjectStep> steps)
{
    CErrorInfo errorInfo;
    std::vector<uint32_t> values(steps.size(), 0);
    uint8_t port = 0;
    uint8_t node = 0;
    bool result = LookUpAddress(command, path, port, node, errorInfo);
    if (result && path.manager == nullptr) {
        ReportError(&errorInfo, k_Error_Internal);
        result = false;
    }
    for (size_t i = 0; result && i < steps.size(); ++i) {
        const SObjectStep& step = steps[i];
        result = ReadExactly(path, port, node, step.index, step.subIndex, &values[i], step.size, &errorInfo);
    }
    SetCommandStatus(command, result, errorInfo);
    for (size_t i = 0; i < steps.size(); ++i) {
        const uint8_t width = steps[i].returnSize != 0 ? steps[i].returnSize : steps[i].size;
        command.SetReturnParameterData(static_cast<int32_t>(i), &values[i], width);
    }
    return result;
}

bool CGatewayVCStoBrel::WritesCase(CCommandRoot& command, const DeviceLayerPath& path,
                                   std::span<const SObjectStep> steps)
{
    CErrorInfo errorInfo;
    uint8_t port = 0;
    uint8_t node = 0;
    bool result = LookUpAddress(command, path, port, node, errorInfo);
    if (result && path.manager == nullptr) {
        ReportError(&errorInfo, k_Error_Internal);
        result = false;
    }
    for (size_t i = 0; result && i < steps.size(); ++i) {
        if (!ArgumentFitsObject(command, static_cast<int32_t>(i), steps[i].size)) {
            ReportError(&errorInfo, k_Error_BadParameter);
            result = false;
        }
    }
    for (size_t i = 0; result && i < steps.size(); ++i) {
        const SObjectStep& step = steps[i];
        const std::vector<uint8_t> value = ArgumentBytes(command, static_cast<int32_t>(i), step.size);
        result = WriteObject(path, port, node, step.index, step.subIndex, value.data(), step.size, &errorInfo);
    }
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayVCStoBrel::ControlwordsCase(CCommandRoot& command, const DeviceLayerPath& path,
                                         std::initializer_list<uint16_t> values)
{
    CErrorInfo errorInfo;
    uint8_t port = 0;
    uint8_t node = 0;
    bool result = LookUpAddress(command, path, port, node, errorInfo);
    for (const uint16_t value : values) {
        result = result && WriteUInt16(path, port, node, k_Cia402_Controlword, 0, value, &errorInfo);
    }
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayVCStoBrel::IndexedReadCase(CCommandRoot& command, const DeviceLayerPath& path, uint16_t index,
                                        uint8_t size, uint8_t offset)
{
    CErrorInfo errorInfo;
    if (!AddressesEntry(*this, command, 0, offset, errorInfo)) {
        SetCommandStatus(command, false, errorInfo);
        const uint32_t none = 0;
        command.SetReturnParameterData(0, &none, size);
        return false;
    }
    const auto subIndex = static_cast<uint8_t>(VCStoBrelHandlersArgument<uint8_t>(command, 0) + offset);
    const SObjectStep step{index, subIndex, size};
    return ReadsCase(command, path, std::span<const SObjectStep>(&step, 1));
}

// ---- object access of any size ----

bool CGatewayVCStoBrel::GetObjectCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    const auto index = VCStoBrelHandlersArgument<uint16_t>(command, 0);
    const auto subIndex = VCStoBrelHandlersArgument<uint8_t>(command, 1);
    const auto length = VCStoBrelHandlersArgument<uint32_t>(command, 2);
    CErrorInfo errorInfo;
    std::vector<uint8_t> buffer;
    uint32_t bytesRead = 0;
    uint8_t port = 0;
    uint8_t node = 0;
    bool result = false;
    const bool looked = LookUpAddress(command, path, port, node, errorInfo);
    if (looked) {
        if (!MakeBuffer(buffer, length)) {
            ReportError(&errorInfo, k_Error_Internal);
        } else {
            result = ReadObjectData(path, port, node, index, subIndex, buffer.data(), length, bytesRead, &errorInfo);
        }
    }
    SetCommandStatus(command, result, errorInfo);
    command.SetReturnParameterData(0, buffer.data(), static_cast<uint32_t>(buffer.size()));
    VCStoBrelHandlersSetReturn(command, 1, bytesRead);
    return result;
}

bool CGatewayVCStoBrel::SetObjectCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    const auto index = VCStoBrelHandlersArgument<uint16_t>(command, 0);
    const auto subIndex = VCStoBrelHandlersArgument<uint8_t>(command, 1);
    const auto length = VCStoBrelHandlersArgument<uint32_t>(command, 3);
    CErrorInfo errorInfo;
    uint32_t bytesWritten = 0;
    uint8_t port = 0;
    uint8_t node = 0;
    bool result = false;
    std::vector<uint8_t> buffer;
    if (LookUpAddress(command, path, port, node, errorInfo)) {
        if (MakeBuffer(buffer, length)) {
            command.GetParameterData(2, buffer.data(), length);
            result = WriteObjectData(path, port, node, index, subIndex, buffer.data(), length, bytesWritten,
                                     &errorInfo);
        }
    }
    SetCommandStatus(command, result, errorInfo);
    VCStoBrelHandlersSetReturn(command, 0, bytesWritten);
    return result;
}

// ---- CAN frames, NMT and LSS: the port alone ----

bool CGatewayVCStoBrel::RequestCANFrameCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    const auto cobId = VCStoBrelHandlersArgument<uint16_t>(command, 0);
    const auto length = VCStoBrelHandlersArgument<uint16_t>(command, 1);
    CErrorInfo errorInfo;
    std::vector<uint8_t> data(length, 0);
    uint8_t port = 0;
    const bool result = LookUpPort(command, path, port, errorInfo) &&
                        RequestCANFrame(path, port, cobId, length, data.data(), &errorInfo);
    SetCommandStatus(command, result, errorInfo);
    command.SetReturnParameterData(0, data.data(), length);
    return result;
}

bool CGatewayVCStoBrel::SendCANFrameCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    const auto cobId = VCStoBrelHandlersArgument<uint16_t>(command, 0);
    const auto length = VCStoBrelHandlersArgument<uint16_t>(command, 1);
    const std::vector<uint8_t> data = ArgumentBytes(command, 2, length);
    CErrorInfo errorInfo;
    uint8_t port = 0;
    const bool result = LookUpPort(command, path, port, errorInfo) &&
                        SendCANFrame(path, port, cobId, length, data.data(), &errorInfo);
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayVCStoBrel::ReadCANFrameCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    const auto cobId = VCStoBrelHandlersArgument<uint16_t>(command, 0);
    const auto length = VCStoBrelHandlersArgument<uint16_t>(command, 1);
    const auto timeout = VCStoBrelHandlersArgument<uint32_t>(command, 2);
    CErrorInfo errorInfo;
    std::vector<uint8_t> data(length, 0);
    uint8_t port = 0;
    const bool result = LookUpPort(command, path, port, errorInfo) &&
                        ReadCANFrame(path, port, cobId, length, data.data(), timeout, &errorInfo);
    SetCommandStatus(command, result, errorInfo);
    command.SetReturnParameterData(0, data.data(), length);
    return result;
}

bool CGatewayVCStoBrel::ReadLSSFrameCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    const auto timeout = VCStoBrelHandlersArgument<uint16_t>(command, 0);
    CErrorInfo errorInfo;
    std::array<uint8_t, k_FrameBytes> data{};
    uint8_t port = 0;
    const bool result =
        LookUpPort(command, path, port, errorInfo) && ReadLSSFrame(path, port, timeout, data, &errorInfo);
    SetCommandStatus(command, result, errorInfo);
    VCStoBrelHandlersSetReturn(command, 0, result ? 0U : errorInfo.GetErrorCode());
    command.SetReturnParameterData(1, data.data(), k_FrameBytes);
    return result;
}

bool CGatewayVCStoBrel::SendNMTServiceCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    const auto nodeIdentifier = VCStoBrelHandlersArgument<uint16_t>(command, 0);
    const auto commandSpecifier = VCStoBrelHandlersArgument<uint16_t>(command, 1);
    CErrorInfo errorInfo;
    uint8_t port = 0;
    const bool result = LookUpPort(command, path, port, errorInfo) &&
                        SendNMTService(path, port, nodeIdentifier, commandSpecifier, &errorInfo);
    SetCommandStatus(command, result, errorInfo);
    return result;
}

// ---- reset, reboot, store and restore ----

bool CGatewayVCStoBrel::ResetDeviceCase(CCommandRoot& command, const DeviceLayerPath& path, int32_t waitArgument)
{
    const auto waitForReboot = VCStoBrelHandlersArgument<uint32_t>(command, waitArgument);
    CErrorInfo errorInfo;
    uint8_t port = 0;
    uint8_t node = 0;
    const bool result = LookUpAddress(command, path, port, node, errorInfo) &&
                        ResetNode(path, port, node, waitForReboot != 0, &errorInfo);
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayVCStoBrel::ResetDeviceCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    return ResetDeviceCase(command, path, 0);
}

bool CGatewayVCStoBrel::WaitForRebootCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    uint8_t port = 0;
    uint8_t node = 0;
    const bool result =
        LookUpAddress(command, path, port, node, errorInfo) && WaitForReboot(path, port, node, errorInfo);
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayVCStoBrel::StoreCase(CCommandRoot& command, const DeviceLayerPath& path, bool store,
                                  bool idleWithoutManager)
{
    if (path.manager == nullptr && idleWithoutManager) {
        return false;  // stays Idle: the command-info writer does not list it
    }
    CErrorInfo errorInfo;
    uint8_t port = 0;
    uint8_t node = 0;
    bool result = LookUpAddress(command, path, port, node, errorInfo);
    if (result) {
        result = store ? StoreParameters(path, port, node, &errorInfo) : RestoreParameters(path, port, node, &errorInfo);
    }
    SetCommandStatus(command, result, errorInfo);
    return result;
}

// ---- state transitions ----

bool CGatewayVCStoBrel::SetDisableStateCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    uint8_t port = 0;
    uint8_t node = 0;
    bool result = LookUpAddress(command, path, port, node, errorInfo);
    if (result && path.manager == nullptr) {
        ReportError(&errorInfo, k_Error_Internal);
        result = false;
    }
    result = result && SetDisableState(path, port, node, &errorInfo);
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayVCStoBrel::SetEnableStateCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    uint8_t port = 0;
    uint8_t node = 0;
    uint8_t state = 0;
    bool result = LookUpAddress(command, path, port, node, errorInfo);
    if (result && path.manager == nullptr) {
        ReportError(&errorInfo, k_Error_Internal);
        result = false;
    }
    result = result && ReadDeviceState(path, port, node, state, &errorInfo);
    if (result) {
        auto enable = [&] {
            return WriteUInt16(path, port, node, k_Cia402_Controlword, 0, k_Controlword_EnableOperation, &errorInfo) &&
                   WaitForDeviceState(path, port, node, k_State_OperationEnabled, &errorInfo);
        };
        switch (state) {
        case k_State_QuickStopActive:
        case k_State_ReadyToSwitchOn:
        case k_State_SwitchedOn:
            result = enable();
            break;
        case k_State_OperationEnabled:
            break;
        case k_State_SwitchOnDisabled:
            result = WriteUInt16(path, port, node, k_Cia402_Controlword, 0, k_Controlword_Shutdown, &errorInfo) &&
                     WaitForDeviceState(path, port, node, k_State_ReadyToSwitchOn, &errorInfo) && enable();
            break;
        default:
            result = false;  // a fault is not reset here
            break;
        }
    }
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayVCStoBrel::ClearFaultCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    return ControlwordsCase(command, path, {k_Controlword_FaultReset});
}

}  // namespace arvo
