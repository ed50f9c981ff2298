// src/gateways/vcs_dcs/brel/GatewayVCStoBrel_Handlers.cpp
//
// The common handler frame of the family's gateways, its object access, and the handlers the
// drive and the PLC gateway share: CAN frames, NMT and LSS, reset, store and restore.
#include "gateways/vcs_dcs/brel/GatewayVCStoBrel.h"

#include "constants/CiaObjects.h"
#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "gateways/vcs_dcs/common/ObjectCommandEngine.h"
#include "gateways/vcs_dcs/common/ObjectValueFit.h"

#include <algorithm>
#include <span>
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
    const SObjectRow row{index, subIndex, size, 0};
    return CObjectCommandEngine::ReadRows(*this, command, path, std::span<const SObjectRow>(&row, 1));
}

// ---- the family's object access ----

bool CGatewayVCStoBrel::AddressObjects(const CCommandRoot& command, const DeviceLayerPath& path,
                                       SObjectAddress& address, CErrorInfo& errorInfo) const
{
    uint8_t port = 0;
    uint8_t node = 0;
    if (!LookUpAddress(command, path, port, node, errorInfo)) {
        return false;
    }
    address = PortNodeAddress(port, node);
    return true;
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
                        ReceiveCanFrame(path, true, port, cobId, length, 0, data.data(), &errorInfo);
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
    const bool result =
        LookUpPort(command, path, port, errorInfo) && SendCanFrame(path, port, cobId, length, data.data(), &errorInfo);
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
                        ReceiveCanFrame(path, false, port, cobId, length, timeout, data.data(), &errorInfo);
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
        LookUpPort(command, path, port, errorInfo) && ReadLssFrame(path, port, timeout, data.data(), &errorInfo);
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
                        SendNmtService(path, port, nodeIdentifier, commandSpecifier, &errorInfo);
    SetCommandStatus(command, result, errorInfo);
    return result;
}

// ---- reset, store and restore ----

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
        result =
            store ? StoreParameters(path, port, node, &errorInfo) : RestoreParameters(path, port, node, &errorInfo);
    }
    SetCommandStatus(command, result, errorInfo);
    return result;
}

}  // namespace arvo
