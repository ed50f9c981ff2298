// src/core/Command_VCS_Motion.h
#pragma once

// Application-layer command group 0x9: the actual motion values (target reached, current, position,
// velocity).
// The constructor empties the command; InitCommand only defines, so running it again redefines
// the parameters of the new id in place and keeps any other parameter as it was.

#include "core/Command_VCS.h"

#include <cstdint>

namespace arvo {

class CCommand_VCS_Motion : public CCommand_VCS {
public:
    /// Defines the command from the id; an unknown id leaves the empty command of layer 4.
    explicit CCommand_VCS_Motion(uint32_t id);
    ~CCommand_VCS_Motion() override;

    /// Defines the id on the command as it stands; false, command untouched, for an unknown id.
    bool InitCommand(uint32_t id);
};

}  // namespace arvo
