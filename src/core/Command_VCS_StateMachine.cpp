#include "core/Command_VCS_StateMachine.h"

#include "core/vcs_tables/ApplicationCommandTables.h"

namespace arvo {

CCommand_VCS_StateMachine::CCommand_VCS_StateMachine(uint32_t id)
{
    InitCommand(id);
}

CCommand_VCS_StateMachine::~CCommand_VCS_StateMachine() = default;

bool CCommand_VCS_StateMachine::InitCommand(uint32_t id)
{
    ResetToApplicationLayer();
    return InitStateCommand(id) || InitStoppingStateCommand(id);
}

bool CCommand_VCS_StateMachine::InitStateCommand(uint32_t id)
{
    return DefineFromTable(vcs_tables::StateMachineStateCommands(), id);
}

bool CCommand_VCS_StateMachine::InitStoppingStateCommand(uint32_t id)
{
    return DefineFromTable(vcs_tables::StateMachineStoppingStateCommands(), id);
}

}  // namespace arvo
