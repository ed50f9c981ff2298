// Application-layer group 0x7: firmware download support.
// A table laid out by hand.
// clang-format off
// One table per definition block, in the order the group asks them; rows in id order.

#include "core/vcs_tables/ApplicationCommandTables.h"

#include "core/ParameterTypes.h"

namespace arvo::vcs_tables {

namespace {

constexpr CommandDefinition kCommands[] = {
    {0x70001, "GetBaseSectorVersion",
     {},
     {{0, "baseSectorVersion", kTypeUInt16}}},
    {0x70002, "GetSerialNumber",
     {},
     {{0, "serialNumber", kTypeUInt64}}},
    {0x70003, "ProgramHardwareInfos",
     {{0, "hardwareVersion", kTypeUInt16}, {1, "serialNumber", kTypeUInt64}, {2, "controlWord", kTypeUInt32}},
     {}},
    {0x70011, "Cleanup Communication",
     {{0, "cleanupCanPassive", kTypeBool}},
     {}},
};

}  // namespace

std::span<const CommandDefinition> FirmwareCommands()
{
    return kCommands;
}

}  // namespace arvo::vcs_tables
