// src/gateways/vcs_dcs/arvo/ArvoValueCommands.h
#pragma once

// The application commands of the ARVO gateways that are nothing but a list of object reads (a
// getter, each value into the return value of its row) or object writes (a setter, each value
// from an argument or a fixed value), as rows of the object-command engine.

#include "gateways/vcs_dcs/common/ObjectAccess.h"

#include <array>
#include <cstdint>
#include <span>

namespace arvo {

/// One command of a value table: a getter reads its rows into the returns, a setter writes them
/// from its arguments or their fixed values (the object-command engine's rows).
struct SArvoValueCommand {
    uint32_t id = 0;
    bool getter = false;
    uint8_t count = 0;
    std::array<SObjectRow, 5> fields{};

    /// The command's rows.
    std::span<const SObjectRow> Rows() const { return std::span<const SObjectRow>(fields).first(count); }
};

/// The row of the drive gateway's value table for the id, or null.
const SArvoValueCommand* FindArvoValueCommand(std::span<const SArvoValueCommand> table, uint32_t commandId);
/// The drive gateway's table.
std::span<const SArvoValueCommand> ArvoDriveValueCommands();

}  // namespace arvo
