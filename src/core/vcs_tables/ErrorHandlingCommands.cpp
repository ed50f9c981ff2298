// Application-layer group 0x5: device reset, device errors and safe state.
// A table laid out by hand.
// clang-format off
// One table per definition block, in the order the group asks them; rows in id order.

#include "core/vcs_tables/ApplicationCommandTables.h"

#include "core/ApplicationCommandIds.h"
#include "core/Command_VCS.h"
#include "core/ParameterTypes.h"

namespace arvo::vcs_tables {

namespace {

constexpr CommandDefinition kResetCommands[] = {
    {k_Vcs_ResetDevice, "ResetDevice",
     {{0, "waitForReboot", kTypeBool}, {1, "rebootTimeout", kTypeUInt32}},
     {},
     {}, &CCommand_VCS::InitResetDeviceDefaults},
    {k_Vcs_WaitForReboot, "WaitForReboot",
     {{0, "rebootTimeout", kTypeUInt32}},
     {}},
};

constexpr CommandDefinition kDeviceErrorCommands[] = {
    {k_Vcs_ClearDeviceErrors, "ClearDeviceErrors", {}, {}},
    {k_Vcs_GetNbOfDeviceErrors, "GetNbOfDeviceErrors",
     {},
     {{0, "nbOfDeviceError", kTypeUInt8}}},
    {k_Vcs_GetDeviceErrorCode, "GetDeviceErrorCode",
     {{0, "errorNumber", kTypeUInt8}},
     {{0, "deviceErrorCode", kTypeUInt32}}},
};

constexpr CommandDefinition kSafeStateCommands[] = {
    {k_Vcs_GotoSafeState, "GotoSafeState", {}, {}},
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
