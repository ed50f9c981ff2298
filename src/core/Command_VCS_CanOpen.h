// src/core/Command_VCS_CanOpen.h
#pragma once

// Application-layer command group 0x1: object dictionary access by index and subindex, object
// storage, raw CAN frames, the NMT service, LSS frames and whole-object reads.
// InitCommand empties the command first, so running it again replaces the whole definition.

#include "core/Command_VCS.h"

#include <cstdint>

namespace arvo {

class CCommand_VCS_CanOpen : public CCommand_VCS {
public:
    /// Defines the command from the id; an unknown id leaves the empty command of layer 4.
    explicit CCommand_VCS_CanOpen(uint32_t id);
    ~CCommand_VCS_CanOpen() override;

    /// Empties the command, gives it layer 4 and defines the id; false for an unknown id.
    bool InitCommand(uint32_t id);

    // Definition blocks: each defines an id of its own and returns true, else leaves the
    // command untouched and returns false.
    bool InitObjectCommand(uint32_t id);          // k_Vcs_GetObject..k_Vcs_StoreAs
    bool InitCanFrameCommand(uint32_t id);        // k_Vcs_RequestCANFrame..k_Vcs_SendNMTService
    bool InitLssCommand(uint32_t id);             // k_Vcs_SendLSSFrame, k_Vcs_ReadLSSFrame
    bool InitCompleteObjectCommand(uint32_t id);  // k_Vcs_GetCompleteObject
};

}  // namespace arvo
