#pragma once

// Protocol-layer commands of serial protocol V2: one frame transaction and the abort that
// releases a kept lock.

#include "catalogue/Command_PS.h"

#include <cstdint>

namespace arvo {

class CCommand_PS_DravoSerialV2 : public CCommand_PS {
public:
    /// An empty layer-2 command; the owner defines it with InitCommand.
    CCommand_PS_DravoSerialV2();

    /// Resets the command to an empty layer-2 command, then defines `id`; false for an id the
    /// class does not know, which leaves the command empty.
    bool InitCommand(uint32_t id);
};

}  // namespace arvo
