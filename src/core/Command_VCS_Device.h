// src/core/Command_VCS_Device.h
#pragma once

// Application-layer command group 0x4: device version and type.
// The constructor empties the command; InitCommand only defines, so running it again redefines
// the parameters of the new id in place and keeps any other parameter as it was.

#include "core/Command_VCS.h"

#include <cstdint>

namespace arvo {

class CCommand_VCS_Device : public CCommand_VCS {
public:
    /// Defines the command from the id; an unknown id leaves the empty command of layer 4.
    explicit CCommand_VCS_Device(uint32_t id);
    ~CCommand_VCS_Device() override;

    /// Defines the id on the command as it stands; false, command untouched, for an unknown id.
    bool InitCommand(uint32_t id);
};

}  // namespace arvo
