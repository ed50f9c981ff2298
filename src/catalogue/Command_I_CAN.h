#pragma once

// Interface-layer commands of a CAN interface: transmit one frame, receive one frame with or
// without an identifier filter.

#include "catalogue/Command_I.h"

#include <cstdint>

namespace arvo {

class CCommand_I_CAN : public CCommand_I {
public:
    /// Builds the command and defines it by id (an unknown id leaves an empty command).
    explicit CCommand_I_CAN(uint32_t id);

    /// Resets the command to an empty layer-1 command, then defines `id`; false for an id the
    /// class does not know, which leaves the command empty.
    bool InitCommand(uint32_t id);

    /// Initial values of the filtered receive commands: inputs 0, 1 and returns 0..2 zero, return 3 empty.
    void InitParameterValues();
    /// The returns alone as above, for a caller that sets both inputs anyway.
    void InitReturnValues();
};

}  // namespace arvo
