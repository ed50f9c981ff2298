// Application-layer group 0x7: firmware download support.
// A table laid out by hand.
// clang-format off
// One table per definition block, in the order the group asks them; rows in id order.

#include "core/vcs_tables/ApplicationCommandTables.h"

#include "core/ApplicationCommandIds.h"
#include "core/ParameterTypes.h"

namespace arvo::vcs_tables {

namespace {

constexpr CommandDefinition kCommands[] = {
    {k_Vcs_GetBaseSectorVersion, "GetBaseSectorVersion",
     {},
     {{0, "baseSectorVersion", kTypeUInt16}}},
    {k_Vcs_GetSerialNumber, "GetSerialNumber",
     {},
     {{0, "serialNumber", kTypeUInt64}}},
    {k_Vcs_ProgramHardwareInfos, "ProgramHardwareInfos",
     {{0, "hardwareVersion", kTypeUInt16}, {1, "serialNumber", kTypeUInt64}, {2, "controlWord", kTypeUInt32}},
     {}},
    {k_Vcs_CleanupCommunication, "Cleanup Communication",
     {{0, "cleanupCanPassive", kTypeBool}},
     {}},
};

}  // namespace

std::span<const CommandDefinition> FirmwareCommands()
{
    return kCommands;
}

}  // namespace arvo::vcs_tables
