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
#include "gateways/vcs_dcs/common/HandlerTable.h"

#include <algorithm>

namespace arvo {

namespace {

const std::string kDriveToArvo4TraceName = "CGatewayDriveToArvo4";

constexpr uint16_t kControlword = 0x6040;
constexpr uint16_t kControlwordHalt = 0x010F;        // enable operation with the halt bit
constexpr uint16_t kControlwordStopHoming = 0x011F;  // the same with bit 4 (homing operation start)
constexpr uint16_t kHallSensorObject = 0x301A;
constexpr uint16_t kHallSensorPolarityMask = 0x0001;
constexpr uint16_t kRecorderControlObject = 0x31E4;
constexpr uint16_t kRecorderStop = 0xFFFE;
constexpr uint16_t kRecorderForceTrigger = 0x0003;
constexpr uint16_t kStationAliasRegister = 0x0010;

struct DriveToArvo4HandlerRow {
    uint32_t id;
    CGatewayDriveToArvo4::Handler handler;
};

using DriveToArvo4G = CGatewayDriveToArvo4;

// Every id with a case, grouped by subject and in id order within a group; the lookup does not
// depend on the order.
constexpr DriveToArvo4HandlerRow kDriveToArvo4Handlers[] = {
    {0x10001, &DriveToArvo4G::GetObject},
    {0x10002, &DriveToArvo4G::SetObject},
    {0x10003, &DriveToArvo4G::Restore},
    {0x10004, &DriveToArvo4G::Store},
    {0x10005, &DriveToArvo4G::RestoreFactoryCase},
    {0x10011, &DriveToArvo4G::RequestCANFrame},
    {0x10012, &DriveToArvo4G::SendCANFrame},
    {0x10013, &DriveToArvo4G::ReadCANFrame},
    {0x10014, &DriveToArvo4G::SendNMTService},
    {0x10021, &DriveToArvo4G::SendLSSFrame},
    {0x10022, &DriveToArvo4G::ReadLSSFrame},
    // Configuration: limits, units, motor, sensors, encoders and controller gains.
    {0x20031, &DriveToArvo4G::SetMaxFollowingError},
    {0x20032, &DriveToArvo4G::GetMaxFollowingError},
    {0x20033, &DriveToArvo4G::SetMaxProfileVelocity},
    {0x20034, &DriveToArvo4G::GetMaxProfileVelocity},
    {0x20035, &DriveToArvo4G::SetMaxAcceleration},
    {0x20036, &DriveToArvo4G::GetMaxAcceleration},
    {0x20041, &DriveToArvo4G::SetVelocityUnits},
    {0x20042, &DriveToArvo4G::GetVelocityUnits},
    {0x20053, &DriveToArvo4G::SetMotorType},
    {0x20054, &DriveToArvo4G::GetMotorType},
    {0x20055, &DriveToArvo4G::SetDcMotorParameter},
    {0x20056, &DriveToArvo4G::GetDcMotorParameter},
    {0x20057, &DriveToArvo4G::SetEcMotorParameter},
    {0x20058, &DriveToArvo4G::GetEcMotorParameter},
    {0x20063, &DriveToArvo4G::SetSensorType},
    {0x20064, &DriveToArvo4G::GetSensorType},
    {0x20065, &DriveToArvo4G::SetIncEncoderParameter},
    {0x20066, &DriveToArvo4G::GetIncEncoderParameter},
    {0x20067, &DriveToArvo4G::SetHallSensorParameterCase},
    {0x20068, &DriveToArvo4G::GetHallSensorParameter},
    {0x20069, &DriveToArvo4G::SetSsiAbsEncoderParameter},
    {0x20070, &DriveToArvo4G::GetSsiAbsEncoderParameter},
    {0x20071, &DriveToArvo4G::GetMainSensorResolution},
    {0x20072, &DriveToArvo4G::GetSsiAbsEncoderParameterEx},
    {0x20073, &DriveToArvo4G::SetSsiAbsEncoderParameterEx},
    {0x20074, &DriveToArvo4G::GetAuxiliarySensorResolution},
    {0x20081, &DriveToArvo4G::SetControllerGain},
    {0x20082, &DriveToArvo4G::GetControllerGain},
    // Data recorder, then inputs and outputs.
    {0x30001, &DriveToArvo4G::SetRecorderParameter},
    {0x30002, &DriveToArvo4G::GetRecorderParameter},
    {0x30003, &DriveToArvo4G::EnableTriggerCase},
    {0x30004, &DriveToArvo4G::DisableAllTrigger},
    {0x30005, &DriveToArvo4G::ActivateChannel},
    {0x30006, &DriveToArvo4G::DeactivateAllChannels},
    {0x30007, &DriveToArvo4G::ActiveChannel},
    {0x30008, &DriveToArvo4G::GetVariable},
    {0x30009, &DriveToArvo4G::GetMaxNumberOfSamples},
    {0x3000A, &DriveToArvo4G::GetMaxNumberOfSamples},
    {0x3000B, &DriveToArvo4G::SetNbOfPrecedingSamples},
    {0x3000C, &DriveToArvo4G::GetNbOfPrecedingSamples},
    {0x3000D, &DriveToArvo4G::GetNumberOfSamplingVariables},
    {0x3000E, &DriveToArvo4G::GetSamplingPeriod},
    {0x30011, &DriveToArvo4G::StartRecorder},
    {0x30012, &DriveToArvo4G::StopRecorderCase},
    {0x30013, &DriveToArvo4G::ForceTriggerCase},
    {0x30014, &DriveToArvo4G::IsRecorderRunning},
    {0x30015, &DriveToArvo4G::IsRecorderTriggered},
    {0x30016, &DriveToArvo4G::GetRecorderStatus},
    {0x30017, &DriveToArvo4G::SetRecorderConfigurationCase},
    {0x30018, &DriveToArvo4G::GetRecorderConfiguration},
    {0x30021, &DriveToArvo4G::ReadChannelVectorSize},
    {0x30023, &DriveToArvo4G::GetVectorStartOffset},
    {0x30031, &DriveToArvo4G::ReadDataBuffer},
    {0x80001, &DriveToArvo4G::DigitalInputConfiguration},
    {0x80002, &DriveToArvo4G::DigitalOutputConfiguration},
    {0x80004, &DriveToArvo4G::AnalogOutputConfiguration},
    {0x80005, &DriveToArvo4G::GetAllDigitalInputs},
    {0x80006, &DriveToArvo4G::GetAllDigitalOutputs},
    {0x80007, &DriveToArvo4G::GetAnalogInput},
    {0x80008, &DriveToArvo4G::GetAnalogInputVoltage},
    {0x8000A, &DriveToArvo4G::SetAllDigitalOutputs},
    {0x8000B, &DriveToArvo4G::SetAnalogOutput},
    {0x8000C, &DriveToArvo4G::SetAnalogOutputVoltage},
    {0x8000D, &DriveToArvo4G::SetAnalogOutputState},
    {0x40001, &DriveToArvo4G::GetVersion},
    {0x40002, &DriveToArvo4G::GetDeviceType},
    {0x50001, &DriveToArvo4G::ResetDeviceCase},
    {0x50002, &DriveToArvo4G::WaitForRebootCase},
    {0x50011, &DriveToArvo4G::ClearFaultCase},
    {0x50012, &DriveToArvo4G::GetNbOfDeviceErrors},
    {0x50013, &DriveToArvo4G::GetDeviceErrorCode},
    {0x50021, &DriveToArvo4G::GotoSafeStateCase},
    {0x90001, &DriveToArvo4G::GetMovementState},
    {0x90002, &DriveToArvo4G::GetCurrentIs},
    {0x90003, &DriveToArvo4G::GetCurrentIsAveraged},
    {0x90004, &DriveToArvo4G::GetPositionIs},
    {0x90005, &DriveToArvo4G::GetVelocityIs},
    {0x90006, &DriveToArvo4G::GetVelocityIsAveraged},
    {0xA0001, &DriveToArvo4G::SetOperationMode},
    {0xA0002, &DriveToArvo4G::GetOperationMode},
    {0xA0011, &DriveToArvo4G::GetCurrentMust},
    {0xA0012, &DriveToArvo4G::SetCurrentMust},
    {0xA0031, &DriveToArvo4G::GetVelocityMust},
    {0xA0032, &DriveToArvo4G::SetVelocityMust},
    {0xA0051, &DriveToArvo4G::GetPositionMust},
    {0xA0052, &DriveToArvo4G::SetPositionMust},
    {0xA0081, &DriveToArvo4G::FindHome},
    {0xA0082, &DriveToArvo4G::GetHomingParameter},
    {0xA0083, &DriveToArvo4G::SetHomingParameter},
    {0xA0084, &DriveToArvo4G::StopHomingCase},
    {0xA0085, &DriveToArvo4G::DefinePosition},
    {0xA0086, &DriveToArvo4G::GetHomingState},
    {0xA0091, &DriveToArvo4G::GetPositionProfile},
    {0xA0092, &DriveToArvo4G::GetTargetPosition},
    {0xA0093, &DriveToArvo4G::HaltMovementCase},
    {0xA0094, &DriveToArvo4G::MoveToPosition},
    {0xA0095, &DriveToArvo4G::SetPositionProfile},
    {0xA00A1, &DriveToArvo4G::GetTargetVelocity},
    {0xA00A2, &DriveToArvo4G::GetVelocityProfile},
    {0xA00A3, &DriveToArvo4G::HaltMovementCase},
    {0xA00A4, &DriveToArvo4G::MoveWithVelocity},
    {0xA00A5, &DriveToArvo4G::SetVelocityProfile},
    {0xB0011, &DriveToArvo4G::Store},
    {0xB0012, &DriveToArvo4G::Restore},
    {0xD0014, &DriveToArvo4G::WriteStationIdCase},
    {0xD0022, &DriveToArvo4G::WriteTransferRateCase},
    {0xD0023, &DriveToArvo4G::Store},
    {0xD0025, &DriveToArvo4G::WaitForRebootCase},
    {0xE0001, &DriveToArvo4G::GetFaultState},
    {0xE0002, &DriveToArvo4G::ClearFaultCase},
    {0xE0003, &DriveToArvo4G::GetDisableState},
    {0xE0004, &DriveToArvo4G::GotoSafeStateCase},
    {0xE0005, &DriveToArvo4G::GetEnableState},
    {0xE0006, &DriveToArvo4G::SetEnableState},
    {0xE0007, &DriveToArvo4G::GetQuickStopState},
    {0xE0008, &DriveToArvo4G::SetQuickStopState},
    // Identity, node settings and identify; gateway settings and firmware commands.
    {0x70002, &DriveToArvo4G::GetSerialNumber},
    {0x70011, &DriveToArvo4G::CleanupCommunication},
    {0xD0001, &DriveToArvo4G::ReadVendorId},
    {0xD0002, &DriveToArvo4G::ReadDeviceType},
    {0xD0003, &DriveToArvo4G::ReadDeviceName},
    {0xD0004, &DriveToArvo4G::ReadProductCode},
    {0xD0005, &DriveToArvo4G::ReadRevisionNumber},
    {0xD0006, &DriveToArvo4G::ReadSerialNumber},
    {0xD0011, &DriveToArvo4G::ReadNodeId},
    {0xD0012, &DriveToArvo4G::WriteNodeId},
    {0xD0013, &DriveToArvo4G::ReadStationId},
    {0xD0021, &DriveToArvo4G::ReadTransferRate},
    {0xD0024, &DriveToArvo4G::ResetDevice},
    {0xD0031, &DriveToArvo4G::IsIdentifySupported},
    {0xD0032, &DriveToArvo4G::StartIdentify},
    {0xD0033, &DriveToArvo4G::StopIdentify},
    {0xF0001, &DriveToArvo4G::GetGatewaySetting},
    {0xF0002, &DriveToArvo4G::SetGatewaySetting},
};
constexpr CHandlerTable kDriveToArvo4HandlersById(kDriveToArvo4Handlers);
static_assert(kDriveToArvo4HandlersById.HasUniqueIds());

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
    TraceCommandBegin(command, traceFlag, kDriveToArvo4TraceName);
    const bool result = DispatchCommand(command, lowerManager, lowerHandle, transactionHandle);
    TraceCommandEnd(command, traceFlag, kDriveToArvo4TraceName);
    return result;
}

CGatewayDriveToArvo4::Handler CGatewayDriveToArvo4::FindHandler(uint32_t commandId)
{
    const DriveToArvo4HandlerRow* row = kDriveToArvo4HandlersById.Find(commandId);
    return row != nullptr ? row->handler : nullptr;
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
