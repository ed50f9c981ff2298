// src/gateways/vcs_dcs/arvo/ArvoValueCommands.h
#pragma once

// The application commands of the ARVO gateways that are nothing but a list of object reads (a
// getter, each value into the return value of its position) or object writes (a setter, each
// value from an argument or a constant), as rows of a table.

#include <array>
#include <cstdint>
#include <span>

namespace arvo {

class CCommandRoot;

inline constexpr int8_t k_ArvoConstant = -1;  // a field written with its constant, not an argument

// One object access of a row: object, sub-index, size in bytes, the argument or return value it
// carries (or k_ArvoConstant), the signed-data flag of a write, and the constant.
struct SArvoValueField {
    uint16_t index = 0;
    uint8_t subIndex = 0;
    uint8_t size = 0;
    int8_t parameter = 0;
    bool isSigned = false;
    uint64_t constant = 0;
};

struct SArvoValueCommand {
    uint32_t id = 0;
    bool getter = false;
    uint8_t count = 0;
    std::array<SArvoValueField, 5> fields{};
};

/// The row of the drive gateway's value table for the id, or null.
const SArvoValueCommand* FindArvoValueCommand(std::span<const SArvoValueCommand> table, uint32_t commandId);
/// Whether every argument a setter row writes fits its field's size (constants always do).
bool ArgumentsFitRow(const CCommandRoot& command, const SArvoValueCommand& row);
/// The drive gateway's table.
std::span<const SArvoValueCommand> ArvoDriveValueCommands();

}  // namespace arvo
