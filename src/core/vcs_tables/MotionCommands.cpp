// Application-layer group 0x9: actual motion values.
// A table laid out by hand.
// clang-format off
// One table per definition block, in the order the group asks them; rows in id order.

#include "core/vcs_tables/ApplicationCommandTables.h"

#include "core/ParameterTypes.h"

namespace arvo::vcs_tables {

namespace {

constexpr CommandDefinition kMotionCommandsCommands[] = {
    {0x90001, "GetMovementState",
     {},
     {{0, "targetReached", kTypeBool}}},
    {0x90002, "GetCurrentIs",
     {},
     {{0, "currentIs", kTypeInt16}}},
    {0x90003, "GetCurrentIsAveraged",
     {},
     {{0, "CurrentIsAveraged", kTypeInt16}}},
    {0x90004, "GetPositionIs",
     {},
     {{0, "positionIs", kTypeInt32}}},
    {0x90005, "GetVelocityIs",
     {},
     {{0, "velocityIs", kTypeInt32}}},
    {0x90006, "GetVelocityIsAveraged",
     {},
     {{0, "VelocityIsAveraged", kTypeInt32}}},
};

}  // namespace

std::span<const CommandDefinition> MotionCommands()
{
    return kMotionCommandsCommands;
}

}  // namespace arvo::vcs_tables
