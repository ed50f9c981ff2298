// src/core/Command_VCS_DataRecorder.h
#pragma once

// Application-layer command group 0x3: the data recorder: sampling, triggers, channels, recorder
// state and the read-out of recorded data; built by its users.
// The constructor empties the command; InitCommand only defines, so running it again redefines
// the parameters of the new id in place and keeps any other parameter as it was.

#include "core/Command_VCS.h"

#include <cstdint>

namespace arvo {

class CCommand_VCS_DataRecorder : public CCommand_VCS {
public:
    /// An empty command (layer 0) on which a user runs the definition steps itself.
    CCommand_VCS_DataRecorder();
    /// Defines the command from the id; an unknown id leaves the empty command of layer 4.
    explicit CCommand_VCS_DataRecorder(uint32_t id);
    ~CCommand_VCS_DataRecorder() override;

    /// Defines the id on the command as it stands; false, command untouched, for an unknown id.
    bool InitCommand(uint32_t id);
};

}  // namespace arvo
