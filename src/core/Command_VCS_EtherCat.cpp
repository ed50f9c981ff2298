#include "core/Command_VCS_EtherCat.h"

#include "core/vcs_tables/ApplicationCommandTables.h"

namespace arvo {

CCommand_VCS_EtherCat::CCommand_VCS_EtherCat(uint32_t id)
{
    InitCommand(id);
}

CCommand_VCS_EtherCat::~CCommand_VCS_EtherCat() = default;

bool CCommand_VCS_EtherCat::InitCommand(uint32_t id)
{
    ResetToApplicationLayer();
    return InitRegisterCommand(id) || InitStateMachineCommand(id) || InitIdentityCommand(id);
}

bool CCommand_VCS_EtherCat::InitRegisterCommand(uint32_t id)
{
    return DefineFromTable(vcs_tables::EtherCatRegisterCommands(), id);
}

bool CCommand_VCS_EtherCat::InitStateMachineCommand(uint32_t id)
{
    return DefineFromTable(vcs_tables::EtherCatStateMachineCommands(), id);
}

bool CCommand_VCS_EtherCat::InitIdentityCommand(uint32_t id)
{
    return DefineFromTable(vcs_tables::EtherCatIdentityCommands(), id);
}

}  // namespace arvo
