// src/paramfiles/CANopenValueText.cpp
#include "paramfiles/CANopenValueText.h"

#include "dictionary/ObjectEntry.h"
#include "paramfiles/IniFileParser.h"
#include "util/QorDataConversion.h"

#include <cctype>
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

std::string TypeName(const CObjectEntry& entry)
{
    const std::string text = entry.GetDataTypeText();
    return text.empty() ? "data type " + std::to_string(entry.m_dataType) : text;
}

}  // namespace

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
    std::string valueText = text;
    __int128 value = 0;
    std::string numberReason;
    if (kind == DataTypeValueKind::Boolean) {
        // A number is false for 0 and true otherwise; any other text is read as the entry reads it.
        if (EvaluateCANopenNumber(text, nodeId, value, numberReason)) {
            valueText = value != 0 ? "TRUE" : "FALSE";
        } else if (text.find('$') != std::string::npos) {
            reason = "ParameterValue " + numberReason;
            return false;
        }
    } else if (kind == DataTypeValueKind::Signed || kind == DataTypeValueKind::Unsigned) {
        if (IsUnsignedHex(text)) {
            valueText = "0x" + text.substr(2);  // "0X" as well
        } else if (EvaluateCANopenNumber(text, nodeId, value, numberReason)) {
            valueText = SignedDecimalText(value);
        } else {
            reason = "ParameterValue " + numberReason;
            return false;
        }
    }
    if (entry.SetValueText(valueText))
        return true;
    reason = "ParameterValue \"" + text + "\" is no value of " + TypeName(entry);
    return false;
}

}  // namespace arvo
