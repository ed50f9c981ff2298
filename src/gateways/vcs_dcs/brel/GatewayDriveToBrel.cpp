// src/gateways/vcs_dcs/brel/GatewayDriveToBrel.cpp
//
// The drive gateway itself: construction, the processing of one command, the dispatch table,
// the object tables of the plain getters and setters, and the handlers of its own.
#include "gateways/vcs_dcs/brel/GatewayDriveToBrel.h"

#include "constants/CiaObjects.h"
#include "core/ApplicationCommandIds.h"
#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "core/Layer.h"
#include "gateways/vcs_dcs/common/Cia402Profile.h"
#include "gateways/vcs_dcs/common/HandlerTable.h"
#include "gateways/vcs_dcs/common/LockedDispatch.h"
#include "gateways/vcs_dcs/common/ObjectValueFit.h"

#include <algorithm>
#include <string>
#include <vector>

namespace arvo {

namespace {

const std::string k_TraceName = "CGatewayDriveToBrel";

using G = CGatewayDriveToBrel;
using Step = CGatewayVCStoBrel::SObjectStep;

constexpr uint16_t k_HomePosition = 0x2081;
constexpr uint16_t k_HomingCurrentThreshold = 0x2080;
constexpr uint16_t k_AnalogInput = 0x207C;

struct SHandlerRow {
    uint32_t id;
    G::Handler handler;
};

// Every id the gateway accepts; ids that share a handler appear once each.
constexpr SHandlerRow k_Handlers[] = {
    {k_Vcs_GetObject, &G::GetObjectCase},
    {k_Vcs_SetObject, &G::SetObjectCase},
    {k_Vcs_Restore, &G::RestoreCase},
    {k_Vcs_Store, &G::StoreCase},
    {k_Vcs_ParameterStore, &G::StoreCase},
    {k_Vcs_ParameterRestore, &G::RestoreCase},
    {k_Vcs_RequestCANFrame, &G::RequestCANFrameCase},
    {k_Vcs_SendCANFrame, &G::SendCANFrameCase},
    {k_Vcs_ReadCANFrame, &G::ReadCANFrameCase},
    {k_Vcs_SendNMTService, &G::SendNMTServiceCase},
    {k_Vcs_SendLSSFrame, &G::SendLSSFrameCase},
    {k_Vcs_ReadLSSFrame, &G::ReadLSSFrameCase},
    {k_Vcs_SetPositionRegulatorGain, &G::WriteObjectsCase},
    {k_Vcs_GetPositionRegulatorGain, &G::ReadObjectsCase},
    {k_Vcs_SetVelocityRegulatorGain, &G::WriteObjectsCase},
    {k_Vcs_GetVelocityRegulatorGain, &G::ReadObjectsCase},
    {k_Vcs_SetCurrentRegulatorGain, &G::WriteObjectsCase},
    {k_Vcs_GetCurrentRegulatorGain, &G::ReadObjectsCase},
    {k_Vcs_SetMotorParameter, &G::WriteObjectsCase},
    {k_Vcs_GetMotorParameter, &G::ReadObjectsCase},
    {k_Vcs_SetEncoderParameter, &G::WriteObjectsCase},
    {k_Vcs_GetEncoderParameter, &G::ReadObjectsCase},
    {k_Vcs_GetVersion, &G::ReadObjectsCase},
    {k_Vcs_GetDeviceType, &G::ReadObjectsCase},
    {k_Vcs_ResetDevice, &G::ResetDeviceCase},
    {k_Vcs_WaitForReboot, &G::WaitForRebootCase},
    {k_Vcs_ClearDeviceErrors, &G::ControlwordCase},
    {k_Vcs_GetNbOfDeviceErrors, &G::ReadObjectsCase},
    {k_Vcs_GetDeviceErrorCode, &G::GetDeviceErrorCode},
    {k_Vcs_GotoSafeState, &G::SetDisableStateCase},
    {k_Vcs_DigitalInputConfiguration, &G::DigitalInputConfiguration},
    {k_Vcs_DigitalOutputConfiguration, &G::DigitalOutputConfiguration},
    {k_Vcs_GetAllDigitalInputs, &G::ReadObjectsCase},
    {k_Vcs_GetAllDigitalOutputs, &G::ReadObjectsCase},
    {k_Vcs_GetAnalogInput, &G::GetAnalogInput},
    {k_Vcs_SetAllDigitalOutputs, &G::WriteObjectsCase},
    {k_Vcs_GetMovementState, &G::StatuswordCase},
    {k_Vcs_GetCurrentIs, &G::ReadObjectsCase},
    {k_Vcs_GetPositionIs, &G::ReadObjectsCase},
    {k_Vcs_GetVelocityIs, &G::ReadObjectsCase},
    {k_Vcs_SetOperationMode, &G::WriteObjectsCase},
    {k_Vcs_GetOperationMode, &G::ReadObjectsCase},
    {k_Vcs_GetCurrentMust, &G::ReadObjectsCase},
    {k_Vcs_SetCurrentMust, &G::WriteObjectsCase},
    {k_Vcs_GetVelocityMust, &G::ReadObjectsCase},
    {k_Vcs_SetVelocityMust, &G::WriteObjectsCase},
    {k_Vcs_GetPositionMust, &G::ReadObjectsCase},
    {k_Vcs_SetPositionMust, &G::WriteObjectsCase},
    {k_Vcs_FindHome, &G::FindHome},
    {k_Vcs_GetHomingParameter, &G::GetHomingParameter},
    {k_Vcs_SetHomingParameter, &G::SetHomingParameter},
    {k_Vcs_StopHoming, &G::ControlwordCase},
    {k_Vcs_GetPositionProfile, &G::ReadObjectsCase},
    {k_Vcs_GetTargetPosition, &G::ReadObjectsCase},
    {k_Vcs_HaltPositionMovement, &G::ControlwordCase},
    {k_Vcs_MoveToPosition, &G::MoveToPosition},
    {k_Vcs_SetPositionProfile, &G::WriteObjectsCase},
    {k_Vcs_GetTargetVelocity, &G::ReadObjectsCase},
    {k_Vcs_GetVelocityProfile, &G::ReadObjectsCase},
    {k_Vcs_HaltVelocityMovement, &G::ControlwordCase},
    {k_Vcs_MoveWithVelocity, &G::MoveWithVelocity},
    {k_Vcs_SetVelocityProfile, &G::WriteObjectsCase},
    {k_Vcs_GetFaultState, &G::StatuswordCase},
    {k_Vcs_ClearFault, &G::ClearFaultCase},
    {k_Vcs_GetDisableState, &G::StatuswordCase},
    {k_Vcs_SetDisableState, &G::SetDisableStateCase},
    {k_Vcs_GetEnableState, &G::StatuswordCase},
    {k_Vcs_SetEnableState, &G::SetEnableStateCase},
    {k_Vcs_GetQuickStopState, &G::StatuswordCase},
    {k_Vcs_SetQuickStopState, &G::SetQuickStopState},
};
constexpr CHandlerTable k_HandlersById(k_Handlers);
static_assert(k_HandlersById.HasUniqueIds());

struct SObjectRow {
    uint32_t id;
    std::vector<Step> steps;
};

// The getters' reads and the setters' writes: return value or argument i is step i.
const SObjectRow k_ObjectRows[] = {
    // Regulator gains, motor and encoder.
    {k_Vcs_SetPositionRegulatorGain,
     {{k_Cia402_PositionControlParameters, 1, 2},
      {k_Cia402_PositionControlParameters, 2, 2},
      {k_Cia402_PositionControlParameters, 3, 2}}},
    {k_Vcs_GetPositionRegulatorGain,
     {{k_Cia402_PositionControlParameters, 1, 2},
      {k_Cia402_PositionControlParameters, 2, 2},
      {k_Cia402_PositionControlParameters, 3, 2}}},
    {k_Vcs_SetVelocityRegulatorGain,
     {{k_Cia402_VelocityControlParameters, 1, 2}, {k_Cia402_VelocityControlParameters, 2, 2}}},
    {k_Vcs_GetVelocityRegulatorGain,
     {{k_Cia402_VelocityControlParameters, 1, 2}, {k_Cia402_VelocityControlParameters, 2, 2}}},
    {k_Vcs_SetCurrentRegulatorGain,
     {{k_Cia402_CurrentControlParameters, 1, 2}, {k_Cia402_CurrentControlParameters, 2, 2}}},
    {k_Vcs_GetCurrentRegulatorGain,
     {{k_Cia402_CurrentControlParameters, 1, 2}, {k_Cia402_CurrentControlParameters, 2, 2}}},
    {k_Vcs_SetMotorParameter,
     {{k_Cia402_MotorType, 0, 2},
      {k_Cia402_MotorData, 1, 2},
      {k_Cia402_MotorData, 2, 2},
      {k_Cia402_MotorData, 3, 1},
      {k_Cia402_MotorData, 5, 2}}},
    {k_Vcs_GetMotorParameter,
     {{k_Cia402_MotorType, 0, 2},
      {k_Cia402_MotorData, 1, 2},
      {k_Cia402_MotorData, 2, 2},
      {k_Cia402_MotorData, 3, 1},
      {k_Cia402_MotorData, 5, 2}}},
    {k_Vcs_SetEncoderParameter, {{0x2210, 1, 2}, {0x2210, 2, 2}}},
    {k_Vcs_GetEncoderParameter, {{0x2210, 1, 2}, {0x2210, 2, 2}}},
    // Version, device type, device errors.
    {k_Vcs_GetVersion, {{0x5003, 2, 2}, {0x5003, 1, 2}, {0x5003, 3, 2}, {0x5003, 4, 2}}},
    {k_Vcs_GetDeviceType, {{k_Cia301_DeviceType, 0, 4}}},
    {k_Vcs_GetNbOfDeviceErrors, {{k_Cia301_ErrorHistory, 0, 1}}},
    // Inputs and outputs.
    {k_Vcs_GetAllDigitalInputs, {{0x2071, 1, 2}}},
    {k_Vcs_GetAllDigitalOutputs, {{0x2078, 1, 2}}},
    {k_Vcs_SetAllDigitalOutputs, {{0x2078, 1, 2}}},
    // Motion information.
    {k_Vcs_GetCurrentIs, {{k_Cia402_CurrentActualValue, 0, 2}}},
    {k_Vcs_GetPositionIs, {{k_Cia402_PositionActualValue, 0, 4}}},
    {k_Vcs_GetVelocityIs, {{k_Cia402_VelocityActualValue, 0, 4}}},
    // Operation mode and set values.
    {k_Vcs_SetOperationMode, {{k_Cia402_ModesOfOperation, 0, 1}}},
    {k_Vcs_GetOperationMode, {{k_Cia402_ModesOfOperationDisplay, 0, 1}}},
    {k_Vcs_GetCurrentMust, {{0x2030, 0, 2}}},
    {k_Vcs_SetCurrentMust, {{0x2030, 0, 2}}},
    {k_Vcs_GetVelocityMust, {{0x206B, 0, 4}}},
    {k_Vcs_SetVelocityMust, {{0x206B, 0, 4}}},
    {k_Vcs_GetPositionMust, {{0x2062, 0, 4}}},
    {k_Vcs_SetPositionMust, {{0x2062, 0, 4}}},
    // Profiles.
    {k_Vcs_GetPositionProfile,
     {{k_Cia402_ProfileVelocity, 0, 4}, {k_Cia402_ProfileAcceleration, 0, 4}, {k_Cia402_ProfileDeceleration, 0, 4}}},
    {k_Vcs_GetTargetPosition, {{k_Cia402_TargetPosition, 0, 4}}},
    {k_Vcs_SetPositionProfile,
     {{k_Cia402_ProfileVelocity, 0, 4}, {k_Cia402_ProfileAcceleration, 0, 4}, {k_Cia402_ProfileDeceleration, 0, 4}}},
    {k_Vcs_GetTargetVelocity, {{k_Cia402_TargetVelocity, 0, 4}}},
    {k_Vcs_GetVelocityProfile, {{k_Cia402_ProfileAcceleration, 0, 4}, {k_Cia402_ProfileDeceleration, 0, 4}}},
    {k_Vcs_SetVelocityProfile, {{k_Cia402_ProfileAcceleration, 0, 4}, {k_Cia402_ProfileDeceleration, 0, 4}}},
};

// The homing parameters before the home position, which not every device has.
const Step k_HomingSteps[] = {{k_Cia402_HomingAcceleration, 0, 4},
                              {k_Cia402_HomingSpeeds, 1, 4},
                              {k_Cia402_HomingSpeeds, 2, 4},
                              {k_Cia402_HomeOffset, 0, 4}};

std::span<const Step> StepsOf(uint32_t id)
{
    const auto* end = std::end(k_ObjectRows);
    const auto* row = std::find_if(std::begin(k_ObjectRows), end, [id](const SObjectRow& r) { return r.id == id; });
    return row != end ? std::span<const Step>(row->steps) : std::span<const Step>();
}

G::Handler FindHandler(uint32_t id)
{
    const SHandlerRow* row = k_HandlersById.Find(id);
    return row != nullptr ? row->handler : nullptr;
}

template <class Value>
Value Argument(const CCommandRoot& command, int32_t index)
{
    Value value{};
    command.GetParameterData(index, &value, sizeof value);
    return value;
}

template <class Value>
void SetReturn(CCommandRoot& command, int32_t index, Value value)
{
    command.SetReturnParameterData(index, &value, sizeof value);
}

// Whether an access failed only because the device lacks the object.
bool ObjectMissing(const CErrorInfo& errorInfo)
{
    return errorInfo.GetErrorCode() == k_Error_DeviceObjectDoesNotExist;
}

}  // namespace

CGatewayDriveToBrel::CGatewayDriveToBrel()
{
    CGatewayDriveToBrel::InitErrorHandling();
}

CGatewayDriveToBrel::~CGatewayDriveToBrel() = default;

std::unique_ptr<CGateway> CGatewayDriveToBrel::Clone() const
{
    auto clone = std::make_unique<CGatewayDriveToBrel>();
    clone->CopyLayersAndSettings(*this);
    return clone;
}

bool CGatewayDriveToBrel::InitErrorHandling()
{
    return InitErrorProducer(k_Layer_Application, "GatewayDriveToBrel");
}

bool CGatewayDriveToBrel::ProcessCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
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

bool CGatewayDriveToBrel::DispatchCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                                          uint64_t transactionHandle)
{
    return RunLockedHandler(*this, command, DeviceLayerPath{lowerManager, lowerHandle, transactionHandle},
                            [](uint32_t id) { return FindHandler(id); });
}

