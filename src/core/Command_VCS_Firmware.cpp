#include "core/Command_VCS_Firmware.h"

#include "core/vcs_tables/ApplicationCommandTables.h"

namespace arvo {

CCommand_VCS_Firmware::CCommand_VCS_Firmware(uint32_t id)
{
    ResetToApplicationLayer();
    InitCommand(id);
}

CCommand_VCS_Firmware::~CCommand_VCS_Firmware() = default;

bool CCommand_VCS_Firmware::InitCommand(uint32_t id)
{
    return DefineFromTable(vcs_tables::FirmwareCommands(), id);
}

}  // namespace arvo
