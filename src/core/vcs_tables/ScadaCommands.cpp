// Application-layer group 0xC: the programmable logic controller.
// A table laid out by hand.
// clang-format off
// One table per definition block, in the order the group asks them; rows in id order.

#include "core/vcs_tables/ApplicationCommandTables.h"

#include "core/ApplicationCommandIds.h"
#include "core/ParameterTypes.h"

namespace arvo::vcs_tables {

namespace {

constexpr CommandDefinition kBootupCommands[] = {
    {k_Vcs_SetBootupBehavior, "SetBootupBehavior",
     {{0, "programControl", kTypeUInt16}},
     {}},
    {k_Vcs_GetBootupBehavior, "GetBootupBehavior",
     {},
     {{0, "programControl", kTypeUInt16}}},
};

constexpr CommandDefinition kPlcControlCommands[] = {
    {k_Vcs_ColdstartPlc, "ColdstartPlc", {}, {}},
    {k_Vcs_WarmstartPlc, "WarmstartPlc", {}, {}},
    {k_Vcs_HotstartPlc, "HotstartPlc", {}, {}},
    {k_Vcs_StopPlc, "StopPlc", {}, {}},
    {k_Vcs_GetPlcStatus, "GetPlcStatus",
     {},
     {{0, "isProgramRunning", kTypeBool}, {1, "isProgramAvailable", kTypeBool}}},
    {k_Vcs_ErasePlc, "ErasePlc", {}, {}},
};

constexpr CommandDefinition kVariableCommands[] = {
    {k_Vcs_InitVariableTable, "InitVariableTable",
     {{0, "length", kTypeUInt16}, {1, "projectPathName", kTypeVoid}},
     {}},
    {k_Vcs_SetVariable, "SetVariable",
     {{0, "nameLength", kTypeUInt32}, {1, "variableName", kTypeVoid}, {2, "nbOfBytesToWrite", kTypeUInt32},
      {3, "data", kTypeVoid}},
     {{0, "nbOfBytesWritten", kTypeUInt32}},
     {{false, 1, 0, 0, {0, 0, 0, 0}}}},
    {k_Vcs_ScadaGetVariable, "GetVariable",
     {{0, "nameLength", kTypeUInt32}, {1, "variableName", kTypeVoid}, {2, "nbOfBytesToRead", kTypeUInt32}},
     {{0, "nbOfBytesRead", kTypeUInt32}, {1, "data", kTypeVoid}},
     {{false, 1, 0, 0, {0, 0, 0, 0}}}},
};

constexpr CommandDefinition kProcessIoCommands[] = {
    {k_Vcs_SetProcessInput, "SetProcessInput",
     {{0, "processInputType", kTypeUInt16}, {1, "elementNumber", kTypeUInt8},
      {2, "nbOfBytesToWrite", kTypeUInt32}, {3, "data", kTypeVoid}},
     {{0, "nbOfBytesWritten", kTypeUInt32}}},
    {k_Vcs_GetProcessOutput, "GetProcessOutput",
     {{0, "processOutputType", kTypeUInt16}, {1, "elementNumber", kTypeUInt8},
      {2, "nbOfBytesToRead", kTypeUInt32}},
     {{0, "nbOfBytesRead", kTypeUInt32}, {1, "data", kTypeVoid}}},
    {k_Vcs_SetProcessInputBit, "SetProcessInputBit",
     {{0, "processInputType", kTypeUInt16}, {1, "elementNumber", kTypeUInt8}, {2, "bitNumber", kTypeUInt8},
      {3, "bitState", kTypeUInt8}},
     {}},
    {k_Vcs_GetProcessOutputBit, "GetProcessOutputBit",
     {{0, "processOutputType", kTypeUInt16}, {1, "elementNumber", kTypeUInt8}, {2, "bitNumber", kTypeUInt8}},
     {{0, "bitState", kTypeUInt8}}},
};

constexpr CommandDefinition kProcessImageCommands[] = {
    {k_Vcs_SetProcessInputImage, "SetProcessInputImage",
     {{0, "selectionStart", kTypeUInt32}, {1, "selectionLength", kTypeUInt32}, {2, "data", kTypeVoid}},
     {}},
    {k_Vcs_GetProcessOutputImage, "GetProcessOutputImage",
     {{0, "selectionStart", kTypeUInt32}, {1, "selectionLength", kTypeUInt32}},
     {{0, "data", kTypeVoid}}},
};

}  // namespace

std::span<const CommandDefinition> ScadaBootupCommands()
{
    return kBootupCommands;
}

std::span<const CommandDefinition> ScadaPlcControlCommands()
{
    return kPlcControlCommands;
}

std::span<const CommandDefinition> ScadaVariableCommands()
{
    return kVariableCommands;
}

std::span<const CommandDefinition> ScadaProcessIoCommands()
{
    return kProcessIoCommands;
}

std::span<const CommandDefinition> ScadaProcessImageCommands()
{
    return kProcessImageCommands;
}

}  // namespace arvo::vcs_tables
