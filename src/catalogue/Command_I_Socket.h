#pragma once

// Interface-layer commands that carry EtherCAT frames in UDP datagrams.

#include "catalogue/Command_I.h"

#include <cstdint>

namespace arvo {

class CCommand_I_Socket : public CCommand_I {
public:
    /// Builds the command and defines it by id (an unknown id leaves an empty command).
    explicit CCommand_I_Socket(uint32_t id);

    /// Resets the command to an empty layer-1 command, then defines `id`; false for an id the
    /// class does not know, which leaves the command empty.
    bool InitCommand(uint32_t id);
};

}  // namespace arvo
