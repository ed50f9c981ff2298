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
    bool InitObjectCommand(uint32_t id);          // 0x10001..0x10007
    bool InitCanFrameCommand(uint32_t id);        // 0x10011..0x10014
    bool InitLssCommand(uint32_t id);             // 0x10021, 0x10022
    bool InitCompleteObjectCommand(uint32_t id);  // 0x10031
};

}  // namespace arvo
