// src/gateways/vcs_dcs/arvo3/GatewayDriveToArvo3.cpp
//
// The drive gateway itself: construction, the processing of one command, the dispatch table
// with the object tables of the commands that only move values, and their two runners.
#include "gateways/vcs_dcs/arvo3/GatewayDriveToArvo3.h"

#include "gateways/vcs_dcs/arvo3/Arvo3HandlerTables.h"

#include "constants/CiaObjects.h"
#include "core/ApplicationCommandIds.h"
#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "core/Layer.h"
#include "gateways/vcs_dcs/common/ObjectValueFit.h"

#include <algorithm>
#include <array>

namespace arvo {

namespace {

const std::string kDriveToArvo3TraceName = "CGatewayDriveToArvo3";

using DriveToArvo3G = CGatewayDriveToArvo3;
using Slot = DriveToArvo3G::ObjectSlot;
using Fixed = DriveToArvo3G::FixedWrite;

// ---- objects that commands read into their return values or write from their inputs ----
// Device and firmware information.
constexpr Slot kVersion[] = {{0x2003, 2, 2, 0}, {0x2003, 1, 2, 1}, {0x2003, 3, 2, 2}, {0x2003, 4, 2, 3}};
constexpr Slot kDeviceType[] = {{k_Cia301_DeviceType, 0, 4, 0}};
constexpr Slot kBaseSectorVersion[] = {{0x2003, 5, 2, 0}};
// Configuration.
constexpr Slot kPositionGain[] = {{k_Cia402_PositionControlParameters, 1, 2, 0},
                                  {k_Cia402_PositionControlParameters, 2, 2, 1},
                                  {k_Cia402_PositionControlParameters, 3, 2, 2}};
constexpr Slot kPositionFeedForward[] = {{k_Cia402_PositionControlParameters, 4, 2, 0},
                                         {k_Cia402_PositionControlParameters, 5, 2, 1}};
constexpr Slot kVelocityGain[] = {{k_Cia402_VelocityControlParameters, 1, 2, 0},
                                  {k_Cia402_VelocityControlParameters, 2, 2, 1}};
constexpr Slot kVelocityFeedForward[] = {{k_Cia402_VelocityControlParameters, 4, 2, 0},
                                         {k_Cia402_VelocityControlParameters, 5, 2, 1}};
constexpr Slot kCurrentGain[] = {{k_Cia402_CurrentControlParameters, 1, 2, 0},
                                 {k_Cia402_CurrentControlParameters, 2, 2, 1}};
constexpr Slot kMaxFollowingError[] = {{k_Cia402_FollowingErrorWindow, 0, 4, 0}};
constexpr Slot kMaxProfileVelocity[] = {{k_Cia402_MaxProfileVelocity, 0, 4, 0}};
constexpr Slot kMaxAcceleration[] = {{k_Cia402_MaxAcceleration, 0, 4, 0}};
constexpr Slot kMotorParameter[] = {{k_Cia402_MotorType, 0, 2, 0},
                                    {k_Cia402_MotorData, 1, 2, 1},
                                    {k_Cia402_MotorData, 2, 2, 2},
                                    {k_Cia402_MotorData, 3, 1, 3},
                                    {k_Cia402_MotorData, 5, 2, 4}};
constexpr Slot kMotorType[] = {{k_Cia402_MotorType, 0, 2, 0}};
constexpr Slot kDcMotorParameter[] = {
    {k_Cia402_MotorData, 1, 2, 0}, {k_Cia402_MotorData, 2, 2, 1}, {k_Cia402_MotorData, 5, 2, 2}};
constexpr Slot kEcMotorParameter[] = {{k_Cia402_MotorData, 1, 2, 0},
                                      {k_Cia402_MotorData, 2, 2, 1},
                                      {k_Cia402_MotorData, 5, 2, 2},
                                      {k_Cia402_MotorData, 3, 1, 3}};
constexpr Slot kEncoderParameter[] = {{0x2210, 1, 2, 0}, {0x2210, 2, 2, 1}};
constexpr Slot kSensorType[] = {{0x2210, 2, 2, 0}};
// Device errors, motion information and mode selection.
constexpr Slot kNbOfDeviceErrors[] = {{0x2F03, 0, 1, 0}};
constexpr Slot kCurrentIs[] = {{k_Cia402_CurrentActualValue, 0, 2, 0}};
constexpr Slot kPositionIs[] = {{k_Cia402_PositionActualValue, 0, 4, 0}};
constexpr Slot kVelocityIs[] = {{k_Cia402_VelocityActualValue, 0, 4, 0}};
constexpr Slot kModesOfOperation[] = {{k_Cia402_ModesOfOperation, 0, 1, 0}};
constexpr Slot kModesOfOperationDisplay[] = {{k_Cia402_ModesOfOperationDisplay, 0, 1, 0}};
// Operation modes.
constexpr Slot kCurrentMust[] = {{0x2030, 0, 2, 0}};
constexpr Slot kVelocityMust[] = {{0x206B, 0, 4, 0}};
constexpr Slot kPositionMust[] = {{0x2062, 0, 4, 0}};
constexpr Slot kHomingParameter[] = {{k_Cia402_HomingAcceleration, 0, 4, 0},
                                     {k_Cia402_HomingSpeeds, 1, 4, 1},
                                     {k_Cia402_HomingSpeeds, 2, 4, 2},
                                     {k_Cia402_HomeOffset, 0, 4, 3},
                                     {0x2080, 0, 2, 4},
                                     {0x2081, 0, 4, 5}};
constexpr Slot kHomePosition[] = {{0x2081, 0, 4, 0}};
constexpr Slot kPositionProfile[] = {{k_Cia402_ProfileVelocity, 0, 4, 0},
                                     {k_Cia402_ProfileAcceleration, 0, 4, 1},
                                     {k_Cia402_ProfileDeceleration, 0, 4, 2}};
constexpr Slot kTargetPosition[] = {{k_Cia402_TargetPosition, 0, 4, 0}};
constexpr Slot kPositionWindow[] = {{k_Cia402_PositionWindow, 0, 4, 0}, {k_Cia402_PositionWindowTime, 0, 2, 1}};
constexpr Slot kTargetVelocity[] = {{k_Cia402_TargetVelocity, 0, 4, 0}};
constexpr Slot kVelocityProfile[] = {{k_Cia402_ProfileAcceleration, 0, 4, 0}, {k_Cia402_ProfileDeceleration, 0, 4, 1}};
constexpr Slot kVelocityWindow[] = {{k_Cia402_VelocityWindow, 0, 4, 0}, {k_Cia402_VelocityWindowTime, 0, 2, 1}};
// Inputs and outputs.
constexpr Slot kAllDigitalInputs[] = {{0x2071, 1, 2, 0}};
constexpr Slot kAllDigitalOutputs[] = {{0x2078, 1, 2, 0}};
constexpr Slot kAnalogOutput[] = {{0x207E, 0, 2, 1}};  // input 0, the output number, is not used
constexpr Slot kPositionMarkerParameter[] = {{0x2074, 2, 1, 0}, {0x2074, 3, 1, 1}};
constexpr Slot kPositionMarkerCounter[] = {{0x2074, 4, 2, 0}};

// ---- constants that commands write ----
constexpr Fixed kStopHoming[] = {{k_Cia402_Controlword, 0, 2, 0x001F}, {k_Cia402_Controlword, 0, 2, 0x000F}};
constexpr Fixed kHalt[] = {{k_Cia402_Controlword, 0, 2, 0x010F}};
constexpr Fixed kDisablePositionWindow[] = {{k_Cia402_PositionWindow, 0, 4, 0xFFFFFFFF},
                                            {k_Cia402_PositionWindowTime, 0, 2, 0}};
constexpr Fixed kDisableVelocityWindow[] = {{k_Cia402_VelocityWindow, 0, 4, 0xFFFFFFFF},
                                            {k_Cia402_VelocityWindowTime, 0, 2, 0}};
constexpr Fixed kClearFault[] = {{k_Cia402_Controlword, 0, 2, 0x0080}, {0x2F03, 0, 1, 0}};
constexpr Fixed kFaultReset[] = {{k_Cia402_Controlword, 0, 2, 0x0080}};
constexpr Fixed kResetPositionMarkerCounter[] = {{0x2074, 4, 2, 0}};

template <const auto& Slots>
constexpr auto DriveToArvo3Reads = &arvo3::Reads<DriveToArvo3G, Slots>;
template <const auto& Slots>
constexpr auto DriveToArvo3Writes = &arvo3::Writes<DriveToArvo3G, Slots>;
template <const auto& Values>
constexpr auto DriveToArvo3Constants = &arvo3::Constants<DriveToArvo3G, Values>;
template <auto Member>
constexpr auto DriveToArvo3Runs = &arvo3::Runs<DriveToArvo3G, Member>;

template <bool (*Test)(uint8_t)>
bool StateQuery(DriveToArvo3G& gateway, CCommandRoot& command, const DeviceLayerPath& path)
{
    return gateway.QueryDeviceState(command, path, Test);
}

template <uint16_t ParameterObject, uint16_t Functionality, uint8_t OffsetSize>
bool Activate(DriveToArvo3G& gateway, CCommandRoot& command, const DeviceLayerPath& path)
{
    return gateway.ActivateAnalogSetpoint(command, path, ParameterObject, Functionality, OffsetSize);
}

template <uint8_t Bit, bool Enable, bool CountedRead = false>
bool AnalogEnable(DriveToArvo3G& gateway, CCommandRoot& command, const DeviceLayerPath& path)
{
    return gateway.ChangeAnalogSetpointEnable(command, path, Bit, Enable, CountedRead);
}

constexpr bool IsInFault(uint8_t state)
{
    return (state & 0x4F) == k_State_Fault;
}
constexpr bool IsDisabled(uint8_t state)
{
    return (state & 0x4F) == k_State_SwitchOnDisabled;
}
constexpr bool IsEnabled(uint8_t state)
{
    return state == k_State_OperationEnabled;
}
constexpr bool IsQuickStopped(uint8_t state)
{
    return state == k_State_QuickStopActive;
}

template <uint8_t SubIndex>
bool DriveToArvo3Restores(DriveToArvo3G& gateway, CCommandRoot& command, const DeviceLayerPath& path)
{
    return gateway.RestoreParameters(command, path, SubIndex);
}

template <uint32_t SiiWord, uint8_t SubIndex>
bool Identity(DriveToArvo3G& gateway, CCommandRoot& command, const DeviceLayerPath& path)
{
    return gateway.ReadIdentityValue(command, path, SiiWord, SubIndex);
}

using HandlerRow = arvo3::HandlerRow<DriveToArvo3G>;

// Every id the drive kind serves, grouped as the command catalogue groups them.
constexpr HandlerRow kDriveToArvo3Handlers[] = {
    // Object dictionary and persistence.
    {k_Vcs_GetObject, DriveToArvo3Runs<&DriveToArvo3G::GetObject>},
    {k_Vcs_SetObject, DriveToArvo3Runs<&DriveToArvo3G::SetObject>},
    {k_Vcs_Restore, &DriveToArvo3Restores<1>},
    {k_Vcs_Store, DriveToArvo3Runs<&DriveToArvo3G::Store>},
    {k_Vcs_RestoreFactory, &DriveToArvo3Restores<4>},
    // Configuration.
    {k_Vcs_SetPositionRegulatorGain, DriveToArvo3Writes<kPositionGain>},
    {k_Vcs_GetPositionRegulatorGain, DriveToArvo3Reads<kPositionGain>},
    {k_Vcs_SetPositionRegulatorFeedForward, DriveToArvo3Writes<kPositionFeedForward>},
    {k_Vcs_GetPositionRegulatorFeedForward, DriveToArvo3Reads<kPositionFeedForward>},
    {k_Vcs_SetVelocityRegulatorGain, DriveToArvo3Writes<kVelocityGain>},
    {k_Vcs_GetVelocityRegulatorGain, DriveToArvo3Reads<kVelocityGain>},
    {k_Vcs_SetVelocityRegulatorFeedForward, DriveToArvo3Writes<kVelocityFeedForward>},
    {k_Vcs_GetVelocityRegulatorFeedForward, DriveToArvo3Reads<kVelocityFeedForward>},
    {k_Vcs_SetCurrentRegulatorGain, DriveToArvo3Writes<kCurrentGain>},
    {k_Vcs_GetCurrentRegulatorGain, DriveToArvo3Reads<kCurrentGain>},
    {k_Vcs_SetMaxFollowingError, DriveToArvo3Writes<kMaxFollowingError>},
    {k_Vcs_GetMaxFollowingError, DriveToArvo3Reads<kMaxFollowingError>},
    {k_Vcs_SetMaxProfileVelocity, DriveToArvo3Writes<kMaxProfileVelocity>},
    {k_Vcs_GetMaxProfileVelocity, DriveToArvo3Reads<kMaxProfileVelocity>},
    {k_Vcs_SetMaxAcceleration, DriveToArvo3Writes<kMaxAcceleration>},
    {k_Vcs_GetMaxAcceleration, DriveToArvo3Reads<kMaxAcceleration>},
    {k_Vcs_SetMotorParameter, DriveToArvo3Writes<kMotorParameter>},
    {k_Vcs_GetMotorParameter, DriveToArvo3Reads<kMotorParameter>},
    {k_Vcs_SetMotorType, DriveToArvo3Writes<kMotorType>},
    {k_Vcs_GetMotorType, DriveToArvo3Reads<kMotorType>},
    {k_Vcs_SetDcMotorParameter, DriveToArvo3Writes<kDcMotorParameter>},
    {k_Vcs_GetDcMotorParameter, DriveToArvo3Reads<kDcMotorParameter>},
    {k_Vcs_SetEcMotorParameter, DriveToArvo3Writes<kEcMotorParameter>},
    {k_Vcs_GetEcMotorParameter, DriveToArvo3Reads<kEcMotorParameter>},
    {k_Vcs_SetEncoderParameter, DriveToArvo3Writes<kEncoderParameter>},
    {k_Vcs_GetEncoderParameter, DriveToArvo3Reads<kEncoderParameter>},
    {k_Vcs_SetSensorType, DriveToArvo3Writes<kSensorType>},
    {k_Vcs_GetSensorType, DriveToArvo3Reads<kSensorType>},
    {k_Vcs_SetIncEncoderParameter, DriveToArvo3Runs<&DriveToArvo3G::SetIncEncoderParameter>},
    {k_Vcs_GetIncEncoderParameter, DriveToArvo3Runs<&DriveToArvo3G::GetIncEncoderParameter>},
    {k_Vcs_SetHallSensorParameter, DriveToArvo3Runs<&DriveToArvo3G::SetHallSensorParameter>},
    {k_Vcs_GetHallSensorParameter, DriveToArvo3Runs<&DriveToArvo3G::GetHallSensorParameter>},
    {k_Vcs_SetSsiAbsEncoderParameter, DriveToArvo3Runs<&DriveToArvo3G::SetSsiAbsEncoderParameter>},
    {k_Vcs_GetSsiAbsEncoderParameter, DriveToArvo3Runs<&DriveToArvo3G::GetSsiAbsEncoderParameter>},
    // Device information.
    {k_Vcs_GetVersion, DriveToArvo3Reads<kVersion>},
    {k_Vcs_GetDeviceType, DriveToArvo3Reads<kDeviceType>},
    // Device errors and reset.
    {k_Vcs_ResetDevice, DriveToArvo3Runs<&DriveToArvo3G::ResetDeviceCase>},
    {k_Vcs_WaitForReboot, DriveToArvo3Runs<&DriveToArvo3G::WaitForRebootCase>},
    {k_Vcs_ClearDeviceErrors, DriveToArvo3Constants<kFaultReset>},
    {k_Vcs_GetNbOfDeviceErrors, DriveToArvo3Reads<kNbOfDeviceErrors>},
    {k_Vcs_GetDeviceErrorCode, DriveToArvo3Runs<&DriveToArvo3G::GetDeviceErrorCode>},
    {k_Vcs_GotoSafeState, DriveToArvo3Runs<&DriveToArvo3G::SetDisableStateCase>},
    // Firmware information.
    {k_Vcs_GetBaseSectorVersion, DriveToArvo3Reads<kBaseSectorVersion>},
    {k_Vcs_GetSerialNumber, DriveToArvo3Runs<&DriveToArvo3G::GetSerialNumber>},
    // Inputs and outputs.
    {k_Vcs_DigitalInputConfiguration, DriveToArvo3Runs<&DriveToArvo3G::DigitalInputConfiguration>},
    {k_Vcs_DigitalOutputConfiguration, DriveToArvo3Runs<&DriveToArvo3G::DigitalOutputConfiguration>},
    {k_Vcs_GetAllDigitalInputs, DriveToArvo3Reads<kAllDigitalInputs>},
    {k_Vcs_GetAllDigitalOutputs, DriveToArvo3Reads<kAllDigitalOutputs>},
    {k_Vcs_GetAnalogInput, DriveToArvo3Runs<&DriveToArvo3G::GetAnalogInput>},
    {k_Vcs_SetAllDigitalOutputs, DriveToArvo3Writes<kAllDigitalOutputs>},
    {k_Vcs_SetAnalogOutput, DriveToArvo3Writes<kAnalogOutput>},
    {k_Vcs_SetPositionMarkerParameter, DriveToArvo3Writes<kPositionMarkerParameter>},
    {k_Vcs_GetPositionMarkerParameter, DriveToArvo3Reads<kPositionMarkerParameter>},
    {k_Vcs_ActivatePositionMarker, DriveToArvo3Runs<&DriveToArvo3G::ActivatePositionMarker>},
    {k_Vcs_DeactivatePositionMarker, DriveToArvo3Runs<&DriveToArvo3G::DeactivatePositionMarker>},
    {k_Vcs_ReadPositionMarkerCounter, DriveToArvo3Reads<kPositionMarkerCounter>},
    {k_Vcs_ReadPositionMarkerCapturedPosition, DriveToArvo3Runs<&DriveToArvo3G::ReadPositionMarkerCapturedPosition>},
    {k_Vcs_ResetPositionMarkerCounter, DriveToArvo3Constants<kResetPositionMarkerCounter>},
    // Motion information.
    {k_Vcs_GetMovementState, DriveToArvo3Runs<&DriveToArvo3G::GetMovementState>},
    {k_Vcs_GetCurrentIs, DriveToArvo3Reads<kCurrentIs>},
    {k_Vcs_GetPositionIs, DriveToArvo3Reads<kPositionIs>},
    {k_Vcs_GetVelocityIs, DriveToArvo3Reads<kVelocityIs>},
    // Operation modes.
    {k_Vcs_SetOperationMode, DriveToArvo3Writes<kModesOfOperation>},
    {k_Vcs_GetOperationMode, DriveToArvo3Reads<kModesOfOperationDisplay>},
    {k_Vcs_GetCurrentMust, DriveToArvo3Reads<kCurrentMust>},
    {k_Vcs_SetCurrentMust, DriveToArvo3Writes<kCurrentMust>},
    {k_Vcs_ActivateAnalogCurrentSetpoint, &Activate<0x2301, 0, 2>},
    {k_Vcs_DeactivateAnalogCurrentSetpoint, DriveToArvo3Runs<&DriveToArvo3G::DeactivateAnalogSetpoint>},
    {k_Vcs_EnableAnalogCurrentSetpoint, &AnalogEnable<0, true>},
    {k_Vcs_DisableAnalogCurrentSetpoint, &AnalogEnable<0, false>},
    {k_Vcs_GetVelocityMust, DriveToArvo3Reads<kVelocityMust>},
    {k_Vcs_SetVelocityMust, DriveToArvo3Writes<kVelocityMust>},
    {k_Vcs_ActivateAnalogVelocitySetpoint, &Activate<0x2302, 1, 4>},
    {k_Vcs_DeactivateAnalogVelocitySetpoint, DriveToArvo3Runs<&DriveToArvo3G::DeactivateAnalogSetpoint>},
    {k_Vcs_EnableAnalogVelocitySetpoint, &AnalogEnable<1, true>},
    {k_Vcs_DisableAnalogVelocitySetpoint, &AnalogEnable<1, false, true>},
    {k_Vcs_GetPositionMust, DriveToArvo3Reads<kPositionMust>},
    {k_Vcs_SetPositionMust, DriveToArvo3Writes<kPositionMust>},
    {k_Vcs_ActivateAnalogPositionSetpoint, &Activate<0x2303, 2, 4>},
    {k_Vcs_DeactivateAnalogPositionSetpoint, DriveToArvo3Runs<&DriveToArvo3G::DeactivateAnalogSetpoint>},
    {k_Vcs_EnableAnalogPositionSetpoint, &AnalogEnable<2, true>},
    {k_Vcs_DisableAnalogPositionSetpoint, &AnalogEnable<2, false>},
    {k_Vcs_FindHome, DriveToArvo3Runs<&DriveToArvo3G::FindHome>},
    {k_Vcs_GetHomingParameter, DriveToArvo3Reads<kHomingParameter>},
    {k_Vcs_SetHomingParameter, DriveToArvo3Writes<kHomingParameter>},
    {k_Vcs_StopHoming, DriveToArvo3Constants<kStopHoming>},
    {k_Vcs_DefinePosition, DriveToArvo3Writes<kHomePosition>},
    {k_Vcs_GetHomingState, DriveToArvo3Runs<&DriveToArvo3G::GetHomingState>},
    {k_Vcs_GetPositionProfile, DriveToArvo3Reads<kPositionProfile>},
    {k_Vcs_GetTargetPosition, DriveToArvo3Reads<kTargetPosition>},
    {k_Vcs_HaltPositionMovement, DriveToArvo3Constants<kHalt>},
    {k_Vcs_MoveToPosition, DriveToArvo3Runs<&DriveToArvo3G::MoveToPosition>},
    {k_Vcs_SetPositionProfile, DriveToArvo3Writes<kPositionProfile>},
    {k_Vcs_EnablePositionWindow, DriveToArvo3Writes<kPositionWindow>},
    {k_Vcs_DisablePositionWindow, DriveToArvo3Constants<kDisablePositionWindow>},
    {k_Vcs_GetTargetVelocity, DriveToArvo3Reads<kTargetVelocity>},
    {k_Vcs_GetVelocityProfile, DriveToArvo3Reads<kVelocityProfile>},
    {k_Vcs_HaltVelocityMovement, DriveToArvo3Constants<kHalt>},
    {k_Vcs_MoveWithVelocity, DriveToArvo3Runs<&DriveToArvo3G::MoveWithVelocity>},
    {k_Vcs_SetVelocityProfile, DriveToArvo3Writes<kVelocityProfile>},
    {k_Vcs_EnableVelocityWindow, DriveToArvo3Writes<kVelocityWindow>},
    {k_Vcs_DisableVelocityWindow, DriveToArvo3Constants<kDisableVelocityWindow>},
    // Identity and node settings.
    {k_Vcs_ScanningReadVendorId, &Identity<0x0008, 1>},
    {k_Vcs_ReadDeviceType, DriveToArvo3Runs<&DriveToArvo3G::ReadDeviceType>},
    {k_Vcs_ReadDeviceName, DriveToArvo3Runs<&DriveToArvo3G::ReadDeviceName>},
    {k_Vcs_ReadProductCode, &Identity<0x000A, 2>},
    {k_Vcs_ReadRevisionNumber, &Identity<0x000C, 3>},
    {k_Vcs_ReadSerialNumber, &Identity<0x000E, 4>},
    {k_Vcs_ReadStationId, DriveToArvo3Runs<&DriveToArvo3G::ReadStationId>},
    {k_Vcs_WriteStationId, DriveToArvo3Runs<&DriveToArvo3G::WriteStationId>},
    // State machine.
    {k_Vcs_GetFaultState, &StateQuery<&IsInFault>},
    {k_Vcs_ClearFault, DriveToArvo3Constants<kClearFault>},
    {k_Vcs_GetDisableState, &StateQuery<&IsDisabled>},
    {k_Vcs_SetDisableState, DriveToArvo3Runs<&DriveToArvo3G::SetDisableStateCase>},
    {k_Vcs_GetEnableState, &StateQuery<&IsEnabled>},
    {k_Vcs_SetEnableState, DriveToArvo3Runs<&DriveToArvo3G::SetEnableState>},
    {k_Vcs_GetQuickStopState, &StateQuery<&IsQuickStopped>},
    {k_Vcs_SetQuickStopState, DriveToArvo3Runs<&DriveToArvo3G::SetQuickStopState>},
};

}  // namespace

CGatewayDriveToArvo3::CGatewayDriveToArvo3()
{
    CGatewayDriveToArvo3::InitErrorHandling();
}

CGatewayDriveToArvo3::~CGatewayDriveToArvo3() = default;

std::unique_ptr<CGateway> CGatewayDriveToArvo3::Clone() const
{
    auto clone = std::make_unique<CGatewayDriveToArvo3>();
    clone->CopyLayersAndSettings(*this);
    return clone;
}

bool CGatewayDriveToArvo3::InitErrorHandling()
{
    return InitErrorProducer(k_Layer_Application, "GatewayDriveToArvo3");
}

bool CGatewayDriveToArvo3::ProcessCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                                          uint64_t transactionHandle)
{
    if (!AcceptsLayers(command, lowerManager)) {
        return false;
    }
    const bool traceFlag = command != nullptr && command->GetTraceFlag();
    TraceCommandBegin(command, traceFlag, kDriveToArvo3TraceName);
    const bool result = DispatchCommand(command, lowerManager, lowerHandle, transactionHandle);
    TraceCommandEnd(command, traceFlag, kDriveToArvo3TraceName);
    return result;
}

