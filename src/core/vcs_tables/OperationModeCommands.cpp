// Application-layer group 0xA: operation modes and their set points.
// A table laid out by hand.
// clang-format off
// One table per definition block, in the order the group asks them; rows in id order.

#include "core/vcs_tables/ApplicationCommandTables.h"

#include "core/ParameterTypes.h"

namespace arvo::vcs_tables {

namespace {

constexpr CommandDefinition kModeCommands[] = {
    {0xA0001, "SetOperationMode",
     {{0, "mode", kTypeInt8}},
     {}},
    {0xA0002, "GetOperationMode",
     {},
     {{0, "mode", kTypeInt8}}},
};

constexpr CommandDefinition kCurrentModeCommands[] = {
    {0xA0011, "GetCurrentMust",
     {},
     {{0, "currentMust", kTypeInt16}}},
    {0xA0012, "SetCurrentMust",
     {{0, "currentMust", kTypeInt16}},
     {}},
    {0xA0013, "ActivateAnalogCurrentSetpoint",
     {{0, "analogInputNumber", kTypeUInt16}, {1, "scaling", kTypeFloat32}, {2, "offset", kTypeInt16}},
     {}},
    {0xA0014, "DeactivateAnalogCurrentSetpoint",
     {{0, "analogInputNumber", kTypeUInt16}},
     {}},
    {0xA0015, "EnableAnalogCurrentSetpoint", {}, {}},
    {0xA0016, "DisableAnalogCurrentSetpoint", {}, {}},
};

constexpr CommandDefinition kCurrentPulseCommands[] = {
    {0xA0021, "DoCurrentPulse", {}, {}},
};

constexpr CommandDefinition kVelocityMustCommands[] = {
    {0xA0031, "GetVelocityMust",
     {},
     {{0, "velocityMust", kTypeInt32}}},
    {0xA0032, "SetVelocityMust",
     {{0, "velocityMust", kTypeInt32}},
     {}},
};

constexpr CommandDefinition kAnalogVelocitySetpointCommands[] = {
    {0xA0041, "ActivateAnalogVelocitySetpoint",
     {{0, "analogInputNumber", kTypeUInt16}, {1, "scaling", kTypeFloat32}, {2, "offset", kTypeInt32}},
     {}},
    {0xA0042, "DeactivateAnalogVelocitySetpoint",
     {{0, "analogInputNumber", kTypeUInt16}},
     {}},
    {0xA0043, "EnableAnalogVelocitySetpoint", {}, {}},
    {0xA0044, "DisableAnalogVelocitySetpoint", {}, {}},
};

constexpr CommandDefinition kPositionMustCommands[] = {
    {0xA0051, "GetPositionMust",
     {},
     {{0, "positionMust", kTypeInt32}}},
    {0xA0052, "SetPositionMust",
     {{0, "positionMust", kTypeInt32}},
     {}},
};

constexpr CommandDefinition kAnalogPositionSetpointCommands[] = {
    {0xA0061, "ActivateAnalogPositionSetpoint",
     {{0, "analogInputNumber", kTypeUInt16}, {1, "scaling", kTypeFloat32}, {2, "offset", kTypeInt32}},
     {}},
    {0xA0062, "DeactivateAnalogPositionSetpoint",
     {{0, "analogInputNumber", kTypeUInt16}},
     {}},
    {0xA0063, "EnableAnalogPositionSetpoint", {}, {}},
    {0xA0064, "DisableAnalogPositionSetpoint", {}, {}},
};

constexpr CommandDefinition kTorqueModeCommands[] = {
    {0xA0071, "InitCyclicSyncTorqueMode",
     {{0, "nominalCurrent", kTypeUInt16}, {1, "torqueConstant", kTypeUInt32}},
     {}},
    {0xA0072, "SetTargetTorque",
     {{0, "targetCurrent", kTypeUInt16}},
     {}},
    {0xA0073, "GetTargetTorque",
     {},
     {{0, "targetCurrent", kTypeUInt16}}},
    {0xA0074, "GetTorqueIs",
     {},
     {{0, "currentIs", kTypeUInt16}}},
};

constexpr CommandDefinition kHomingCommands[] = {
    {0xA0081, "FindHome",
     {{0, "homingMethod", kTypeInt8}},
     {}},
    {0xA0082, "GetHomingParameter",
     {},
     {{0, "homingAcceleration", kTypeUInt32}, {1, "speedSwitch", kTypeUInt32}, {2, "speedIndex", kTypeUInt32},
      {3, "homeOffset", kTypeInt32}, {4, "currentThreshold", kTypeUInt16}, {5, "homePosition", kTypeInt32}}},
    {0xA0083, "SetHomingParameter",
     {{0, "homingAcceleration", kTypeUInt32}, {1, "speedSwitch", kTypeUInt32}, {2, "speedIndex", kTypeUInt32},
      {3, "homeOffset", kTypeInt32}, {4, "currentThreshold", kTypeUInt16}, {5, "homePosition", kTypeInt32}},
     {}},
    {0xA0084, "StopHoming", {}, {}},
    {0xA0085, "DefinePosition",
     {{0, "homePosition", kTypeInt32}},
     {}},
    {0xA0086, "GetHomingState",
     {},
     {{0, "homingAttained", kTypeBool}, {1, "homingError", kTypeBool}}},
};

constexpr CommandDefinition kPositionProfileCommands[] = {
    {0xA0091, "GetPositionProfile",
     {},
     {{0, "profileVelocity", kTypeUInt32}, {1, "profileAcceleration", kTypeUInt32},
      {2, "profileDeceleration", kTypeUInt32}},
     {{true, 0, 32, 1000}, {true, 1, 32, 10000}, {true, 2, 32, 10000}}},
    {0xA0092, "GetTargetPosition",
     {},
     {{0, "targetPosition", kTypeInt32}}},
    {0xA0093, "HaltPositionMovement",
     {{0, "nodeID", kTypeUInt16, ParameterKind::Hidden}},
     {}},
    {0xA0094, "MoveToPosition",
     {{0, "targetPosition", kTypeInt32}, {1, "absolute", kTypeBool}, {2, "immediately", kTypeBool}},
     {},
     {{false, 0, 32, 1000}, {false, 2, 32, 1}}},
    {0xA0095, "SetPositionProfile",
     {{0, "profileVelocity", kTypeUInt32}, {1, "profileAcceleration", kTypeUInt32},
      {2, "profileDeceleration", kTypeUInt32}},
     {},
     {{false, 0, 32, 1000}, {false, 1, 32, 10000}, {false, 2, 32, 10000}}},
    {0xA0096, "EnablePositionWindow",
     {{0, "positionWindow", kTypeUInt32}, {1, "positionWindowTime", kTypeUInt16}},
     {},
     {{false, 0, 32, 0xFFFFFFFF}}},
    {0xA0097, "DisablePositionWindow", {}, {}},
};

constexpr CommandDefinition kProfileVelocityCommands[] = {
    {0xA00A1, "GetTargetVelocity",
     {},
     {{0, "targetVelocity", kTypeInt32}}},
    {0xA00A2, "GetVelocityProfile",
     {},
     {{0, "profileAcceleration", kTypeUInt32}, {1, "profileDeceleration", kTypeUInt32}}},
    {0xA00A3, "HaltVelocityMovement", {}, {}},
    {0xA00A4, "MoveWithVelocity",
     {{0, "targetVelocity", kTypeInt32}},
     {}},
    {0xA00A5, "SetVelocityProfile",
     {{0, "profileAcceleration", kTypeUInt32}, {1, "profileDeceleration", kTypeUInt32}},
     {}},
    {0xA00A6, "EnableVelocityWindow",
     {{0, "velocityWindow", kTypeUInt32}, {1, "velocityWindowTime", kTypeUInt16}},
     {},
     {{false, 0, 32, 0xFFFFFFFF}}},
    {0xA00A7, "DisableVelocityWindow", {}, {}},
};

constexpr CommandDefinition kInterpolatedPositionCommands[] = {
    {0xA00B1, "SetIpmBufferParameter",
     {{0, "underflowWarningLimit", kTypeUInt16}, {1, "overflowWarningLimit", kTypeUInt16}},
     {},
     {{false, 0, 16, 4}, {false, 1, 16, 60}}},
    {0xA00B2, "GetIpmBufferParameter",
     {},
     {{0, "underflowWarningLimit", kTypeUInt16}, {1, "overflowWarningLimit", kTypeUInt16},
      {2, "maxBufferSize", kTypeUInt32}},
     {{true, 0, 16, 4}, {true, 1, 16, 60}}},
    {0xA00B3, "ClearIpmBuffer", {}, {}},
    {0xA00B4, "GetFreeIpmBufferSize",
     {},
     {{0, "bufferSize", kTypeUInt32}}},
    {0xA00B5, "AddPvtValueToIpmBuffer",
     {{0, "position", kTypeUInt32}, {1, "velocity", kTypeUInt32}, {2, "time", kTypeUInt8}},
     {}},
    {0xA00B6, "StartIpmTrajectory", {}, {}},
    {0xA00B7, "StopIpmTrajectory", {}, {}},
    {0xA00B8, "GetIpmStatus",
     {},
     {{0, "trajectoryRunning", kTypeBool}, {1, "isUnderflowWarning", kTypeBool},
      {2, "isOverflowWarning", kTypeBool}, {3, "isVelocityWarning", kTypeBool},
      {4, "isAccelerationWarning", kTypeBool}, {5, "isUnderflowError", kTypeBool},
      {6, "isOverflowError", kTypeBool}, {7, "isVelocityError", kTypeBool},
      {8, "isAccelerationError", kTypeBool}}},
};

constexpr CommandDefinition kMasterEncoderCommands[] = {
    {0xA00C1, "SetMasterEncoderParameter",
     {{0, "scalingNumerator", kTypeUInt16}, {1, "scalingDenominator", kTypeUInt16}, {2, "polarity", kTypeUInt8},
      {3, "maxVelocity", kTypeUInt32}, {4, "maxAcceleration", kTypeUInt32}},
     {},
     {{false, 0, 16, 1}, {false, 1, 16, 1}, {false, 3, 32, 25000}, {false, 4, 32, 0xFFFFFFFF}}},
    {0xA00C2, "GetMasterEncoderParameter",
     {},
     {{0, "scalingNumerator", kTypeUInt16}, {1, "scalingDenominator", kTypeUInt16}, {2, "polarity", kTypeUInt8},
      {3, "maxVelocity", kTypeUInt32}, {4, "maxAcceleration", kTypeUInt32}},
     {{true, 0, 16, 1}, {true, 1, 16, 1}, {true, 3, 32, 25000}, {true, 4, 32, 0xFFFFFFFF}}},
};

constexpr CommandDefinition kStepDirectionCommands[] = {
    {0xA00D1, "SetStepDirectionParameter",
     {{0, "scalingNumerator", kTypeUInt16}, {1, "scalingDenominator", kTypeUInt16}, {2, "polarity", kTypeUInt8},
      {3, "maxVelocity", kTypeUInt32}, {4, "maxAcceleration", kTypeUInt32}},
     {},
     {{false, 0, 16, 1}, {false, 1, 16, 1}, {false, 3, 32, 25000}, {false, 4, 32, 0xFFFFFFFF}}},
    {0xA00D2, "GetStepDirectionParameter",
     {},
     {{0, "scalingNumerator", kTypeUInt16}, {1, "scalingDenominator", kTypeUInt16}, {2, "polarity", kTypeUInt8},
      {3, "maxVelocity", kTypeUInt32}, {4, "maxAcceleration", kTypeUInt32}},
     {{true, 0, 16, 1}, {true, 1, 16, 1}, {true, 3, 32, 25000}, {true, 4, 32, 0xFFFFFFFF}}},
};

constexpr CommandDefinition kTuningCommands[] = {
    {0xA00E1, "DoTuning", {}, {}},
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
