// src/gateways/vcs_dcs/arvo2/GatewayDriveToArvo2.cpp
//
// The drive gateway itself: construction, the processing of one command, the dispatch table and
// the cases that the dispatch runs directly.
#include "gateways/vcs_dcs/arvo2/GatewayDriveToArvo2.h"

#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "core/GatewayLockHold.h"
#include "core/Layer.h"
#include "core/LayerManagerBase.h"

#include <algorithm>

namespace arvo {

namespace {

const std::string kTraceName = "CGatewayDriveToArvo2";

constexpr uint16_t kControlword = 0x6040;
constexpr uint16_t kControlwordClearFault = 0x0080;
constexpr uint16_t kControlwordHalt = 0x010F;        // enable operation with the halt bit
constexpr uint16_t kControlwordStopHoming = 0x011F;  // the same with bit 4 (homing operation start)
constexpr uint16_t kPositionMarkerCounter = 0x2074;
constexpr uint16_t kPositionWindow = 0x6067;
constexpr uint16_t kPositionWindowTime = 0x6068;
constexpr uint16_t kVelocityWindow = 0x606D;
constexpr uint16_t kVelocityWindowTime = 0x606E;
constexpr uint32_t kWindowOff = 0xFFFFFFFF;

struct HandlerRow {
    uint32_t id;
    CGatewayDriveToArvo2::Handler handler;
};

using G = CGatewayDriveToArvo2;

// Every id with a handler; the lookup does not depend on the order. Ids shared by one handler
// appear once each.
const HandlerRow kHandlers[] = {
    // Object dictionary.
    {0x10001, &G::GetObject},
    {0x10002, &G::SetObject},
    {0x10003, &G::Restore},
    {0x10004, &G::Store},
    {0x10005, &G::Restore},
    {0xB0011, &G::Store},
    {0xB0012, &G::Restore},
    {0xB0013, &G::Restore},
    // CAN frames, NMT and LSS.
    {0x10011, &G::CanFrameCase},
    {0x10012, &G::CanFrameCase},
    {0x10013, &G::CanFrameCase},
    {0x10014, &G::SendNMTServiceCase},
    {0x10021, &G::SendLSSFrameCase},
    {0x10022, &G::ReadLSSFrameCase},
    // Identity and node settings.
    {0x70001, &G::ReadObjectsCase},
    {0x70002, &G::GetSerialNumber},
    {0xD0001, &G::ReadObjectsCase},
    {0xD0003, &G::ReadDeviceName},
    {0xD0004, &G::ReadObjectsCase},
    {0xD0005, &G::ReadObjectsCase},
    {0xD0006, &G::ReadObjectsCase},
    {0xD0011, &G::ReadObjectsCase},
    {0xD0012, &G::WriteObjectsCase},
    {0xD0021, &G::ReadTransferRateCase},
    {0xD0024, &G::ResetDeviceCase},
    {0xD0031, &G::IsIdentifySupported},
    {0xD0032, &G::StartIdentify},
    {0xD0033, &G::StopIdentify},
    // The gateway device's CAN bit rate.
    {0xF0001, &G::GetGatewaySetting},
    {0xF0002, &G::SetGatewaySetting},
    // Device errors and the safe state.
    {0x50002, &G::WaitForRebootCase},
    {0x50011, &G::ClearDeviceErrorsCase},
    {0x50021, &G::SetDisableStateCase},
    {0xE0004, &G::SetDisableStateCase},
    // State machine.
    {0xE0001, &G::StatuswordCase},
    {0xE0002, &G::ClearFault},
    {0xE0003, &G::StatuswordCase},
    {0xE0005, &G::StatuswordCase},
    {0xE0006, &G::SetEnableState},
    {0xE0007, &G::StatuswordCase},
    {0xE0008, &G::SetQuickStopState},
    // Motion information.
    {0x90001, &G::StatuswordCase},
    {0x90002, &G::ReadObjectsCase},
    {0x90003, &G::ReadObjectsCase},
    {0x90004, &G::ReadObjectsCase},
    {0x90005, &G::ReadObjectsCase},
    {0x90006, &G::ReadObjectsCase},
    // Operation mode and set values.
    {0xA0001, &G::WriteObjectsCase},
    {0xA0002, &G::ReadObjectsCase},
    {0xA0011, &G::ReadObjectsCase},
    {0xA0012, &G::WriteObjectsCase},
    {0xA0031, &G::ReadObjectsCase},
    {0xA0032, &G::WriteObjectsCase},
    {0xA0051, &G::ReadObjectsCase},
    {0xA0052, &G::WriteObjectsCase},
    // Analog set points; the three deactivations share one handler.
    {0xA0013, &G::ActivateAnalogSetpoint},
    {0xA0014, &G::DeactivateAnalogSetpoint},
    {0xA0015, &G::AnalogSetpointMaskCase},
    {0xA0016, &G::AnalogSetpointMaskCase},
    {0xA0041, &G::ActivateAnalogSetpoint},
    {0xA0042, &G::DeactivateAnalogSetpoint},
    {0xA0043, &G::AnalogSetpointMaskCase},
    {0xA0044, &G::AnalogSetpointMaskCase},
    {0xA0061, &G::ActivateAnalogSetpoint},
    {0xA0062, &G::DeactivateAnalogSetpoint},
    {0xA0063, &G::AnalogSetpointMaskCase},
    {0xA0064, &G::AnalogSetpointMaskCase},
    // Homing.
    {0xA0081, &G::FindHome},
    {0xA0082, &G::GetHomingParameter},
    {0xA0083, &G::WriteObjectsCase},
    {0xA0085, &G::WriteObjectsCase},
    {0xA0086, &G::StatuswordCase},
    // Profile position and profile velocity.
    {0xA0091, &G::ReadObjectsCase},
    {0xA0092, &G::ReadObjectsCase},
    {0xA0094, &G::MoveToPosition},
    {0xA0095, &G::WriteObjectsCase},
    {0xA0096, &G::WriteObjectsCase},
    {0xA00A1, &G::ReadObjectsCase},
    {0xA00A2, &G::ReadObjectsCase},
    {0xA00A4, &G::MoveWithVelocity},
    {0xA00A5, &G::WriteObjectsCase},
    {0xA00A6, &G::WriteObjectsCase},
    // Configuration: regulators, limits, motor and sensors.
    {0x20001, &G::WriteObjectsCase},
    {0x20002, &G::ReadObjectsCase},
    {0x20003, &G::WriteObjectsCase},
    {0x20004, &G::ReadObjectsCase},
    {0x20011, &G::WriteObjectsCase},
    {0x20012, &G::ReadObjectsCase},
    {0x20013, &G::WriteObjectsCase},
    {0x20014, &G::ReadObjectsCase},
    {0x20021, &G::WriteObjectsCase},
    {0x20022, &G::ReadObjectsCase},
    {0x20031, &G::WriteObjectsCase},
    {0x20032, &G::ReadObjectsCase},
    {0x20033, &G::WriteObjectsCase},
    {0x20034, &G::ReadObjectsCase},
    {0x20035, &G::WriteObjectsCase},
    {0x20036, &G::ReadObjectsCase},
    {0x20051, &G::WriteObjectsCase},
    {0x20052, &G::ReadObjectsCase},
    {0x20053, &G::WriteObjectsCase},
    {0x20054, &G::ReadObjectsCase},
    {0x20055, &G::WriteObjectsCase},
    {0x20056, &G::ReadObjectsCase},
    {0x20057, &G::WriteObjectsCase},
    {0x20058, &G::ReadObjectsCase},
    {0x20061, &G::WriteObjectsCase},
    {0x20062, &G::ReadObjectsCase},
    {0x20063, &G::SetSensorType},
    {0x20064, &G::ReadObjectsCase},
    {0x20065, &G::SetIncEncoderParameter},
    {0x20066, &G::GetIncEncoderParameter},
    {0x20067, &G::SetHallSensorParameter},
    {0x20068, &G::GetHallSensorParameter},
    {0x20069, &G::SetSsiAbsEncoderParameter},
    {0x20070, &G::GetSsiAbsEncoderParameter},
    {0x20081, &G::SetControllerGain},
    {0x20082, &G::GetControllerGain},
    // Version, device type, reset and device errors.
    {0x40001, &G::ReadObjectsCase},
    {0x40002, &G::ReadObjectsCase},
    {0xD0002, &G::ReadObjectsCase},
    {0x50001, &G::ResetDeviceCase},
    {0x50012, &G::ReadObjectsCase},
    {0x50013, &G::GetDeviceErrorCode},
    // Inputs and outputs.
    {0x80001, &G::DigitalInputConfiguration},
    {0x80002, &G::DigitalOutputConfiguration},
    {0x80003, &G::AnalogInputConfiguration},
    {0x80005, &G::ReadObjectsCase},
    {0x80006, &G::ReadObjectsCase},
    {0x80007, &G::GetAnalogInput},
    {0x80008, &G::GetAnalogInput},
    {0x80009, &G::GetAnalogInputState},
    {0x8000A, &G::WriteObjectsCase},
    {0x8000B, &G::SetAnalogOutput},
    {0x8000C, &G::SetAnalogOutput},
    // Position marker.
    {0x80011, &G::WriteObjectsCase},
    {0x80012, &G::ReadObjectsCase},
    {0x80013, &G::ActivatePositionMarker},
    {0x80014, &G::DeactivatePositionMarker},
    {0x80015, &G::ReadObjectsCase},
    {0x80016, &G::ReadPositionMarkerCapturedPosition},
    {0x80017, &G::ResetPositionMarkerCounterCase},
    // Motion.
    {0xA0084, &G::StopHomingCase},
    {0xA0093, &G::HaltMovementCase},
    {0xA0097, &G::DisablePositionWindowCase},
    {0xA00A3, &G::HaltMovementCase},
    {0xA00A7, &G::DisableVelocityWindowCase},
    // Scanning.
    {0xD0022, &G::WriteTransferRateCase},
    {0xD0023, &G::StoreCase},
    {0xD0025, &G::WaitForRebootCase},
};

}  // namespace

CGatewayDriveToArvo2::CGatewayDriveToArvo2()
{
    CGatewayDriveToArvo2::InitErrorHandling();
}

CGatewayDriveToArvo2::~CGatewayDriveToArvo2() = default;

std::unique_ptr<CGateway> CGatewayDriveToArvo2::Clone() const
{
    auto clone = std::make_unique<CGatewayDriveToArvo2>();
    clone->CopyLayersAndSettings(*this);
    return clone;
}

bool CGatewayDriveToArvo2::InitErrorHandling()
{
    return InitErrorProducer(k_Layer_Application, "GatewayDriveToArvo2");
}

bool CGatewayDriveToArvo2::ProcessCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                                          uint64_t transactionHandle)
{
    if (!AcceptsLayers(command, lowerManager)) {
        return false;
    }
    const bool traceFlag = command != nullptr && command->GetTraceFlag();
    TraceCommandBegin(command, traceFlag, kTraceName);
    const bool result = DispatchCommand(command, lowerManager, lowerHandle, transactionHandle);
    TraceCommandEnd(command, traceFlag, kTraceName);
    return result;
}

