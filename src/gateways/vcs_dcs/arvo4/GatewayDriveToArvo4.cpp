// src/gateways/vcs_dcs/arvo4/GatewayDriveToArvo4.cpp
//
// The drive gateway itself: construction, the processing of one command, the dispatch table and
// the cases that the dispatch runs directly.
#include "gateways/vcs_dcs/arvo4/GatewayDriveToArvo4.h"

#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "core/GatewayLockHold.h"
#include "core/Layer.h"
#include "dcs/DiagnosisHistory.h"

#include <algorithm>

namespace arvo {

namespace {

const std::string kTraceName = "CGatewayDriveToArvo4";

constexpr uint16_t kControlword = 0x6040;
constexpr uint16_t kControlwordHalt = 0x010F;        // enable operation with the halt bit
constexpr uint16_t kControlwordStopHoming = 0x011F;  // the same with bit 4 (homing operation start)
constexpr uint16_t kHallSensorObject = 0x301A;
constexpr uint16_t kHallSensorPolarityMask = 0x0001;
constexpr uint16_t kRecorderControlObject = 0x31E4;
constexpr uint16_t kRecorderStop = 0xFFFE;
constexpr uint16_t kRecorderForceTrigger = 0x0003;
constexpr uint16_t kStationAliasRegister = 0x0010;

struct HandlerRow {
    uint32_t id;
    CGatewayDriveToArvo4::Handler handler;
};

using G = CGatewayDriveToArvo4;

// Every id with a case, grouped by subject and in id order within a group; the lookup does not
// depend on the order.
const HandlerRow kHandlers[] = {
    {0x10001, &G::GetObject},
    {0x10002, &G::SetObject},
    {0x10003, &G::Restore},
    {0x10004, &G::Store},
    {0x10005, &G::RestoreFactoryCase},
    {0x10011, &G::RequestCANFrame},
    {0x10012, &G::SendCANFrame},
    {0x10013, &G::ReadCANFrame},
    {0x10014, &G::SendNMTService},
    {0x10021, &G::SendLSSFrame},
    {0x10022, &G::ReadLSSFrame},
    // Configuration: limits, units, motor, sensors, encoders and controller gains.
    {0x20031, &G::SetMaxFollowingError},
    {0x20032, &G::GetMaxFollowingError},
    {0x20033, &G::SetMaxProfileVelocity},
    {0x20034, &G::GetMaxProfileVelocity},
    {0x20035, &G::SetMaxAcceleration},
    {0x20036, &G::GetMaxAcceleration},
    {0x20041, &G::SetVelocityUnits},
    {0x20042, &G::GetVelocityUnits},
    {0x20053, &G::SetMotorType},
    {0x20054, &G::GetMotorType},
    {0x20055, &G::SetDcMotorParameter},
    {0x20056, &G::GetDcMotorParameter},
    {0x20057, &G::SetEcMotorParameter},
    {0x20058, &G::GetEcMotorParameter},
    {0x20063, &G::SetSensorType},
    {0x20064, &G::GetSensorType},
    {0x20065, &G::SetIncEncoderParameter},
    {0x20066, &G::GetIncEncoderParameter},
    {0x20067, &G::SetHallSensorParameterCase},
    {0x20068, &G::GetHallSensorParameter},
    {0x20069, &G::SetSsiAbsEncoderParameter},
    {0x20070, &G::GetSsiAbsEncoderParameter},
    {0x20071, &G::GetMainSensorResolution},
    {0x20072, &G::GetSsiAbsEncoderParameterEx},
    {0x20073, &G::SetSsiAbsEncoderParameterEx},
    {0x20074, &G::GetAuxiliarySensorResolution},
    {0x20081, &G::SetControllerGain},
    {0x20082, &G::GetControllerGain},
    // Data recorder, then inputs and outputs.
    {0x30001, &G::SetRecorderParameter},
    {0x30002, &G::GetRecorderParameter},
    {0x30003, &G::EnableTriggerCase},
    {0x30004, &G::DisableAllTrigger},
    {0x30005, &G::ActivateChannel},
    {0x30006, &G::DeactivateAllChannels},
    {0x30007, &G::ActiveChannel},
    {0x30008, &G::GetVariable},
    {0x30009, &G::GetMaxNumberOfSamples},
    {0x3000A, &G::GetMaxNumberOfSamples},
    {0x3000B, &G::SetNbOfPrecedingSamples},
    {0x3000C, &G::GetNbOfPrecedingSamples},
    {0x3000D, &G::GetNumberOfSamplingVariables},
    {0x3000E, &G::GetSamplingPeriod},
    {0x30011, &G::StartRecorder},
    {0x30012, &G::StopRecorderCase},
    {0x30013, &G::ForceTriggerCase},
    {0x30014, &G::IsRecorderRunning},
    {0x30015, &G::IsRecorderTriggered},
    {0x30016, &G::GetRecorderStatus},
    {0x30017, &G::SetRecorderConfigurationCase},
    {0x30018, &G::GetRecorderConfiguration},
    {0x30021, &G::ReadChannelVectorSize},
    {0x30023, &G::GetVectorStartOffset},
    {0x30031, &G::ReadDataBuffer},
    {0x80001, &G::DigitalInputConfiguration},
    {0x80002, &G::DigitalOutputConfiguration},
    {0x80004, &G::AnalogOutputConfiguration},
    {0x80005, &G::GetAllDigitalInputs},
    {0x80006, &G::GetAllDigitalOutputs},
    {0x80007, &G::GetAnalogInput},
    {0x80008, &G::GetAnalogInputVoltage},
    {0x8000A, &G::SetAllDigitalOutputs},
    {0x8000B, &G::SetAnalogOutput},
    {0x8000C, &G::SetAnalogOutputVoltage},
    {0x8000D, &G::SetAnalogOutputState},
    {0x40001, &G::GetVersion},
    {0x40002, &G::GetDeviceType},
    {0x50001, &G::ResetDeviceCase},
    {0x50002, &G::WaitForRebootCase},
    {0x50011, &G::ClearFaultCase},
    {0x50012, &G::GetNbOfDeviceErrors},
    {0x50013, &G::GetDeviceErrorCode},
    {0x50021, &G::GotoSafeStateCase},
    {0x90001, &G::GetMovementState},
    {0x90002, &G::GetCurrentIs},
    {0x90003, &G::GetCurrentIsAveraged},
    {0x90004, &G::GetPositionIs},
    {0x90005, &G::GetVelocityIs},
    {0x90006, &G::GetVelocityIsAveraged},
    {0xA0001, &G::SetOperationMode},
    {0xA0002, &G::GetOperationMode},
    {0xA0011, &G::GetCurrentMust},
    {0xA0012, &G::SetCurrentMust},
    {0xA0031, &G::GetVelocityMust},
    {0xA0032, &G::SetVelocityMust},
    {0xA0051, &G::GetPositionMust},
    {0xA0052, &G::SetPositionMust},
    {0xA0081, &G::FindHome},
    {0xA0082, &G::GetHomingParameter},
    {0xA0083, &G::SetHomingParameter},
    {0xA0084, &G::StopHomingCase},
    {0xA0085, &G::DefinePosition},
    {0xA0086, &G::GetHomingState},
    {0xA0091, &G::GetPositionProfile},
    {0xA0092, &G::GetTargetPosition},
    {0xA0093, &G::HaltMovementCase},
    {0xA0094, &G::MoveToPosition},
    {0xA0095, &G::SetPositionProfile},
    {0xA00A1, &G::GetTargetVelocity},
    {0xA00A2, &G::GetVelocityProfile},
    {0xA00A3, &G::HaltMovementCase},
    {0xA00A4, &G::MoveWithVelocity},
    {0xA00A5, &G::SetVelocityProfile},
    {0xB0011, &G::Store},
    {0xB0012, &G::Restore},
    {0xD0014, &G::WriteStationIdCase},
    {0xD0022, &G::WriteTransferRateCase},
    {0xD0023, &G::Store},
    {0xD0025, &G::WaitForRebootCase},
    {0xE0001, &G::GetFaultState},
    {0xE0002, &G::ClearFaultCase},
    {0xE0003, &G::GetDisableState},
    {0xE0004, &G::GotoSafeStateCase},
    {0xE0005, &G::GetEnableState},
    {0xE0006, &G::SetEnableState},
    {0xE0007, &G::GetQuickStopState},
    {0xE0008, &G::SetQuickStopState},
    // Identity, node settings and identify; gateway settings and firmware commands.
    {0x70002, &G::GetSerialNumber},
    {0x70011, &G::CleanupCommunication},
    {0xD0001, &G::ReadVendorId},
    {0xD0002, &G::ReadDeviceType},
    {0xD0003, &G::ReadDeviceName},
    {0xD0004, &G::ReadProductCode},
    {0xD0005, &G::ReadRevisionNumber},
    {0xD0006, &G::ReadSerialNumber},
    {0xD0011, &G::ReadNodeId},
    {0xD0012, &G::WriteNodeId},
    {0xD0013, &G::ReadStationId},
    {0xD0021, &G::ReadTransferRate},
    {0xD0024, &G::ResetDevice},
    {0xD0031, &G::IsIdentifySupported},
    {0xD0032, &G::StartIdentify},
    {0xD0033, &G::StopIdentify},
    {0xF0001, &G::GetGatewaySetting},
    {0xF0002, &G::SetGatewaySetting},
};

}  // namespace

CGatewayDriveToArvo4::CGatewayDriveToArvo4() : m_diagnosisHistory(std::make_unique<CDiagnosisHistory>())
{
    InitRecorderChannels();
    CGatewayDriveToArvo4::InitErrorHandling();
}

CGatewayDriveToArvo4::~CGatewayDriveToArvo4() = default;

std::unique_ptr<CGateway> CGatewayDriveToArvo4::Clone() const
{
    auto clone = std::make_unique<CGatewayDriveToArvo4>();
    clone->CopyLayersAndSettings(*this);
    return clone;
}

bool CGatewayDriveToArvo4::InitErrorHandling()
{
    return InitErrorProducer(k_Layer_Application, "GatewayDriveToArvo4");
}

bool CGatewayDriveToArvo4::ProcessCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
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

CGatewayDriveToArvo4::Handler CGatewayDriveToArvo4::FindHandler(uint32_t commandId)
{
    const auto* end = std::end(kHandlers);
    const auto* row =
        std::find_if(std::begin(kHandlers), end, [commandId](const HandlerRow& r) { return r.id == commandId; });
    return row != end ? row->handler : nullptr;
}

bool CGatewayDriveToArvo4::DispatchCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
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

// ---- cases of the dispatch ----

bool CGatewayDriveToArvo4::RestoreFactoryCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    if (path.manager == nullptr) {
        return false;
    }
    CErrorInfo errorInfo;
    const bool result =
        RestoreDefaultParameters(path, true, &errorInfo) && ResetDevice(&command, path, false, true, &errorInfo);
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayDriveToArvo4::SetHallSensorParameterCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    uint16_t invertedPolarity = 0;
    command.GetParameterData(0, &invertedPolarity, sizeof invertedPolarity);
    CErrorInfo errorInfo;
    const bool result =
        ModifyObjectUInt16(path, kHallSensorObject, 1, invertedPolarity, kHallSensorPolarityMask, &errorInfo);
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayDriveToArvo4::WriteUInt16Case(CCommandRoot& command, const DeviceLayerPath& path, uint16_t index,
                                           uint8_t subIndex, uint16_t value)
{
    CErrorInfo errorInfo;
    const bool result = WriteObjectUInt16(path, index, subIndex, value, &errorInfo);
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayDriveToArvo4::StopRecorderCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    return WriteUInt16Case(command, path, kRecorderControlObject, 1, kRecorderStop);
}

bool CGatewayDriveToArvo4::ForceTriggerCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    return WriteUInt16Case(command, path, kRecorderControlObject, 1, kRecorderForceTrigger);
}

