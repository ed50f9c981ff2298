// src/gateways/vcs_dcs/arvo2/Arvo2ObjectLists.h
#pragma once

// The ARVO2 commands that only move values between their parameters and fixed objects, as rows
// of the object-command engine: a getter returns value n from object n, a setter writes argument
// n to object n. The drive gateway and
// the "VAVAD 2" gateway both look their rows up here. Only the family's own sources include it.

#include "core/CommandRoot.h"
#include "gateways/vcs_dcs/common/ObjectAccess.h"

#include <array>
#include <cstdint>
#include <span>

namespace arvo::arvo2 {

/// The rows of one command, in the order of its arguments or return values, for the
/// object-command engine.
struct SFieldsRow {
    uint32_t id;
    std::array<SObjectRow, 6> fields;
    uint8_t count;

    /// The command's rows.
    std::span<const SObjectRow> Rows() const { return std::span<const SObjectRow>(fields).first(count); }
};

/// The getter row of a command id, or null.
const SFieldsRow* FindGetterRow(uint32_t commandId);
/// The setter row of a command id, or null.
const SFieldsRow* FindSetterRow(uint32_t commandId);

/// Argument n of the command as a value of this type: a shorter stored value zero-padded, a
/// longer one cut.
template <class Value>
Value Argument(const CCommandRoot& command, int32_t index)
{
    Value value{};
    command.GetParameterData(index, &value, sizeof value);
    return value;
}

/// Return value n, cut to the size the command defines for it.
template <class Value>
void SetReturn(CCommandRoot& command, int32_t index, Value value)
{
    command.SetReturnParameterData(index, &value, sizeof value);
}

}  // namespace arvo::arvo2
