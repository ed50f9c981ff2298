// src/core/Command_VCS_Firmware.h
#pragma once

// Application-layer command group 0x7: the device information of a firmware download and the clean-
// up after it.
// The constructor empties the command; InitCommand only defines, so running it again redefines
// the parameters of the new id in place and keeps any other parameter as it was.

#include "core/Command_VCS.h"

#include <cstdint>

namespace arvo {

class CCommand_VCS_Firmware : public CCommand_VCS {
public:
    /// Defines the command from the id; an unknown id leaves the empty command of layer 4.
    explicit CCommand_VCS_Firmware(uint32_t id);
    ~CCommand_VCS_Firmware() override;

    /// Defines the id on the command as it stands; false, command untouched, for an unknown id.
    bool InitCommand(uint32_t id);
};

}  // namespace arvo
