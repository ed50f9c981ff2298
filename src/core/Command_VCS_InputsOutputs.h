// src/core/Command_VCS_InputsOutputs.h
#pragma once

// Application-layer command group 0x8: digital and analog inputs and outputs, position marker and
// position compare.
// InitCommand empties the command first, so running it again replaces the whole definition.

#include "core/Command_VCS.h"

#include <cstdint>

namespace arvo {

class CCommand_VCS_InputsOutputs : public CCommand_VCS {
public:
    /// Defines the command from the id; an unknown id leaves the empty command of layer 4.
    explicit CCommand_VCS_InputsOutputs(uint32_t id);
    ~CCommand_VCS_InputsOutputs() override;

    /// Empties the command, gives it layer 4 and defines the id; false for an unknown id.
    bool InitCommand(uint32_t id);

    // Definition blocks: each defines an id of its own and returns true, else leaves the
    // command untouched and returns false.
    bool InitDigitalInputCommand(uint32_t id);     // 0x80001, 0x80005
    bool InitDigitalOutputCommand(uint32_t id);    // 0x80002, 0x80006, 0x8000A
    bool InitAnalogInputCommand(uint32_t id);      // 0x80003, 0x80007..0x80009
    bool InitAnalogOutputCommand(uint32_t id);     // 0x80004, 0x8000B..0x8000D
    bool InitPositionMarkerCommand(uint32_t id);   // 0x80011..0x80017
    bool InitPositionCompareCommand(uint32_t id);  // 0x80021..0x80027
};

}  // namespace arvo
