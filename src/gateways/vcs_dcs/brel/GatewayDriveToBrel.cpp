// src/gateways/vcs_dcs/brel/GatewayDriveToBrel.cpp
//
// The drive gateway itself: construction, the processing of one command, the dispatch table
// (the CiA 402 profile's commands and the rows of the family's own objects), and the handlers
// of its own.
#include "gateways/vcs_dcs/brel/GatewayDriveToBrel.h"

#include "constants/CiaObjects.h"
#include "core/ApplicationCommandIds.h"
#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "core/Layer.h"
#include "gateways/vcs_dcs/brel/BrelFamily.h"
#include "gateways/vcs_dcs/brel/BrelFunctionConfiguration.h"
#include "gateways/vcs_dcs/common/Cia402Profile.h"
#include "gateways/vcs_dcs/common/GatewayHandlerRows.h"
#include "gateways/vcs_dcs/common/ObjectCommandEngine.h"
#include "gateways/vcs_dcs/common/ObjectValueFit.h"

#include <iterator>
#include <string>

namespace arvo {

namespace {

const std::string k_TraceName = "CGatewayDriveToBrel";

using G = CGatewayDriveToBrel;
using handler_rows::Runs;
using Row = SObjectRow;

// The profile's handler of the id, bound when the program is built.
template <uint32_t Id>
constexpr auto Profile = handler_rows::ProfileRow<G, Id>;
template <const auto& Rows>
constexpr handler_rows::Handler<G> Reads = &ReadsRows<G, Rows>;
template <const auto& Rows>
constexpr handler_rows::Handler<G> Writes = &WritesRows<G, Rows>;

// ---- the family's objects that commands read into their returns or write from their arguments ----
constexpr Row k_EncoderRows[] = {{k_Brel_Encoder, 1, 2, 0}, {k_Brel_Encoder, 2, 2, 1}};
constexpr Row k_CurrentMustRows[] = {{k_Brel_CurrentMust, 0, 2, 0}};
constexpr Row k_VelocityMustRows[] = {{k_Brel_VelocityMust, 0, 4, 0}};
constexpr Row k_PositionMustRows[] = {{k_Brel_PositionMust, 0, 4, 0}};

// The homing parameters: the profile's, then the current threshold and the home position, which
// not every device has.
constexpr Row k_HomingRows[] = {{k_Cia402_HomingAcceleration, 0, 4, 0},   {k_Cia402_HomingSpeeds, 1, 4, 1},
                                {k_Cia402_HomingSpeeds, 2, 4, 2},         {k_Cia402_HomeOffset, 0, 4, 3},
                                {k_Brel_HomingCurrentThreshold, 0, 2, 4}, {k_Brel_HomePosition, 0, 4, 5}};
constexpr size_t k_ThresholdRow = 4;
constexpr size_t k_HomePositionRow = 5;

// Every id the gateway accepts; "Profile" runs the CiA 402 profile's handler of the id, whose
// objects and controlwords are the family's.
constexpr handler_rows::HandlerRow<G> k_Handlers[] = {
    Profile<k_Vcs_GetObject>,
    Profile<k_Vcs_SetObject>,
    {k_Vcs_Restore, &Runs<G, &G::RestoreCase>},
    Profile<k_Vcs_Store>,
    {k_Vcs_ParameterStore, &RunsProfile<G, &CCia402Profile::Store>},
    {k_Vcs_ParameterRestore, &Runs<G, &G::RestoreCase>},
    {k_Vcs_RequestCANFrame, &Runs<G, &G::RequestCANFrameCase>},
    {k_Vcs_SendCANFrame, &Runs<G, &G::SendCANFrameCase>},
    {k_Vcs_ReadCANFrame, &Runs<G, &G::ReadCANFrameCase>},
    {k_Vcs_SendNMTService, &Runs<G, &G::SendNMTServiceCase>},
    {k_Vcs_SendLSSFrame, &Runs<G, &G::SendLSSFrameCase>},
    {k_Vcs_ReadLSSFrame, &Runs<G, &G::ReadLSSFrameCase>},
    Profile<k_Vcs_SetPositionRegulatorGain>,
    Profile<k_Vcs_GetPositionRegulatorGain>,
    Profile<k_Vcs_SetVelocityRegulatorGain>,
    Profile<k_Vcs_GetVelocityRegulatorGain>,
    Profile<k_Vcs_SetCurrentRegulatorGain>,
    Profile<k_Vcs_GetCurrentRegulatorGain>,
    Profile<k_Vcs_SetMotorParameter>,
    Profile<k_Vcs_GetMotorParameter>,
    {k_Vcs_SetEncoderParameter, Writes<k_EncoderRows>},
    {k_Vcs_GetEncoderParameter, Reads<k_EncoderRows>},
    {k_Vcs_GetVersion, Reads<k_BrelVersionRows<k_Brel_Version>>},
    Profile<k_Vcs_GetDeviceType>,
    Profile<k_Vcs_ResetDevice>,
    Profile<k_Vcs_WaitForReboot>,
    Profile<k_Vcs_ClearDeviceErrors>,
    {k_Vcs_GetNbOfDeviceErrors, Reads<k_BrelNbOfDeviceErrorsRows>},
    {k_Vcs_GetDeviceErrorCode, &Runs<G, &G::GetDeviceErrorCode>},
    Profile<k_Vcs_GotoSafeState>,
    {k_Vcs_DigitalInputConfiguration, &ConfiguresFunction<G, k_BrelDigitalInputConfiguration>},
    {k_Vcs_DigitalOutputConfiguration, &ConfiguresFunction<G, k_BrelDigitalOutputConfiguration>},
    {k_Vcs_GetAllDigitalInputs, Reads<k_BrelAllDigitalInputsRows>},
    {k_Vcs_GetAllDigitalOutputs, Reads<k_BrelAllDigitalOutputsRows>},
    {k_Vcs_GetAnalogInput, &Runs<G, &G::GetAnalogInput>},
    {k_Vcs_SetAllDigitalOutputs, Writes<k_BrelAllDigitalOutputsRows>},
    Profile<k_Vcs_GetMovementState>,
    Profile<k_Vcs_GetCurrentIs>,
    Profile<k_Vcs_GetPositionIs>,
    Profile<k_Vcs_GetVelocityIs>,
    Profile<k_Vcs_SetOperationMode>,
    Profile<k_Vcs_GetOperationMode>,
    {k_Vcs_GetCurrentMust, Reads<k_CurrentMustRows>},
    {k_Vcs_SetCurrentMust, Writes<k_CurrentMustRows>},
    {k_Vcs_GetVelocityMust, Reads<k_VelocityMustRows>},
    {k_Vcs_SetVelocityMust, Writes<k_VelocityMustRows>},
    {k_Vcs_GetPositionMust, Reads<k_PositionMustRows>},
    {k_Vcs_SetPositionMust, Writes<k_PositionMustRows>},
    Profile<k_Vcs_FindHome>,
    {k_Vcs_GetHomingParameter, &Runs<G, &G::GetHomingParameter>},
    {k_Vcs_SetHomingParameter, &Runs<G, &G::SetHomingParameter>},
    Profile<k_Vcs_StopHoming>,
    Profile<k_Vcs_GetPositionProfile>,
    Profile<k_Vcs_GetTargetPosition>,
    Profile<k_Vcs_HaltPositionMovement>,
    {k_Vcs_MoveToPosition, &Runs<G, &G::MoveToPosition>},
    Profile<k_Vcs_SetPositionProfile>,
    Profile<k_Vcs_GetTargetVelocity>,
    Profile<k_Vcs_GetVelocityProfile>,
    Profile<k_Vcs_HaltVelocityMovement>,
    Profile<k_Vcs_MoveWithVelocity>,
    Profile<k_Vcs_SetVelocityProfile>,
    Profile<k_Vcs_GetFaultState>,
    // The fault reset alone: the profile's clear fault reads the state and disables the voltage first.
    {k_Vcs_ClearFault, Writes<k_BrelFaultResetRows>},
    Profile<k_Vcs_GetDisableState>,
    Profile<k_Vcs_SetDisableState>,
    Profile<k_Vcs_GetEnableState>,
    Profile<k_Vcs_SetEnableState>,
    Profile<k_Vcs_GetQuickStopState>,
    Profile<k_Vcs_SetQuickStopState>,
};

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

// Whether an access failed only because the device lacks the object; the failure is then
// forgotten.
bool ObjectMissing(CErrorInfo& errorInfo)
{
    if (errorInfo.GetErrorCode() != k_Error_DeviceObjectDoesNotExist) {
        return false;
    }
    errorInfo.Reset();
    return true;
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
    return RunTraced(command, lowerManager, k_TraceName,
                     [&] { return DispatchCommand(command, lowerManager, lowerHandle, transactionHandle); });
}

bool CGatewayDriveToBrel::DispatchCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                                          uint64_t transactionHandle)
{
    return handler_rows::DispatchFromTable<k_Handlers>(*this, command,
                                           DeviceLayerPath{lowerManager, lowerHandle, transactionHandle});
}

// ---- object access, services and device errors ----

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
    return IndexedReadCase(command, path, k_Brel_AnalogInputs, 2, 0);
}

