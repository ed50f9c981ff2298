#include "core/Command_VCS_Scada.h"

#include "core/vcs_tables/ApplicationCommandTables.h"

namespace arvo {

CCommand_VCS_Scada::CCommand_VCS_Scada() = default;

CCommand_VCS_Scada::CCommand_VCS_Scada(uint32_t id)
{
    InitCommand(id);
}

CCommand_VCS_Scada::~CCommand_VCS_Scada() = default;

bool CCommand_VCS_Scada::InitCommand(uint32_t id)
{
    ResetToApplicationLayer();
    return InitBootupCommand(id) || DefineFromTable(vcs_tables::ScadaPlcControlCommands(), id) ||
           InitVariableCommand(id) || InitProcessIoCommand(id) || InitProcessImageCommand(id);
}

bool CCommand_VCS_Scada::InitBootupCommand(uint32_t id)
{
    return DefineFromTable(vcs_tables::ScadaBootupCommands(), id);
}

bool CCommand_VCS_Scada::InitVariableCommand(uint32_t id)
{
    return DefineFromTable(vcs_tables::ScadaVariableCommands(), id);
}

bool CCommand_VCS_Scada::InitProcessIoCommand(uint32_t id)
{
    return DefineFromTable(vcs_tables::ScadaProcessIoCommands(), id);
}

bool CCommand_VCS_Scada::InitProcessImageCommand(uint32_t id)
{
    return DefineFromTable(vcs_tables::ScadaProcessImageCommands(), id);
}

}  // namespace arvo
