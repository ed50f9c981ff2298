#pragma once

// Device-layer commands of the ZELTA servo controllers: object-dictionary access only.

#include "catalogue/Command_DCS.h"

#include <cstdint>

namespace arvo {

class CCommand_DCS_Zelta : public CCommand_DCS {
public:
    /// Builds the command and defines it by id (an unknown id leaves an empty command).
    explicit CCommand_DCS_Zelta(uint32_t id);

    /// Resets the command to an empty layer-3 command, then defines `id`; false for an id the
    /// class does not know, which leaves the command empty.
    bool InitCommand(uint32_t id);
};

}  // namespace arvo
