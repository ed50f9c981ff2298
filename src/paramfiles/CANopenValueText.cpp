// src/paramfiles/CANopenValueText.cpp
#include "paramfiles/CANopenValueText.h"

#include "dictionary/EntryIterator.h"
#include "dictionary/ObjectDictionary.h"
#include "dictionary/ObjectEntry.h"
#include "paramfiles/IniFileParser.h"
#include "util/QorDataConversion.h"

#include <cctype>
#include <cstdint>
#include <memory>
#include <string_view>

namespace arvo {

namespace {

constexpr __int128 k_Beyond64Bits = static_cast<__int128>(1) << 64;
constexpr char k_NodeId[] = "$NODEID";

void SkipBlanks(std::string_view text, size_t& position)
{
    while (position < text.size() && (text[position] == ' ' || text[position] == '\t'))
        ++position;
}

// The digit's value; 99, above every base, for a character that is none.
int DigitValue(char c)
{
    uint8_t value = 0;
    return CQorDataConversion().HexDigitValue(c, &value) ? value : 99;
}

// One unsigned number at the position: "0x" hexadecimal, "0" and octal digits, or decimal; at
// most 64 bits.
bool ReadNumber(std::string_view text, size_t& position, __int128& value)
{
    int base = 10;
    if (position + 1 < text.size() && text[position] == '0' && (text[position + 1] == 'x' || text[position + 1] == 'X')) {
        base = 16;
        position += 2;
    } else if (position + 1 < text.size() && text[position] == '0' && DigitValue(text[position + 1]) < 10) {
        base = 8;
        ++position;
    }
    const size_t first = position;
    value = 0;
    while (position < text.size() && DigitValue(text[position]) < base) {
        value = value * base + DigitValue(text[position]);
        if (value >= k_Beyond64Bits)
            return false;
        ++position;
    }
    return position > first && (position == text.size() || !std::isalnum(static_cast<unsigned char>(text[position])));
}

bool IsNodeIdAt(std::string_view text, size_t position)
{
    const std::string_view name(k_NodeId);
    return text.size() - position >= name.size() &&
           CIniFileParser::EqualNoCase(std::string(text.substr(position, name.size())), std::string(name));
}

std::string SignedDecimalText(__int128 value)
{
    const bool negative = value < 0;
    unsigned __int128 magnitude = negative ? -static_cast<unsigned __int128>(value) : value;
    std::string digits;
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(magnitude % 10)));
        magnitude /= 10;
    } while (magnitude != 0);
    return negative ? "-" + digits : digits;
}

bool IsUnsignedHex(const std::string& text)
{
    return text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X') &&
           text.find_first_not_of("0123456789abcdefABCDEF", 2) == std::string::npos;
}

bool NamesNodeId(const std::string& text)
{
    const std::string_view view(text);
    for (size_t position = view.find('$'); position != std::string_view::npos; position = view.find('$', position + 1)) {
        if (IsNodeIdAt(view, position))
            return true;
    }
    return false;
}

std::string TypeName(const CObjectEntry& entry)
{
    const std::string text = entry.GetDataTypeText();
    return text.empty() ? "data type " + std::to_string(entry.m_dataType) : text;
}

// A value naming "$NODEID" read while no node id is known: kept as it stands, for the import to
// resolve with its device's node id; `reason` says so when it is no sum of the number forms.
void KeepNodeIdValueText(CObjectEntry& entry, const std::string& text, std::string& reason)
{
    __int128 value = 0;
    std::string numberReason;
    entry.KeepNodeIdValueText(text);
    if (!EvaluateCANopenNumber(text, uint8_t{1}, value, numberReason))
        reason = "ParameterValue " + numberReason;
}

// Milliseconds take the low 28 bits of a time, days the top 16 of its 48.
constexpr unsigned k_TimeDaysShift = 32;
constexpr uint64_t k_TimeMillisecondsMask = (uint64_t{1} << 28) - 1;
constexpr uint64_t k_TimeDaysMask = 0xFFFF;

// A text that is no value of its entry's type (a time of a form no tool's reader knows, a number
// that is none): kept as it stands, written back so, and named as no value with `why` (the read
// says so, an import refuses it). One object's value never refuses the file it stands in.
bool KeepUnreadValueText(CObjectEntry& entry, const std::string& text, const std::string& why, std::string& reason)
{
    entry.KeepNodeIdValueText(text);
    reason = why;
    return true;
}

std::string NoValueText(const CObjectEntry& entry, const std::string& text)
{
    return "ParameterValue \"" + text + "\" is no value of " + TypeName(entry);
}

}  // namespace

bool IsTimeDataType(uint32_t dataType)
{
    return dataType == kObjTimeOfDay || dataType == kObjTimeDifference;
}

bool ReadDaysAndMilliseconds(const std::string& text, uint64_t& bits)
{
    // Two numbers, each beginning with a digit: "1 +2" is a sum, as in every other value.
    const size_t first = text.find_first_not_of(" \t");
    const size_t blank = text.find_first_of(" \t", first);
    const size_t second = text.find_first_not_of(" \t", blank);
    const auto isDigit = [&](size_t at) { return at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); };
    if (blank == std::string::npos || !isDigit(first) || !isDigit(second))
        return false;
    __int128 days = 0;
    __int128 milliseconds = 0;
    std::string notANumber;
    if (!EvaluateCANopenNumber(text.substr(0, blank), std::nullopt, days, notANumber) ||
        !EvaluateCANopenNumber(text.substr(blank), std::nullopt, milliseconds, notANumber))
        return false;
    if (days < 0 || days > static_cast<__int128>(k_TimeDaysMask) || milliseconds < 0 ||
        milliseconds > static_cast<__int128>(k_TimeMillisecondsMask))
        return false;
    bits = static_cast<uint64_t>(milliseconds) | static_cast<uint64_t>(days) << k_TimeDaysShift;
    return true;
}

