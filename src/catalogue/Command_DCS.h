#pragma once

// Device-layer (layer 3) command base: the family classes of every controller define their
// commands by id on top of it; it also holds the initial-value steps shared by every command of
// the "Init ESM" shape, whichever layer defines it.

#include "core/CommandRoot.h"

#include <cstdint>
#include <string>

namespace arvo {

class CCommand_DCS : public CCommandRoot {
public:
    ~CCommand_DCS() override;

    using CCommandRoot::SetCommand;
    /// Sets name, layer 3 and id.
    void SetCommand(std::string name, uint32_t id);

    /// The "Init ESM" shape's initial values (core/InitialValueSteps.h), by the names the family
    /// classes use. Each always succeeds.
    static bool InitEsmDefaults(CCommandRoot& command);
    static bool InitChangeEsmStateDefaults(CCommandRoot& command);
    static bool InitGetEsmStateDefaults(CCommandRoot& command);

protected:
    CCommand_DCS() = default;

    /// The first step of every family's InitCommand: an empty layer-3 command.
    void ResetToDeviceLayer();
};

}  // namespace arvo
