// src/paramfiles/CANopenValueText.h
#pragma once

// The value texts of CANopen device files as the tools that write them use them: a number with
// an optional sign, in decimal, "0x" hexadecimal or leading-"0" octal, or a sum of such numbers
// and "$NODEID", the node id the file is configured for.

#include <cstdint>
#include <optional>
#include <string>

namespace arvo {

class CObjectEntry;

/// The number a value text stands for; false, with the reason, for a text that is none or that
/// names "$NODEID" when the file gives no node id.
bool EvaluateCANopenNumber(const std::string& text, const std::optional<uint8_t>& nodeId, __int128& value,
                           std::string& reason);

/// Gives the entry the value of a file's value text of its data type: integers and Booleans in
/// every number form above (an unsigned "0x" text is the value's bit pattern, as the library
/// writes it), every other type as the entry reads its own texts. False, with the reason, for a
/// text that is no value of the type.
bool SetValueFromFileText(CObjectEntry& entry, const std::string& text, const std::optional<uint8_t>& nodeId,
                          std::string& reason);

}  // namespace arvo
