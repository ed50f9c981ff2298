// src/gateways/vcs_dcs/brel/GatewayPlcToBrel.cpp
//
// The PLC gateway: construction, the processing of one command, the dispatch table, the object
// tables of its plain reads and writes, and the handlers of its own.
#include "gateways/vcs_dcs/brel/GatewayPlcToBrel.h"

#include "constants/CiaObjects.h"
#include "core/ApplicationCommandIds.h"
#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "core/Layer.h"
#include "gateways/vcs_dcs/common/HandlerTable.h"
#include "gateways/vcs_dcs/common/LockedDispatch.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace arvo {

namespace {

const std::string k_PlcToBrelTraceName = "CGatewayPlcToBrel";

using PlcToBrelG = CGatewayPlcToBrel;
using Step = CGatewayVCStoBrel::SObjectStep;

constexpr uint32_t k_DeviceNameBytes = 256;
constexpr uint32_t k_LssFrameBytes = 8;

struct SPlcToBrelHandlerRow {
    uint32_t id;
    PlcToBrelG::Handler handler;
};

// Every id the gateway serves; ids that share a handler appear once each.
constexpr SPlcToBrelHandlerRow k_PlcToBrelHandlers[] = {
    {k_Vcs_GetObject, &PlcToBrelG::GetObjectCase},
    {k_Vcs_SetObject, &PlcToBrelG::SetObjectCase},
    {k_Vcs_Restore, &PlcToBrelG::RestoreCase},
    {k_Vcs_Store, &PlcToBrelG::StoreCase},
    {k_Vcs_ParameterStore, &PlcToBrelG::StoreCase},
    {k_Vcs_ParameterRestore, &PlcToBrelG::RestoreCase},
    {k_Vcs_ScanningStore, &PlcToBrelG::StoreCase},
    {k_Vcs_RequestCANFrame, &PlcToBrelG::RequestCANFrameCase},
    {k_Vcs_SendCANFrame, &PlcToBrelG::SendCANFrameCase},
    {k_Vcs_ReadCANFrame, &PlcToBrelG::ReadCANFrameCase},
    {k_Vcs_SendNMTService, &PlcToBrelG::SendNMTServiceCase},
    {k_Vcs_SendLSSFrame, &PlcToBrelG::SendLSSFrameCase},
    {k_Vcs_ReadLSSFrame, &PlcToBrelG::ReadLSSFrameCase},
    {k_Vcs_GetVersion, &PlcToBrelG::ReadObjectsCase},
    {k_Vcs_GetDeviceType, &PlcToBrelG::ReadObjectsCase},
    {k_Vcs_ResetDevice, &PlcToBrelG::ResetDeviceCase},
    {k_Vcs_ScanningResetDevice, &PlcToBrelG::ResetDeviceWithBroadcastCase},
    {k_Vcs_WaitForReboot, &PlcToBrelG::WaitForRebootCase},
    {k_Vcs_ScanningWaitForReboot, &PlcToBrelG::WaitForRebootCase},
    {k_Vcs_ClearDeviceErrors, &PlcToBrelG::ClearDeviceErrors},
    {k_Vcs_GetNbOfDeviceErrors, &PlcToBrelG::ReadObjectsCase},
    {k_Vcs_GetDeviceErrorCode, &PlcToBrelG::GetDeviceErrorCode},
    // A safety request runs the transition to switch on disabled: it is never reported done
    // while the drive stays enabled, as an answer of success without a message to it would be.
    {k_Vcs_GotoSafeState, &PlcToBrelG::SetDisableStateCase},
    {k_Vcs_ScanningReadVendorId, &PlcToBrelG::ReadObjectsCase},
    {k_Vcs_ReadDeviceType, &PlcToBrelG::ReadObjectsCase},
    {k_Vcs_ReadDeviceName, &PlcToBrelG::ReadDeviceName},
    {k_Vcs_ReadProductCode, &PlcToBrelG::ReadObjectsCase},
    {k_Vcs_ReadRevisionNumber, &PlcToBrelG::ReadObjectsCase},
    {k_Vcs_ReadSerialNumber, &PlcToBrelG::ReadObjectsCase},
    {k_Vcs_ReadNodeId, &PlcToBrelG::ReadObjectsCase},
    {k_Vcs_WriteNodeId, &PlcToBrelG::WriteObjectsCase},
    {k_Vcs_ClearFault, &PlcToBrelG::ClearFaultCase},
    {k_Vcs_SetDisableState, &PlcToBrelG::SetDisableStateCase},
    {k_Vcs_SetEnableState, &PlcToBrelG::SetEnableStateCase},
};
constexpr CHandlerTable k_PlcToBrelHandlersById(k_PlcToBrelHandlers);
static_assert(k_PlcToBrelHandlersById.HasUniqueIds());

struct SPlcToBrelObjectRow {
    uint32_t id;
    std::vector<Step> steps;
};

const SPlcToBrelObjectRow k_PlcToBrelObjectRows[] = {
    {k_Vcs_GetVersion, {{0x5003, 2, 2}, {0x5003, 1, 2}, {0x5003, 3, 2}, {0x5003, 4, 2}}},
    {k_Vcs_GetDeviceType, {{k_Cia301_DeviceType, 0, 4}}},
    {k_Vcs_GetNbOfDeviceErrors, {{k_Cia301_ErrorHistory, 0, 1}}},
    {k_Vcs_ScanningReadVendorId, {{k_Cia301_Identity, k_Cia301_IdentityVendorId, 4}}},
    {k_Vcs_ReadDeviceType, {{k_Cia301_DeviceType, 0, 4}}},
    {k_Vcs_ReadProductCode, {{k_Cia301_Identity, k_Cia301_IdentityProductCode, 4}}},
    {k_Vcs_ReadRevisionNumber, {{k_Cia301_Identity, k_Cia301_IdentityRevisionNumber, 4}}},
    {k_Vcs_ReadSerialNumber, {{k_Cia301_Identity, k_Cia301_IdentitySerialNumber, 4}}},
    {k_Vcs_ReadNodeId, {{0x5000, 0, 1, 4}}},
    {k_Vcs_WriteNodeId, {{0x5000, 0, 1}}},  // a node id beyond one byte is refused
};

std::span<const Step> PlcToBrelStepsOf(uint32_t id)
{
    const auto* end = std::end(k_PlcToBrelObjectRows);
    const auto* row = std::find_if(std::begin(k_PlcToBrelObjectRows), end, [id](const SPlcToBrelObjectRow& r) { return r.id == id; });
    return row != end ? std::span<const Step>(row->steps) : std::span<const Step>();
}

PlcToBrelG::Handler PlcToBrelFindHandler(uint32_t id)
{
    const SPlcToBrelHandlerRow* row = k_PlcToBrelHandlersById.Find(id);
    return row != nullptr ? row->handler : nullptr;
}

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
    if (!AcceptsLayers(command, lowerManager)) {
        return false;
    }
    const bool traceFlag = command != nullptr && command->GetTraceFlag();
    TraceCommandBegin(command, traceFlag, k_PlcToBrelTraceName);
    const bool result = DispatchCommand(command, lowerManager, lowerHandle, transactionHandle);
    TraceCommandEnd(command, traceFlag, k_PlcToBrelTraceName);
    return result;
}

