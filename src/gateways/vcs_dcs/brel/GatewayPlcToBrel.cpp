// src/gateways/vcs_dcs/brel/GatewayPlcToBrel.cpp
//
// The PLC gateway: construction, the processing of one command, the dispatch table, the object
// tables of its plain reads and writes, and the handlers of its own.
#include "gateways/vcs_dcs/brel/GatewayPlcToBrel.h"

#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "core/GatewayLockHold.h"
#include "core/Layer.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace arvo {

namespace {

const std::string k_TraceName = "CGatewayPlcToBrel";

using G = CGatewayPlcToBrel;
using Step = CGatewayVCStoBrel::SObjectStep;

constexpr uint16_t k_ErrorHistory = 0x1003;
constexpr uint16_t k_DeviceName = 0x1008;
constexpr uint32_t k_DeviceNameBytes = 256;
constexpr uint32_t k_LssFrameBytes = 8;

struct SHandlerRow {
    uint32_t id;
    G::Handler handler;
};

// Every id the gateway serves; ids that share a handler appear once each.
const SHandlerRow k_Handlers[] = {
    {0x10001, &G::GetObjectCase},
    {0x10002, &G::SetObjectCase},
    {0x10003, &G::RestoreCase},
    {0x10004, &G::StoreCase},
    {0xB0011, &G::StoreCase},
    {0xB0012, &G::RestoreCase},
    {0xD0023, &G::StoreCase},
    {0x10011, &G::RequestCANFrameCase},
    {0x10012, &G::SendCANFrameCase},
    {0x10013, &G::ReadCANFrameCase},
    {0x10014, &G::SendNMTServiceCase},
    {0x10021, &G::SendLSSFrameCase},
    {0x10022, &G::ReadLSSFrameCase},
    {0x40001, &G::ReadObjectsCase},
    {0x40002, &G::ReadObjectsCase},
    {0x50001, &G::ResetDeviceCase},
    {0xD0024, &G::ResetDeviceWithBroadcastCase},
    {0x50002, &G::WaitForRebootCase},
    {0xD0025, &G::WaitForRebootCase},
    {0x50011, &G::ClearDeviceErrors},
    {0x50012, &G::ReadObjectsCase},
    {0x50013, &G::GetDeviceErrorCode},
    // A safety request runs the transition to switch on disabled: it is never reported done
    // while the drive stays enabled.
    {0x50021, &G::SetDisableStateCase},
    {0xD0001, &G::ReadObjectsCase},
    {0xD0002, &G::ReadObjectsCase},
    {0xD0003, &G::ReadDeviceName},
    {0xD0004, &G::ReadObjectsCase},
    {0xD0005, &G::ReadObjectsCase},
    {0xD0006, &G::ReadObjectsCase},
    {0xD0011, &G::ReadObjectsCase},
    {0xD0012, &G::WriteObjectsCase},
    {0xE0002, &G::ClearFaultCase},
    {0xE0004, &G::SetDisableStateCase},
    {0xE0006, &G::SetEnableStateCase},
};

struct SObjectRow {
    uint32_t id;
    std::vector<Step> steps;
};

const SObjectRow k_ObjectRows[] = {
    {0x40001, {{0x5003, 2, 2}, {0x5003, 1, 2}, {0x5003, 3, 2}, {0x5003, 4, 2}}},
    {0x40002, {{0x1000, 0, 4}}},
    {0x50012, {{0x1003, 0, 1}}},
    {0xD0001, {{0x1018, 1, 4}}},
    {0xD0002, {{0x1000, 0, 4}}},
    {0xD0004, {{0x1018, 2, 4}}},
    {0xD0005, {{0x1018, 3, 4}}},
    {0xD0006, {{0x1018, 4, 4}}},
    {0xD0011, {{0x5000, 0, 1, 4}}},
    {0xD0012, {{0x5000, 0, 1}}},  // the low byte of the 32-bit node id
};

std::span<const Step> StepsOf(uint32_t id)
{
    const auto* end = std::end(k_ObjectRows);
    const auto* row = std::find_if(std::begin(k_ObjectRows), end, [id](const SObjectRow& r) { return r.id == id; });
    return row != end ? std::span<const Step>(row->steps) : std::span<const Step>();
}

G::Handler FindHandler(uint32_t id)
{
    const auto* end = std::end(k_Handlers);
    const auto* row = std::find_if(std::begin(k_Handlers), end, [id](const SHandlerRow& r) { return r.id == id; });
    return row != end ? row->handler : nullptr;
}

template <class Value>
void SetReturn(CCommandRoot& command, int32_t index, Value value)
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

bool CGatewayPlcToBrel::ProcessCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                                       uint64_t transactionHandle)
{
    if (!AcceptsLayers(command, lowerManager)) {
        return false;
    }
    const bool traceFlag = command != nullptr && command->GetTraceFlag();
    TraceCommandBegin(command, traceFlag, k_TraceName);
    const bool result = DispatchCommand(command, lowerManager, lowerHandle, transactionHandle);
    TraceCommandEnd(command, traceFlag, k_TraceName);
    return result;
}

bool CGatewayPlcToBrel::DispatchCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                                        uint64_t transactionHandle)
{
    if (command == nullptr) {
        return false;
    }
    CGatewayLockHold hold(*this, command);
    if (!hold.IsHeld()) {
        return false;
    }
    const Handler handler = FindHandler(command->GetCommandId());
    if (handler == nullptr) {
        return false;
    }
    return (this->*handler)(*command, DeviceLayerPath{lowerManager, lowerHandle, transactionHandle});
}

bool CGatewayPlcToBrel::ReadObjectsCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    return ReadsCase(command, path, StepsOf(command.GetCommandId()));
}

bool CGatewayPlcToBrel::WriteObjectsCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    return WritesCase(command, path, StepsOf(command.GetCommandId()));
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
    SetReturn(command, 0, result ? 0U : errorInfo.GetErrorCode());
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
    result = result && WriteObject(path, port, node, k_ErrorHistory, 0, &none, sizeof none, &errorInfo);
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayPlcToBrel::GetDeviceErrorCode(CCommandRoot& command, const DeviceLayerPath& path)
{
    // Error number 0 is the newest entry of the history, at subindex 1.
    return IndexedReadCase(command, path, k_ErrorHistory, 4, 1);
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
