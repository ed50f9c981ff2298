#include "core/Command_VCS_DataRecorder.h"

#include "core/vcs_tables/ApplicationCommandTables.h"

namespace arvo {

CCommand_VCS_DataRecorder::CCommand_VCS_DataRecorder() = default;

CCommand_VCS_DataRecorder::CCommand_VCS_DataRecorder(uint32_t id)
{
    ResetToApplicationLayer();
    InitCommand(id);
}

CCommand_VCS_DataRecorder::~CCommand_VCS_DataRecorder() = default;

bool CCommand_VCS_DataRecorder::InitCommand(uint32_t id)
{
    return DefineFromTable(vcs_tables::DataRecorderCommands(), id);
}

}  // namespace arvo
