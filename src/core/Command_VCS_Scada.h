// src/core/Command_VCS_Scada.h
#pragma once

// Application-layer command group 0xC: the programmable logic controller: boot-up behaviour,
// program control, variables by name, process inputs and outputs and their images.
// InitCommand empties the command first, so running it again replaces the whole definition.

#include "core/Command_VCS.h"

#include <cstdint>

namespace arvo {

class CCommand_VCS_Scada : public CCommand_VCS {
public:
    /// An empty command (layer 0) on which a user runs the definition steps itself.
    CCommand_VCS_Scada();
    /// Defines the command from the id; an unknown id leaves the empty command of layer 4.
    explicit CCommand_VCS_Scada(uint32_t id);
    ~CCommand_VCS_Scada() override;

    /// Empties the command, gives it layer 4 and defines the id; false for an unknown id.
    bool InitCommand(uint32_t id);

    // Definition blocks: each defines an id of its own and returns true, else leaves the
    // command untouched and returns false.
    bool InitBootupCommand(uint32_t id);        // k_Vcs_SetBootupBehavior, k_Vcs_GetBootupBehavior
    bool InitVariableCommand(uint32_t id);      // k_Vcs_InitVariableTable..k_Vcs_ScadaGetVariable
    bool InitProcessIoCommand(uint32_t id);     // k_Vcs_SetProcessInput..k_Vcs_GetProcessOutputBit
    bool InitProcessImageCommand(uint32_t id);  // k_Vcs_SetProcessInputImage, k_Vcs_GetProcessOutputImage
};

}  // namespace arvo
