// src/core/Command_VCS_EtherCat.h
#pragma once

// Application-layer command group 0x6: EtherCAT slave controller registers, the EtherCAT state
// machine and the identity values.
// InitCommand empties the command first, so running it again replaces the whole definition.

#include "core/Command_VCS.h"

#include <cstdint>

namespace arvo {

class CCommand_VCS_EtherCat : public CCommand_VCS {
public:
    /// Defines the command from the id; an unknown id leaves the empty command of layer 4.
    explicit CCommand_VCS_EtherCat(uint32_t id);
    ~CCommand_VCS_EtherCat() override;

    /// Empties the command, gives it layer 4 and defines the id; false for an unknown id.
    bool InitCommand(uint32_t id);

    // Definition blocks: each defines an id of its own and returns true, else leaves the
    // command untouched and returns false.
    bool InitRegisterCommand(uint32_t id);      // k_Vcs_ReadEscRegister, k_Vcs_WriteEscRegister
    bool InitStateMachineCommand(uint32_t id);  // k_Vcs_InitEsm..k_Vcs_GetEsmState
    bool InitIdentityCommand(uint32_t id);      // k_Vcs_ReadSoftwareVersion..k_Vcs_ReadVendorId
};

}  // namespace arvo