std::string DaysAndMillisecondsText(uint64_t bits)
{
    return std::to_string((bits >> k_TimeDaysShift) & k_TimeDaysMask) + " " +
           std::to_string(bits & k_TimeMillisecondsMask);
}

bool EvaluateCANopenNumber(const std::string& text, const std::optional<uint8_t>& nodeId, __int128& value,
                           std::string& reason)
{
    const std::string_view view(text);
    size_t position = 0;
    value = 0;
    bool expectTerm = true;
    int sign = 1;
    SkipBlanks(view, position);
    if (position < view.size() && (view[position] == '+' || view[position] == '-')) {
        sign = view[position] == '-' ? -1 : 1;
        ++position;
        SkipBlanks(view, position);
    }
    while (expectTerm) {
        __int128 term = 0;
        if (IsNodeIdAt(view, position)) {
            if (!nodeId) {
                reason = "\"" + text + "\" names $NODEID, and the file gives no node id";
                return false;
            }
            term = *nodeId;
            position += sizeof k_NodeId - 1;
        } else if (!ReadNumber(view, position, term)) {
            reason = "\"" + text + "\" is no number";
            return false;
        }
        value += sign * term;
        SkipBlanks(view, position);
        expectTerm = position < view.size() && (view[position] == '+' || view[position] == '-');
        if (expectTerm) {
            sign = view[position] == '-' ? -1 : 1;
            ++position;
            SkipBlanks(view, position);
        }
    }
    if (position != view.size()) {
        reason = "\"" + text + "\" is no number";
        return false;
    }
    return true;
}

bool SetValueFromFileText(CObjectEntry& entry, const std::string& text, const std::optional<uint8_t>& nodeId,
                          std::string& reason)
{
    const DataTypeValueKind kind = GetDataTypeValueKind(entry.m_dataType);
    const bool isInteger = kind == DataTypeValueKind::Signed || kind == DataTypeValueKind::Unsigned;
    if (IsTimeDataType(entry.m_dataType)) {
        uint64_t bits = 0;
        if (ReadDaysAndMilliseconds(text, bits)) {
            entry.m_valueFormat = kObjValueDaysAndMilliseconds;
            return entry.SetValueText(std::to_string(bits));
        }
        std::string notANumber;
        __int128 value = 0;
        if (!NamesNodeId(text) && !IsUnsignedHex(text) && !EvaluateCANopenNumber(text, nodeId, value, notANumber))
            return KeepUnreadValueText(entry, text, NoValueText(entry, text), reason);
    }
    std::string valueText = text;
    if (isInteger && IsUnsignedHex(text)) {
        valueText = "0x" + text.substr(2);  // "0X" as well
    } else if (isInteger || (kind == DataTypeValueKind::Boolean && text.find('$') != std::string::npos)) {
        if (!nodeId && NamesNodeId(text)) {
            KeepNodeIdValueText(entry, text, reason);
            return true;
        }
        __int128 value = 0;
        std::string numberReason;
        if (!EvaluateCANopenNumber(text, nodeId, value, numberReason))
            return KeepUnreadValueText(entry, text, "ParameterValue " + numberReason, reason);
        valueText = SignedDecimalText(value);
    } else if (kind == DataTypeValueKind::Boolean) {
        // The number forms of 0 and 1 ("0x1", "01", "+1"), or the entry's own TRUE and FALSE.
        __int128 value = 0;
        std::string numberReason;
        if (EvaluateCANopenNumber(text, nodeId, value, numberReason))
            valueText = SignedDecimalText(value);
    }
    if (entry.SetValueText(valueText))
        return true;
    return KeepUnreadValueText(entry, text, NoValueText(entry, text), reason);
}

bool ReadCANopenUInt8(const std::string& text, uint8_t& value, std::string& reason)
{
    __int128 number = 0;
    if (!EvaluateCANopenNumber(text, std::nullopt, number, reason))
        return false;
    if (number < 0 || number > UINT8_MAX) {
        reason = "\"" + text + "\" is beyond 0 to 255";
        return false;
    }
    value = static_cast<uint8_t>(number);
    return true;
}

bool ResolveNodeIdValueTexts(CObjectDictionary& dictionary, const std::optional<uint8_t>& nodeId,
                             CObjectEntry*& refused, std::string& reason)
{
    refused = nullptr;
    const std::unique_ptr<CEntryIterator> iterator = dictionary.CreateIterator();
    if (iterator == nullptr)
        return true;
    for (bool more = iterator->FirstObjectEntry(); more && !iterator->IsEnd(); more = iterator->NextObjectEntry()) {
        CObjectEntry* entry = iterator->GetCurrentObjectEntry();
        if (entry == nullptr || entry->GetNodeIdValueText().empty())
            continue;
        const std::string text = entry->GetNodeIdValueText();
        // A kept text that still holds no value (a time of no known form) is refused too.
        if (!nodeId && NamesNodeId(text)) {
            reason = "ParameterValue \"" + text + "\" names $NODEID, and neither the file nor the device gives a node id";
        } else if (SetValueFromFileText(*entry, text, nodeId, reason) && entry->GetNodeIdValueText().empty()) {
            continue;
        }
        entry->KeepNodeIdValueText(text);
        refused = entry;
        return false;
    }
    return true;
}

}  // namespace arvo
