// src/core/Command_VCS.h
#pragma once

// Application-layer (layer 4) command base: the fifteen group classes define their commands by
// id on top of it, each from the tables of its definition blocks. It also holds the initial-value
// steps that commands of the same shape share across groups and layers.

#include "core/CommandDefinitionTable.h"
#include "core/CommandRoot.h"

#include <cstdint>
#include <span>
#include <string>

namespace arvo {

class CCommand_VCS : public CCommandRoot {
public:
    ~CCommand_VCS() override;

    using CCommandRoot::SetCommand;
    /// Sets name, layer 4 and id.
    void SetCommand(std::string name, uint32_t id);

    // Shared initial values; each works on a command of any layer and skips the indices that
    // the command lacks. Each always succeeds.

    /// Argument 0 a 16-bit 0, 1 an 8-bit 0, 2 a 32-bit 0; return value 0 empty, 1 a 32-bit 0.
    static bool InitGetObjectDefaults(CCommandRoot& command);
    /// Argument 0 a 16-bit 0, 1 an 8-bit 0, 2 empty, 3 a 32-bit 0; return value 0 a 32-bit 0.
    static bool InitSetObjectDefaults(CCommandRoot& command);
    /// Arguments 0 and 1 a 16-bit 0.
    static bool InitWordPairDefaults(CCommandRoot& command);
    /// Argument 0 a 16-bit 10 (the timeout); return value 0 a 32-bit 0, 1 empty.
    static bool InitReadLssFrameDefaults(CCommandRoot& command);
    /// Arguments 0 and 1 a 32-bit 0.
    static bool InitResetDeviceDefaults(CCommandRoot& command);

protected:
    CCommand_VCS() = default;

    /// Empties the command and gives it layer 4: the first step of every definition from an id.
    void ResetToApplicationLayer();
    /// Defines the command from the row of `id` when the table has one (true); otherwise leaves
    /// the command untouched (false).
    bool DefineFromTable(std::span<const CommandDefinition> table, uint32_t id);
};

}  // namespace arvo
