// Application-layer group 0x2: regulator gains, limits, velocity units, motor, sensors and controller gains.
// A table laid out by hand.
// clang-format off
// One table per definition block, in the order the group asks them; rows in id order.

#include "core/vcs_tables/ApplicationCommandTables.h"

#include "core/ApplicationCommandIds.h"
#include "core/ParameterTypes.h"

namespace arvo::vcs_tables {

namespace {

constexpr CommandDefinition kControllerGainCommands[] = {
    {k_Vcs_SetControllerGain, "SetControllerGain",
     {{0, "EController", kTypeUInt16}, {1, "EGain", kTypeUInt16}, {2, "Value", kTypeUInt64}},
     {},
     {{false, 0, 16, 1}, {false, 1, 16, 1}}},
    {k_Vcs_GetControllerGain, "GetControllerGain",
     {{0, "EController", kTypeUInt16}, {1, "EGain", kTypeUInt16}},
     {{0, "Value", kTypeUInt64}},
     {{false, 0, 16, 1}, {false, 1, 16, 2}}},
};

constexpr CommandDefinition kPositionRegulatorCommands[] = {
    {k_Vcs_SetPositionRegulatorGain, "SetPositionRegulatorGain",
     {{0, "P", kTypeUInt16}, {1, "I", kTypeUInt16}, {2, "D", kTypeUInt16}},
     {},
     {{false, 0, 16, 100}, {false, 1, 16, 100}, {false, 2, 16, 100}}},
    {k_Vcs_GetPositionRegulatorGain, "GetPositionRegulatorGain",
     {},
     {{0, "P", kTypeUInt16}, {1, "I", kTypeUInt16}, {2, "D", kTypeUInt16}},
     {{true, 0, 16, 100}, {true, 1, 16, 100}, {true, 2, 16, 100}}},
    {k_Vcs_SetPositionRegulatorFeedForward, "SetPositionRegulatorFeedForward",
     {{0, "velocityFeedForward", kTypeUInt16}, {1, "accelerationFeedForward", kTypeUInt16}},
     {}},
    {k_Vcs_GetPositionRegulatorFeedForward, "GetPositionRegulatorFeedForward",
     {},
     {{0, "velocityFeedForward", kTypeUInt16}, {1, "accelerationFeedForward", kTypeUInt16}}},
};

constexpr CommandDefinition kVelocityRegulatorCommands[] = {
    {k_Vcs_SetVelocityRegulatorGain, "SetVelocityRegulatorGain",
     {{0, "P", kTypeUInt16}, {1, "I", kTypeUInt16}},
     {},
     {{false, 0, 16, 100}, {false, 1, 16, 100}}},
    {k_Vcs_GetVelocityRegulatorGain, "GetVelocityRegulatorGain",
     {},
     {{0, "P", kTypeUInt16}, {1, "I", kTypeUInt16}},
     {{true, 0, 16, 100}, {true, 1, 16, 100}}},
    {k_Vcs_SetVelocityRegulatorFeedForward, "SetVelocityRegulatorFeedForward",
     {{0, "velocityFeedForward", kTypeUInt16}, {1, "accelerationFeedForward", kTypeUInt16}},
     {}},
    {k_Vcs_GetVelocityRegulatorFeedForward, "GetVelocityRegulatorFeedForward",
     {},
     {{0, "velocityFeedForward", kTypeUInt16}, {1, "accelerationFeedForward", kTypeUInt16}}},
};

constexpr CommandDefinition kCurrentRegulatorCommands[] = {
    {k_Vcs_SetCurrentRegulatorGain, "SetCurrentRegulatorGain",
     {{0, "P", kTypeUInt16}, {1, "I", kTypeUInt16}},
     {},
     {{false, 0, 16, 100}, {false, 1, 16, 100}}},
    {k_Vcs_GetCurrentRegulatorGain, "GetCurrentRegulatorGain",
     {},
     {{0, "P", kTypeUInt16}, {1, "I", kTypeUInt16}},
     {{true, 0, 16, 100}, {true, 1, 16, 100}}},
};

constexpr CommandDefinition kLimitCommands[] = {
    {k_Vcs_SetMaxFollowingError, "SetMaxFollowingError",
     {{0, "MaxFollowingError", kTypeUInt32}},
     {},
     {{false, 0, 32, 2000}}},
    {k_Vcs_GetMaxFollowingError, "GetMaxFollowingError",
     {},
     {{0, "MaxFollowingError", kTypeUInt32}},
     {{true, 0, 32, 2000}}},
    {k_Vcs_SetMaxProfileVelocity, "SetMaxProfileVelocity",
     {{0, "MaxProfileVelocity", kTypeUInt32}},
     {},
     {{false, 0, 32, 25000}}},
    {k_Vcs_GetMaxProfileVelocity, "GetMaxProfileVelocity",
     {},
     {{0, "MaxProfileVelocity", kTypeUInt32}},
     {{true, 0, 32, 25000}}},
    {k_Vcs_SetMaxAcceleration, "SetMaxAcceleration",
     {{0, "MaxAcceleration", kTypeUInt32}},
     {},
     {{false, 0, 32, 0xFFFFFFFF}}},
    {k_Vcs_GetMaxAcceleration, "GetMaxAcceleration",
     {},
     {{0, "MaxAcceleration", kTypeUInt32}},
     {{true, 0, 32, 0xFFFFFFFF}}},
};

constexpr CommandDefinition kUnitsCommands[] = {
    {k_Vcs_SetVelocityUnits, "SetVelocityUnits",
     {{0, "velocityDimensionIndex", kTypeUInt8}, {1, "velocityNotationIndex", kTypeInt8}},
     {},
     {{false, 0, 8, 164}}},
    {k_Vcs_GetVelocityUnits, "GetVelocityUnits",
     {},
     {{0, "velocityDimension", kTypeUInt8}, {1, "velocityNotation", kTypeUInt8}},
     {{true, 0, 8, 164}}},
};

constexpr CommandDefinition kMotorCommands[] = {
    {k_Vcs_SetMotorParameter, "SetMotorParameter",
     {{0, "motorType", kTypeUInt16}, {1, "continuousCurrent", kTypeUInt16}, {2, "peakCurrent", kTypeUInt16},
      {3, "polePair", kTypeUInt8}, {4, "thermalTimeConstant", kTypeUInt16}},
     {},
     {{false, 0, 16, 10}, {false, 1, 16, 1}, {false, 2, 16, 1}, {false, 3, 8, 1}, {false, 4, 16, 40}}},
    {k_Vcs_GetMotorParameter, "GetMotorParameter",
     {},
     {{0, "motorType", kTypeUInt16}, {1, "continuousCurrent", kTypeUInt16}, {2, "peakCurrent", kTypeUInt16},
      {3, "polePair", kTypeUInt8}, {4, "thermalTimeConstant", kTypeUInt16}},
     {{true, 0, 16, 10}, {true, 1, 16, 1}, {true, 2, 16, 1}, {true, 3, 8, 1}, {true, 4, 16, 40}}},
    {k_Vcs_SetMotorType, "SetMotorType",
     {{0, "motorType", kTypeUInt16}},
     {},
     {{false, 0, 16, 10}}},
    {k_Vcs_GetMotorType, "GetMotorType",
     {},
     {{0, "motorType", kTypeUInt16}},
     {{true, 0, 16, 10}}},
    {k_Vcs_SetDcMotorParameter, "SetDcMotorParameter",
     {{0, "nominalCurrent", kTypeUInt16}, {1, "maxOutputCurrent", kTypeUInt16},
      {2, "thermalTimeConstant", kTypeUInt16}},
     {},
     {{false, 0, 16, 1}, {false, 1, 16, 1}, {false, 2, 16, 40}}},
    {k_Vcs_GetDcMotorParameter, "GetDcMotorParameter",
     {},
     {{0, "nominalCurrent", kTypeUInt16}, {1, "maxOutputCurrent", kTypeUInt16},
      {2, "thermalTimeConstant", kTypeUInt16}},
     {{true, 0, 16, 1}, {true, 1, 16, 1}, {true, 2, 16, 40}}},
    {k_Vcs_SetEcMotorParameter, "SetEcMotorParameter",
     {{0, "nominalCurrent", kTypeUInt16}, {1, "maxOutputCurrent", kTypeUInt16},
      {2, "thermalTimeConstant", kTypeUInt16}, {3, "nbOfPolePairs", kTypeUInt8}},
     {},
     {{false, 0, 16, 1}, {false, 1, 16, 1}, {false, 2, 16, 40}, {false, 3, 8, 1}}},
    {k_Vcs_GetEcMotorParameter, "GetEcMotorParameter",
     {},
     {{0, "nominalCurrent", kTypeUInt16}, {1, "maxOutputCurrent", kTypeUInt16},
      {2, "thermalTimeConstant", kTypeUInt16}, {3, "nbOfPolePairs", kTypeUInt8}},
     {{true, 0, 16, 1}, {true, 1, 16, 1}, {true, 2, 16, 40}, {true, 3, 8, 1}}},
};

constexpr CommandDefinition kSensorCommands[] = {
    {k_Vcs_SetEncoderParameter, "SetEncoderParameter",
     {{0, "counts", kTypeUInt16}, {1, "positionSensorType", kTypeUInt16}},
     {},
     {{false, 0, 16, 500}, {false, 1, 16, 1}}},
    {k_Vcs_GetEncoderParameter, "GetEncoderParameter",
     {},
     {{0, "counts", kTypeUInt16}, {1, "positionSensorType", kTypeUInt16}},
     {{true, 0, 16, 500}, {true, 1, 16, 1}}},
    {k_Vcs_SetSensorType, "SetSensorType",
     {{0, "sensorType", kTypeUInt16}},
     {},
     {{false, 0, 16, 1}}},
    {k_Vcs_GetSensorType, "GetSensorType",
     {},
     {{0, "sensorType", kTypeUInt16}},
     {{true, 0, 16, 1}}},
    {k_Vcs_SetIncEncoderParameter, "SetIncEncoderParameter",
     {{0, "encoderResolution", kTypeUInt32}, {1, "invertedPolarity", kTypeBool}},
     {},
     {{false, 0, 32, 500}}},
    {k_Vcs_GetIncEncoderParameter, "GetIncEncoderParameter",
     {},
     {{0, "encoderResolution", kTypeUInt32}, {1, "invertedPolarity", kTypeBool}},
     {{true, 0, 32, 500}}},
    {k_Vcs_SetHallSensorParameter, "SetHallSensorParameter",
     {{0, "invertedPolarity", kTypeBool}},
     {}},
    {k_Vcs_GetHallSensorParameter, "GetHallSensorParameter",
     {},
     {{0, "invertedPolarity", kTypeBool}}},
    {k_Vcs_SetSsiAbsEncoderParameter, "SetSsiAbsEncoderParameter",
     {{0, "dataRate", kTypeUInt16}, {1, "nbOfMultiTurnDataBits", kTypeUInt16},
      {2, "nbOfSingleTurnDataBits", kTypeUInt16}, {3, "invertedPolarity", kTypeBool}},
     {},
     {{false, 0, 16, 500}, {false, 1, 16, 12}, {false, 2, 16, 13}}},
    {k_Vcs_GetSsiAbsEncoderParameter, "GetSsiAbsEncoderParameter",
     {},
     {{0, "dataRate", kTypeUInt16}, {1, "nbOfMultiTurnDataBits", kTypeUInt16},
      {2, "nbOfSingleTurnDataBits", kTypeUInt16}, {3, "invertedPolarity", kTypeBool}},
     {{true, 0, 16, 500}, {true, 1, 16, 12}, {true, 2, 16, 13}}},
    {k_Vcs_GetMainSensorResolution, "GetMainSensorResolution",
     {},
     {{0, "incrementsPerTurn", kTypeUInt32}}},
    {k_Vcs_GetSsiAbsEncoderParameterEx, "GetSsiAbsEncoderParameterEx",
     {},
     {{0, "dataRate", kTypeUInt16}, {1, "nbOfMultiTurnDataBits", kTypeUInt16},
      {2, "nbOfSingleTurnDataBits", kTypeUInt16}, {3, "nbOfSpecialDataBits", kTypeUInt16},
      {4, "invertedPolarity", kTypeBool}, {5, "timeout", kTypeUInt16}, {6, "powerupTime", kTypeUInt16}},
     {{true, 0, 16, 500}, {true, 1, 16, 12}, {true, 2, 16, 13}, {true, 5, 16, 30}, {true, 6, 16, 200}}},
    {k_Vcs_SetSsiAbsEncoderParameterEx, "SetSsiAbsEncoderParameterEx",
     {{0, "dataRate", kTypeUInt16}, {1, "nbOfMultiTurnDataBits", kTypeUInt16},
      {2, "nbOfSingleTurnDataBits", kTypeUInt16}, {3, "nbOfSpecialDataBits", kTypeUInt16},
      {4, "invertedPolarity", kTypeBool}, {5, "timeout", kTypeUInt16}, {6, "powerupTime", kTypeUInt16}},
     {},
     {{false, 0, 16, 500}, {false, 1, 16, 12}, {false, 2, 16, 13}, {false, 5, 16, 30}, {false, 6, 16, 200}}},
    {k_Vcs_GetAuxiliarySensorResolution, "GetAuxiliarySensorResolution",
     {},
     {{0, "incrementsPerTurn", kTypeUInt32}}},
};

}  // namespace

std::span<const CommandDefinition> ConfigurationControllerGainCommands()
{
    return kControllerGainCommands;
}

std::span<const CommandDefinition> ConfigurationPositionRegulatorCommands()
{
    return kPositionRegulatorCommands;
}

std::span<const CommandDefinition> ConfigurationVelocityRegulatorCommands()
{
    return kVelocityRegulatorCommands;
}

std::span<const CommandDefinition> ConfigurationCurrentRegulatorCommands()
{
    return kCurrentRegulatorCommands;
}

std::span<const CommandDefinition> ConfigurationLimitCommands()
{
    return kLimitCommands;
}

std::span<const CommandDefinition> ConfigurationUnitsCommands()
{
    return kUnitsCommands;
}

std::span<const CommandDefinition> ConfigurationMotorCommands()
{
    return kMotorCommands;
}

std::span<const CommandDefinition> ConfigurationSensorCommands()
{
    return kSensorCommands;
}

}  // namespace arvo::vcs_tables
