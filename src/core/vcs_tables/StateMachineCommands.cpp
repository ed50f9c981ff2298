// Application-layer group 0xE: the device state machine.
// A table laid out by hand.
// clang-format off
// One table per definition block, in the order the group asks them; rows in id order.

#include "core/vcs_tables/ApplicationCommandTables.h"

#include "core/ParameterTypes.h"

namespace arvo::vcs_tables {

namespace {

constexpr CommandDefinition kStateCommands[] = {
    {0xE0001, "GetFaultState",
     {},
     {{0, "isInFault", kTypeBool}}},
    {0xE0002, "ClearFault", {}, {}},
    {0xE0003, "GetDisableState",
     {},
     {{0, "disabled", kTypeBool}}},
    {0xE0004, "SetDisableState", {}, {}},
    {0xE0005, "GetEnableState",
     {},
     {{0, "enabled", kTypeBool}}},
    {0xE0006, "SetEnableState", {}, {}},
    {0xE0007, "GetQuickStopState",
     {},
     {{0, "isQuickStoped", kTypeBool}}},
    {0xE0008, "SetQuickStopState", {}, {}},
};

constexpr CommandDefinition kStoppingStateCommands[] = {
    {0xE0011, "GetStoppingState",
     {},
     {{0, "isStoppingState", kTypeBool}}},
    {0xE0012, "SetStoppingState", {}, {}},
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
