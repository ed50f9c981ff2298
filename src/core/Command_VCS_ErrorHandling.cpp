#include "core/Command_VCS_ErrorHandling.h"

#include "core/vcs_tables/ApplicationCommandTables.h"

namespace arvo {

CCommand_VCS_ErrorHandling::CCommand_VCS_ErrorHandling(uint32_t id)
{
    InitCommand(id);
}

CCommand_VCS_ErrorHandling::~CCommand_VCS_ErrorHandling() = default;

bool CCommand_VCS_ErrorHandling::InitCommand(uint32_t id)
{
    ResetToApplicationLayer();
    return InitResetCommand(id) || InitDeviceErrorCommand(id) ||
           DefineFromTable(vcs_tables::ErrorHandlingSafeStateCommands(), id);
}

bool CCommand_VCS_ErrorHandling::InitResetCommand(uint32_t id)
{
    return DefineFromTable(vcs_tables::ErrorHandlingResetCommands(), id);
}

bool CCommand_VCS_ErrorHandling::InitDeviceErrorCommand(uint32_t id)
{
    return DefineFromTable(vcs_tables::ErrorHandlingDeviceErrorCommands(), id);
}

}  // namespace arvo
