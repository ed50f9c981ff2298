// Application-layer group 0xA: operation modes and their set points.
// A table laid out by hand.
// clang-format off
// One table per definition block, in the order the group asks them; rows in id order.

#include "core/vcs_tables/ApplicationCommandTables.h"

#include "core/ApplicationCommandIds.h"
#include "core/ParameterTypes.h"

namespace arvo::vcs_tables {

namespace {

constexpr CommandDefinition kModeCommands[] = {
    {k_Vcs_SetOperationMode, "SetOperationMode",
     {{0, "mode", kTypeInt8}},
     {}},
    {k_Vcs_GetOperationMode, "GetOperationMode",
     {},
     {{0, "mode", kTypeInt8}}},
};

constexpr CommandDefinition kCurrentModeCommands[] = {
    {k_Vcs_GetCurrentMust, "GetCurrentMust",
     {},
     {{0, "currentMust", kTypeInt16}}},
    {k_Vcs_SetCurrentMust, "SetCurrentMust",
     {{0, "currentMust", kTypeInt16}},
     {}},
    {k_Vcs_ActivateAnalogCurrentSetpoint, "ActivateAnalogCurrentSetpoint",
     {{0, "analogInputNumber", kTypeUInt16}, {1, "scaling", kTypeFloat32}, {2, "offset", kTypeInt16}},
     {}},
    {k_Vcs_DeactivateAnalogCurrentSetpoint, "DeactivateAnalogCurrentSetpoint",
     {{0, "analogInputNumber", kTypeUInt16}},
     {}},
    {k_Vcs_EnableAnalogCurrentSetpoint, "EnableAnalogCurrentSetpoint", {}, {}},
    {k_Vcs_DisableAnalogCurrentSetpoint, "DisableAnalogCurrentSetpoint", {}, {}},
};

constexpr CommandDefinition kCurrentPulseCommands[] = {
    {k_Vcs_DoCurrentPulse, "DoCurrentPulse", {}, {}},
};

constexpr CommandDefinition kVelocityMustCommands[] = {
    {k_Vcs_GetVelocityMust, "GetVelocityMust",
     {},
     {{0, "velocityMust", kTypeInt32}}},
    {k_Vcs_SetVelocityMust, "SetVelocityMust",
     {{0, "velocityMust", kTypeInt32}},
     {}},
};

constexpr CommandDefinition kAnalogVelocitySetpointCommands[] = {
    {k_Vcs_ActivateAnalogVelocitySetpoint, "ActivateAnalogVelocitySetpoint",
     {{0, "analogInputNumber", kTypeUInt16}, {1, "scaling", kTypeFloat32}, {2, "offset", kTypeInt32}},
     {}},
    {k_Vcs_DeactivateAnalogVelocitySetpoint, "DeactivateAnalogVelocitySetpoint",
     {{0, "analogInputNumber", kTypeUInt16}},
     {}},
    {k_Vcs_EnableAnalogVelocitySetpoint, "EnableAnalogVelocitySetpoint", {}, {}},
    {k_Vcs_DisableAnalogVelocitySetpoint, "DisableAnalogVelocitySetpoint", {}, {}},
};

constexpr CommandDefinition kPositionMustCommands[] = {
    {k_Vcs_GetPositionMust, "GetPositionMust",
     {},
     {{0, "positionMust", kTypeInt32}}},
    {k_Vcs_SetPositionMust, "SetPositionMust",
     {{0, "positionMust", kTypeInt32}},
     {}},
};

constexpr CommandDefinition kAnalogPositionSetpointCommands[] = {
    {k_Vcs_ActivateAnalogPositionSetpoint, "ActivateAnalogPositionSetpoint",
     {{0, "analogInputNumber", kTypeUInt16}, {1, "scaling", kTypeFloat32}, {2, "offset", kTypeInt32}},
     {}},
    {k_Vcs_DeactivateAnalogPositionSetpoint, "DeactivateAnalogPositionSetpoint",
     {{0, "analogInputNumber", kTypeUInt16}},
     {}},
    {k_Vcs_EnableAnalogPositionSetpoint, "EnableAnalogPositionSetpoint", {}, {}},
    {k_Vcs_DisableAnalogPositionSetpoint, "DisableAnalogPositionSetpoint", {}, {}},
};

constexpr CommandDefinition kTorqueModeCommands[] = {
    {k_Vcs_InitCyclicSyncTorqueMode, "InitCyclicSyncTorqueMode",
     {{0, "nominalCurrent", kTypeUInt16}, {1, "torqueConstant", kTypeUInt32}},
     {}},
    {k_Vcs_SetTargetTorque, "SetTargetTorque",
     {{0, "targetCurrent", kTypeUInt16}},
     {}},
    {k_Vcs_GetTargetTorque, "GetTargetTorque",
     {},
     {{0, "targetCurrent", kTypeUInt16}}},
    {k_Vcs_GetTorqueIs, "GetTorqueIs",
     {},
     {{0, "currentIs", kTypeUInt16}}},
};

constexpr CommandDefinition kHomingCommands[] = {
    {k_Vcs_FindHome, "FindHome",
     {{0, "homingMethod", kTypeInt8}},
     {}},
    {k_Vcs_GetHomingParameter, "GetHomingParameter",
     {},
     {{0, "homingAcceleration", kTypeUInt32}, {1, "speedSwitch", kTypeUInt32}, {2, "speedIndex", kTypeUInt32},
      {3, "homeOffset", kTypeInt32}, {4, "currentThreshold", kTypeUInt16}, {5, "homePosition", kTypeInt32}}},
    {k_Vcs_SetHomingParameter, "SetHomingParameter",
     {{0, "homingAcceleration", kTypeUInt32}, {1, "speedSwitch", kTypeUInt32}, {2, "speedIndex", kTypeUInt32},
      {3, "homeOffset", kTypeInt32}, {4, "currentThreshold", kTypeUInt16}, {5, "homePosition", kTypeInt32}},
     {}},
    {k_Vcs_StopHoming, "StopHoming", {}, {}},
    {k_Vcs_DefinePosition, "DefinePosition",
     {{0, "homePosition", kTypeInt32}},
     {}},
    {k_Vcs_GetHomingState, "GetHomingState",
     {},
     {{0, "homingAttained", kTypeBool}, {1, "homingError", kTypeBool}}},
};

constexpr CommandDefinition kPositionProfileCommands[] = {
    {k_Vcs_GetPositionProfile, "GetPositionProfile",
     {},
     {{0, "profileVelocity", kTypeUInt32}, {1, "profileAcceleration", kTypeUInt32},
      {2, "profileDeceleration", kTypeUInt32}},
     {{true, 0, 32, 1000}, {true, 1, 32, 10000}, {true, 2, 32, 10000}}},
    {k_Vcs_GetTargetPosition, "GetTargetPosition",
     {},
     {{0, "targetPosition", kTypeInt32}}},
    {k_Vcs_HaltPositionMovement, "HaltPositionMovement",
     {{0, "nodeID", kTypeUInt16, ParameterKind::Hidden}},
     {}},
    {k_Vcs_MoveToPosition, "MoveToPosition",
     {{0, "targetPosition", kTypeInt32}, {1, "absolute", kTypeBool}, {2, "immediately", kTypeBool}},
     {},
     {{false, 0, 32, 1000}, {false, 2, 32, 1}}},
    {k_Vcs_SetPositionProfile, "SetPositionProfile",
     {{0, "profileVelocity", kTypeUInt32}, {1, "profileAcceleration", kTypeUInt32},
      {2, "profileDeceleration", kTypeUInt32}},
     {},
     {{false, 0, 32, 1000}, {false, 1, 32, 10000}, {false, 2, 32, 10000}}},
    {k_Vcs_EnablePositionWindow, "EnablePositionWindow",
     {{0, "positionWindow", kTypeUInt32}, {1, "positionWindowTime", kTypeUInt16}},
     {},
     {{false, 0, 32, 0xFFFFFFFF}}},
    {k_Vcs_DisablePositionWindow, "DisablePositionWindow", {}, {}},
};

constexpr CommandDefinition kProfileVelocityCommands[] = {
    {k_Vcs_GetTargetVelocity, "GetTargetVelocity",
     {},
     {{0, "targetVelocity", kTypeInt32}}},
    {k_Vcs_GetVelocityProfile, "GetVelocityProfile",
     {},
     {{0, "profileAcceleration", kTypeUInt32}, {1, "profileDeceleration", kTypeUInt32}}},
    {k_Vcs_HaltVelocityMovement, "HaltVelocityMovement", {}, {}},
    {k_Vcs_MoveWithVelocity, "MoveWithVelocity",
     {{0, "targetVelocity", kTypeInt32}},
     {}},
    {k_Vcs_SetVelocityProfile, "SetVelocityProfile",
     {{0, "profileAcceleration", kTypeUInt32}, {1, "profileDeceleration", kTypeUInt32}},
     {}},
    {k_Vcs_EnableVelocityWindow, "EnableVelocityWindow",
     {{0, "velocityWindow", kTypeUInt32}, {1, "velocityWindowTime", kTypeUInt16}},
     {},
     {{false, 0, 32, 0xFFFFFFFF}}},
    {k_Vcs_DisableVelocityWindow, "DisableVelocityWindow", {}, {}},
};

constexpr CommandDefinition kInterpolatedPositionCommands[] = {
    {k_Vcs_SetIpmBufferParameter, "SetIpmBufferParameter",
     {{0, "underflowWarningLimit", kTypeUInt16}, {1, "overflowWarningLimit", kTypeUInt16}},
     {},
     {{false, 0, 16, 4}, {false, 1, 16, 60}}},
    {k_Vcs_GetIpmBufferParameter, "GetIpmBufferParameter",
     {},
     {{0, "underflowWarningLimit", kTypeUInt16}, {1, "overflowWarningLimit", kTypeUInt16},
      {2, "maxBufferSize", kTypeUInt32}},
     {{true, 0, 16, 4}, {true, 1, 16, 60}}},
    {k_Vcs_ClearIpmBuffer, "ClearIpmBuffer", {}, {}},
    {k_Vcs_GetFreeIpmBufferSize, "GetFreeIpmBufferSize",
     {},
     {{0, "bufferSize", kTypeUInt32}}},
    {k_Vcs_AddPvtValueToIpmBuffer, "AddPvtValueToIpmBuffer",
     {{0, "position", kTypeUInt32}, {1, "velocity", kTypeUInt32}, {2, "time", kTypeUInt8}},
     {}},
    {k_Vcs_StartIpmTrajectory, "StartIpmTrajectory", {}, {}},
    {k_Vcs_StopIpmTrajectory, "StopIpmTrajectory", {}, {}},
    {k_Vcs_GetIpmStatus, "GetIpmStatus",
     {},
     {{0, "trajectoryRunning", kTypeBool}, {1, "isUnderflowWarning", kTypeBool},
      {2, "isOverflowWarning", kTypeBool}, {3, "isVelocityWarning", kTypeBool},
      {4, "isAccelerationWarning", kTypeBool}, {5, "isUnderflowError", kTypeBool},
      {6, "isOverflowError", kTypeBool}, {7, "isVelocityError", kTypeBool},
      {8, "isAccelerationError", kTypeBool}}},
};

constexpr CommandDefinition kMasterEncoderCommands[] = {
    {k_Vcs_SetMasterEncoderParameter, "SetMasterEncoderParameter",
     {{0, "scalingNumerator", kTypeUInt16}, {1, "scalingDenominator", kTypeUInt16}, {2, "polarity", kTypeUInt8},
      {3, "maxVelocity", kTypeUInt32}, {4, "maxAcceleration", kTypeUInt32}},
     {},
     {{false, 0, 16, 1}, {false, 1, 16, 1}, {false, 3, 32, 25000}, {false, 4, 32, 0xFFFFFFFF}}},
    {k_Vcs_GetMasterEncoderParameter, "GetMasterEncoderParameter",
     {},
     {{0, "scalingNumerator", kTypeUInt16}, {1, "scalingDenominator", kTypeUInt16}, {2, "polarity", kTypeUInt8},
      {3, "maxVelocity", kTypeUInt32}, {4, "maxAcceleration", kTypeUInt32}},
     {{true, 0, 16, 1}, {true, 1, 16, 1}, {true, 3, 32, 25000}, {true, 4, 32, 0xFFFFFFFF}}},
};

constexpr CommandDefinition kStepDirectionCommands[] = {
    {k_Vcs_SetStepDirectionParameter, "SetStepDirectionParameter",
     {{0, "scalingNumerator", kTypeUInt16}, {1, "scalingDenominator", kTypeUInt16}, {2, "polarity", kTypeUInt8},
      {3, "maxVelocity", kTypeUInt32}, {4, "maxAcceleration", kTypeUInt32}},
     {},
     {{false, 0, 16, 1}, {false, 1, 16, 1}, {false, 3, 32, 25000}, {false, 4, 32, 0xFFFFFFFF}}},
    {k_Vcs_GetStepDirectionParameter, "GetStepDirectionParameter",
     {},
     {{0, "scalingNumerator", kTypeUInt16}, {1, "scalingDenominator", kTypeUInt16}, {2, "polarity", kTypeUInt8},
      {3, "maxVelocity", kTypeUInt32}, {4, "maxAcceleration", kTypeUInt32}},
     {{true, 0, 16, 1}, {true, 1, 16, 1}, {true, 3, 32, 25000}, {true, 4, 32, 0xFFFFFFFF}}},
};

constexpr CommandDefinition kTuningCommands[] = {
    {k_Vcs_DoTuning, "DoTuning", {}, {}},
};

}  // namespace

std::span<const CommandDefinition> OperationModeModeCommands()
{
    return kModeCommands;
}

std::span<const CommandDefinition> OperationModeCurrentModeCommands()
{
    return kCurrentModeCommands;
}

std::span<const CommandDefinition> OperationModeCurrentPulseCommands()
{
    return kCurrentPulseCommands;
}

std::span<const CommandDefinition> OperationModeVelocityMustCommands()
{
    return kVelocityMustCommands;
}

std::span<const CommandDefinition> OperationModeAnalogVelocitySetpointCommands()
{
    return kAnalogVelocitySetpointCommands;
}

std::span<const CommandDefinition> OperationModePositionMustCommands()
{
    return kPositionMustCommands;
}

std::span<const CommandDefinition> OperationModeAnalogPositionSetpointCommands()
{
    return kAnalogPositionSetpointCommands;
}

std::span<const CommandDefinition> OperationModeTorqueModeCommands()
{
    return kTorqueModeCommands;
}

std::span<const CommandDefinition> OperationModeHomingCommands()
{
    return kHomingCommands;
}

std::span<const CommandDefinition> OperationModePositionProfileCommands()
{
    return kPositionProfileCommands;
}

std::span<const CommandDefinition> OperationModeProfileVelocityCommands()
{
    return kProfileVelocityCommands;
}

std::span<const CommandDefinition> OperationModeInterpolatedPositionCommands()
{
    return kInterpolatedPositionCommands;
}

std::span<const CommandDefinition> OperationModeMasterEncoderCommands()
{
    return kMasterEncoderCommands;
}

std::span<const CommandDefinition> OperationModeStepDirectionCommands()
{
    return kStepDirectionCommands;
}

std::span<const CommandDefinition> OperationModeTuningCommands()
{
    return kTuningCommands;
}

}  // namespace arvo::vcs_tables
