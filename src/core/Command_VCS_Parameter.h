// src/core/Command_VCS_Parameter.h
#pragma once

// Application-layer command group 0xB: object access and parameter storage; built by its users.
// InitCommand empties the command first, so running it again replaces the whole definition.

#include "core/Command_VCS.h"

#include <cstdint>

namespace arvo {

class CCommand_VCS_Parameter : public CCommand_VCS {
public:
    /// An empty command (layer 0) on which a user runs the definition steps itself.
    CCommand_VCS_Parameter();
    /// Defines the command from the id; an unknown id leaves the empty command of layer 4.
    explicit CCommand_VCS_Parameter(uint32_t id);
    ~CCommand_VCS_Parameter() override;

    /// Empties the command, gives it layer 4 and defines the id; false for an unknown id.
    bool InitCommand(uint32_t id);

    // Definition blocks: each defines an id of its own and returns true, else leaves the
    // command untouched and returns false.
    bool InitObjectCommand(uint32_t id);  // k_Vcs_ParameterGetObject, k_Vcs_ParameterSetObject
    // k_Vcs_ParameterStore..k_Vcs_ParameterRestoreFactory, k_Vcs_StoreAll, k_Vcs_RestoreAll
    bool InitStorageCommand(uint32_t id);
};

}  // namespace arvo
