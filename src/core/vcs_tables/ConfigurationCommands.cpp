// Application-layer group 0x2: regulator gains, limits, velocity units, motor, sensors and controller gains.
// A table laid out by hand.
// clang-format off
// One table per definition block, in the order the group asks them; rows in id order.

#include "core/vcs_tables/ApplicationCommandTables.h"

#include "core/ParameterTypes.h"

namespace arvo::vcs_tables {

namespace {

constexpr CommandDefinition kControllerGainCommands[] = {
    {0x20081, "SetControllerGain",
     {{0, "EController", kTypeUInt16}, {1, "EGain", kTypeUInt16}, {2, "Value", kTypeUInt64}},
     {},
     {{false, 0, 16, 1}, {false, 1, 16, 1}}},
    {0x20082, "GetControllerGain",
     {{0, "EController", kTypeUInt16}, {1, "EGain", kTypeUInt16}},
     {{0, "Value", kTypeUInt64}},
     {{false, 0, 16, 1}, {false, 1, 16, 2}}},
};

constexpr CommandDefinition kPositionRegulatorCommands[] = {
    {0x20001, "SetPositionRegulatorGain",
     {{0, "P", kTypeUInt16}, {1, "I", kTypeUInt16}, {2, "D", kTypeUInt16}},
     {},
     {{false, 0, 16, 100}, {false, 1, 16, 100}, {false, 2, 16, 100}}},
    {0x20002, "GetPositionRegulatorGain",
     {},
     {{0, "P", kTypeUInt16}, {1, "I", kTypeUInt16}, {2, "D", kTypeUInt16}},
     {{true, 0, 16, 100}, {true, 1, 16, 100}, {true, 2, 16, 100}}},
    {0x20003, "SetPositionRegulatorFeedForward",
     {{0, "velocityFeedForward", kTypeUInt16}, {1, "accelerationFeedForward", kTypeUInt16}},
     {}},
    {0x20004, "GetPositionRegulatorFeedForward",
     {},
     {{0, "velocityFeedForward", kTypeUInt16}, {1, "accelerationFeedForward", kTypeUInt16}}},
};

constexpr CommandDefinition kVelocityRegulatorCommands[] = {
    {0x20011, "SetVelocityRegulatorGain",
     {{0, "P", kTypeUInt16}, {1, "I", kTypeUInt16}},
     {},
     {{false, 0, 16, 100}, {false, 1, 16, 100}}},
    {0x20012, "GetVelocityRegulatorGain",
     {},
     {{0, "P", kTypeUInt16}, {1, "I", kTypeUInt16}},
     {{true, 0, 16, 100}, {true, 1, 16, 100}}},
    {0x20013, "SetVelocityRegulatorFeedForward",
     {{0, "velocityFeedForward", kTypeUInt16}, {1, "accelerationFeedForward", kTypeUInt16}},
     {}},
    {0x20014, "GetVelocityRegulatorFeedForward",
     {},
     {{0, "velocityFeedForward", kTypeUInt16}, {1, "accelerationFeedForward", kTypeUInt16}}},
};

constexpr CommandDefinition kCurrentRegulatorCommands[] = {
    {0x20021, "SetCurrentRegulatorGain",
     {{0, "P", kTypeUInt16}, {1, "I", kTypeUInt16}},
     {},
     {{false, 0, 16, 100}, {false, 1, 16, 100}}},
    {0x20022, "GetCurrentRegulatorGain",
     {},
     {{0, "P", kTypeUInt16}, {1, "I", kTypeUInt16}},
     {{true, 0, 16, 100}, {true, 1, 16, 100}}},
};

constexpr CommandDefinition kLimitCommands[] = {
    {0x20031, "SetMaxFollowingError",
     {{0, "MaxFollowingError", kTypeUInt32}},
     {},
     {{false, 0, 32, 2000}}},
    {0x20032, "GetMaxFollowingError",
     {},
     {{0, "MaxFollowingError", kTypeUInt32}},
     {{true, 0, 32, 2000}}},
    {0x20033, "SetMaxProfileVelocity",
     {{0, "MaxProfileVelocity", kTypeUInt32}},
     {},
     {{false, 0, 32, 25000}}},
    {0x20034, "GetMaxProfileVelocity",
     {},
     {{0, "MaxProfileVelocity", kTypeUInt32}},
     {{true, 0, 32, 25000}}},
    {0x20035, "SetMaxAcceleration",
     {{0, "MaxAcceleration", kTypeUInt32}},
     {},
     {{false, 0, 32, 0xFFFFFFFF}}},
    {0x20036, "GetMaxAcceleration",
     {},
     {{0, "MaxAcceleration", kTypeUInt32}},
     {{true, 0, 32, 0xFFFFFFFF}}},
};

constexpr CommandDefinition kUnitsCommands[] = {
    {0x20041, "SetVelocityUnits",
     {{0, "velocityDimensionIndex", kTypeUInt8}, {1, "velocityNotationIndex", kTypeInt8}},
     {},
     {{false, 0, 8, 164}}},
    {0x20042, "GetVelocityUnits",
     {},
     {{0, "velocityDimension", kTypeUInt8}, {1, "velocityNotation", kTypeUInt8}},
     {{true, 0, 8, 164}}},
};

constexpr CommandDefinition kMotorCommands[] = {
    {0x20051, "SetMotorParameter",
     {{0, "motorType", kTypeUInt16}, {1, "continuousCurrent", kTypeUInt16}, {2, "peakCurrent", kTypeUInt16},
      {3, "polePair", kTypeUInt8}, {4, "thermalTimeConstant", kTypeUInt16}},
     {},
     {{false, 0, 16, 10}, {false, 1, 16, 1}, {false, 2, 16, 1}, {false, 3, 8, 1}, {false, 4, 16, 40}}},
    {0x20052, "GetMotorParameter",
     {},
     {{0, "motorType", kTypeUInt16}, {1, "continuousCurrent", kTypeUInt16}, {2, "peakCurrent", kTypeUInt16},
      {3, "polePair", kTypeUInt8}, {4, "thermalTimeConstant", kTypeUInt16}},
     {{true, 0, 16, 10}, {true, 1, 16, 1}, {true, 2, 16, 1}, {true, 3, 8, 1}, {true, 4, 16, 40}}},
    {0x20053, "SetMotorType",
     {{0, "motorType", kTypeUInt16}},
     {},
     {{false, 0, 16, 10}}},
    {0x20054, "GetMotorType",
     {},
     {{0, "motorType", kTypeUInt16}},
     {{true, 0, 16, 10}}},
    {0x20055, "SetDcMotorParameter",
     {{0, "nominalCurrent", kTypeUInt16}, {1, "maxOutputCurrent", kTypeUInt16},
      {2, "thermalTimeConstant", kTypeUInt16}},
     {},
     {{false, 0, 16, 1}, {false, 1, 16, 1}, {false, 2, 16, 40}}},
    {0x20056, "GetDcMotorParameter",
     {},
     {{0, "nominalCurrent", kTypeUInt16}, {1, "maxOutputCurrent", kTypeUInt16},
      {2, "thermalTimeConstant", kTypeUInt16}},
     {{true, 0, 16, 1}, {true, 1, 16, 1}, {true, 2, 16, 40}}},
    {0x20057, "SetEcMotorParameter",
     {{0, "nominalCurrent", kTypeUInt16}, {1, "maxOutputCurrent", kTypeUInt16},
      {2, "thermalTimeConstant", kTypeUInt16}, {3, "nbOfPolePairs", kTypeUInt8}},
     {},
     {{false, 0, 16, 1}, {false, 1, 16, 1}, {false, 2, 16, 40}, {false, 3, 8, 1}}},
    {0x20058, "GetEcMotorParameter",
     {},
     {{0, "nominalCurrent", kTypeUInt16}, {1, "maxOutputCurrent", kTypeUInt16},
      {2, "thermalTimeConstant", kTypeUInt16}, {3, "nbOfPolePairs", kTypeUInt8}},
     {{true, 0, 16, 1}, {true, 1, 16, 1}, {true, 2, 16, 40}, {true, 3, 8, 1}}},
};

constexpr CommandDefinition kSensorCommands[] = {
    {0x20061, "SetEncoderParameter",
     {{0, "counts", kTypeUInt16}, {1, "positionSensorType", kTypeUInt16}},
     {},
     {{false, 0, 16, 500}, {false, 1, 16, 1}}},
    {0x20062, "GetEncoderParameter",
     {},
     {{0, "counts", kTypeUInt16}, {1, "positionSensorType", kTypeUInt16}},
     {{true, 0, 16, 500}, {true, 1, 16, 1}}},
    {0x20063, "SetSensorType",
     {{0, "sensorType", kTypeUInt16}},
     {},
     {{false, 0, 16, 1}}},
    {0x20064, "GetSensorType",
     {},
     {{0, "sensorType", kTypeUInt16}},
     {{true, 0, 16, 1}}},
    {0x20065, "SetIncEncoderParameter",
     {{0, "encoderResolution", kTypeUInt32}, {1, "invertedPolarity", kTypeBool}},
     {},
     {{false, 0, 32, 500}}},
    {0x20066, "GetIncEncoderParameter",
     {},
     {{0, "encoderResolution", kTypeUInt32}, {1, "invertedPolarity", kTypeBool}},
     {{true, 0, 32, 500}}},
    {0x20067, "SetHallSensorParameter",
     {{0, "invertedPolarity", kTypeBool}},
     {}},
    {0x20068, "GetHallSensorParameter",
     {},
     {{0, "invertedPolarity", kTypeBool}}},
    {0x20069, "SetSsiAbsEncoderParameter",
     {{0, "dataRate", kTypeUInt16}, {1, "nbOfMultiTurnDataBits", kTypeUInt16},
      {2, "nbOfSingleTurnDataBits", kTypeUInt16}, {3, "invertedPolarity", kTypeBool}},
     {},
     {{false, 0, 16, 500}, {false, 1, 16, 12}, {false, 2, 16, 13}}},
    {0x20070, "GetSsiAbsEncoderParameter",
     {},
     {{0, "dataRate", kTypeUInt16}, {1, "nbOfMultiTurnDataBits", kTypeUInt16},
      {2, "nbOfSingleTurnDataBits", kTypeUInt16}, {3, "invertedPolarity", kTypeBool}},
     {{true, 0, 16, 500}, {true, 1, 16, 12}, {true, 2, 16, 13}}},
    {0x20071, "GetMainSensorResolution",
     {},
     {{0, "incrementsPerTurn", kTypeUInt32}}},
    {0x20072, "GetSsiAbsEncoderParameterEx",
     {},
     {{0, "dataRate", kTypeUInt16}, {1, "nbOfMultiTurnDataBits", kTypeUInt16},
      {2, "nbOfSingleTurnDataBits", kTypeUInt16}, {3, "nbOfSpecialDataBits", kTypeUInt16},
      {4, "invertedPolarity", kTypeBool}, {5, "timeout", kTypeUInt16}, {6, "powerupTime", kTypeUInt16}},
     {{true, 0, 16, 500}, {true, 1, 16, 12}, {true, 2, 16, 13}, {true, 5, 16, 30}, {true, 6, 16, 200}}},
    {0x20073, "SetSsiAbsEncoderParameterEx",
     {{0, "dataRate", kTypeUInt16}, {1, "nbOfMultiTurnDataBits", kTypeUInt16},
      {2, "nbOfSingleTurnDataBits", kTypeUInt16}, {3, "nbOfSpecialDataBits", kTypeUInt16},
      {4, "invertedPolarity", kTypeBool}, {5, "timeout", kTypeUInt16}, {6, "powerupTime", kTypeUInt16}},
     {},
     {{false, 0, 16, 500}, {false, 1, 16, 12}, {false, 2, 16, 13}, {false, 5, 16, 30}, {false, 6, 16, 200}}},
    {0x20074, "GetAuxiliarySensorResolution",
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
