#pragma once

// What the definition tables of the lower-layer command classes share: short names for the
// parameter type codes and kinds used in the rows, and the steps every InitCommand is made of.

#include "core/CommandDefinitionTable.h"
#include "core/InitialValueSteps.h"
#include "core/ParameterTypes.h"

#include <cstdint>
#include <span>

namespace arvo {

class CCommandRoot;

// Only for the table rows of the catalogue sources; the codes themselves live with the parameter model.
namespace catalogue_terms {
inline constexpr uint16_t Bool = kTypeBool;
inline constexpr uint16_t Int32 = kTypeInt32;
inline constexpr uint16_t UInt8 = kTypeUInt8;
inline constexpr uint16_t UInt16 = kTypeUInt16;
inline constexpr uint16_t UInt32 = kTypeUInt32;
inline constexpr uint16_t UInt64 = kTypeUInt64;
inline constexpr uint16_t Void = kTypeVoid;

inline constexpr ParameterKind Normal = ParameterKind::Normal;
inline constexpr ParameterKind Hidden = ParameterKind::Hidden;
inline constexpr ParameterKind NotVisible = ParameterKind::NotVisible;
inline constexpr ParameterKind NotEditable = ParameterKind::NotEditable;
inline constexpr ParameterKind Buffer = ParameterKind::Buffer;

inline constexpr bool kSecret = true;  // the sensitive mark of a row
}  // namespace catalogue_terms

/// Empties the command (name, id, parameters, status, error info) and gives it `layer`.
void ResetCommandToLayer(CCommandRoot& command, int32_t layer);

/// Defines the command from the row of `id` when the table has one; otherwise the command is
/// left unchanged and the result is false.
bool DefineFromTable(CCommandRoot& command, uint32_t id, std::span<const CommandDefinition> table);

}  // namespace arvo
