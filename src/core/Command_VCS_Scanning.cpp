#include "core/Command_VCS_Scanning.h"

#include "core/vcs_tables/ApplicationCommandTables.h"

namespace arvo {

CCommand_VCS_Scanning::CCommand_VCS_Scanning(uint32_t id)
{
    InitCommand(id);
}

CCommand_VCS_Scanning::~CCommand_VCS_Scanning() = default;

bool CCommand_VCS_Scanning::InitCommand(uint32_t id)
{
    ResetToApplicationLayer();
    return InitIdentityCommand(id) || InitNodeConfigurationCommand(id);
}

bool CCommand_VCS_Scanning::InitIdentityCommand(uint32_t id)
{
    return DefineFromTable(vcs_tables::ScanningIdentityCommands(), id);
}

bool CCommand_VCS_Scanning::InitNodeConfigurationCommand(uint32_t id)
{
    return DefineFromTable(vcs_tables::ScanningNodeConfigurationCommands(), id);
}

}  // namespace arvo
