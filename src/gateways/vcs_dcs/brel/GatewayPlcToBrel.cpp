// src/gateways/vcs_dcs/brel/GatewayPlcToBrel.cpp
//
// The PLC gateway: construction, the processing of one command, the dispatch table (the CiA 402
// profile's commands and the rows of the family's own objects), and the handlers of its own.
#include "gateways/vcs_dcs/brel/GatewayPlcToBrel.h"

#include "constants/CiaObjects.h"
#include "core/ApplicationCommandIds.h"
#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "core/Layer.h"
#include "gateways/vcs_dcs/brel/BrelFamily.h"
#include "gateways/vcs_dcs/common/Cia402Profile.h"
#include "gateways/vcs_dcs/common/GatewayHandlerRows.h"
#include "gateways/vcs_dcs/common/ObjectCommandEngine.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace arvo {

namespace {

const std::string k_PlcToBrelTraceName = "CGatewayPlcToBrel";

using PlcToBrelG = CGatewayPlcToBrel;
using handler_rows::Runs;

constexpr uint32_t k_DeviceNameBytes = 256;
constexpr uint32_t k_LssFrameBytes = 8;

// The profile's handler of the id, bound when the program is built.
template <uint32_t Id>
constexpr auto PlcToBrelProfile = handler_rows::ProfileRow<PlcToBrelG, Id>;
template <const auto& Rows>
constexpr handler_rows::Handler<PlcToBrelG> PlcToBrelReads = &ReadsRows<PlcToBrelG, Rows>;
template <const auto& Rows>
constexpr handler_rows::Handler<PlcToBrelG> PlcToBrelWrites = &WritesRows<PlcToBrelG, Rows>;

// "nodeId" is returned in 32 bits; a node id beyond one byte is refused.
constexpr SObjectRow k_NodeIdRows[] = {{k_Brel_NodeId, 0, 1, 0}};

// Every id the gateway serves; "Profile" runs the CiA 402 profile's handler of the id.
constexpr handler_rows::HandlerRow<PlcToBrelG> k_PlcToBrelHandlers[] = {
    PlcToBrelProfile<k_Vcs_GetObject>,
    PlcToBrelProfile<k_Vcs_SetObject>,
    {k_Vcs_Restore, &Runs<PlcToBrelG, &PlcToBrelG::RestoreCase>},
    // A store without a device path still looks the node up and fails "Internal error", where
    // the profile's would stay Idle.
    {k_Vcs_Store, &Runs<PlcToBrelG, &PlcToBrelG::StoreCase>},
    {k_Vcs_ParameterStore, &Runs<PlcToBrelG, &PlcToBrelG::StoreCase>},
    {k_Vcs_ParameterRestore, &Runs<PlcToBrelG, &PlcToBrelG::RestoreCase>},
    {k_Vcs_ScanningStore, &Runs<PlcToBrelG, &PlcToBrelG::StoreCase>},
    {k_Vcs_RequestCANFrame, &Runs<PlcToBrelG, &PlcToBrelG::RequestCANFrameCase>},
    {k_Vcs_SendCANFrame, &Runs<PlcToBrelG, &PlcToBrelG::SendCANFrameCase>},
    {k_Vcs_ReadCANFrame, &Runs<PlcToBrelG, &PlcToBrelG::ReadCANFrameCase>},
    {k_Vcs_SendNMTService, &Runs<PlcToBrelG, &PlcToBrelG::SendNMTServiceCase>},
    {k_Vcs_SendLSSFrame, &Runs<PlcToBrelG, &PlcToBrelG::SendLSSFrameCase>},
    {k_Vcs_ReadLSSFrame, &Runs<PlcToBrelG, &PlcToBrelG::ReadLSSFrameCase>},
    {k_Vcs_GetVersion, PlcToBrelReads<k_BrelVersionRows<k_Brel_Version>>},
    PlcToBrelProfile<k_Vcs_GetDeviceType>,
    PlcToBrelProfile<k_Vcs_ResetDevice>,
    {k_Vcs_ScanningResetDevice, &Runs<PlcToBrelG, &PlcToBrelG::ResetDeviceWithBroadcastCase>},
    PlcToBrelProfile<k_Vcs_WaitForReboot>,
    {k_Vcs_ScanningWaitForReboot, &RunsProfile<PlcToBrelG, &CCia402Profile::WaitForReboot>},
    // The error history's count written 0: the profile's clears the drive's fault instead.
    {k_Vcs_ClearDeviceErrors, PlcToBrelWrites<k_BrelClearErrorHistoryRows>},
    {k_Vcs_GetNbOfDeviceErrors, PlcToBrelReads<k_BrelNbOfDeviceErrorsRows>},
    {k_Vcs_GetDeviceErrorCode, &Runs<PlcToBrelG, &PlcToBrelG::GetDeviceErrorCode>},
    // A safety request runs the transition to switch on disabled: it is never reported done
    // while the drive stays enabled, as an answer of success without a message to it would be.
    PlcToBrelProfile<k_Vcs_GotoSafeState>,
    PlcToBrelProfile<k_Vcs_ScanningReadVendorId>,
    PlcToBrelProfile<k_Vcs_ReadDeviceType>,
    {k_Vcs_ReadDeviceName, &Runs<PlcToBrelG, &PlcToBrelG::ReadDeviceName>},
    PlcToBrelProfile<k_Vcs_ReadProductCode>,
    PlcToBrelProfile<k_Vcs_ReadRevisionNumber>,
    PlcToBrelProfile<k_Vcs_ReadSerialNumber>,
    {k_Vcs_ReadNodeId, PlcToBrelReads<k_NodeIdRows>},
    {k_Vcs_WriteNodeId, PlcToBrelWrites<k_NodeIdRows>},
    // The fault reset alone: the profile's clear fault reads the state and disables the voltage first.
    {k_Vcs_ClearFault, PlcToBrelWrites<k_BrelFaultResetRows>},
    PlcToBrelProfile<k_Vcs_SetDisableState>,
    PlcToBrelProfile<k_Vcs_SetEnableState>,
};

template <class Value>
void PlcToBrelSetReturn(CCommandRoot& command, int32_t index, Value value)
{
    command.SetReturnParameterData(index, &value, sizeof value);
}

}  // namespace