CGatewayDriveToArvo3::Handler CGatewayDriveToArvo3::FindHandler(uint32_t commandId)
{
    return arvo3::FindInTable(kDriveToArvo3Handlers, commandId);
}

bool CGatewayDriveToArvo3::DispatchCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                                           uint64_t transactionHandle)
{
    return arvo3::DispatchFromTable(*this, kDriveToArvo3Handlers, command,
                                    DeviceLayerPath{lowerManager, lowerHandle, transactionHandle});
}

// ---- table-driven commands ----

bool CGatewayDriveToArvo3::ReadValue(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex, uint8_t size,
                                     uint32_t& value, CErrorInfo& errorInfo)
{
    value = 0;
    return ReadObjectChecked(path, index, subIndex, &value, size, &errorInfo);
}

bool CGatewayDriveToArvo3::ReadObjectsToReturns(CCommandRoot& command, const DeviceLayerPath& path,
                                                std::span<const ObjectSlot> slots)
{
    CErrorInfo errorInfo;
    std::array<uint32_t, 8> values{};
    bool result = true;
    for (size_t i = 0; i < slots.size() && result; ++i) {
        result = ReadValue(path, slots[i].index, slots[i].subIndex, slots[i].size, values[i], errorInfo);
    }
    SetCommandStatus(command, result, errorInfo);
    for (size_t i = 0; i < slots.size(); ++i) {
        // A return value wider than its object (a 2-byte count returned as UInt32) is zero-extended.
        const uint32_t width =
            std::clamp<uint32_t>(command.GetReturnParameterLength(slots[i].parameter), slots[i].size, sizeof values[i]);
        command.SetReturnParameterData(slots[i].parameter, &values[i], width);
    }
    return result;
}

