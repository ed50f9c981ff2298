// Application-layer group 0x8: digital and analog inputs and outputs, position marker and position compare.
// A table laid out by hand.
// clang-format off
// One table per definition block, in the order the group asks them; rows in id order.

#include "core/vcs_tables/ApplicationCommandTables.h"

#include "core/ApplicationCommandIds.h"
#include "core/ParameterTypes.h"

namespace arvo::vcs_tables {

namespace {

constexpr CommandDefinition kDigitalInputCommands[] = {
    {k_Vcs_DigitalInputConfiguration, "DigitalInputConfiguration",
     {{0, "inputNb", kTypeUInt16}, {1, "configuration", kTypeUInt16}, {2, "mask", kTypeBool},
      {3, "polarity", kTypeBool}, {4, "executionMask", kTypeBool}},
     {}},
    {k_Vcs_GetAllDigitalInputs, "GetAllDigitalInputs",
     {},
     {{0, "inputs", kTypeUInt16}}},
};

constexpr CommandDefinition kDigitalOutputCommands[] = {
    {k_Vcs_DigitalOutputConfiguration, "DigitalOutputConfiguration",
     {{0, "outputNb", kTypeUInt16}, {1, "configuration", kTypeUInt16}, {2, "state", kTypeBool},
      {3, "mask", kTypeBool}, {4, "polarity", kTypeBool}},
     {}},
    {k_Vcs_GetAllDigitalOutputs, "GetAllDigitalOutputs",
     {},
     {{0, "outputs", kTypeUInt16}}},
    {k_Vcs_SetAllDigitalOutputs, "SetAllDigitalOutputs",
     {{0, "outputs", kTypeUInt16}},
     {}},
};

constexpr CommandDefinition kAnalogInputCommands[] = {
    {k_Vcs_AnalogInputConfiguration, "AnalogInputConfiguration",
     {{0, "inputNb", kTypeUInt16}, {1, "configuration", kTypeUInt16}, {2, "executionMask", kTypeBool}},
     {}},
    {k_Vcs_GetAnalogInput, "GetAnalogInput",
     {{0, "number", kTypeUInt16}},
     {{0, "analog", kTypeUInt16}}},
    {k_Vcs_GetAnalogInputVoltage, "GetAnalogInputVoltage",
     {{0, "number", kTypeUInt16}},
     {{0, "voltageValue", kTypeInt32}}},
    {k_Vcs_GetAnalogInputState, "GetAnalogInputState",
     {{0, "configuration", kTypeUInt16}},
     {{0, "stateValue", kTypeInt32}}},
};

constexpr CommandDefinition kAnalogOutputCommands[] = {
    {k_Vcs_AnalogOutputConfiguration, "AnalogOutputConfiguration",
     {{0, "outputNb", kTypeUInt16}, {1, "configuration", kTypeUInt16}},
     {}},
    {k_Vcs_SetAnalogOutput, "SetAnalogOutput",
     {{0, "number", kTypeUInt16}, {1, "outputValue", kTypeUInt16}},
     {}},
    {k_Vcs_SetAnalogOutputVoltage, "SetAnalogOutputVoltage",
     {{0, "number", kTypeUInt16}, {1, "voltageValue", kTypeInt32}},
     {}},
    {k_Vcs_SetAnalogOutputState, "SetAnalogOutputState",
     {{0, "configuration", kTypeUInt16}, {1, "stateValue", kTypeInt32}},
     {}},
};

constexpr CommandDefinition kPositionMarkerCommands[] = {
    {k_Vcs_SetPositionMarkerParameter, "SetPositionMarkerParameter",
     {{0, "number", kTypeUInt16}, {1, "positionMarkerEdgeType", kTypeUInt8},
      {2, "positionMarkerMode", kTypeUInt8}},
     {},
     {{false, 2, 8, 1}}},
    {k_Vcs_GetPositionMarkerParameter, "GetPositionMarkerParameter",
     {},
     {{0, "positionMarkerEdgeType", kTypeUInt8}, {1, "positionMarkerMode", kTypeUInt8}},
     {{true, 1, 8, 1}}},
    {k_Vcs_ActivatePositionMarker, "ActivatePositionMarker",
     {{0, "number", kTypeUInt16}, {1, "polarity", kTypeBool}},
     {}},
    {k_Vcs_DeactivatePositionMarker, "DeactivatePositionMarker",
     {{0, "number", kTypeUInt16}},
     {}},
    {k_Vcs_ReadPositionMarkerCounter, "ReadPositionMarkerCounter",
     {},
     {{0, "counter", kTypeUInt16}}},
    {k_Vcs_ReadPositionMarkerCapturedPosition, "ReadPositionMarkerCapturedPosition",
     {{0, "counterIndex", kTypeUInt16}},
     {{0, "capturedPosition", kTypeInt32}}},
    {k_Vcs_ResetPositionMarkerCounter, "ResetPositionMarkerCounter", {}, {}},
};

constexpr CommandDefinition kPositionCompareCommands[] = {
    {k_Vcs_SetPositionCompareParameter, "SetPositionCompareParameter",
     {{0, "operationalMode", kTypeUInt8}, {1, "intervalMode", kTypeUInt8},
      {2, "directionDependency", kTypeUInt8}, {3, "intervalWidth", kTypeUInt16},
      {4, "intervalRepetitions", kTypeUInt16}, {5, "pulseWidth", kTypeUInt16}},
     {}},
    {k_Vcs_GetPositionCompareParameter, "GetPositionCompareParameter",
     {},
     {{0, "operationalMode", kTypeUInt8}, {1, "intervalMode", kTypeUInt8},
      {2, "directionDependency", kTypeUInt8}, {3, "intervalWidth", kTypeUInt16},
      {4, "intervalRepetitions", kTypeUInt16}, {5, "pulseWidth", kTypeUInt16}}},
    {k_Vcs_ActivatePositionCompare, "ActivatePositionCompare",
     {{0, "number", kTypeUInt16}, {1, "polarity", kTypeBool}},
     {}},
    {k_Vcs_DeactivatePositionCompare, "DeactivatePositionCompare",
     {{0, "number", kTypeUInt16}},
     {}},
    {k_Vcs_EnablePositionCompare, "EnablePositionCompare", {}, {}},
    {k_Vcs_DisablePositionCompare, "DisablePositionCompare", {}, {}},
    {k_Vcs_SetPositionCompareReferencePosition, "SetPositionCompareReferencePosition",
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