CGatewayPlcToBrel::CGatewayPlcToBrel()
{
    CGatewayPlcToBrel::InitErrorHandling();
}

CGatewayPlcToBrel::~CGatewayPlcToBrel() = default;

std::unique_ptr<CGateway> CGatewayPlcToBrel::Clone() const
{
    auto clone = std::make_unique<CGatewayPlcToBrel>();
    clone->CopyLayersAndSettings(*this);
    return clone;
}

bool CGatewayPlcToBrel::InitErrorHandling()
{
    return InitErrorProducer(k_Layer_Application, "GatewayPlcToBrel");
}

bool CGatewayPlcToBrel::LookUpAddress(const CCommandRoot& command, const DeviceLayerPath& path, uint8_t& port,
                                      uint8_t& node, CErrorInfo& errorInfo) const
{
    if (!GetNodeId(&command, path.manager, path.handle, &node, &errorInfo)) {
        return false;
    }
    // Node 0 is the controller itself; the nodes behind it sit on port 1.
    CErrorInfo portError;
    if (!GetPortNumber(&command, path.manager, path.handle, &port, &portError)) {
        port = node == 0 ? 0 : 1;
    }
    return true;
}

bool CGatewayPlcToBrel::ProcessCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                                       uint64_t transactionHandle)
{
    return RunTraced(command, lowerManager, k_PlcToBrelTraceName,
                     [&] { return DispatchCommand(command, lowerManager, lowerHandle, transactionHandle); });
}

bool CGatewayPlcToBrel::DispatchCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                                        uint64_t transactionHandle)
{
    return handler_rows::DispatchFromTable<k_PlcToBrelHandlers>(*this, command,
                                           DeviceLayerPath{lowerManager, lowerHandle, transactionHandle});
}

bool CGatewayPlcToBrel::StoreCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    return CGatewayVCStoBrel::StoreCase(command, path, true, false);
}

bool CGatewayPlcToBrel::RestoreCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    return CGatewayVCStoBrel::StoreCase(command, path, false, true);
}

bool CGatewayPlcToBrel::SendLSSFrameCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    // The frame has room for 8 bytes: longer data is cut.
    std::array<uint8_t, k_LssFrameBytes> data{};
    const uint32_t length = std::min(command.GetParameterLength(0), k_LssFrameBytes);
    if (length > 0) {
        command.GetParameterData(0, data.data(), length);
    }
    CErrorInfo errorInfo;
    uint8_t port = 0;
    const bool result =
        LookUpPort(command, path, port, errorInfo) && SendLssFrame(path, port, data.data(), length, &errorInfo);
    SetCommandStatus(command, result, errorInfo);
    PlcToBrelSetReturn(command, 0, result ? 0U : errorInfo.GetErrorCode());
    return result;
}

bool CGatewayPlcToBrel::GetDeviceErrorCode(CCommandRoot& command, const DeviceLayerPath& path)
{
    // Error number 0 is the newest entry of the history, at subindex 1.
    return IndexedReadCase(command, path, k_Cia301_ErrorHistory, 4, 1);
}

bool CGatewayPlcToBrel::ReadDeviceName(CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    std::vector<uint8_t> buffer(k_DeviceNameBytes + 1, 0);
    uint8_t port = 0;
    uint8_t node = 0;
    bool result = LookUpAddress(command, path, port, node, errorInfo);
    if (result) {
        uint32_t read = 0;
        result = ReadObjectBytes(path, PortNodeAddress(port, node), k_Cia301_DeviceName, 0, buffer.data(),
                                 k_DeviceNameBytes, read, errorInfo) &&
                 read <= k_DeviceNameBytes;
        if (!result) {
            // A short name comes expedited from devices that do not serve it segmented.
            std::fill(buffer.begin(), buffer.end(), 0);
            errorInfo.Reset();
            if (path.manager == nullptr) {
                ReportError(&errorInfo, k_Error_Internal);
            } else {
                result = HasReadCommand() &&
                         ReadObject(path, port, node, k_Cia301_DeviceName, 0, buffer.data(), 4, read, &errorInfo);
            }
        }
    }
    std::string name;
    if (result) {
        name.assign(reinterpret_cast<const char*>(buffer.data()));
    }
    SetCommandStatus(command, result, errorInfo);
    command.SetReturnParameterData(0, name.data(), static_cast<uint32_t>(name.size()));
    return result;
}

bool CGatewayPlcToBrel::ResetDeviceWithBroadcastCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    return CGatewayVCStoBrel::ResetDeviceCase(command, path, 1);
}

}  // namespace arvo
