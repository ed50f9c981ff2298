// Application-layer group 0xF: gateway settings.
// A table laid out by hand.
// clang-format off
// One table per definition block, in the order the group asks them; rows in id order.

#include "core/vcs_tables/ApplicationCommandTables.h"

#include "core/ApplicationCommandIds.h"
#include "core/ParameterTypes.h"

namespace arvo::vcs_tables {

namespace {

constexpr CommandDefinition kCommandsCommands[] = {
    {k_Vcs_GetGatewaySetting, "GetGatewaySetting",
     {},
     {{0, "CANBitRate", kTypeUInt32}},
     {{true, 0, 32, 1000000}}},
    {k_Vcs_SetGatewaySetting, "SetGatewaySetting",
     {{0, "CANBitRate", kTypeUInt32}},
     {},
     {{false, 0, 32, 1000000}}},
};

}  // namespace

std::span<const CommandDefinition> GatewayCommands()
{
    return kCommandsCommands;
}

}  // namespace arvo::vcs_tables
