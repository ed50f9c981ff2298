// src/core/Command_VCS_StateMachine.h
#pragma once

// Application-layer command group 0xE: the device state machine.
// InitCommand empties the command first, so running it again replaces the whole definition.

#include "core/Command_VCS.h"

#include <cstdint>

namespace arvo {

class CCommand_VCS_StateMachine : public CCommand_VCS {
public:
    /// Defines the command from the id; an unknown id leaves the empty command of layer 4.
    explicit CCommand_VCS_StateMachine(uint32_t id);
    ~CCommand_VCS_StateMachine() override;

    /// Empties the command, gives it layer 4 and defines the id; false for an unknown id.
    bool InitCommand(uint32_t id);

    // Definition blocks: each defines an id of its own and returns true, else leaves the
    // command untouched and returns false.
    bool InitStateCommand(uint32_t id);          // k_Vcs_GetFaultState..k_Vcs_SetQuickStopState
    bool InitStoppingStateCommand(uint32_t id);  // k_Vcs_GetStoppingState, k_Vcs_SetStoppingState
};

}  // namespace arvo
