#include "core/Command_VCS_Device.h"

#include "core/vcs_tables/ApplicationCommandTables.h"

namespace arvo {

CCommand_VCS_Device::CCommand_VCS_Device(uint32_t id)
{
    ResetToApplicationLayer();
    InitCommand(id);
}

CCommand_VCS_Device::~CCommand_VCS_Device() = default;

bool CCommand_VCS_Device::InitCommand(uint32_t id)
{
    return DefineFromTable(vcs_tables::DeviceCommands(), id);
}

}  // namespace arvo
