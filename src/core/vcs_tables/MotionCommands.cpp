// Application-layer group 0x9: actual motion values.
// A table laid out by hand.
// clang-format off
// One table per definition block, in the order the group asks them; rows in id order.

#include "core/vcs_tables/ApplicationCommandTables.h"

#include "core/ApplicationCommandIds.h"
#include "core/ParameterTypes.h"

namespace arvo::vcs_tables {

namespace {

constexpr CommandDefinition kMotionCommandsCommands[] = {
    {k_Vcs_GetMovementState, "GetMovementState",
     {},
     {{0, "targetReached", kTypeBool}}},
    {k_Vcs_GetCurrentIs, "GetCurrentIs",
     {},
     {{0, "currentIs", kTypeInt16}}},
    {k_Vcs_GetCurrentIsAveraged, "GetCurrentIsAveraged",
     {},
     {{0, "CurrentIsAveraged", kTypeInt16}}},
    {k_Vcs_GetPositionIs, "GetPositionIs",
     {},
     {{0, "positionIs", kTypeInt32}}},
    {k_Vcs_GetVelocityIs, "GetVelocityIs",
     {},
     {{0, "velocityIs", kTypeInt32}}},
    {k_Vcs_GetVelocityIsAveraged, "GetVelocityIsAveraged",
     {},
     {{0, "VelocityIsAveraged", kTypeInt32}}},
};

}  // namespace

std::span<const CommandDefinition> MotionCommands()
{
    return kMotionCommandsCommands;
}

}  // namespace arvo::vcs_tables
