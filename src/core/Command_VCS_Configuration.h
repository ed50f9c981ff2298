// src/core/Command_VCS_Configuration.h
#pragma once

// Application-layer command group 0x2: regulator gains, limits, velocity units, motor and sensor
// parameters and controller gains.
// InitCommand empties the command first, so running it again replaces the whole definition.

#include "core/Command_VCS.h"

#include <cstdint>

namespace arvo {

class CCommand_VCS_Configuration : public CCommand_VCS {
public:
    /// Defines the command from the id; an unknown id leaves the empty command of layer 4.
    explicit CCommand_VCS_Configuration(uint32_t id);
    ~CCommand_VCS_Configuration() override;

    /// Empties the command, gives it layer 4 and defines the id; false for an unknown id.
    bool InitCommand(uint32_t id);

    // Definition blocks: each defines an id of its own and returns true, else leaves the
    // command untouched and returns false.
    bool InitControllerGainCommand(uint32_t id);  // k_Vcs_SetControllerGain, k_Vcs_GetControllerGain
    // k_Vcs_SetPositionRegulatorGain..k_Vcs_GetPositionRegulatorFeedForward
    bool InitPositionRegulatorCommand(uint32_t id);
    // k_Vcs_SetVelocityRegulatorGain..k_Vcs_GetVelocityRegulatorFeedForward
    bool InitVelocityRegulatorCommand(uint32_t id);
    bool InitCurrentRegulatorCommand(uint32_t id);  // k_Vcs_SetCurrentRegulatorGain, k_Vcs_GetCurrentRegulatorGain
    bool InitLimitCommand(uint32_t id);             // k_Vcs_SetMaxFollowingError..k_Vcs_GetMaxAcceleration
    bool InitUnitsCommand(uint32_t id);             // k_Vcs_SetVelocityUnits, k_Vcs_GetVelocityUnits
    bool InitMotorCommand(uint32_t id);             // k_Vcs_SetMotorParameter..k_Vcs_GetEcMotorParameter
    bool InitSensorCommand(uint32_t id);            // k_Vcs_SetEncoderParameter..k_Vcs_GetAuxiliarySensorResolution
};

}  // namespace arvo
