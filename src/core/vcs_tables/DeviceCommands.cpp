// Application-layer group 0x4: device version and type.
// A table laid out by hand.
// clang-format off
// One table per definition block, in the order the group asks them; rows in id order.

#include "core/vcs_tables/ApplicationCommandTables.h"

#include "core/ApplicationCommandIds.h"
#include "core/ParameterTypes.h"

namespace arvo::vcs_tables {

namespace {

constexpr CommandDefinition kDeviceCommandsCommands[] = {
    {k_Vcs_GetVersion, "GetVersion",
     {},
     {{0, "hardwareVersion", kTypeUInt16}, {1, "softwareVersion", kTypeUInt16},
      {2, "applicationNumber", kTypeUInt16}, {3, "applicationVersion", kTypeUInt16}}},
    {k_Vcs_GetDeviceType, "GetDeviceType",
     {},
     {{0, "deviceType", kTypeUInt32}}},
};

}  // namespace

std::span<const CommandDefinition> DeviceCommands()
{
    return kDeviceCommandsCommands;
}

}  // namespace arvo::vcs_tables