bool CGatewayPlcToBrel::DispatchCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                                        uint64_t transactionHandle)
{
    return RunLockedHandler(*this, command, DeviceLayerPath{lowerManager, lowerHandle, transactionHandle},
                            [](uint32_t id) { return PlcToBrelFindHandler(id); });
}

bool CGatewayPlcToBrel::ReadObjectsCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    return ReadsCase(command, path, PlcToBrelStepsOf(command.GetCommandId()));
}

bool CGatewayPlcToBrel::WriteObjectsCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    return WritesCase(command, path, PlcToBrelStepsOf(command.GetCommandId()));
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
        LookUpPort(command, path, port, errorInfo) && SendLSSFrame(path, port, data.data(), length, &errorInfo);
    SetCommandStatus(command, result, errorInfo);
    PlcToBrelSetReturn(command, 0, result ? 0U : errorInfo.GetErrorCode());
    return result;
}

bool CGatewayPlcToBrel::ClearDeviceErrors(CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    uint8_t port = 0;
    uint8_t node = 0;
    bool result = LookUpAddress(command, path, port, node, errorInfo);
    if (result && path.manager == nullptr) {
        ReportError(&errorInfo, k_Error_Internal);
        result = false;
    }
    const uint8_t none = 0;
    result = result && WriteObject(path, port, node, k_Cia301_ErrorHistory, 0, &none, sizeof none, &errorInfo);
    SetCommandStatus(command, result, errorInfo);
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
        result = ReadObjectData(path, port, node, k_Cia301_DeviceName, 0, buffer.data(), k_DeviceNameBytes, read,
                                &errorInfo) &&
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
