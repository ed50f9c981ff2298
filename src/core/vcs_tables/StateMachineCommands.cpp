// Application-layer group 0xE: the device state machine.
// A table laid out by hand.
// clang-format off
// One table per definition block, in the order the group asks them; rows in id order.

#include "core/vcs_tables/ApplicationCommandTables.h"

#include "core/ApplicationCommandIds.h"
#include "core/ParameterTypes.h"

namespace arvo::vcs_tables {

namespace {

constexpr CommandDefinition kStateCommands[] = {
    {k_Vcs_GetFaultState, "GetFaultState",
     {},
     {{0, "isInFault", kTypeBool}}},
    {k_Vcs_ClearFault, "ClearFault", {}, {}},
    {k_Vcs_GetDisableState, "GetDisableState",
     {},
     {{0, "disabled", kTypeBool}}},
    {k_Vcs_SetDisableState, "SetDisableState", {}, {}},
    {k_Vcs_GetEnableState, "GetEnableState",
     {},
     {{0, "enabled", kTypeBool}}},
    {k_Vcs_SetEnableState, "SetEnableState", {}, {}},
    {k_Vcs_GetQuickStopState, "GetQuickStopState",
     {},
     {{0, "isQuickStoped", kTypeBool}}},
    {k_Vcs_SetQuickStopState, "SetQuickStopState", {}, {}},
};

constexpr CommandDefinition kStoppingStateCommands[] = {
    {k_Vcs_GetStoppingState, "GetStoppingState",
     {},
     {{0, "isStoppingState", kTypeBool}}},
    {k_Vcs_SetStoppingState, "SetStoppingState", {}, {}},
};

}  // namespace

std::span<const CommandDefinition> StateMachineStateCommands()
{
    return kStateCommands;
}

std::span<const CommandDefinition> StateMachineStoppingStateCommands()
{
    return kStoppingStateCommands;
}

}  // namespace arvo::vcs_tables
