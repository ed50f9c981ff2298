// src/core/Command_VCS_InputsOutputs.h
#pragma once

// Application-layer command group 0x8: digital and analog inputs and outputs, position marker and
// position compare.
// InitCommand empties the command first, so running it again replaces the whole definition.

#include "core/Command_VCS.h"

#include <cstdint>

namespace arvo {

class CCommand_VCS_InputsOutputs : public CCommand_VCS {
public:
    /// Defines the command from the id; an unknown id leaves the empty command of layer 4.
    explicit CCommand_VCS_InputsOutputs(uint32_t id);
    ~CCommand_VCS_InputsOutputs() override;

    /// Empties the command, gives it layer 4 and defines the id; false for an unknown id.
    bool InitCommand(uint32_t id);

    // Definition blocks: each defines an id of its own and returns true, else leaves the
    // command untouched and returns false.
    bool InitDigitalInputCommand(uint32_t id);  // k_Vcs_DigitalInputConfiguration, k_Vcs_GetAllDigitalInputs
    // k_Vcs_DigitalOutputConfiguration, k_Vcs_GetAllDigitalOutputs, k_Vcs_SetAllDigitalOutputs
    bool InitDigitalOutputCommand(uint32_t id);
    // k_Vcs_AnalogInputConfiguration, k_Vcs_GetAnalogInput..k_Vcs_GetAnalogInputState
    bool InitAnalogInputCommand(uint32_t id);
    // k_Vcs_AnalogOutputConfiguration, k_Vcs_SetAnalogOutput..k_Vcs_SetAnalogOutputState
    bool InitAnalogOutputCommand(uint32_t id);
    bool InitPositionMarkerCommand(uint32_t id);  // k_Vcs_SetPositionMarkerParameter..k_Vcs_ResetPositionMarkerCounter
    // k_Vcs_SetPositionCompareParameter..k_Vcs_SetPositionCompareReferencePosition
    bool InitPositionCompareCommand(uint32_t id);
};

}  // namespace arvo
