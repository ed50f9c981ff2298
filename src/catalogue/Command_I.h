#pragma once

// Interface-layer (layer 1) command base: the classes of the interface kinds define their
// commands by id on top of it.

#include "core/CommandRoot.h"

#include <cstdint>
#include <string>

namespace arvo {

class CCommand_I : public CCommandRoot {
public:
    ~CCommand_I() override;

    using CCommandRoot::SetCommand;
    /// Sets name, layer 1 and id.
    void SetCommand(std::string name, uint32_t id);

protected:
    /// Resets the command and sets layer 1.
    CCommand_I();

    /// The first step of every interface class's InitCommand: an empty layer-1 command.
    void ResetToInterfaceLayer();
};

}  // namespace arvo
