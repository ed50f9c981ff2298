// Application-layer group 0x8: digital and analog inputs and outputs, position marker and position compare.
// A table laid out by hand.
// clang-format off
// One table per definition block, in the order the group asks them; rows in id order.

#include "core/vcs_tables/ApplicationCommandTables.h"

#include "core/ParameterTypes.h"

namespace arvo::vcs_tables {

namespace {

constexpr CommandDefinition kDigitalInputCommands[] = {
    {0x80001, "DigitalInputConfiguration",
     {{0, "inputNb", kTypeUInt16}, {1, "configuration", kTypeUInt16}, {2, "mask", kTypeBool},
      {3, "polarity", kTypeBool}, {4, "executionMask", kTypeBool}},
     {}},
    {0x80005, "GetAllDigitalInputs",
     {},
     {{0, "inputs", kTypeUInt16}}},
};

constexpr CommandDefinition kDigitalOutputCommands[] = {
    {0x80002, "DigitalOutputConfiguration",
     {{0, "outputNb", kTypeUInt16}, {1, "configuration", kTypeUInt16}, {2, "state", kTypeBool},
      {3, "mask", kTypeBool}, {4, "polarity", kTypeBool}},
     {}},
    {0x80006, "GetAllDigitalOutputs",
     {},
     {{0, "outputs", kTypeUInt16}}},
    {0x8000A, "SetAllDigitalOutputs",
     {{0, "outputs", kTypeUInt16}},
     {}},
};

constexpr CommandDefinition kAnalogInputCommands[] = {
    {0x80003, "AnalogInputConfiguration",
     {{0, "inputNb", kTypeUInt16}, {1, "configuration", kTypeUInt16}, {2, "executionMask", kTypeBool}},
     {}},
    {0x80007, "GetAnalogInput",
     {{0, "number", kTypeUInt16}},
     {{0, "analog", kTypeUInt16}}},
    {0x80008, "GetAnalogInputVoltage",
     {{0, "number", kTypeUInt16}},
     {{0, "voltageValue", kTypeInt32}}},
    {0x80009, "GetAnalogInputState",
     {{0, "configuration", kTypeUInt16}},
     {{0, "stateValue", kTypeInt32}}},
};

constexpr CommandDefinition kAnalogOutputCommands[] = {
    {0x80004, "AnalogOutputConfiguration",
     {{0, "outputNb", kTypeUInt16}, {1, "configuration", kTypeUInt16}},
     {}},
    {0x8000B, "SetAnalogOutput",
     {{0, "number", kTypeUInt16}, {1, "outputValue", kTypeUInt16}},
     {}},
    {0x8000C, "SetAnalogOutputVoltage",
     {{0, "number", kTypeUInt16}, {1, "voltageValue", kTypeInt32}},
     {}},
    {0x8000D, "SetAnalogOutputState",
     {{0, "configuration", kTypeUInt16}, {1, "stateValue", kTypeInt32}},
     {}},
};

constexpr CommandDefinition kPositionMarkerCommands[] = {
    {0x80011, "SetPositionMarkerParameter",
     {{0, "number", kTypeUInt16}, {1, "positionMarkerEdgeType", kTypeUInt8},
      {2, "positionMarkerMode", kTypeUInt8}},
     {},
     {{false, 2, 8, 1}}},
    {0x80012, "GetPositionMarkerParameter",
     {},
     {{0, "positionMarkerEdgeType", kTypeUInt8}, {1, "positionMarkerMode", kTypeUInt8}},
     {{true, 1, 8, 1}}},
    {0x80013, "ActivatePositionMarker",
     {{0, "number", kTypeUInt16}, {1, "polarity", kTypeBool}},
     {}},
    {0x80014, "DeactivatePositionMarker",
     {{0, "number", kTypeUInt16}},
     {}},
    {0x80015, "ReadPositionMarkerCounter",
     {},
     {{0, "counter", kTypeUInt16}}},
    {0x80016, "ReadPositionMarkerCapturedPosition",
     {{0, "counterIndex", kTypeUInt16}},
     {{0, "capturedPosition", kTypeInt32}}},
    {0x80017, "ResetPositionMarkerCounter", {}, {}},
};

constexpr CommandDefinition kPositionCompareCommands[] = {
    {0x80021, "SetPositionCompareParameter",
     {{0, "operationalMode", kTypeUInt8}, {1, "intervalMode", kTypeUInt8},
      {2, "directionDependency", kTypeUInt8}, {3, "intervalWidth", kTypeUInt16},
      {4, "intervalRepetitions", kTypeUInt16}, {5, "pulseWidth", kTypeUInt16}},
     {}},
    {0x80022, "GetPositionCompareParameter",
     {},
     {{0, "operationalMode", kTypeUInt8}, {1, "intervalMode", kTypeUInt8},
      {2, "directionDependency", kTypeUInt8}, {3, "intervalWidth", kTypeUInt16},
      {4, "intervalRepetitions", kTypeUInt16}, {5, "pulseWidth", kTypeUInt16}}},
    {0x80023, "ActivatePositionCompare",
     {{0, "number", kTypeUInt16}, {1, "polarity", kTypeBool}},
     {}},
    {0x80024, "DeactivatePositionCompare",
     {{0, "number", kTypeUInt16}},
     {}},
    {0x80025, "EnablePositionCompare", {}, {}},
    {0x80026, "DisablePositionCompare", {}, {}},
    {0x80027, "SetPositionCompareReferencePosition",
     {{0, "referencePosition", kTypeInt32}},
     {}},
};

}  // namespace

std::span<const CommandDefinition> InputsOutputsDigitalInputCommands()
{
    return kDigitalInputCommands;
}

std::span<const CommandDefinition> InputsOutputsDigitalOutputCommands()
{
    return kDigitalOutputCommands;
}

std::span<const CommandDefinition> InputsOutputsAnalogInputCommands()
{
    return kAnalogInputCommands;
}

std::span<const CommandDefinition> InputsOutputsAnalogOutputCommands()
{
    return kAnalogOutputCommands;
}

std::span<const CommandDefinition> InputsOutputsPositionMarkerCommands()
{
    return kPositionMarkerCommands;
}

std::span<const CommandDefinition> InputsOutputsPositionCompareCommands()
{
    return kPositionCompareCommands;
}

}  // namespace arvo::vcs_tables
