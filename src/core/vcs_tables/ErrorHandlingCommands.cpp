// Application-layer group 0x5: device reset, device errors and safe state.
// A table laid out by hand.
// clang-format off
// One table per definition block, in the order the group asks them; rows in id order.

#include "core/vcs_tables/ApplicationCommandTables.h"

#include "core/Command_VCS.h"
#include "core/ParameterTypes.h"

namespace arvo::vcs_tables {

namespace {

constexpr CommandDefinition kResetCommands[] = {
    {0x50001, "ResetDevice",
     {{0, "waitForReboot", kTypeBool}, {1, "rebootTimeout", kTypeUInt32}},
     {},
     {}, &CCommand_VCS::InitResetDeviceDefaults},
    {0x50002, "WaitForReboot",
     {{0, "rebootTimeout", kTypeUInt32}},
     {}},
};

constexpr CommandDefinition kDeviceErrorCommands[] = {
    {0x50011, "ClearDeviceErrors", {}, {}},
    {0x50012, "GetNbOfDeviceErrors",
     {},
     {{0, "nbOfDeviceError", kTypeUInt8}}},
    {0x50013, "GetDeviceErrorCode",
     {{0, "errorNumber", kTypeUInt8}},
     {{0, "deviceErrorCode", kTypeUInt32}}},
};

constexpr CommandDefinition kSafeStateCommands[] = {
    {0x50021, "GotoSafeState", {}, {}},
};

}  // namespace

std::span<const CommandDefinition> ErrorHandlingResetCommands()
{
    return kResetCommands;
}

std::span<const CommandDefinition> ErrorHandlingDeviceErrorCommands()
{
    return kDeviceErrorCommands;
}

std::span<const CommandDefinition> ErrorHandlingSafeStateCommands()
{
    return kSafeStateCommands;
}

}  // namespace arvo::vcs_tables
