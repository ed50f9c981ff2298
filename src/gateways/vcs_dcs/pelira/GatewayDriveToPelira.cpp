// src/gateways/vcs_dcs/pelira/GatewayDriveToPelira.cpp
//
// The drive gateway itself: construction, the processing of one command, the dispatch table
// with the object tables of the commands that only move values, and their runners.
#include "gateways/vcs_dcs/pelira/GatewayDriveToPelira.h"

#include "gateways/vcs_dcs/arvo3/Arvo3HandlerTables.h"

#include "constants/CiaObjects.h"
#include "core/ApplicationCommandIds.h"
#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "core/Layer.h"
#include "dcs/DiagnosisHistory.h"
#include "gateways/vcs_dcs/common/ObjectValueFit.h"

#include <algorithm>
#include <array>
#include <string>

namespace arvo {

namespace {

const std::string kDriveToPeliraTraceName = "CGatewayDriveToPelira";

using DriveToPeliraG = CGatewayDriveToPelira;
using Slot = DriveToPeliraG::ObjectSlot;
using Fixed = DriveToPeliraG::FixedWrite;

// ---- objects that commands read into their return values or write from their inputs ----
// Motion information.
constexpr Slot kCurrentIs[] = {{k_Cia402_CurrentActualValue, 0, 2, 0}};
constexpr Slot kPositionIs[] = {{k_Cia402_PositionActualValue, 0, 4, 0}};
constexpr Slot kVelocityIs[] = {{k_Cia402_VelocityActualValue, 0, 4, 0}};
// Mode selection: the mode is set in and read back from "modes of operation".
constexpr Slot kModesOfOperation[] = {{k_Cia402_ModesOfOperation, 0, 1, 0}};
// Set values (drive objects, the same for every axis).
constexpr Slot kCurrentMust[] = {{0x2030, 0, 2, 0}};
constexpr Slot kVelocityMust[] = {{0x206B, 0, 4, 0}};
constexpr Slot kPositionMust[] = {{0x2062, 0, 4, 0}};
// Homing, profile position and profile velocity.
constexpr Slot kHomingParameter[] = {{k_Cia402_HomingAcceleration, 0, 4, 0},
                                     {k_Cia402_HomingSpeeds, 1, 4, 1},
                                     {k_Cia402_HomingSpeeds, 2, 4, 2},
                                     {0x30B1, 0, 4, 3},
                                     {0x30B2, 0, 2, 4},
                                     {0x30B0, 0, 4, 5}};
constexpr Slot kHomePosition[] = {{0x30B0, 0, 4, 0}};
constexpr Slot kPositionProfile[] = {{k_Cia402_ProfileVelocity, 0, 4, 0},
                                     {k_Cia402_ProfileAcceleration, 0, 4, 1},
                                     {k_Cia402_ProfileDeceleration, 0, 4, 2}};
constexpr Slot kTargetPosition[] = {{k_Cia402_TargetPosition, 0, 4, 0}};
constexpr Slot kTargetVelocity[] = {{k_Cia402_TargetVelocity, 0, 4, 0}};
constexpr Slot kVelocityProfile[] = {{k_Cia402_ProfileAcceleration, 0, 4, 0}, {k_Cia402_ProfileDeceleration, 0, 4, 1}};

// ---- constants that commands write ----
constexpr Fixed kHalt[] = {{k_Cia402_Controlword, 0, 2, 0x010F}};

// ---- statusword bits ----
constexpr uint8_t kTargetReachedBit[] = {10};
constexpr uint8_t kHomingAttainedBit[] = {12};

template <const auto& Slots>
constexpr auto Reads = &arvo3::Reads<DriveToPeliraG, Slots>;
template <const auto& Slots>
constexpr auto Writes = &arvo3::Writes<DriveToPeliraG, Slots>;
template <const auto& Values>
constexpr auto Constants = &arvo3::Constants<DriveToPeliraG, Values>;
template <auto Member>
constexpr auto DriveToPeliraRuns = &arvo3::Runs<DriveToPeliraG, Member>;

// The statusword bits, then `AlwaysClear` return values of 0 ("homingError" is never reported).
template <const auto& Bits, uint8_t AlwaysClear>
bool StatusBits(DriveToPeliraG& gateway, CCommandRoot& command, const DeviceLayerPath& path)
{
    return gateway.ReadStatusBits(command, path, Bits, AlwaysClear);
}

template <bool (*Test)(uint8_t)>
bool StateQuery(DriveToPeliraG& gateway, CCommandRoot& command, const DeviceLayerPath& path)
{
    return gateway.QueryDeviceState(command, path, Test);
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

template <uint32_t SiiWord, uint8_t SubIndex>
bool Identity(DriveToPeliraG& gateway, CCommandRoot& command, const DeviceLayerPath& path)
{
    return gateway.ReadIdentityValue(command, path, SiiWord, SubIndex);
}

using HandlerRow = arvo3::HandlerRow<DriveToPeliraG>;

// Every id the drive kind serves here, grouped as the command catalogue groups them.
constexpr HandlerRow kDriveToPeliraHandlers[] = {
    // Object access.
    {k_Vcs_GetObject, DriveToPeliraRuns<&DriveToPeliraG::GetObject>},
    {k_Vcs_SetObject, DriveToPeliraRuns<&DriveToPeliraG::SetObject>},
    {k_Vcs_GetCompleteObject, DriveToPeliraRuns<&DriveToPeliraG::GetCompleteObject>},
    // The parameter group's object access, through which the parameter export and import reach
    // the drive's parameters: the same objects as the CANopen group's.
    {k_Vcs_ParameterGetObject, DriveToPeliraRuns<&DriveToPeliraG::GetObject>},
    {k_Vcs_ParameterSetObject, DriveToPeliraRuns<&DriveToPeliraG::SetObject>},
    // Persistence.
    {k_Vcs_Restore, DriveToPeliraRuns<&DriveToPeliraG::Restore>},
    {k_Vcs_Store, DriveToPeliraRuns<&DriveToPeliraG::Store>},
    {k_Vcs_RestoreFactory, DriveToPeliraRuns<&DriveToPeliraG::Restore>},
    {k_Vcs_ParameterStore, DriveToPeliraRuns<&DriveToPeliraG::Store>},
    {k_Vcs_ParameterRestore, DriveToPeliraRuns<&DriveToPeliraG::Restore>},
    {k_Vcs_ParameterRestoreFactory, DriveToPeliraRuns<&DriveToPeliraG::Restore>},
    {k_Vcs_StoreAll, DriveToPeliraRuns<&DriveToPeliraG::Store>},
    {k_Vcs_RestoreAll, DriveToPeliraRuns<&DriveToPeliraG::Restore>},
    // Version and device type.
    {k_Vcs_GetVersion, DriveToPeliraRuns<&DriveToPeliraG::GetVersion>},
    {k_Vcs_GetDeviceType, DriveToPeliraRuns<&DriveToPeliraG::GetDeviceType>},
    // Reset, device errors and the safe state.
    {k_Vcs_ResetDevice, DriveToPeliraRuns<&DriveToPeliraG::ResetDeviceCase>},
    {k_Vcs_WaitForReboot, DriveToPeliraRuns<&DriveToPeliraG::WaitForRebootCase>},
    {k_Vcs_ClearDeviceErrors, DriveToPeliraRuns<&DriveToPeliraG::ClearDeviceErrors>},
    {k_Vcs_GetNbOfDeviceErrors, DriveToPeliraRuns<&DriveToPeliraG::GetNbOfDeviceErrors>},
    {k_Vcs_GetDeviceErrorCode, DriveToPeliraRuns<&DriveToPeliraG::GetDeviceErrorCode>},
    {k_Vcs_GotoSafeState, DriveToPeliraRuns<&DriveToPeliraG::GotoSafeState>},
    // Serial number and hardware information.
    {k_Vcs_GetSerialNumber, DriveToPeliraRuns<&DriveToPeliraG::GetSerialNumber>},
    {k_Vcs_ProgramHardwareInfos, DriveToPeliraRuns<&DriveToPeliraG::ProgramHardwareInfos>},
    // Motion information.
    {k_Vcs_GetMovementState, &StatusBits<kTargetReachedBit, 0>},
    {k_Vcs_GetCurrentIs, Reads<kCurrentIs>},
    {k_Vcs_GetPositionIs, Reads<kPositionIs>},
    {k_Vcs_GetVelocityIs, Reads<kVelocityIs>},
    // Operation modes.
    {k_Vcs_SetOperationMode, Writes<kModesOfOperation>},
    {k_Vcs_GetOperationMode, Reads<kModesOfOperation>},
    {k_Vcs_GetCurrentMust, Reads<kCurrentMust>},
    {k_Vcs_SetCurrentMust, Writes<kCurrentMust>},
    {k_Vcs_GetVelocityMust, Reads<kVelocityMust>},
    {k_Vcs_SetVelocityMust, Writes<kVelocityMust>},
    {k_Vcs_GetPositionMust, Reads<kPositionMust>},
    {k_Vcs_SetPositionMust, Writes<kPositionMust>},
    {k_Vcs_FindHome, DriveToPeliraRuns<&DriveToPeliraG::FindHome>},
    {k_Vcs_GetHomingParameter, DriveToPeliraRuns<&DriveToPeliraG::GetHomingParameter>},
    {k_Vcs_SetHomingParameter, Writes<kHomingParameter>},
    {k_Vcs_StopHoming, Constants<kHalt>},
    {k_Vcs_DefinePosition, Writes<kHomePosition>},
    {k_Vcs_GetHomingState, &StatusBits<kHomingAttainedBit, 1>},
    {k_Vcs_GetPositionProfile, Reads<kPositionProfile>},
    {k_Vcs_GetTargetPosition, Reads<kTargetPosition>},
    {k_Vcs_HaltPositionMovement, Constants<kHalt>},
    {k_Vcs_MoveToPosition, DriveToPeliraRuns<&DriveToPeliraG::MoveToPosition>},
    {k_Vcs_SetPositionProfile, Writes<kPositionProfile>},
    {k_Vcs_GetTargetVelocity, Reads<kTargetVelocity>},
    {k_Vcs_GetVelocityProfile, Reads<kVelocityProfile>},
    {k_Vcs_HaltVelocityMovement, Constants<kHalt>},
    {k_Vcs_MoveWithVelocity, DriveToPeliraRuns<&DriveToPeliraG::MoveWithVelocity>},
    {k_Vcs_SetVelocityProfile, Writes<kVelocityProfile>},
    // State machine.
    {k_Vcs_GetFaultState, &StateQuery<&IsInFault>},
    {k_Vcs_ClearFault, DriveToPeliraRuns<&DriveToPeliraG::ClearFault>},
    {k_Vcs_GetDisableState, &StateQuery<&IsDisabled>},
    {k_Vcs_SetDisableState, DriveToPeliraRuns<&DriveToPeliraG::SetDisableStateCase>},
    {k_Vcs_GetEnableState, &StateQuery<&IsEnabled>},
    {k_Vcs_SetEnableState, DriveToPeliraRuns<&DriveToPeliraG::SetEnableState>},
    {k_Vcs_GetQuickStopState, &StateQuery<&IsQuickStopped>},
    {k_Vcs_SetQuickStopState, DriveToPeliraRuns<&DriveToPeliraG::SetQuickStopState>},
    // Identity and station id.
    {k_Vcs_ScanningReadVendorId, &Identity<8, 1>},  // vendor id
    {k_Vcs_ReadDeviceType, DriveToPeliraRuns<&DriveToPeliraG::ReadDeviceType>},
    {k_Vcs_ReadDeviceName, DriveToPeliraRuns<&DriveToPeliraG::ReadDeviceName>},
    {k_Vcs_ReadProductCode, &Identity<10, 2>},     // product code
    {k_Vcs_ReadRevisionNumber, &Identity<12, 3>},  // revision number
    {k_Vcs_ReadSerialNumber, &Identity<14, 4>},    // serial number
    {k_Vcs_ReadStationId, DriveToPeliraRuns<&DriveToPeliraG::ReadStationId>},
    {k_Vcs_WriteStationId, DriveToPeliraRuns<&DriveToPeliraG::WriteStationId>},
};

}  // namespace

CGatewayDriveToPelira::CGatewayDriveToPelira() : m_diagnosisHistory(std::make_unique<CDiagnosisHistory>())
{
    CGatewayDriveToPelira::InitErrorHandling();
}

CGatewayDriveToPelira::~CGatewayDriveToPelira() = default;

std::unique_ptr<CGateway> CGatewayDriveToPelira::Clone() const
{
    auto clone = std::make_unique<CGatewayDriveToPelira>();
    clone->CopyLayersAndSettings(*this);
    clone->SetWaitClock(GetSharedWaitClock());
    return clone;
}

bool CGatewayDriveToPelira::InitErrorHandling()
{
    return InitErrorProducer(k_Layer_Application, "GatewayDriveToPelira");
}

bool CGatewayDriveToPelira::ProcessCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                                           uint64_t transactionHandle)
{
    if (!AcceptsLayers(command, lowerManager)) {
        return false;
    }
    const bool traceFlag = command != nullptr && command->GetTraceFlag();
    TraceCommandBegin(command, traceFlag, kDriveToPeliraTraceName);
    const bool result = DispatchCommand(command, lowerManager, lowerHandle, transactionHandle);
    TraceCommandEnd(command, traceFlag, kDriveToPeliraTraceName);
    return result;
}

bool CGatewayDriveToPelira::DispatchCommand(CCommandRoot* command, CLayerManagerBase* lowerManager,
                                            uint64_t lowerHandle, uint64_t transactionHandle)
{
    return arvo3::DispatchFromTable(*this, kDriveToPeliraHandlers, command,
                                    DeviceLayerPath{lowerManager, lowerHandle, transactionHandle});
}

// ---- table-driven commands ----

namespace {

// Every slot's return value, 0 for one not read; one wider than its object is zero-extended.
void SetSlotReturns(CCommandRoot& command, std::span<const DriveToPeliraG::ObjectSlot> slots, const uint32_t* values)
{
    for (size_t i = 0; i < slots.size(); ++i) {
        const uint32_t width =
            std::clamp<uint32_t>(command.GetReturnParameterLength(slots[i].parameter), slots[i].size, sizeof values[i]);
        command.SetReturnParameterData(slots[i].parameter, &values[i], width);
    }
}

}  // namespace

bool CGatewayDriveToPelira::AxisOf(const CCommandRoot& command, uint16_t& axis, CErrorInfo& errorInfo) const
{
    return GetAxisId(&command, axis, &errorInfo);
}

bool CGatewayDriveToPelira::ReadObjectsToReturns(CCommandRoot& command, const DeviceLayerPath& path,
                                                 std::span<const ObjectSlot> slots)
{
    CErrorInfo errorInfo;
    std::array<uint32_t, 8> values{};
    uint16_t axis = 0;
    bool result = AxisOf(command, axis, errorInfo);
    for (size_t i = 0; i < slots.size() && result; ++i) {
        result = ReadAxisValue(path, axis, slots[i].index, slots[i].subIndex, slots[i].size, values[i], &errorInfo);
    }
    SetCommandStatus(command, result, errorInfo);
    SetSlotReturns(command, slots, values.data());
    return result;
}

bool CGatewayDriveToPelira::GetHomingParameter(CCommandRoot& command, const DeviceLayerPath& path)
{
    constexpr uint16_t k_CurrentThreshold = 0x30B2;
    CErrorInfo errorInfo;
    std::array<uint32_t, std::size(kHomingParameter)> values{};
    uint16_t axis = 0;
    bool result = AxisOf(command, axis, errorInfo);
    for (size_t i = 0; i < values.size() && result; ++i) {
        const ObjectSlot& slot = kHomingParameter[i];
        result = ReadAxisValue(path, axis, slot.index, slot.subIndex, slot.size, values[i], &errorInfo);
        if (!result && slot.index == k_CurrentThreshold) {
            // Not every axis has a current threshold: its read does not stop the sequence.
            values[i] = 0;
            errorInfo.Reset();
            result = true;
        }
    }
    SetCommandStatus(command, result, errorInfo);
    SetSlotReturns(command, kHomingParameter, values.data());
    return result;
}

bool CGatewayDriveToPelira::WriteParametersToObjects(CCommandRoot& command, const DeviceLayerPath& path,
                                                     std::span<const ObjectSlot> slots)
{
    CErrorInfo errorInfo;
    uint16_t axis = 0;
    bool result = AxisOf(command, axis, errorInfo);
    if (result && !ArgumentsFitSlots(command, slots)) {
        ReportError(&errorInfo, k_Error_BadParameter);
        result = false;
    }
    for (size_t i = 0; i < slots.size() && result; ++i) {
        uint32_t value = 0;
        command.GetParameterData(slots[i].parameter, &value, slots[i].size);
        result = WriteObjectChecked(path, GetAxisObjectIndex(axis, slots[i].index), slots[i].subIndex, &value,
                                    slots[i].size, &errorInfo);
    }
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayDriveToPelira::WriteFixedValues(CCommandRoot& command, const DeviceLayerPath& path,
                                             std::span<const FixedWrite> writes)
{
    CErrorInfo errorInfo;
    uint16_t axis = 0;
    bool result = AxisOf(command, axis, errorInfo);
    for (size_t i = 0; i < writes.size() && result; ++i) {
        result = WriteObjectChecked(path, GetAxisObjectIndex(axis, writes[i].index), writes[i].subIndex,
                                    &writes[i].value, writes[i].size, &errorInfo);
    }
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayDriveToPelira::ReadStatusBits(CCommandRoot& command, const DeviceLayerPath& path,
                                           std::span<const uint8_t> bits, uint8_t alwaysClear)
{
    CErrorInfo errorInfo;
    uint16_t axis = 0;
    uint32_t statusword = 0;
    const bool result = AxisOf(command, axis, errorInfo) &&
                        ReadAxisValue(path, axis, k_Cia402_Statusword, 0, 2, statusword, &errorInfo);
    SetCommandStatus(command, result, errorInfo);
    int32_t position = 0;
    for (const uint8_t bit : bits) {
        const uint32_t flag = (statusword >> bit) & 1;
        command.SetReturnParameterData(position++, &flag, sizeof flag);
    }
    for (uint8_t i = 0; i < alwaysClear; ++i) {
        const uint32_t clear = 0;
        command.SetReturnParameterData(position++, &clear, sizeof clear);
    }
    return result;
}

// ---- persistence and reset ----

bool CGatewayDriveToPelira::Store(CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    const bool result = StoreParameters(path, 1, &errorInfo);
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayDriveToPelira::Restore(CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    const bool result = RestoreParameters(path, 1, &errorInfo);
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayDriveToPelira::ResetDeviceCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    uint32_t waitForReboot = 0;
    uint32_t rebootTimeout = 0;
    command.GetParameterData(0, &waitForReboot, sizeof waitForReboot);
    command.GetParameterData(1, &rebootTimeout, sizeof rebootTimeout);
    CErrorInfo errorInfo;
    const bool result = ResetDevice(path, waitForReboot != 0, rebootTimeout, &errorInfo);
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayDriveToPelira::WaitForRebootCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    uint32_t rebootTimeout = 0;
    command.GetParameterData(0, &rebootTimeout, sizeof rebootTimeout);
    CErrorInfo errorInfo;
    const bool result = WaitForReboot(path, rebootTimeout, &errorInfo);
    SetCommandStatus(command, result, errorInfo);
    return result;
}

}  // namespace arvo
