// src/core/Command_VCS_ErrorHandling.h
#pragma once

// Application-layer command group 0x5: device reset, the device error history and the safe state.
// InitCommand empties the command first, so running it again replaces the whole definition.

#include "core/Command_VCS.h"

#include <cstdint>

namespace arvo {

class CCommand_VCS_ErrorHandling : public CCommand_VCS {
public:
    /// Defines the command from the id; an unknown id leaves the empty command of layer 4.
    explicit CCommand_VCS_ErrorHandling(uint32_t id);
    ~CCommand_VCS_ErrorHandling() override;

    /// Empties the command, gives it layer 4 and defines the id; false for an unknown id.
    bool InitCommand(uint32_t id);

    // Definition blocks: each defines an id of its own and returns true, else leaves the
    // command untouched and returns false.
    bool InitResetCommand(uint32_t id);        // k_Vcs_ResetDevice, k_Vcs_WaitForReboot
    bool InitDeviceErrorCommand(uint32_t id);  // k_Vcs_ClearDeviceErrors..k_Vcs_GetDeviceErrorCode
};

}  // namespace arvo
