// src/gateways/vcs_dcs/arvo3/GatewayDriveToArvo3.cpp
//
// The drive gateway itself: construction, the processing of one command, the dispatch table
// with the object tables of the commands that only move values, and their two runners.
#include "gateways/vcs_dcs/arvo3/GatewayDriveToArvo3.h"

#include "gateways/vcs_dcs/arvo3/Arvo3HandlerTables.h"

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
constexpr Slot kDeviceType[] = {{0x1000, 0, 4, 0}};
constexpr Slot kBaseSectorVersion[] = {{0x2003, 5, 2, 0}};
// Configuration.
constexpr Slot kPositionGain[] = {{0x60FB, 1, 2, 0}, {0x60FB, 2, 2, 1}, {0x60FB, 3, 2, 2}};
constexpr Slot kPositionFeedForward[] = {{0x60FB, 4, 2, 0}, {0x60FB, 5, 2, 1}};
constexpr Slot kVelocityGain[] = {{0x60F9, 1, 2, 0}, {0x60F9, 2, 2, 1}};
constexpr Slot kVelocityFeedForward[] = {{0x60F9, 4, 2, 0}, {0x60F9, 5, 2, 1}};
constexpr Slot kCurrentGain[] = {{0x60F6, 1, 2, 0}, {0x60F6, 2, 2, 1}};
constexpr Slot kMaxFollowingError[] = {{0x6065, 0, 4, 0}};
constexpr Slot kMaxProfileVelocity[] = {{0x607F, 0, 4, 0}};
constexpr Slot kMaxAcceleration[] = {{0x60C5, 0, 4, 0}};
constexpr Slot kMotorParameter[] = {
    {0x6402, 0, 2, 0}, {0x6410, 1, 2, 1}, {0x6410, 2, 2, 2}, {0x6410, 3, 1, 3}, {0x6410, 5, 2, 4}};
constexpr Slot kMotorType[] = {{0x6402, 0, 2, 0}};
constexpr Slot kDcMotorParameter[] = {{0x6410, 1, 2, 0}, {0x6410, 2, 2, 1}, {0x6410, 5, 2, 2}};
constexpr Slot kEcMotorParameter[] = {{0x6410, 1, 2, 0}, {0x6410, 2, 2, 1}, {0x6410, 5, 2, 2}, {0x6410, 3, 1, 3}};
constexpr Slot kEncoderParameter[] = {{0x2210, 1, 2, 0}, {0x2210, 2, 2, 1}};
constexpr Slot kSensorType[] = {{0x2210, 2, 2, 0}};
// Device errors, motion information and mode selection.
constexpr Slot kNbOfDeviceErrors[] = {{0x2F03, 0, 1, 0}};
constexpr Slot kCurrentIs[] = {{0x6078, 0, 2, 0}};
constexpr Slot kPositionIs[] = {{0x6064, 0, 4, 0}};
constexpr Slot kVelocityIs[] = {{0x606C, 0, 4, 0}};
constexpr Slot kModesOfOperation[] = {{0x6060, 0, 1, 0}};
constexpr Slot kModesOfOperationDisplay[] = {{0x6061, 0, 1, 0}};
// Operation modes.
constexpr Slot kCurrentMust[] = {{0x2030, 0, 2, 0}};
constexpr Slot kVelocityMust[] = {{0x206B, 0, 4, 0}};
constexpr Slot kPositionMust[] = {{0x2062, 0, 4, 0}};
constexpr Slot kHomingParameter[] = {{0x609A, 0, 4, 0}, {0x6099, 1, 4, 1}, {0x6099, 2, 4, 2},
                                     {0x607C, 0, 4, 3}, {0x2080, 0, 2, 4}, {0x2081, 0, 4, 5}};