// ---- homing parameters ----

bool CGatewayDriveToBrel::GetHomingParameter(CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    SObjectAddress address;
    uint32_t values[std::size(k_HomingRows)] = {};
    bool result = AddressObjects(command, path, address, errorInfo);
    for (size_t i = 0; result && i < k_ThresholdRow; ++i) {
        result = ReadRow(path, address, k_HomingRows[i], values[i], errorInfo);
    }
    if (result) {
        // The threshold is read, but a device may lack it: its outcome decides nothing.
        CErrorInfo thresholdError;
        static_cast<void>(ReadRow(path, address, k_HomingRows[k_ThresholdRow], values[k_ThresholdRow], thresholdError));
        result = ReadRow(path, address, k_HomingRows[k_HomePositionRow], values[k_HomePositionRow], errorInfo) ||
                 ObjectMissing(errorInfo);
    }
    SetCommandStatus(command, result, errorInfo);
    CObjectCommandEngine::SetRowReturns(command, k_HomingRows, values);
    return result;
}

bool CGatewayDriveToBrel::SetHomingParameter(CCommandRoot& command, const DeviceLayerPath& path)
{
    command.ResetStatus();
    CErrorInfo errorInfo;
    SObjectAddress address;
    bool result = AddressObjects(command, path, address, errorInfo);
    for (size_t i = 0; result && i < std::size(k_HomingRows); ++i) {
        uint32_t value = 0;
        command.GetParameterData(k_HomingRows[i].parameter, &value, k_HomingRows[i].size);
        result = WriteObjectValue(path, address, k_HomingRows[i].index, k_HomingRows[i].subIndex, k_HomingRows[i].size,
                                  value, errorInfo) ||
                 (i == k_HomePositionRow && ObjectMissing(errorInfo));
    }
    SetCommandStatus(command, result, errorInfo);
    return result;
}

// ---- profile position ----

// The start controlword alone after the target: the profile's move enables the operation first.
bool CGatewayDriveToBrel::MoveToPosition(CCommandRoot& command, const DeviceLayerPath& path)
{
    const auto target = Argument<uint32_t>(command, 0);
    const bool absolute = Argument<uint32_t>(command, 1) != 0;
    const bool immediately = Argument<uint32_t>(command, 2) != 0;
    const uint16_t controlword = CCia402Profile::PositionStartControlword(absolute, immediately);
    CErrorInfo errorInfo;
    SObjectAddress address;
    const bool result = AddressObjects(command, path, address, errorInfo) &&
                        WriteObjectValue(path, address, k_Cia402_TargetPosition, 0, 4, target, errorInfo) &&
                        WriteObjectValue(path, address, k_Cia402_Controlword, 0, 2, controlword, errorInfo);
    SetCommandStatus(command, result, errorInfo);
    return result;
}

}  // namespace arvo