CGatewayDriveToArvo2::Handler CGatewayDriveToArvo2::FindHandler(uint32_t commandId)
{
    const auto* end = std::end(kHandlers);
    const auto* row =
        std::find_if(std::begin(kHandlers), end, [commandId](const HandlerRow& r) { return r.id == commandId; });
    return row != end ? row->handler : nullptr;
}

bool CGatewayDriveToArvo2::DispatchCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                                           uint64_t transactionHandle)
{
    if (command == nullptr) {
        return false;
    }
    CGatewayLockHold hold(*this, command);
    if (!hold.IsHeld()) {
        return false;
    }
    static_cast<void>(InitLayerParameterStack(command));
    const Handler handler = FindHandler(command->GetCommandId());
    if (handler == nullptr) {
        return false;
    }
    return (this->*handler)(*command, DeviceLayerPath{lowerManager, lowerHandle, transactionHandle});
}

bool CGatewayDriveToArvo2::FetchNodeId(const CCommandRoot& command, const DeviceLayerPath& path, uint8_t& nodeId,
                                       CErrorInfo& errorInfo) const
{
    return GetNodeId(&command, path.manager, path.handle, &nodeId, &errorInfo);
}

bool CGatewayDriveToArvo2::UpdateFrameTimeout(CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                                              uint64_t /*transactionHandle*/, uint32_t timeoutMs)
{
    if (lowerManager == nullptr) {
        return true;
    }
    uint8_t gatewayNodeId = 0;
    uint8_t nodeId = 0;
    if (!lowerManager->GetParameterData(k_Layer_Device, lowerHandle, "GatewayNodeId", &gatewayNodeId, 1, nullptr) ||
        !lowerManager->GetParameterData(k_Layer_Device, lowerHandle, "NodeId", &nodeId, 1, nullptr)) {
        return true;
    }
    if (gatewayNodeId == 0 || nodeId == 0 || gatewayNodeId == nodeId) {
        return true;  // addressed directly: the stack's own timeout is all there is
    }
    // The gateway node is addressed explicitly; the handle's own node id stays as it is.
    CGatewayLockHold hold(*this, nullptr);
    if (!hold.IsHeld()) {
        return false;
    }
    const DeviceLayerPath path{lowerManager, lowerHandle, 0};
    uint32_t current = 0;
    if (!ReadFrameTimeout(path, gatewayNodeId, current)) {
        return false;
    }
    return current == timeoutMs || WriteFrameTimeout(path, gatewayNodeId, timeoutMs);
}