bool CGatewayDriveToArvo3::WriteParametersToObjects(CCommandRoot& command, const DeviceLayerPath& path,
                                                    std::span<const ObjectSlot> slots)
{
    CErrorInfo errorInfo;
    bool result = ArgumentsFitSlots(command, slots);
    if (!result) {
        ReportError(&errorInfo, k_Error_BadParameter);
    }
    for (auto slot = slots.begin(); result && slot != slots.end(); ++slot) {
        uint32_t value = 0;
        command.GetParameterData(slot->parameter, &value, slot->size);
        result = WriteObjectChecked(path, slot->index, slot->subIndex, &value, slot->size, &errorInfo);
    }
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayDriveToArvo3::ReadBitsToReturns(CCommandRoot& command, const DeviceLayerPath& path, uint16_t index,
                                             uint8_t subIndex, std::span<const uint8_t> bits)
{
    CErrorInfo errorInfo;
    uint32_t word = 0;
    const bool result = ReadValue(path, index, subIndex, 2, word, errorInfo);
    SetCommandStatus(command, result, errorInfo);
    for (size_t i = 0; i < bits.size(); ++i) {
        const uint32_t flag = (word >> bits[i]) & 1;
        command.SetReturnParameterData(static_cast<int32_t>(i), &flag, sizeof flag);
    }
    return result;
}

bool CGatewayDriveToArvo3::WriteFixedValues(CCommandRoot& command, const DeviceLayerPath& path,
                                            std::span<const FixedWrite> writes)
{
    CErrorInfo errorInfo;
    bool result = true;
    for (const FixedWrite& write : writes) {
        result = WriteObjectChecked(path, write.index, write.subIndex, &write.value, write.size, &errorInfo);
        if (!result) {
            break;
        }
    }
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayDriveToArvo3::UpdateBitOfWord(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex, uint32_t bit,
                                           int32_t flag, CErrorInfo& errorInfo)
{
    uint16_t word = 0;
    if (!ReadObjectChecked(path, index, subIndex, &word, sizeof word, &errorInfo)) {
        return false;
    }
    word = SetBitInWord(bit, word, flag);
    return WriteObjectChecked(path, index, subIndex, &word, sizeof word, &errorInfo);
}

bool CGatewayDriveToArvo3::WriteHighestFunctionality(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex,
                                                     CErrorInfo& errorInfo, int32_t skipped)
{
    for (int value = 15; value >= 0; --value) {
        if (value == skipped) {
            continue;  // settling on it would leave the function active
        }
        errorInfo.Reset();
        const uint16_t functionality = static_cast<uint16_t>(value);
        if (WriteObjectChecked(path, index, subIndex, &functionality, sizeof functionality, &errorInfo)) {
            return true;
        }
    }
    return false;
}

}  // namespace arvo
