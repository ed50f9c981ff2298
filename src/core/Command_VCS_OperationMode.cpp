#include "core/Command_VCS_OperationMode.h"

#include "core/vcs_tables/ApplicationCommandTables.h"

namespace arvo {

CCommand_VCS_OperationMode::CCommand_VCS_OperationMode(uint32_t id)
{
    InitCommand(id);
}

CCommand_VCS_OperationMode::~CCommand_VCS_OperationMode() = default;

bool CCommand_VCS_OperationMode::InitCommand(uint32_t id)
{
    ResetToApplicationLayer();
    return InitModeCommand(id) || InitCurrentModeCommand(id) ||
           DefineFromTable(vcs_tables::OperationModeCurrentPulseCommands(), id) || InitVelocityMustCommand(id) ||
           InitAnalogVelocitySetpointCommand(id) || InitPositionMustCommand(id) ||
           InitAnalogPositionSetpointCommand(id) || InitTorqueModeCommand(id) || InitHomingCommand(id) ||
           InitPositionProfileCommand(id) || InitProfileVelocityCommand(id) || InitInterpolatedPositionCommand(id) ||
           InitMasterEncoderCommand(id) || InitStepDirectionCommand(id) ||
           DefineFromTable(vcs_tables::OperationModeTuningCommands(), id);
}

bool CCommand_VCS_OperationMode::InitModeCommand(uint32_t id)
{
    return DefineFromTable(vcs_tables::OperationModeModeCommands(), id);
}

bool CCommand_VCS_OperationMode::InitCurrentModeCommand(uint32_t id)
{
    return DefineFromTable(vcs_tables::OperationModeCurrentModeCommands(), id);
}

bool CCommand_VCS_OperationMode::InitVelocityMustCommand(uint32_t id)
{
    return DefineFromTable(vcs_tables::OperationModeVelocityMustCommands(), id);
}

bool CCommand_VCS_OperationMode::InitAnalogVelocitySetpointCommand(uint32_t id)
{
    return DefineFromTable(vcs_tables::OperationModeAnalogVelocitySetpointCommands(), id);
}

bool CCommand_VCS_OperationMode::InitPositionMustCommand(uint32_t id)
{
    return DefineFromTable(vcs_tables::OperationModePositionMustCommands(), id);
}

bool CCommand_VCS_OperationMode::InitAnalogPositionSetpointCommand(uint32_t id)
{
    return DefineFromTable(vcs_tables::OperationModeAnalogPositionSetpointCommands(), id);
}

bool CCommand_VCS_OperationMode::InitTorqueModeCommand(uint32_t id)
{
    return DefineFromTable(vcs_tables::OperationModeTorqueModeCommands(), id);
}

bool CCommand_VCS_OperationMode::InitHomingCommand(uint32_t id)
{
    return DefineFromTable(vcs_tables::OperationModeHomingCommands(), id);
}

bool CCommand_VCS_OperationMode::InitPositionProfileCommand(uint32_t id)
{
    return DefineFromTable(vcs_tables::OperationModePositionProfileCommands(), id);
}

bool CCommand_VCS_OperationMode::InitProfileVelocityCommand(uint32_t id)
{
    return DefineFromTable(vcs_tables::OperationModeProfileVelocityCommands(), id);
}

bool CCommand_VCS_OperationMode::InitInterpolatedPositionCommand(uint32_t id)
{
    return DefineFromTable(vcs_tables::OperationModeInterpolatedPositionCommands(), id);
}

bool CCommand_VCS_OperationMode::InitMasterEncoderCommand(uint32_t id)
{
    return DefineFromTable(vcs_tables::OperationModeMasterEncoderCommands(), id);
}

bool CCommand_VCS_OperationMode::InitStepDirectionCommand(uint32_t id)
{
    return DefineFromTable(vcs_tables::OperationModeStepDirectionCommands(), id);
}

}  // namespace arvo
