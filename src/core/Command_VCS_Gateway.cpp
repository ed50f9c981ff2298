#include "core/Command_VCS_Gateway.h"

#include "core/vcs_tables/ApplicationCommandTables.h"

namespace arvo {

CCommand_VCS_Gateway::CCommand_VCS_Gateway(uint32_t id)
{
    ResetToApplicationLayer();
    InitCommand(id);
}

CCommand_VCS_Gateway::~CCommand_VCS_Gateway() = default;

bool CCommand_VCS_Gateway::InitCommand(uint32_t id)
{
    return DefineFromTable(vcs_tables::GatewayCommands(), id);
}

}  // namespace arvo
