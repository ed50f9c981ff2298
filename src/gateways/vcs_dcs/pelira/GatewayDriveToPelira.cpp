// src/gateways/vcs_dcs/pelira/GatewayDriveToPelira.cpp
//
// The drive gateway itself: construction, the processing of one command, the dispatch table
// with the object tables of the commands that only move values, and their runners.
#include "gateways/vcs_dcs/pelira/GatewayDriveToPelira.h"

#include "gateways/vcs_dcs/arvo3/Arvo3HandlerTables.h"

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
constexpr Slot kCurrentIs[] = {{0x6078, 0, 2, 0}};
constexpr Slot kPositionIs[] = {{0x6064, 0, 4, 0}};
constexpr Slot kVelocityIs[] = {{0x606C, 0, 4, 0}};
// Mode selection: the mode is set in and read back from "modes of operation".
constexpr Slot kModesOfOperation[] = {{0x6060, 0, 1, 0}};
// Set values (drive objects, the same for every axis).
constexpr Slot kCurrentMust[] = {{0x2030, 0, 2, 0}};
constexpr Slot kVelocityMust[] = {{0x206B, 0, 4, 0}};
constexpr Slot kPositionMust[] = {{0x2062, 0, 4, 0}};
// Homing, profile position and profile velocity.
constexpr Slot kHomingParameter[] = {{0x609A, 0, 4, 0}, {0x6099, 1, 4, 1}, {0x6099, 2, 4, 2},
                                     {0x30B1, 0, 4, 3}, {0x30B2, 0, 2, 4}, {0x30B0, 0, 4, 5}};
constexpr Slot kHomePosition[] = {{0x30B0, 0, 4, 0}};
constexpr Slot kPositionProfile[] = {{0x6081, 0, 4, 0}, {0x6083, 0, 4, 1}, {0x6084, 0, 4, 2}};
constexpr Slot kTargetPosition[] = {{0x607A, 0, 4, 0}};
constexpr Slot kTargetVelocity[] = {{0x60FF, 0, 4, 0}};
constexpr Slot kVelocityProfile[] = {{0x6083, 0, 4, 0}, {0x6084, 0, 4, 1}};