bool CGatewayDriveToArvo4::ResetDeviceCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    uint32_t waitForReboot = 0;
    command.GetParameterData(0, &waitForReboot, sizeof waitForReboot);
    CErrorInfo errorInfo;
    const bool result = ResetDevice(&command, path, false, waitForReboot != 0, &errorInfo);
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayDriveToArvo4::WaitForRebootCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    const bool result = WaitForReboot(&command, path, &errorInfo);
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayDriveToArvo4::GotoSafeStateCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    const bool result = GotoSafeState(path, &errorInfo);
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayDriveToArvo4::StopHomingCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    bool result = false;
    if (path.manager == nullptr) {
        ReportError(&errorInfo, k_Error_Internal);
    } else {
        const uint16_t controlword = kControlwordStopHoming;
        result = WriteObjectExpedited(path, kControlword, 0, &controlword, sizeof controlword, &errorInfo);
    }
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayDriveToArvo4::HaltMovementCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    return WriteUInt16Case(command, path, kControlword, 0, kControlwordHalt);
}

bool CGatewayDriveToArvo4::WriteStationIdCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    uint16_t stationId = 0;
    command.GetParameterData(0, &stationId, sizeof stationId);
    CErrorInfo errorInfo;
    uint16_t lengthWritten = 0;
    const bool result =
        WriteRegister(path, kStationAliasRegister, sizeof stationId, &stationId, lengthWritten, &errorInfo);
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayDriveToArvo4::WriteTransferRateCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    uint32_t transferRate = 0;
    command.GetParameterData(0, &transferRate, sizeof transferRate);
    CErrorInfo errorInfo;
    const bool result = WriteTransferRate(path, transferRate, &errorInfo);
    SetCommandStatus(command, result, errorInfo);
    return result;
}

}  // namespace arvo