// ---- table-driven cases ----

bool CGatewayDriveToBrel::ReadObjectsCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    return ReadsCase(command, path, StepsOf(command.GetCommandId()));
}

bool CGatewayDriveToBrel::WriteObjectsCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    return WritesCase(command, path, StepsOf(command.GetCommandId()));
}

bool CGatewayDriveToBrel::ControlwordCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    switch (command.GetCommandId()) {
    case k_Vcs_StopHoming:  // the start bit once more, then enable operation without it
        return ControlwordsCase(command, path, {k_Controlword_Start, k_Controlword_EnableOperation});
    case k_Vcs_HaltPositionMovement:
    case k_Vcs_HaltVelocityMovement:
        return ControlwordsCase(command, path, {k_Controlword_Halt});
    default:
        return ClearFaultCase(command, path);
    }
}

bool CGatewayDriveToBrel::StatuswordCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    uint8_t port = 0;
    uint8_t node = 0;
    uint16_t statusword = 0;
    bool result = LookUpAddress(command, path, port, node, errorInfo);
    if (result && path.manager == nullptr) {
        ReportError(&errorInfo, k_Error_Internal);
        result = false;
    }
    result = result && ReadUInt16(path, port, node, k_Cia402_Statusword, 0, statusword, &errorInfo);
    const uint8_t state = DeviceStateFromStatusword(statusword);
    uint32_t flag = 0;
    if (result) {
        switch (command.GetCommandId()) {
        case k_Vcs_GetMovementState:
            flag = (statusword >> 10) & 1U;  // target reached
            break;
        case k_Vcs_GetFaultState:
            flag = (state & 0x4F) == k_State_Fault;
            break;
        case k_Vcs_GetDisableState:
            flag = (state & 0x4F) == k_State_SwitchOnDisabled;
            break;
        case k_Vcs_GetEnableState:
            flag = (state & 0x6F) == k_State_OperationEnabled;
            break;
        default:
            flag = (state & 0x6F) == k_State_QuickStopActive;
            break;
        }
    }
    SetCommandStatus(command, result, errorInfo);
    SetReturn(command, 0, flag);
    return result;
}

