// src/paramfiles/CANopenValueText.h
#pragma once

// The value texts of CANopen device files as the tools that write them use them: a number with
// an optional sign, in decimal, "0x" hexadecimal or leading-"0" octal, or a sum of such numbers
// and "$NODEID", the node id the file is configured for.

#include <cstdint>
#include <optional>
#include <string>

namespace arvo {

class CObjectDictionary;
class CObjectEntry;

/// The number a value text stands for; false, with the reason, for a text that is none or that
/// names "$NODEID" when the file gives no node id.
bool EvaluateCANopenNumber(const std::string& text, const std::optional<uint8_t>& nodeId, __int128& value,
                           std::string& reason);

/// Gives the entry the value of a file's value text of its data type: integers in every number
/// form above (an unsigned "0x" text is the value's bit pattern, as the library writes it),
/// Booleans as 0 or 1 in those forms or as TRUE or FALSE, times also in the two-number form
/// (which the entry's value format then keeps), every other type as the entry reads its own
/// texts (CObjectEntry::SetValueText). An integer or Boolean text naming "$NODEID" while no node
/// id is given is kept as it stands (CObjectEntry::KeepNodeIdValueText); so is a text that is no
/// value of the type (a time of another form, a number that is none), with `reason` saying why it
/// holds no value (the reader reports it, an import refuses it, a write-back writes it as it
/// stands). True: one value's text never refuses the file it stands in.
bool SetValueFromFileText(CObjectEntry& entry, const std::string& text, const std::optional<uint8_t>& nodeId,
                          std::string& reason);

/// Whether the data type is a time of day or a time difference: 48 bits, milliseconds in the
/// low 28, days in the top 16.
bool IsTimeDataType(uint32_t dataType);
/// The 48 bits of a time in the two-number form other tools write, days then milliseconds
/// ("365 43200000", each number in the number forms above, no "$NODEID"); false for any other
/// text, and for days beyond 16 bits or milliseconds beyond 28.
bool ReadDaysAndMilliseconds(const std::string& text, uint64_t& bits);
/// The two-number form of a time's 48 bits: "365 43200000".
std::string DaysAndMillisecondsText(uint64_t bits);

/// An 8-bit number of a file's key (such as DeviceComissioning's NodeID) in the number forms of the
/// value texts, without "$NODEID"; false, with the reason, for a text that is none or beyond 255.
bool ReadCANopenUInt8(const std::string& text, uint8_t& value, std::string& reason);

/// Gives every entry of the dictionary that holds a kept "$NODEID" value text its value for the
/// node id. False at the first text that gives no value of its entry's type, or at any kept text
/// when no node id is given: `refused` is that entry (keeping its text), `reason` says why.
bool ResolveNodeIdValueTexts(CObjectDictionary& dictionary, const std::optional<uint8_t>& nodeId,
                             CObjectEntry*& refused, std::string& reason);

}  // namespace arvo
