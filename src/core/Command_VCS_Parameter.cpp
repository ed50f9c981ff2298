#include "core/Command_VCS_Parameter.h"

#include "core/vcs_tables/ApplicationCommandTables.h"

namespace arvo {

CCommand_VCS_Parameter::CCommand_VCS_Parameter() = default;

CCommand_VCS_Parameter::CCommand_VCS_Parameter(uint32_t id)
{
    InitCommand(id);
}

CCommand_VCS_Parameter::~CCommand_VCS_Parameter() = default;

bool CCommand_VCS_Parameter::InitCommand(uint32_t id)
{
    ResetToApplicationLayer();
    return InitObjectCommand(id) || InitStorageCommand(id);
}

bool CCommand_VCS_Parameter::InitObjectCommand(uint32_t id)
{
    return DefineFromTable(vcs_tables::ParameterObjectCommands(), id);
}

bool CCommand_VCS_Parameter::InitStorageCommand(uint32_t id)
{
    return DefineFromTable(vcs_tables::ParameterStorageCommands(), id);
}

}  // namespace arvo