// ---- cases of the dispatch ----

bool CGatewayDriveToArvo2::WriteChecked(const DeviceLayerPath& path, uint8_t nodeId, uint16_t index, uint8_t subIndex,
                                        uint32_t value, uint32_t size, CErrorInfo& errorInfo)
{
    const uint8_t bytes[] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                             static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)};
    uint32_t written = 0;
    if (!WriteObject(path, nodeId, index, subIndex, bytes, size, &written, &errorInfo)) {
        return false;
    }
    if (written != size) {
        ReportError(&errorInfo, k_Error_Internal);
        return false;
    }
    return true;
}

bool CGatewayDriveToArvo2::WritesCase(CCommandRoot& command, const DeviceLayerPath& path,
                                      std::initializer_list<SWrite> writes)
{
    CErrorInfo errorInfo;
    uint8_t nodeId = 0;
    bool result = FetchNodeId(command, path, nodeId, errorInfo);
    for (const SWrite& write : writes) {
        result = result && WriteChecked(path, nodeId, write.index, write.subIndex, write.value, write.size, errorInfo);
    }
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayDriveToArvo2::ClearDeviceErrorsCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    return WritesCase(command, path, {{kControlword, 0, kControlwordClearFault, 2}});
}

bool CGatewayDriveToArvo2::ResetPositionMarkerCounterCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    return WritesCase(command, path, {{kPositionMarkerCounter, 4, 0, 2}});
}

