#include "core/Command_VCS_Configuration.h"

#include "core/vcs_tables/ApplicationCommandTables.h"

namespace arvo {

CCommand_VCS_Configuration::CCommand_VCS_Configuration(uint32_t id)
{
    InitCommand(id);
}

CCommand_VCS_Configuration::~CCommand_VCS_Configuration() = default;

bool CCommand_VCS_Configuration::InitCommand(uint32_t id)
{
    ResetToApplicationLayer();
    return InitControllerGainCommand(id) || InitPositionRegulatorCommand(id) || InitVelocityRegulatorCommand(id) ||
           InitCurrentRegulatorCommand(id) || InitLimitCommand(id) || InitUnitsCommand(id) || InitMotorCommand(id) ||
           InitSensorCommand(id);
}

bool CCommand_VCS_Configuration::InitControllerGainCommand(uint32_t id)
{
    return DefineFromTable(vcs_tables::ConfigurationControllerGainCommands(), id);
}

bool CCommand_VCS_Configuration::InitPositionRegulatorCommand(uint32_t id)
{
    return DefineFromTable(vcs_tables::ConfigurationPositionRegulatorCommands(), id);
}

bool CCommand_VCS_Configuration::InitVelocityRegulatorCommand(uint32_t id)
{
    return DefineFromTable(vcs_tables::ConfigurationVelocityRegulatorCommands(), id);
}

bool CCommand_VCS_Configuration::InitCurrentRegulatorCommand(uint32_t id)
{
    return DefineFromTable(vcs_tables::ConfigurationCurrentRegulatorCommands(), id);
}

bool CCommand_VCS_Configuration::InitLimitCommand(uint32_t id)
{
    return DefineFromTable(vcs_tables::ConfigurationLimitCommands(), id);
}

bool CCommand_VCS_Configuration::InitUnitsCommand(uint32_t id)
{
    return DefineFromTable(vcs_tables::ConfigurationUnitsCommands(), id);
}

bool CCommand_VCS_Configuration::InitMotorCommand(uint32_t id)
{
    return DefineFromTable(vcs_tables::ConfigurationMotorCommands(), id);
}

bool CCommand_VCS_Configuration::InitSensorCommand(uint32_t id)
{
    return DefineFromTable(vcs_tables::ConfigurationSensorCommands(), id);
}

}  // namespace arvo
