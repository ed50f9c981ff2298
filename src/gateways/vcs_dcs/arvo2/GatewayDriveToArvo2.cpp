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
#include "gateways/vcs_dcs/common/HandlerTable.h"

#include <algorithm>

namespace arvo {

namespace {

const std::string kDriveToArvo2TraceName = "CGatewayDriveToArvo2";

constexpr uint16_t kDriveToArvo2Controlword = 0x6040;
constexpr uint16_t kControlwordClearFault = 0x0080;
constexpr uint16_t kControlwordHalt = 0x010F;        // enable operation with the halt bit
constexpr uint16_t kControlwordStopHoming = 0x011F;  // the same with bit 4 (homing operation start)
constexpr uint16_t kPositionMarkerCounter = 0x2074;
constexpr uint16_t kPositionWindow = 0x6067;
constexpr uint16_t kPositionWindowTime = 0x6068;
constexpr uint16_t kVelocityWindow = 0x606D;
constexpr uint16_t kVelocityWindowTime = 0x606E;
constexpr uint32_t kWindowOff = 0xFFFFFFFF;

struct DriveToArvo2HandlerRow {
    uint32_t id;
    CGatewayDriveToArvo2::Handler handler;
};

using DriveToArvo2G = CGatewayDriveToArvo2;

// Every id with a handler; the lookup does not depend on the order. Ids shared by one handler
// appear once each.
constexpr DriveToArvo2HandlerRow kDriveToArvo2Handlers[] = {
    // Object dictionary.
    {0x10001, &DriveToArvo2G::GetObject},
    {0x10002, &DriveToArvo2G::SetObject},
    {0x10003, &DriveToArvo2G::Restore},
    {0x10004, &DriveToArvo2G::Store},
    {0x10005, &DriveToArvo2G::Restore},
    {0xB0011, &DriveToArvo2G::Store},
    {0xB0012, &DriveToArvo2G::Restore},
    {0xB0013, &DriveToArvo2G::Restore},
    // CAN frames, NMT and LSS.
    {0x10011, &DriveToArvo2G::CanFrameCase},
    {0x10012, &DriveToArvo2G::CanFrameCase},
    {0x10013, &DriveToArvo2G::CanFrameCase},
    {0x10014, &DriveToArvo2G::SendNMTServiceCase},
    {0x10021, &DriveToArvo2G::SendLSSFrameCase},
    {0x10022, &DriveToArvo2G::ReadLSSFrameCase},
    // Identity and node settings.
    {0x70001, &DriveToArvo2G::ReadObjectsCase},
    {0x70002, &DriveToArvo2G::GetSerialNumber},
    {0xD0001, &DriveToArvo2G::ReadObjectsCase},
    {0xD0003, &DriveToArvo2G::ReadDeviceName},
    {0xD0004, &DriveToArvo2G::ReadObjectsCase},
    {0xD0005, &DriveToArvo2G::ReadObjectsCase},
    {0xD0006, &DriveToArvo2G::ReadObjectsCase},
    {0xD0011, &DriveToArvo2G::ReadObjectsCase},
    {0xD0012, &DriveToArvo2G::WriteObjectsCase},
    {0xD0021, &DriveToArvo2G::ReadTransferRateCase},
    {0xD0024, &DriveToArvo2G::ResetDeviceCase},
    {0xD0031, &DriveToArvo2G::IsIdentifySupported},
    {0xD0032, &DriveToArvo2G::StartIdentify},
    {0xD0033, &DriveToArvo2G::StopIdentify},
    // The gateway device's CAN bit rate.
    {0xF0001, &DriveToArvo2G::GetGatewaySetting},
    {0xF0002, &DriveToArvo2G::SetGatewaySetting},
    // Device errors and the safe state.
    {0x50002, &DriveToArvo2G::WaitForRebootCase},
    {0x50011, &DriveToArvo2G::ClearDeviceErrorsCase},
    {0x50021, &DriveToArvo2G::SetDisableStateCase},
    {0xE0004, &DriveToArvo2G::SetDisableStateCase},
    // State machine.
    {0xE0001, &DriveToArvo2G::StatuswordCase},
    {0xE0002, &DriveToArvo2G::ClearFault},
    {0xE0003, &DriveToArvo2G::StatuswordCase},
    {0xE0005, &DriveToArvo2G::StatuswordCase},
    {0xE0006, &DriveToArvo2G::SetEnableState},
    {0xE0007, &DriveToArvo2G::StatuswordCase},
    {0xE0008, &DriveToArvo2G::SetQuickStopState},
    // Motion information.
    {0x90001, &DriveToArvo2G::StatuswordCase},
    {0x90002, &DriveToArvo2G::ReadObjectsCase},
    {0x90003, &DriveToArvo2G::ReadObjectsCase},
    {0x90004, &DriveToArvo2G::ReadObjectsCase},
    {0x90005, &DriveToArvo2G::ReadObjectsCase},
    {0x90006, &DriveToArvo2G::ReadObjectsCase},
    // Operation mode and set values.
    {0xA0001, &DriveToArvo2G::WriteObjectsCase},
    {0xA0002, &DriveToArvo2G::ReadObjectsCase},
    {0xA0011, &DriveToArvo2G::ReadObjectsCase},
    {0xA0012, &DriveToArvo2G::WriteObjectsCase},
    {0xA0031, &DriveToArvo2G::ReadObjectsCase},
    {0xA0032, &DriveToArvo2G::WriteObjectsCase},
    {0xA0051, &DriveToArvo2G::ReadObjectsCase},
    {0xA0052, &DriveToArvo2G::WriteObjectsCase},
    // Analog set points; the three deactivations share one handler.
    {0xA0013, &DriveToArvo2G::ActivateAnalogSetpoint},
    {0xA0014, &DriveToArvo2G::DeactivateAnalogSetpoint},
    {0xA0015, &DriveToArvo2G::AnalogSetpointMaskCase},
    {0xA0016, &DriveToArvo2G::AnalogSetpointMaskCase},
    {0xA0041, &DriveToArvo2G::ActivateAnalogSetpoint},
    {0xA0042, &DriveToArvo2G::DeactivateAnalogSetpoint},
    {0xA0043, &DriveToArvo2G::AnalogSetpointMaskCase},
    {0xA0044, &DriveToArvo2G::AnalogSetpointMaskCase},
    {0xA0061, &DriveToArvo2G::ActivateAnalogSetpoint},
    {0xA0062, &DriveToArvo2G::DeactivateAnalogSetpoint},
    {0xA0063, &DriveToArvo2G::AnalogSetpointMaskCase},
    {0xA0064, &DriveToArvo2G::AnalogSetpointMaskCase},
    // Homing.
    {0xA0081, &DriveToArvo2G::FindHome},
    {0xA0082, &DriveToArvo2G::GetHomingParameter},
    {0xA0083, &DriveToArvo2G::WriteObjectsCase},
    {0xA0085, &DriveToArvo2G::WriteObjectsCase},
    {0xA0086, &DriveToArvo2G::StatuswordCase},
    // Profile position and profile velocity.
    {0xA0091, &DriveToArvo2G::ReadObjectsCase},
    {0xA0092, &DriveToArvo2G::ReadObjectsCase},
    {0xA0094, &DriveToArvo2G::MoveToPosition},
    {0xA0095, &DriveToArvo2G::WriteObjectsCase},
    {0xA0096, &DriveToArvo2G::WriteObjectsCase},
    {0xA00A1, &DriveToArvo2G::ReadObjectsCase},
    {0xA00A2, &DriveToArvo2G::ReadObjectsCase},
    {0xA00A4, &DriveToArvo2G::MoveWithVelocity},
    {0xA00A5, &DriveToArvo2G::WriteObjectsCase},
    {0xA00A6, &DriveToArvo2G::WriteObjectsCase},
    // Configuration: regulators, limits, motor and sensors.
    {0x20001, &DriveToArvo2G::WriteObjectsCase},
    {0x20002, &DriveToArvo2G::ReadObjectsCase},
    {0x20003, &DriveToArvo2G::WriteObjectsCase},
    {0x20004, &DriveToArvo2G::ReadObjectsCase},
    {0x20011, &DriveToArvo2G::WriteObjectsCase},
    {0x20012, &DriveToArvo2G::ReadObjectsCase},
    {0x20013, &DriveToArvo2G::WriteObjectsCase},
    {0x20014, &DriveToArvo2G::ReadObjectsCase},
    {0x20021, &DriveToArvo2G::WriteObjectsCase},
    {0x20022, &DriveToArvo2G::ReadObjectsCase},
    {0x20031, &DriveToArvo2G::WriteObjectsCase},
    {0x20032, &DriveToArvo2G::ReadObjectsCase},
    {0x20033, &DriveToArvo2G::WriteObjectsCase},
    {0x20034, &DriveToArvo2G::ReadObjectsCase},
    {0x20035, &DriveToArvo2G::WriteObjectsCase},
    {0x20036, &DriveToArvo2G::ReadObjectsCase},
    {0x20051, &DriveToArvo2G::WriteObjectsCase},
    {0x20052, &DriveToArvo2G::ReadObjectsCase},
    {0x20053, &DriveToArvo2G::WriteObjectsCase},
    {0x20054, &DriveToArvo2G::ReadObjectsCase},
    {0x20055, &DriveToArvo2G::WriteObjectsCase},
    {0x20056, &DriveToArvo2G::ReadObjectsCase},
    {0x20057, &DriveToArvo2G::WriteObjectsCase},
    {0x20058, &DriveToArvo2G::ReadObjectsCase},
    {0x20061, &DriveToArvo2G::WriteObjectsCase},
    {0x20062, &DriveToArvo2G::ReadObjectsCase},
    {0x20063, &DriveToArvo2G::SetSensorType},
    {0x20064, &DriveToArvo2G::ReadObjectsCase},
    {0x20065, &DriveToArvo2G::SetIncEncoderParameter},
    {0x20066, &DriveToArvo2G::GetIncEncoderParameter},
    {0x20067, &DriveToArvo2G::SetHallSensorParameter},
    {0x20068, &DriveToArvo2G::GetHallSensorParameter},
    {0x20069, &DriveToArvo2G::SetSsiAbsEncoderParameter},
    {0x20070, &DriveToArvo2G::GetSsiAbsEncoderParameter},
    {0x20081, &DriveToArvo2G::SetControllerGain},
    {0x20082, &DriveToArvo2G::GetControllerGain},
    // Version, device type, reset and device errors.
    {0x40001, &DriveToArvo2G::ReadObjectsCase},
    {0x40002, &DriveToArvo2G::ReadObjectsCase},
    {0xD0002, &DriveToArvo2G::ReadObjectsCase},
    {0x50001, &DriveToArvo2G::ResetDeviceCase},
    {0x50012, &DriveToArvo2G::ReadObjectsCase},
    {0x50013, &DriveToArvo2G::GetDeviceErrorCode},
    // Inputs and outputs.
    {0x80001, &DriveToArvo2G::DigitalInputConfiguration},
    {0x80002, &DriveToArvo2G::DigitalOutputConfiguration},
    {0x80003, &DriveToArvo2G::AnalogInputConfiguration},
    {0x80005, &DriveToArvo2G::ReadObjectsCase},
    {0x80006, &DriveToArvo2G::ReadObjectsCase},
    {0x80007, &DriveToArvo2G::GetAnalogInput},
    {0x80008, &DriveToArvo2G::GetAnalogInput},
    {0x80009, &DriveToArvo2G::GetAnalogInputState},
    {0x8000A, &DriveToArvo2G::WriteObjectsCase},
    {0x8000B, &DriveToArvo2G::SetAnalogOutput},
    {0x8000C, &DriveToArvo2G::SetAnalogOutput},
    // Position marker.
    {0x80011, &DriveToArvo2G::WriteObjectsCase},
    {0x80012, &DriveToArvo2G::ReadObjectsCase},
    {0x80013, &DriveToArvo2G::ActivatePositionMarker},
    {0x80014, &DriveToArvo2G::DeactivatePositionMarker},
    {0x80015, &DriveToArvo2G::ReadObjectsCase},
    {0x80016, &DriveToArvo2G::ReadPositionMarkerCapturedPosition},
    {0x80017, &DriveToArvo2G::ResetPositionMarkerCounterCase},
    // Motion.
    {0xA0084, &DriveToArvo2G::StopHomingCase},
    {0xA0093, &DriveToArvo2G::HaltMovementCase},
    {0xA0097, &DriveToArvo2G::DisablePositionWindowCase},
    {0xA00A3, &DriveToArvo2G::HaltMovementCase},
    {0xA00A7, &DriveToArvo2G::DisableVelocityWindowCase},
    // Scanning.
    {0xD0022, &DriveToArvo2G::WriteTransferRateCase},
    {0xD0023, &DriveToArvo2G::StoreCase},
    {0xD0025, &DriveToArvo2G::WaitForRebootCase},
};
constexpr CHandlerTable kDriveToArvo2HandlersById(kDriveToArvo2Handlers);
static_assert(kDriveToArvo2HandlersById.HasUniqueIds());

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
    TraceCommandBegin(command, traceFlag, kDriveToArvo2TraceName);
    const bool result = DispatchCommand(command, lowerManager, lowerHandle, transactionHandle);
    TraceCommandEnd(command, traceFlag, kDriveToArvo2TraceName);
    return result;
}

CGatewayDriveToArvo2::Handler CGatewayDriveToArvo2::FindHandler(uint32_t commandId)
{
    const DriveToArvo2HandlerRow* row = kDriveToArvo2HandlersById.Find(commandId);
    return row != nullptr ? row->handler : nullptr;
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
    return WritesCase(command, path, {{kDriveToArvo2Controlword, 0, kControlwordClearFault, 2}});
}

bool CGatewayDriveToArvo2::ResetPositionMarkerCounterCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    return WritesCase(command, path, {{kPositionMarkerCounter, 4, 0, 2}});
}

bool CGatewayDriveToArvo2::HaltMovementCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    return WritesCase(command, path, {{kDriveToArvo2Controlword, 0, kControlwordHalt, 2}});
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
            result = WriteObjectExpedited(path, nodeId, kDriveToArvo2Controlword, 0, controlword, sizeof controlword, &errorInfo);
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