constexpr Slot kHomePosition[] = {{0x2081, 0, 4, 0}};
constexpr Slot kPositionProfile[] = {{0x6081, 0, 4, 0}, {0x6083, 0, 4, 1}, {0x6084, 0, 4, 2}};
constexpr Slot kTargetPosition[] = {{0x607A, 0, 4, 0}};
constexpr Slot kPositionWindow[] = {{0x6067, 0, 4, 0}, {0x6068, 0, 2, 1}};
constexpr Slot kTargetVelocity[] = {{0x60FF, 0, 4, 0}};
constexpr Slot kVelocityProfile[] = {{0x6083, 0, 4, 0}, {0x6084, 0, 4, 1}};
constexpr Slot kVelocityWindow[] = {{0x606D, 0, 4, 0}, {0x606E, 0, 2, 1}};
// Inputs and outputs.
constexpr Slot kAllDigitalInputs[] = {{0x2071, 1, 2, 0}};
constexpr Slot kAllDigitalOutputs[] = {{0x2078, 1, 2, 0}};
constexpr Slot kAnalogOutput[] = {{0x207E, 0, 2, 1}};  // input 0, the output number, is not used
constexpr Slot kPositionMarkerParameter[] = {{0x2074, 2, 1, 0}, {0x2074, 3, 1, 1}};
constexpr Slot kPositionMarkerCounter[] = {{0x2074, 4, 2, 0}};

