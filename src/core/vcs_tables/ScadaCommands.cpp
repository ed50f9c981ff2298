// Application-layer group 0xC: the programmable logic controller.
// A table laid out by hand.
// clang-format off
// One table per definition block, in the order the group asks them; rows in id order.

#include "core/vcs_tables/ApplicationCommandTables.h"

#include "core/ParameterTypes.h"

namespace arvo::vcs_tables {

namespace {

constexpr CommandDefinition kBootupCommands[] = {
    {0xC0001, "SetBootupBehavior",
     {{0, "programControl", kTypeUInt16}},
     {}},
    {0xC0002, "GetBootupBehavior",
     {},
     {{0, "programControl", kTypeUInt16}}},
};

constexpr CommandDefinition kPlcControlCommands[] = {
    {0xC0021, "ColdstartPlc", {}, {}},
    {0xC0022, "WarmstartPlc", {}, {}},
    {0xC0023, "HotstartPlc", {}, {}},
    {0xC0024, "StopPlc", {}, {}},
    {0xC0025, "GetPlcStatus",
     {},
     {{0, "isProgramRunning", kTypeBool}, {1, "isProgramAvailable", kTypeBool}}},
    {0xC0026, "ErasePlc", {}, {}},
};

constexpr CommandDefinition kVariableCommands[] = {
    {0xC0030, "InitVariableTable",
     {{0, "length", kTypeUInt16}, {1, "projectPathName", kTypeVoid}},
     {}},
    {0xC0031, "SetVariable",
     {{0, "nameLength", kTypeUInt32}, {1, "variableName", kTypeVoid}, {2, "nbOfBytesToWrite", kTypeUInt32},
      {3, "data", kTypeVoid}},
     {{0, "nbOfBytesWritten", kTypeUInt32}},
     {{false, 1, 0, 0, {0, 0, 0, 0}}}},
    {0xC0032, "GetVariable",
     {{0, "nameLength", kTypeUInt32}, {1, "variableName", kTypeVoid}, {2, "nbOfBytesToRead", kTypeUInt32}},
     {{0, "nbOfBytesRead", kTypeUInt32}, {1, "data", kTypeVoid}},
     {{false, 1, 0, 0, {0, 0, 0, 0}}}},
};

constexpr CommandDefinition kProcessIoCommands[] = {
    {0xC0040, "SetProcessInput",
     {{0, "processInputType", kTypeUInt16}, {1, "elementNumber", kTypeUInt8},
      {2, "nbOfBytesToWrite", kTypeUInt32}, {3, "data", kTypeVoid}},
     {{0, "nbOfBytesWritten", kTypeUInt32}}},
    {0xC0041, "GetProcessOutput",
     {{0, "processOutputType", kTypeUInt16}, {1, "elementNumber", kTypeUInt8},
      {2, "nbOfBytesToRead", kTypeUInt32}},
     {{0, "nbOfBytesRead", kTypeUInt32}, {1, "data", kTypeVoid}}},
    {0xC0042, "SetProcessInputBit",
     {{0, "processInputType", kTypeUInt16}, {1, "elementNumber", kTypeUInt8}, {2, "bitNumber", kTypeUInt8},
      {3, "bitState", kTypeUInt8}},
     {}},
    {0xC0043, "GetProcessOutputBit",
     {{0, "processOutputType", kTypeUInt16}, {1, "elementNumber", kTypeUInt8}, {2, "bitNumber", kTypeUInt8}},
     {{0, "bitState", kTypeUInt8}}},
};

constexpr CommandDefinition kProcessImageCommands[] = {
    {0xC0050, "SetProcessInputImage",
     {{0, "selectionStart", kTypeUInt32}, {1, "selectionLength", kTypeUInt32}, {2, "data", kTypeVoid}},
     {}},
    {0xC0051, "GetProcessOutputImage",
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
