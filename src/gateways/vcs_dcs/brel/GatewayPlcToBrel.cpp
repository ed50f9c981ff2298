// src/gateways/vcs_dcs/brel/GatewayPlcToBrel.cpp
//
// The PLC gateway: construction, the processing of one command, the dispatch table, the object
// tables of its plain reads and writes, and the handlers of its own.
#include "gateways/vcs_dcs/brel/GatewayPlcToBrel.h"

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

constexpr uint16_t k_PlcToBrelErrorHistory = 0x1003;
constexpr uint16_t k_DeviceName = 0x1008;
constexpr uint32_t k_DeviceNameBytes = 256;
constexpr uint32_t k_LssFrameBytes = 8;

struct SPlcToBrelHandlerRow {
    uint32_t id;
    PlcToBrelG::Handler handler;
};

// Every id the gateway serves; ids that share a handler appear once each.
constexpr SPlcToBrelHandlerRow k_PlcToBrelHandlers[] = {
    {0x10001, &PlcToBrelG::GetObjectCase},
    {0x10002, &PlcToBrelG::SetObjectCase},
    {0x10003, &PlcToBrelG::RestoreCase},
    {0x10004, &PlcToBrelG::StoreCase},
    {0xB0011, &PlcToBrelG::StoreCase},
    {0xB0012, &PlcToBrelG::RestoreCase},
    {0xD0023, &PlcToBrelG::StoreCase},
    {0x10011, &PlcToBrelG::RequestCANFrameCase},
    {0x10012, &PlcToBrelG::SendCANFrameCase},
    {0x10013, &PlcToBrelG::ReadCANFrameCase},
    {0x10014, &PlcToBrelG::SendNMTServiceCase},
    {0x10021, &PlcToBrelG::SendLSSFrameCase},
    {0x10022, &PlcToBrelG::ReadLSSFrameCase},
    {0x40001, &PlcToBrelG::ReadObjectsCase},
    {0x40002, &PlcToBrelG::ReadObjectsCase},
    {0x50001, &PlcToBrelG::ResetDeviceCase},
    {0xD0024, &PlcToBrelG::ResetDeviceWithBroadcastCase},
    {0x50002, &PlcToBrelG::WaitForRebootCase},
    {0xD0025, &PlcToBrelG::WaitForRebootCase},
    {0x50011, &PlcToBrelG::ClearDeviceErrors},
    {0x50012, &PlcToBrelG::ReadObjectsCase},
    {0x50013, &PlcToBrelG::GetDeviceErrorCode},
    // A safety request runs the transition to switch on disabled: it is never reported done
    // while the drive stays enabled, as an answer of success without a message to it would be.
    {0x50021, &PlcToBrelG::SetDisableStateCase},
    {0xD0001, &PlcToBrelG::ReadObjectsCase},
    {0xD0002, &PlcToBrelG::ReadObjectsCase},
    {0xD0003, &PlcToBrelG::ReadDeviceName},
    {0xD0004, &PlcToBrelG::ReadObjectsCase},
    {0xD0005, &PlcToBrelG::ReadObjectsCase},
    {0xD0006, &PlcToBrelG::ReadObjectsCase},
    {0xD0011, &PlcToBrelG::ReadObjectsCase},
    {0xD0012, &PlcToBrelG::WriteObjectsCase},
    {0xE0002, &PlcToBrelG::ClearFaultCase},
    {0xE0004, &PlcToBrelG::SetDisableStateCase},
    {0xE0006, &PlcToBrelG::SetEnableStateCase},
};
constexpr CHandlerTable k_PlcToBrelHandlersById(k_PlcToBrelHandlers);
static_assert(k_PlcToBrelHandlersById.HasUniqueIds());

struct SPlcToBrelObjectRow {
    uint32_t id;
    std::vector<Step> steps;
};

const SPlcToBrelObjectRow k_PlcToBrelObjectRows[] = {
    {0x40001, {{0x5003, 2, 2}, {0x5003, 1, 2}, {0x5003, 3, 2}, {0x5003, 4, 2}}},
    {0x40002, {{0x1000, 0, 4}}},
    {0x50012, {{0x1003, 0, 1}}},
    {0xD0001, {{0x1018, 1, 4}}},
    {0xD0002, {{0x1000, 0, 4}}},
    {0xD0004, {{0x1018, 2, 4}}},
    {0xD0005, {{0x1018, 3, 4}}},
    {0xD0006, {{0x1018, 4, 4}}},
    {0xD0011, {{0x5000, 0, 1, 4}}},
    {0xD0012, {{0x5000, 0, 1}}},  // a node id beyond one byte is refused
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
    result = result && WriteObject(path, port, node, k_PlcToBrelErrorHistory, 0, &none, sizeof none, &errorInfo);
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayPlcToBrel::GetDeviceErrorCode(CCommandRoot& command, const DeviceLayerPath& path)
{
    // Error number 0 is the newest entry of the history, at subindex 1.
    return IndexedReadCase(command, path, k_PlcToBrelErrorHistory, 4, 1);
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
        result = ReadObjectData(path, port, node, k_DeviceName, 0, buffer.data(), k_DeviceNameBytes, read, &errorInfo) &&
                 read <= k_DeviceNameBytes;
        if (!result) {
            // A short name comes expedited from devices that do not serve it segmented.
            std::fill(buffer.begin(), buffer.end(), 0);
            errorInfo.Reset();
            if (path.manager == nullptr) {
                ReportError(&errorInfo, k_Error_Internal);
            } else {
                result = HasReadCommand() &&
                         ReadObject(path, port, node, k_DeviceName, 0, buffer.data(), 4, read, &errorInfo);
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