// ---- object access, services and device errors ----

bool CGatewayDriveToBrel::StoreCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    return CGatewayVCStoBrel::StoreCase(command, path, true, true);
}

bool CGatewayDriveToBrel::RestoreCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    return CGatewayVCStoBrel::StoreCase(command, path, false, true);
}

bool CGatewayDriveToBrel::SendLSSFrameCase(CCommandRoot& command, const DeviceLayerPath& /*path*/)
{
    // The drive gateway sends no LSS frames; it says so instead of failing without a reason.
    CErrorInfo errorInfo;
    SetCommandStatus(command, false, errorInfo);
    SetReturn(command, 0, uint32_t{0});
    return false;
}

bool CGatewayDriveToBrel::GetDeviceErrorCode(CCommandRoot& command, const DeviceLayerPath& path)
{
    return IndexedReadCase(command, path, k_Cia301_ErrorHistory, 4, 0);
}

bool CGatewayDriveToBrel::GetAnalogInput(CCommandRoot& command, const DeviceLayerPath& path)
{
    return IndexedReadCase(command, path, k_AnalogInput, 2, 0);
}

// ---- homing ----

bool CGatewayDriveToBrel::FindHome(CCommandRoot& command, const DeviceLayerPath& path)
{
    const auto method = Argument<uint8_t>(command, 0);
    CErrorInfo errorInfo;
    uint8_t port = 0;
    uint8_t node = 0;
    bool result = LookUpAddress(command, path, port, node, errorInfo);
    if (result && path.manager == nullptr) {
        ReportError(&errorInfo, k_Error_Internal);
        result = false;
    }
    result = result && WriteObject(path, port, node, k_Cia402_HomingMethod, 0, &method, sizeof method, &errorInfo) &&
             WriteUInt16(path, port, node, k_Cia402_Controlword, 0, k_Controlword_EnableOperation, &errorInfo) &&
             WriteUInt16(path, port, node, k_Cia402_Controlword, 0, k_Controlword_Start, &errorInfo);
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayDriveToBrel::GetHomingParameter(CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    uint32_t values[4] = {};
    uint16_t currentThreshold = 0;
    uint32_t homePosition = 0;
    uint8_t port = 0;
    uint8_t node = 0;
    bool result = LookUpAddress(command, path, port, node, errorInfo);
    if (result && path.manager == nullptr) {
        ReportError(&errorInfo, k_Error_Internal);
        result = false;
    }
    for (size_t i = 0; result && i < std::size(k_HomingSteps); ++i) {
        result = ReadUInt32(path, port, node, k_HomingSteps[i].index, k_HomingSteps[i].subIndex, values[i], &errorInfo);
    }
    if (result) {
        // The threshold is read, but a device may lack it: its outcome decides nothing.
        CErrorInfo thresholdError;
        static_cast<void>(ReadUInt16(path, port, node, k_HomingCurrentThreshold, 0, currentThreshold, &thresholdError));
        result = ReadUInt32(path, port, node, k_HomePosition, 0, homePosition, &errorInfo);
        if (!result && ObjectMissing(errorInfo)) {
            errorInfo.Reset();
            homePosition = 0;
            result = true;
        }
    }
    SetCommandStatus(command, result, errorInfo);
    for (int32_t i = 0; i < 4; ++i) {
        SetReturn(command, i, values[i]);
    }
    SetReturn(command, 4, currentThreshold);
    SetReturn(command, 5, homePosition);
    return result;
}

bool CGatewayDriveToBrel::SetHomingParameter(CCommandRoot& command, const DeviceLayerPath& path)
{
    command.ResetStatus();
    uint32_t values[4] = {};
    for (int32_t i = 0; i < 4; ++i) {
        values[i] = Argument<uint32_t>(command, i);
    }
    const auto currentThreshold = Argument<uint16_t>(command, 4);
    const auto homePosition = Argument<uint32_t>(command, 5);
    CErrorInfo errorInfo;
    uint8_t port = 0;
    uint8_t node = 0;
    bool result = LookUpAddress(command, path, port, node, errorInfo);
    if (result && path.manager == nullptr) {
        ReportError(&errorInfo, k_Error_Internal);
        result = false;
    }
    for (size_t i = 0; result && i < std::size(k_HomingSteps); ++i) {
        result =
            WriteUInt32(path, port, node, k_HomingSteps[i].index, k_HomingSteps[i].subIndex, values[i], &errorInfo);
    }
    result = result && WriteUInt16(path, port, node, k_HomingCurrentThreshold, 0, currentThreshold, &errorInfo);
    if (result) {
        result = WriteUInt32(path, port, node, k_HomePosition, 0, homePosition, &errorInfo);
        if (!result && ObjectMissing(errorInfo)) {
            errorInfo.Reset();
            result = true;
        }
    }
    SetCommandStatus(command, result, errorInfo);
    return result;
}

// ---- profile motion ----

bool CGatewayDriveToBrel::MoveToPosition(CCommandRoot& command, const DeviceLayerPath& path)
{
    const auto target = Argument<uint32_t>(command, 0);
    const bool absolute = Argument<uint32_t>(command, 1) != 0;
    const bool immediately = Argument<uint32_t>(command, 2) != 0;
    const uint16_t controlword = CCia402Profile::PositionStartControlword(absolute, immediately);
    CErrorInfo errorInfo;
    uint8_t port = 0;
    uint8_t node = 0;
    bool result = LookUpAddress(command, path, port, node, errorInfo);
    if (result && path.manager == nullptr) {
        ReportError(&errorInfo, k_Error_Internal);
        result = false;
    }
    result = result && WriteUInt32(path, port, node, k_Cia402_TargetPosition, 0, target, &errorInfo) &&
             WriteUInt16(path, port, node, k_Cia402_Controlword, 0, controlword, &errorInfo);
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayDriveToBrel::MoveWithVelocity(CCommandRoot& command, const DeviceLayerPath& path)
{
    const auto target = Argument<uint32_t>(command, 0);
    CErrorInfo errorInfo;
    uint8_t port = 0;
    uint8_t node = 0;
    bool result = LookUpAddress(command, path, port, node, errorInfo);
    if (result && path.manager == nullptr) {
        ReportError(&errorInfo, k_Error_Internal);
        result = false;
    }
    result = result && WriteUInt32(path, port, node, k_Cia402_TargetVelocity, 0, target, &errorInfo) &&
             WriteUInt16(path, port, node, k_Cia402_Controlword, 0, k_Controlword_EnableOperation, &errorInfo);
    SetCommandStatus(command, result, errorInfo);
    return result;
}

// ---- inputs and outputs ----

bool CGatewayDriveToBrel::DigitalConfiguration(CCommandRoot& command, const DeviceLayerPath& path,
                                               uint16_t configurationIndex, uint16_t wordsIndex, uint8_t firstWord)
{
    const auto number = Argument<uint16_t>(command, 0);
    const auto configuration = Argument<uint16_t>(command, 1);
    int32_t flags[3] = {};
    for (int32_t i = 0; i < 3; ++i) {
        flags[i] = Argument<int32_t>(command, 2 + i);
    }
    CErrorInfo errorInfo;
    uint8_t port = 0;
    uint8_t node = 0;
    bool result = LookUpAddress(command, path, port, node, errorInfo);
    if (result && path.manager == nullptr) {
        ReportError(&errorInfo, k_Error_Internal);
        result = false;
    }
    result = result && AddressesEntry(*this, command, 0, 0, errorInfo) &&
             WriteUInt16(path, port, node, configurationIndex, static_cast<uint8_t>(number), configuration, &errorInfo);
    for (uint8_t i = 0; result && i < 3; ++i) {
        const auto subIndex = static_cast<uint8_t>(firstWord + i);
        uint16_t word = 0;
        result = ReadUInt16(path, port, node, wordsIndex, subIndex, word, &errorInfo) &&
                 WriteUInt16(path, port, node, wordsIndex, subIndex, SetBitInWord(configuration, word, flags[i]),
                             &errorInfo);
    }
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayDriveToBrel::DigitalInputConfiguration(CCommandRoot& command, const DeviceLayerPath& path)
{
    return DigitalConfiguration(command, path, 0x2070, 0x2071, 2);
}

bool CGatewayDriveToBrel::DigitalOutputConfiguration(CCommandRoot& command, const DeviceLayerPath& path)
{
    return DigitalConfiguration(command, path, 0x2079, 0x2078, 1);
}

// ---- state machine ----

bool CGatewayDriveToBrel::SetQuickStopState(CCommandRoot& command, const DeviceLayerPath& path)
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
    if (result && (state & k_State_OperationEnabled) == k_State_OperationEnabled) {
        result = WriteUInt16(path, port, node, k_Cia402_Controlword, 0, k_Controlword_QuickStop, &errorInfo);
    }
    SetCommandStatus(command, result, errorInfo);
    return result;
}

}  // namespace arvo