// ---- constants that commands write ----
constexpr Fixed kStopHoming[] = {{0x6040, 0, 2, 0x001F}, {0x6040, 0, 2, 0x000F}};
constexpr Fixed kHalt[] = {{0x6040, 0, 2, 0x010F}};
constexpr Fixed kDisablePositionWindow[] = {{0x6067, 0, 4, 0xFFFFFFFF}, {0x6068, 0, 2, 0}};
constexpr Fixed kDisableVelocityWindow[] = {{0x606D, 0, 4, 0xFFFFFFFF}, {0x606E, 0, 2, 0}};
constexpr Fixed kClearFault[] = {{0x6040, 0, 2, 0x0080}, {0x2F03, 0, 1, 0}};
constexpr Fixed kFaultReset[] = {{0x6040, 0, 2, 0x0080}};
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
    {0x10001, DriveToArvo3Runs<&DriveToArvo3G::GetObject>},
    {0x10002, DriveToArvo3Runs<&DriveToArvo3G::SetObject>},
    {0x10003, &DriveToArvo3Restores<1>},
    {0x10004, DriveToArvo3Runs<&DriveToArvo3G::Store>},
    {0x10005, &DriveToArvo3Restores<4>},
    // Configuration.
    {0x20001, DriveToArvo3Writes<kPositionGain>},
    {0x20002, DriveToArvo3Reads<kPositionGain>},
    {0x20003, DriveToArvo3Writes<kPositionFeedForward>},
    {0x20004, DriveToArvo3Reads<kPositionFeedForward>},
    {0x20011, DriveToArvo3Writes<kVelocityGain>},
    {0x20012, DriveToArvo3Reads<kVelocityGain>},
    {0x20013, DriveToArvo3Writes<kVelocityFeedForward>},
    {0x20014, DriveToArvo3Reads<kVelocityFeedForward>},
    {0x20021, DriveToArvo3Writes<kCurrentGain>},
    {0x20022, DriveToArvo3Reads<kCurrentGain>},
    {0x20031, DriveToArvo3Writes<kMaxFollowingError>},
    {0x20032, DriveToArvo3Reads<kMaxFollowingError>},
    {0x20033, DriveToArvo3Writes<kMaxProfileVelocity>},
    {0x20034, DriveToArvo3Reads<kMaxProfileVelocity>},
    {0x20035, DriveToArvo3Writes<kMaxAcceleration>},
    {0x20036, DriveToArvo3Reads<kMaxAcceleration>},
    {0x20051, DriveToArvo3Writes<kMotorParameter>},
    {0x20052, DriveToArvo3Reads<kMotorParameter>},
    {0x20053, DriveToArvo3Writes<kMotorType>},
    {0x20054, DriveToArvo3Reads<kMotorType>},
    {0x20055, DriveToArvo3Writes<kDcMotorParameter>},
    {0x20056, DriveToArvo3Reads<kDcMotorParameter>},
    {0x20057, DriveToArvo3Writes<kEcMotorParameter>},
    {0x20058, DriveToArvo3Reads<kEcMotorParameter>},
    {0x20061, DriveToArvo3Writes<kEncoderParameter>},
    {0x20062, DriveToArvo3Reads<kEncoderParameter>},
    {0x20063, DriveToArvo3Writes<kSensorType>},
    {0x20064, DriveToArvo3Reads<kSensorType>},
    {0x20065, DriveToArvo3Runs<&DriveToArvo3G::SetIncEncoderParameter>},
    {0x20066, DriveToArvo3Runs<&DriveToArvo3G::GetIncEncoderParameter>},
    {0x20067, DriveToArvo3Runs<&DriveToArvo3G::SetHallSensorParameter>},
    {0x20068, DriveToArvo3Runs<&DriveToArvo3G::GetHallSensorParameter>},
    {0x20069, DriveToArvo3Runs<&DriveToArvo3G::SetSsiAbsEncoderParameter>},
    {0x20070, DriveToArvo3Runs<&DriveToArvo3G::GetSsiAbsEncoderParameter>},
    // Device information.
    {0x40001, DriveToArvo3Reads<kVersion>},
    {0x40002, DriveToArvo3Reads<kDeviceType>},
    // Device errors and reset.
    {0x50001, DriveToArvo3Runs<&DriveToArvo3G::ResetDeviceCase>},
    {0x50002, DriveToArvo3Runs<&DriveToArvo3G::WaitForRebootCase>},
    {0x50011, DriveToArvo3Constants<kFaultReset>},
    {0x50012, DriveToArvo3Reads<kNbOfDeviceErrors>},
    {0x50013, DriveToArvo3Runs<&DriveToArvo3G::GetDeviceErrorCode>},
    {0x50021, DriveToArvo3Runs<&DriveToArvo3G::SetDisableStateCase>},
    // Firmware information.
    {0x70001, DriveToArvo3Reads<kBaseSectorVersion>},
    {0x70002, DriveToArvo3Runs<&DriveToArvo3G::GetSerialNumber>},
    // Inputs and outputs.
    {0x80001, DriveToArvo3Runs<&DriveToArvo3G::DigitalInputConfiguration>},
    {0x80002, DriveToArvo3Runs<&DriveToArvo3G::DigitalOutputConfiguration>},
    {0x80005, DriveToArvo3Reads<kAllDigitalInputs>},
    {0x80006, DriveToArvo3Reads<kAllDigitalOutputs>},
    {0x80007, DriveToArvo3Runs<&DriveToArvo3G::GetAnalogInput>},
    {0x8000A, DriveToArvo3Writes<kAllDigitalOutputs>},
    {0x8000B, DriveToArvo3Writes<kAnalogOutput>},
    {0x80011, DriveToArvo3Writes<kPositionMarkerParameter>},
    {0x80012, DriveToArvo3Reads<kPositionMarkerParameter>},
    {0x80013, DriveToArvo3Runs<&DriveToArvo3G::ActivatePositionMarker>},
    {0x80014, DriveToArvo3Runs<&DriveToArvo3G::DeactivatePositionMarker>},
    {0x80015, DriveToArvo3Reads<kPositionMarkerCounter>},
    {0x80016, DriveToArvo3Runs<&DriveToArvo3G::ReadPositionMarkerCapturedPosition>},
    {0x80017, DriveToArvo3Constants<kResetPositionMarkerCounter>},
    // Motion information.
    {0x90001, DriveToArvo3Runs<&DriveToArvo3G::GetMovementState>},
    {0x90002, DriveToArvo3Reads<kCurrentIs>},
    {0x90004, DriveToArvo3Reads<kPositionIs>},
    {0x90005, DriveToArvo3Reads<kVelocityIs>},
    // Operation modes.
    {0xA0001, DriveToArvo3Writes<kModesOfOperation>},
    {0xA0002, DriveToArvo3Reads<kModesOfOperationDisplay>},
    {0xA0011, DriveToArvo3Reads<kCurrentMust>},
    {0xA0012, DriveToArvo3Writes<kCurrentMust>},
    {0xA0013, &Activate<0x2301, 0, 2>},
    {0xA0014, DriveToArvo3Runs<&DriveToArvo3G::DeactivateAnalogSetpoint>},
    {0xA0015, &AnalogEnable<0, true>},
    {0xA0016, &AnalogEnable<0, false>},
    {0xA0031, DriveToArvo3Reads<kVelocityMust>},
    {0xA0032, DriveToArvo3Writes<kVelocityMust>},
    {0xA0041, &Activate<0x2302, 1, 4>},
    {0xA0042, DriveToArvo3Runs<&DriveToArvo3G::DeactivateAnalogSetpoint>},
    {0xA0043, &AnalogEnable<1, true>},
    {0xA0044, &AnalogEnable<1, false, true>},
    {0xA0051, DriveToArvo3Reads<kPositionMust>},
    {0xA0052, DriveToArvo3Writes<kPositionMust>},
    {0xA0061, &Activate<0x2303, 2, 4>},
    {0xA0062, DriveToArvo3Runs<&DriveToArvo3G::DeactivateAnalogSetpoint>},
    {0xA0063, &AnalogEnable<2, true>},
    {0xA0064, &AnalogEnable<2, false>},
    {0xA0081, DriveToArvo3Runs<&DriveToArvo3G::FindHome>},
    {0xA0082, DriveToArvo3Reads<kHomingParameter>},
    {0xA0083, DriveToArvo3Writes<kHomingParameter>},
    {0xA0084, DriveToArvo3Constants<kStopHoming>},
    {0xA0085, DriveToArvo3Writes<kHomePosition>},
    {0xA0086, DriveToArvo3Runs<&DriveToArvo3G::GetHomingState>},
    {0xA0091, DriveToArvo3Reads<kPositionProfile>},
    {0xA0092, DriveToArvo3Reads<kTargetPosition>},
    {0xA0093, DriveToArvo3Constants<kHalt>},
    {0xA0094, DriveToArvo3Runs<&DriveToArvo3G::MoveToPosition>},
    {0xA0095, DriveToArvo3Writes<kPositionProfile>},
    {0xA0096, DriveToArvo3Writes<kPositionWindow>},
    {0xA0097, DriveToArvo3Constants<kDisablePositionWindow>},
    {0xA00A1, DriveToArvo3Reads<kTargetVelocity>},
    {0xA00A2, DriveToArvo3Reads<kVelocityProfile>},
    {0xA00A3, DriveToArvo3Constants<kHalt>},
    {0xA00A4, DriveToArvo3Runs<&DriveToArvo3G::MoveWithVelocity>},
    {0xA00A5, DriveToArvo3Writes<kVelocityProfile>},
    {0xA00A6, DriveToArvo3Writes<kVelocityWindow>},
    {0xA00A7, DriveToArvo3Constants<kDisableVelocityWindow>},
    // Identity and node settings.
    {0xD0001, &Identity<0x0008, 1>},
    {0xD0002, DriveToArvo3Runs<&DriveToArvo3G::ReadDeviceType>},
    {0xD0003, DriveToArvo3Runs<&DriveToArvo3G::ReadDeviceName>},
    {0xD0004, &Identity<0x000A, 2>},
    {0xD0005, &Identity<0x000C, 3>},
    {0xD0006, &Identity<0x000E, 4>},
    {0xD0013, DriveToArvo3Runs<&DriveToArvo3G::ReadStationId>},
    {0xD0014, DriveToArvo3Runs<&DriveToArvo3G::WriteStationId>},
    // State machine.
    {0xE0001, &StateQuery<&IsInFault>},
    {0xE0002, DriveToArvo3Constants<kClearFault>},
    {0xE0003, &StateQuery<&IsDisabled>},
    {0xE0004, DriveToArvo3Runs<&DriveToArvo3G::SetDisableStateCase>},
    {0xE0005, &StateQuery<&IsEnabled>},
    {0xE0006, DriveToArvo3Runs<&DriveToArvo3G::SetEnableState>},
    {0xE0007, &StateQuery<&IsQuickStopped>},
    {0xE0008, DriveToArvo3Runs<&DriveToArvo3G::SetQuickStopState>},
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