bool CGatewayDriveToArvo2::HaltMovementCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    return WritesCase(command, path, {{kControlword, 0, kControlwordHalt, 2}});
}

bool CGatewayDriveToArvo2::DisablePositionWindowCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    return WritesCase(command, path, {{kPositionWindow, 0, kWindowOff, 4}, {kPositionWindowTime, 0, 0, 2}});
}

bool CGatewayDriveToArvo2::DisableVelocityWindowCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    return WritesCase(command, path, {{kVelocityWindow, 0, kWindowOff, 4}, {kVelocityWindowTime, 0, 0, 2}});
}

bool CGatewayDriveToArvo2::StopHomingCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    uint8_t nodeId = 0;
    bool result = false;
    if (FetchNodeId(command, path, nodeId, errorInfo)) {
        if (path.manager == nullptr) {
            ReportError(&errorInfo, k_Error_Internal);
        } else {
            const uint8_t controlword[] = {kControlwordStopHoming & 0xFF, kControlwordStopHoming >> 8};
            result = WriteObjectExpedited(path, nodeId, kControlword, 0, controlword, sizeof controlword, &errorInfo);
        }
    }
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayDriveToArvo2::WaitForRebootCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    uint8_t nodeId = 0;
    const bool result = FetchNodeId(command, path, nodeId, errorInfo) && WaitForReboot(path, nodeId, &errorInfo);
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayDriveToArvo2::SetDisableStateCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    uint8_t nodeId = 0;
    const bool result = FetchNodeId(command, path, nodeId, errorInfo) && SetDisableState(path, nodeId, &errorInfo);
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayDriveToArvo2::WriteTransferRateCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    uint32_t transferRate = 0;
    command.GetParameterData(0, &transferRate, sizeof transferRate);
    CErrorInfo errorInfo;
    uint8_t nodeId = 0;
    const bool result =
        FetchNodeId(command, path, nodeId, errorInfo) && WriteTransferRate(path, nodeId, transferRate, &errorInfo);
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayDriveToArvo2::StoreCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    if (path.manager == nullptr) {
        return false;  // stays Idle: the command-info writer does not list it
    }
    CErrorInfo errorInfo;
    uint8_t nodeId = 0;
    const bool result = FetchNodeId(command, path, nodeId, errorInfo) && StoreParameters(path, nodeId, &errorInfo);
    SetCommandStatus(command, result, errorInfo);
    return result;
}

}  // namespace arvo