// ---- constants that commands write ----
constexpr Fixed kHalt[] = {{0x6040, 0, 2, 0x010F}};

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
    {0x10001, DriveToPeliraRuns<&DriveToPeliraG::GetObject>},
    {0x10002, DriveToPeliraRuns<&DriveToPeliraG::SetObject>},
    {0x10031, DriveToPeliraRuns<&DriveToPeliraG::GetCompleteObject>},
    // The parameter group's object access, through which the parameter export and import reach
    // the drive's parameters: the same objects as the CANopen group's.
    {0xB0001, DriveToPeliraRuns<&DriveToPeliraG::GetObject>},
    {0xB0002, DriveToPeliraRuns<&DriveToPeliraG::SetObject>},
    // Persistence.
    {0x10003, DriveToPeliraRuns<&DriveToPeliraG::Restore>},
    {0x10004, DriveToPeliraRuns<&DriveToPeliraG::Store>},
    {0x10005, DriveToPeliraRuns<&DriveToPeliraG::Restore>},
    {0xB0011, DriveToPeliraRuns<&DriveToPeliraG::Store>},
    {0xB0012, DriveToPeliraRuns<&DriveToPeliraG::Restore>},
    {0xB0013, DriveToPeliraRuns<&DriveToPeliraG::Restore>},
    {0xB0021, DriveToPeliraRuns<&DriveToPeliraG::Store>},
    {0xB0022, DriveToPeliraRuns<&DriveToPeliraG::Restore>},
    // Version and device type.
    {0x40001, DriveToPeliraRuns<&DriveToPeliraG::GetVersion>},
    {0x40002, DriveToPeliraRuns<&DriveToPeliraG::GetDeviceType>},
    // Reset, device errors and the safe state.
    {0x50001, DriveToPeliraRuns<&DriveToPeliraG::ResetDeviceCase>},
    {0x50002, DriveToPeliraRuns<&DriveToPeliraG::WaitForRebootCase>},
    {0x50011, DriveToPeliraRuns<&DriveToPeliraG::ClearDeviceErrors>},
    {0x50012, DriveToPeliraRuns<&DriveToPeliraG::GetNbOfDeviceErrors>},
    {0x50013, DriveToPeliraRuns<&DriveToPeliraG::GetDeviceErrorCode>},
    {0x50021, DriveToPeliraRuns<&DriveToPeliraG::GotoSafeState>},
    // Serial number and hardware information.
    {0x70002, DriveToPeliraRuns<&DriveToPeliraG::GetSerialNumber>},
    {0x70003, DriveToPeliraRuns<&DriveToPeliraG::ProgramHardwareInfos>},
    // Motion information.
    {0x90001, &StatusBits<kTargetReachedBit, 0>},
    {0x90002, Reads<kCurrentIs>},
    {0x90004, Reads<kPositionIs>},
    {0x90005, Reads<kVelocityIs>},
    // Operation modes.
    {0xA0001, Writes<kModesOfOperation>},
    {0xA0002, Reads<kModesOfOperation>},
    {0xA0011, Reads<kCurrentMust>},
    {0xA0012, Writes<kCurrentMust>},
    {0xA0031, Reads<kVelocityMust>},
    {0xA0032, Writes<kVelocityMust>},
    {0xA0051, Reads<kPositionMust>},
    {0xA0052, Writes<kPositionMust>},
    {0xA0081, DriveToPeliraRuns<&DriveToPeliraG::FindHome>},
    {0xA0082, DriveToPeliraRuns<&DriveToPeliraG::GetHomingParameter>},
    {0xA0083, Writes<kHomingParameter>},
    {0xA0084, Constants<kHalt>},
    {0xA0085, Writes<kHomePosition>},
    {0xA0086, &StatusBits<kHomingAttainedBit, 1>},
    {0xA0091, Reads<kPositionProfile>},
    {0xA0092, Reads<kTargetPosition>},
    {0xA0093, Constants<kHalt>},
    {0xA0094, DriveToPeliraRuns<&DriveToPeliraG::MoveToPosition>},
    {0xA0095, Writes<kPositionProfile>},
    {0xA00A1, Reads<kTargetVelocity>},
    {0xA00A2, Reads<kVelocityProfile>},
    {0xA00A3, Constants<kHalt>},
    {0xA00A4, DriveToPeliraRuns<&DriveToPeliraG::MoveWithVelocity>},
    {0xA00A5, Writes<kVelocityProfile>},
    // State machine.
    {0xE0001, &StateQuery<&IsInFault>},
    {0xE0002, DriveToPeliraRuns<&DriveToPeliraG::ClearFault>},
    {0xE0003, &StateQuery<&IsDisabled>},
    {0xE0004, DriveToPeliraRuns<&DriveToPeliraG::SetDisableStateCase>},
    {0xE0005, &StateQuery<&IsEnabled>},
    {0xE0006, DriveToPeliraRuns<&DriveToPeliraG::SetEnableState>},
    {0xE0007, &StateQuery<&IsQuickStopped>},
    {0xE0008, DriveToPeliraRuns<&DriveToPeliraG::SetQuickStopState>},
    // Identity and station id.
    {0xD0001, &Identity<8, 1>},   // vendor id
    {0xD0002, DriveToPeliraRuns<&DriveToPeliraG::ReadDeviceType>},
    {0xD0003, DriveToPeliraRuns<&DriveToPeliraG::ReadDeviceName>},
    {0xD0004, &Identity<10, 2>},  // product code
    {0xD0005, &Identity<12, 3>},  // revision number
    {0xD0006, &Identity<14, 4>},  // serial number
    {0xD0013, DriveToPeliraRuns<&DriveToPeliraG::ReadStationId>},
    {0xD0014, DriveToPeliraRuns<&DriveToPeliraG::WriteStationId>},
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

bool CGatewayDriveToPelira::ProcessCommand(CCommandRoot* command, CLayerManagerBase* lowerManager,
                                           uint64_t lowerHandle, uint64_t transactionHandle)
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
    const bool result =
        AxisOf(command, axis, errorInfo) && ReadAxisValue(path, axis, 0x6041, 0, 2, statusword, &errorInfo);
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
