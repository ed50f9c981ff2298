#include "core/Command_VCS_InputsOutputs.h"

#include "core/vcs_tables/ApplicationCommandTables.h"

namespace arvo {

CCommand_VCS_InputsOutputs::CCommand_VCS_InputsOutputs(uint32_t id)
{
    InitCommand(id);
}

CCommand_VCS_InputsOutputs::~CCommand_VCS_InputsOutputs() = default;

bool CCommand_VCS_InputsOutputs::InitCommand(uint32_t id)
{
    ResetToApplicationLayer();
    return InitDigitalInputCommand(id) || InitDigitalOutputCommand(id) || InitAnalogInputCommand(id) ||
           InitAnalogOutputCommand(id) || InitPositionMarkerCommand(id) || InitPositionCompareCommand(id);
}

bool CCommand_VCS_InputsOutputs::InitDigitalInputCommand(uint32_t id)
{
    return DefineFromTable(vcs_tables::InputsOutputsDigitalInputCommands(), id);
}

bool CCommand_VCS_InputsOutputs::InitDigitalOutputCommand(uint32_t id)
{
    return DefineFromTable(vcs_tables::InputsOutputsDigitalOutputCommands(), id);
}

bool CCommand_VCS_InputsOutputs::InitAnalogInputCommand(uint32_t id)
{
    return DefineFromTable(vcs_tables::InputsOutputsAnalogInputCommands(), id);
}

bool CCommand_VCS_InputsOutputs::InitAnalogOutputCommand(uint32_t id)
{
    return DefineFromTable(vcs_tables::InputsOutputsAnalogOutputCommands(), id);
}

bool CCommand_VCS_InputsOutputs::InitPositionMarkerCommand(uint32_t id)
{
    return DefineFromTable(vcs_tables::InputsOutputsPositionMarkerCommands(), id);
}

bool CCommand_VCS_InputsOutputs::InitPositionCompareCommand(uint32_t id)
{
    return DefineFromTable(vcs_tables::InputsOutputsPositionCompareCommands(), id);
}

}  // namespace arvo
