#include "core/Command_VCS_Motion.h"

#include "core/vcs_tables/ApplicationCommandTables.h"

namespace arvo {

CCommand_VCS_Motion::CCommand_VCS_Motion(uint32_t id)
{
    ResetToApplicationLayer();
    InitCommand(id);
}

CCommand_VCS_Motion::~CCommand_VCS_Motion() = default;

bool CCommand_VCS_Motion::InitCommand(uint32_t id)
{
    return DefineFromTable(vcs_tables::MotionCommands(), id);
}

}  // namespace arvo
