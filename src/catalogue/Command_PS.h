#pragma once

// Protocol-layer (layer 2) command base: a new command is empty and of layer 2; its owner then
// defines it by id through the InitCommand of the protocol stack's class.

#include "core/CommandRoot.h"

#include <cstdint>
#include <string>

namespace arvo {

class CCommand_PS : public CCommandRoot {
public:
    ~CCommand_PS() override;

    using CCommandRoot::SetCommand;
    /// Sets name, layer 2 and id.
    void SetCommand(std::string name, uint32_t id);

protected:
    /// Resets the command and sets layer 2.
    CCommand_PS();

    /// The first step of every protocol class's InitCommand: an empty layer-2 command.
    void ResetToProtocolLayer();
};

}  // namespace arvo
