// src/core/Command_VCS_OperationMode.h
#pragma once

// Application-layer command group 0xA: operation modes with their set points, homing, profile
// position and velocity, interpolated position, master encoder, step/direction and tuning.
// InitCommand empties the command first, so running it again replaces the whole definition.

#include "core/Command_VCS.h"

#include <cstdint>

namespace arvo {

class CCommand_VCS_OperationMode : public CCommand_VCS {
public:
    /// Defines the command from the id; an unknown id leaves the empty command of layer 4.
    explicit CCommand_VCS_OperationMode(uint32_t id);
    ~CCommand_VCS_OperationMode() override;

    /// Empties the command, gives it layer 4 and defines the id; false for an unknown id.
    bool InitCommand(uint32_t id);

    // Definition blocks: each defines an id of its own and returns true, else leaves the
    // command untouched and returns false.
    bool InitModeCommand(uint32_t id);          // k_Vcs_SetOperationMode, k_Vcs_GetOperationMode
    bool InitCurrentModeCommand(uint32_t id);   // k_Vcs_GetCurrentMust..k_Vcs_DisableAnalogCurrentSetpoint
    bool InitVelocityMustCommand(uint32_t id);  // k_Vcs_GetVelocityMust, k_Vcs_SetVelocityMust
    // k_Vcs_ActivateAnalogVelocitySetpoint..k_Vcs_DisableAnalogVelocitySetpoint
    bool InitAnalogVelocitySetpointCommand(uint32_t id);
    bool InitPositionMustCommand(uint32_t id);  // k_Vcs_GetPositionMust, k_Vcs_SetPositionMust
    // k_Vcs_ActivateAnalogPositionSetpoint..k_Vcs_DisableAnalogPositionSetpoint
    bool InitAnalogPositionSetpointCommand(uint32_t id);
    bool InitTorqueModeCommand(uint32_t id);            // k_Vcs_InitCyclicSyncTorqueMode..k_Vcs_GetTorqueIs
    bool InitHomingCommand(uint32_t id);                // k_Vcs_FindHome..k_Vcs_GetHomingState
    bool InitPositionProfileCommand(uint32_t id);       // k_Vcs_GetPositionProfile..k_Vcs_DisablePositionWindow
    bool InitProfileVelocityCommand(uint32_t id);       // k_Vcs_GetTargetVelocity..k_Vcs_DisableVelocityWindow
    bool InitInterpolatedPositionCommand(uint32_t id);  // k_Vcs_SetIpmBufferParameter..k_Vcs_GetIpmStatus
    bool InitMasterEncoderCommand(uint32_t id);  // k_Vcs_SetMasterEncoderParameter, k_Vcs_GetMasterEncoderParameter
    bool InitStepDirectionCommand(uint32_t id);  // k_Vcs_SetStepDirectionParameter, k_Vcs_GetStepDirectionParameter
};

}  // namespace arvo
