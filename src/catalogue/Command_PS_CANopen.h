#pragma once

// Protocol-layer commands of the "CANopen" stack: SDO client services, network indication,
// NMT, raw CAN frames, LSS frames and the clean-up of a gateway's CAN state.

#include "catalogue/Command_PS.h"

#include <cstdint>

namespace arvo {

class CCommand_PS_CANopen : public CCommand_PS {
public:
    /// An empty layer-2 command; the owner defines it with InitCommand.
    CCommand_PS_CANopen();

    /// Resets the command to an empty layer-2 command, then defines `id`; false for an id the
    /// class does not know, which leaves the command empty.
    bool InitCommand(uint32_t id);
};

}  // namespace arvo
