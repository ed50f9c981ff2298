#include "core/Command_VCS_CanOpen.h"

#include "core/vcs_tables/ApplicationCommandTables.h"

namespace arvo {

CCommand_VCS_CanOpen::CCommand_VCS_CanOpen(uint32_t id)
{
    InitCommand(id);
}

CCommand_VCS_CanOpen::~CCommand_VCS_CanOpen() = default;

bool CCommand_VCS_CanOpen::InitCommand(uint32_t id)
{
    ResetToApplicationLayer();
    return InitObjectCommand(id) || InitCanFrameCommand(id) || InitLssCommand(id) || InitCompleteObjectCommand(id);
}

bool CCommand_VCS_CanOpen::InitObjectCommand(uint32_t id)
{
    return DefineFromTable(vcs_tables::CanOpenObjectCommands(), id);
}

bool CCommand_VCS_CanOpen::InitCanFrameCommand(uint32_t id)
{
    return DefineFromTable(vcs_tables::CanOpenCanFrameCommands(), id);
}

bool CCommand_VCS_CanOpen::InitLssCommand(uint32_t id)
{
    return DefineFromTable(vcs_tables::CanOpenLssCommands(), id);
}

bool CCommand_VCS_CanOpen::InitCompleteObjectCommand(uint32_t id)
{
    return DefineFromTable(vcs_tables::CanOpenCompleteObjectCommands(), id);
}

}  // namespace arvo
