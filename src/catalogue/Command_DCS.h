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

    /// Arguments 0..2 a 32-bit 0, 3..6 and 9 a 64-bit 0, 7 and 8 empty, return 0 a 32-bit 0;
    /// indices the command lacks are skipped. Always succeeds.
    static bool InitEsmDefaults(CCommandRoot& command);
    /// Argument 0 a 16-bit 0, return 0 a 32-bit 0; missing indices skipped. Always succeeds.
    static bool InitChangeEsmStateDefaults(CCommandRoot& command);
    /// Return 0 a 16-bit 0, return 1 a 32-bit 0; missing indices skipped. Always succeeds.
    static bool InitGetEsmStateDefaults(CCommandRoot& command);

protected:
    CCommand_DCS() = default;

    /// The first step of every family's InitCommand: an empty layer-3 command.
    void ResetToDeviceLayer();
};

}  // namespace arvo
