// Printing of CParameterValue: the value, or one field of its bits, as text in a text format.
#include "constants/DriverNames.h"
#include "description/LinkDepthGuard.h"
#include "description/NumericCodec.h"
#include "description/ParameterArrayDataType.h"
#include "description/ParameterEnumDataType.h"
#include "description/ParameterReference.h"
#include "description/ParameterStructDataType.h"
#include "description/ParameterValue.h"
#include "description/ValueBits.h"
#include "description/ValueTextHelpers.h"
#include "dictionary/ParameterEntry.h"
#include "util/QorDataConversion.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <initializer_list>

namespace arvo {

namespace {

// The 64-byte buffer bounds what one call can return: snprintf cuts longer output at 63
// characters. The patterns used here stay well below that, the longest being a 64-bit decimal of
// 20 characters and a 64-bit hex number of 18. Check the length before adding a pattern.
template <typename... Args>
std::string Format(const char* pattern, Args... args)
{
    char buffer[64];
    std::snprintf(buffer, sizeof(buffer), pattern, args...);
    return buffer;
}

bool IsOneOf(int32_t format, std::initializer_list<int32_t> formats)
{
    return std::find(formats.begin(), formats.end(), format) != formats.end();
}

// The format a printer falls back to: the value's own when the printer supports it, else its default.
int32_t FallbackFormat(int32_t own, std::initializer_list<int32_t> supported, int32_t fallback)
{
    return IsOneOf(own, supported) ? own : fallback;
}

// Picks the converter for the decimal-places format. The 8- and 16-bit integers fit a float's
// 24-bit significand exactly. DINT, UDINT and the 64-bit types are left out because a float would
// round them: 16777217 would become 16777216.
bool UsesSinglePrecision(int32_t code)
{
    return code == kTypeSint || code == kTypeInt || code == kTypeUsint || code == kTypeUint || code == kTypeFloat;
}

// The scaled number of a numeric field, converted to its type's pattern.
struct ScaledNumber {
    uint64_t pattern = 0;  // W-bit pattern of the converted number
    double scaled = 0.0;   // the scaled number before conversion (for FLOAT the single it became)
    bool exact = false;    // LINT or ULINT scaled in 64-bit integers
};

// Fills number for PrintNumber, either in 64-bit integers or through double. It returns false only
// on the double path, when DoubleToPattern cannot convert the scaled number to the type.
bool ScaleNumber(int32_t code, uint64_t raw, double multiplier, double offset, ScaledNumber& number)
{
    // LINT and ULINT keep every bit when the pair is integral; any other pair scales in double.
    if ((code == kTypeLint || code == kTypeUlint) && IsIntegerScaling(multiplier, offset)) {
        // Unsigned arithmetic serves both signs, since the result is taken modulo 2^64. Raw 5 with
        // multiplier -2 and offset 1 gives 2^64 - 9, which DecimalText reads back as -9 for LINT.
        number.pattern = raw * static_cast<uint64_t>(static_cast<int64_t>(multiplier)) +
                         static_cast<uint64_t>(static_cast<int64_t>(offset));
        // The double may have lost low bits here, so printing must go by pattern whenever exact is
        // set.
        number.scaled = PatternToDouble(code, number.pattern);
        number.exact = true;
        return true;
    }
    number.scaled = PatternToDouble(code, raw) * multiplier + offset;
    if (!DoubleToPattern(code, number.scaled, RoundingPolicy::Round, number.pattern)) {
        return false;
    }
    // FLOAT takes back the single it was converted to, so the text shows the precision the type
    // really has. Integer types keep the unrounded product: raw 7 with multiplier 0.5 leaves 3.5
    // in scaled, though pattern holds a whole number.
    if (code == kTypeFloat) {
        number.scaled = PatternToDouble(code, number.pattern);
    }
    return true;
}

// The casts decide how the same bits read: pattern 0xFF is -1 for SINT and 255 for USINT. The
// default branch prints an unsigned 64-bit number, so FLOAT must not come here; PrintNumber keeps
// it out.
std::string DecimalText(int32_t code, uint64_t pattern)
{
    switch (code) {
    case kTypeSint:
        return Format("%i", static_cast<int>(static_cast<int8_t>(pattern)));
    case kTypeInt:
        return Format("%hi", static_cast<short>(static_cast<int16_t>(pattern)));
    case kTypeDint:
        return Format("%i", static_cast<int>(static_cast<int32_t>(pattern)));
    case kTypeLint:
        return Format("%" PRIi64, static_cast<int64_t>(pattern));
    case kTypeUsint:
    case kTypeUint:
        return Format("%hu", static_cast<unsigned short>(pattern));
    case kTypeUdint:
        return Format("%u", static_cast<unsigned>(pattern));
    default:
        return Format("%" PRIu64, pattern);
    }
}

// The digit count follows the type's width, not the number's size, and the masks drop bits above
// that width. An INT of -1 prints as 0xFFFF and an INT of 1 as 0x0001.
std::string HexText(int32_t code, uint64_t pattern)
{
    switch (NumericWidth(code)) {
    case 8:
        return Format("0x%.2X", static_cast<unsigned>(pattern & 0xFF));
    case 16:
        return Format("0x%.4X", static_cast<unsigned>(pattern & 0xFFFF));
    case 32:
        return Format("0x%.8X", static_cast<unsigned>(pattern & 0xFFFFFFFF));
    default:
        return Format("0x%.16" PRIX64, pattern);
    }
}

// Moves a field that may start at any bit into a buffer of its own that starts at bit 0, so the
// printers can go through it by bytes. The extra bytes lie behind the field and stay zero, because
// ExtractBits is given the size without them.
std::vector<uint8_t> FieldBytes(const uint8_t* bytes, uint32_t bitOffset, uint32_t bitLength, size_t extra = 0)
{
    std::vector<uint8_t> buffer(BitsToBytes(bitLength) + extra, 0);
    ExtractBits(buffer.data(), buffer.size() - extra, bytes, bitOffset, bitLength);
    return buffer;
}

// Shifting the bytes out, rather than copying memory, fixes the order whatever the host's byte
// order is. Pattern 0x1234 with width 16 is encoded from the two bytes 0x34, 0x12.
bool LittleEndianBase64(uint64_t pattern, uint32_t width, std::string& text)
{
    uint8_t bytes[8];
    for (int i = 0; i < 8; ++i) {
        bytes[i] = static_cast<uint8_t>(pattern >> (8 * i));
    }
    return EncodeBase64Value(bytes, width / 8, text);
}

}  // namespace

// Settles which format a struct member is printed in. An explicit request wins, then the member's
// own format, then the symbolic one for an enum member without a format, and last the format of
// this value. A value that is no struct, or an unknown member name, goes straight to the last
// step.
int32_t CParameterValue::GetMemberTextFormat(const std::string& memberName, int32_t format) const
{
    if (format != kTextFormatOwn) {
        return format;
    }
    const auto* type = dynamic_cast<const CParameterStructDataType*>(m_dataType.get());
    const CParameterStructVariable* member =
        type != nullptr && type->IsClass(kStructDataTypeClass) ? type->FindVariable(memberName) : nullptr;
    if (member != nullptr) {
        if (member->m_textFormat != kTextFormatNone && member->m_textFormat != kTextFormatOwn) {
            return member->m_textFormat;
        }
        // Only an enum member marked as having no format gets the symbolic form. One marked
        // kTextFormatOwn skips this and follows m_textFormat like other members.
        if (member->m_textFormat == kTextFormatNone && member->m_dataType &&
            member->m_dataType->GetTypeCode() == kTypeEnum) {
            return kTextFormatSymbolic;
        }
    }
    return m_textFormat;
}

bool CParameterValue::GetScaledValueText(double multiplier, double offset, uint32_t decimalPlaces, std::string& text,
                                         int32_t format) const
{
    if (format == kTextFormatOwn) {
        format = m_textFormat;
    }
    // A struct value prints in hex whatever was requested. PrintStruct can still get other
    // formats, but only for structs nested in a member or an array element.
    if (m_dataType && m_dataType->GetTypeCode() == kTypeStruct) {
        format = kTextFormatHex;
    }
    if (HasReference()) {
        return m_reference->GetValueText(m_multiplier, m_offset, m_decimalPlaces, text, format);
    }
    // With an active math function the stored bytes are not the value, so there is no text to give
    // and the caller's string stays as it was.
    if (HasActiveMathFunction()) {
        return false;
    }
    // For a scaled-value encoding the stored number is printed as it is, with multiplier 1 and
    // offset 0. Otherwise the caller's pair is applied on top of the value's own, folded into one
    // step. Raw 10 with own pair (2, 1) is 21, and a caller's pair (3, 4) makes it 67; the folded
    // pair (6, 7) gives 10 * 6 + 7 = 67 as well.
    const bool plain = IsScaledValueEncoding();
    Field field;
    return LocateWhole(field) &&
           ValueToText(field.type, field.bytes, 0, field.bitLength, plain ? 1.0 : multiplier * m_multiplier,
                       plain ? 0.0 : multiplier * m_offset + offset, std::max(decimalPlaces, m_decimalPlaces), text,
                       format);
}

// Prints the value with its own multiplier, offset and decimal places. A value taken from a
// reference hands these three on, so that they apply to the referenced parameter's value.
bool CParameterValue::GetValueText(std::string& text, int32_t format) const
{
    if (format == kTextFormatOwn) {
        format = m_textFormat;
    }
    if (m_dataType && m_dataType->GetTypeCode() == kTypeStruct) {
        format = kTextFormatHex;
    }
    if (HasReference()) {
        return m_reference->GetValueText(m_multiplier, m_offset, m_decimalPlaces, text, format);
    }
    if (HasActiveMathFunction()) {
        return false;
    }
    Field field;
    return LocateWhole(field) && ValueToText(field.type, field.bytes, 0, field.bitLength, m_multiplier, m_offset,
                                             m_decimalPlaces, text, format);
}

bool CParameterValue::GetMemberValueText(const std::string& memberName, std::string& text, int32_t format) const
{
    // The format is settled before the reference is followed, because the lookup uses this value's
    // data type and text format. The target then normally receives an explicit format and does not
    // apply its own.
    format = GetMemberTextFormat(memberName, format);
    if (HasReference()) {
        // References can form a chain or a ring, and each hop calls this method again. The guard
        // has to be a named local that lives until the return, so that it still counts while the
        // nested call runs.
        const CLinkDepthGuard guard;
        return guard.Allowed() && m_reference->m_target != nullptr &&
               m_reference->m_target->Value().GetMemberValueText(memberName, text, format);
    }
    if (HasActiveMathFunction()) {
        return false;
    }
    Field field;
    // A member is printed unscaled and with no decimal places: the multiplier and offset belong to
    // the value as a whole.
    return LocateMember(memberName, field) &&
           ValueToText(field.type, field.bytes, field.bitOffset, field.bitLength, 1.0, 0.0, 0, text, format);
}

// Collects distinct texts. A text already in the list is not added again but still counts as
// success; false means the value could not be printed. Comparison is by text, so two different
// numbers that print alike share one entry.
bool CParameterValue::AddScaledValueText(double multiplier, double offset, uint32_t decimalPlaces,
                                         std::list<std::string>& texts, int32_t format) const
{
    std::string text;
    if (!GetScaledValueText(multiplier, offset, decimalPlaces, text, format)) {
        return false;
    }
    if (std::find(texts.begin(), texts.end(), text) == texts.end()) {
        texts.push_back(text);
    }
    return true;
}

// Sends a field to the printer for its type code. PrintArray, PrintEnum and PrintStruct call back
// into it for their parts, so nested types unfold by recursion. Multiplier and offset reach only
// numbers and booleans, and decimal places only numbers; the other printers work on the plain
// bits.
bool CParameterValue::ValueToText(const CParameterDataType* type, const uint8_t* bytes, uint32_t bitOffset,
                                  uint32_t bitLength, double multiplier, double offset, uint32_t decimalPlaces,
                                  std::string& text, int32_t format) const
{
    if (type == nullptr) {
        return false;
    }
    const int32_t code = type->GetTypeCode();
    // Relies on the numeric type codes forming one unbroken range from kTypeSint to kTypeFloat. A
    // code inside that range never reaches the switch below.
    if (code >= kTypeSint && code <= kTypeFloat) {
        return PrintNumber(type, bytes, bitOffset, bitLength, multiplier, offset, decimalPlaces, text, format);
    }
    switch (code) {
    case kTypeString:
        return PrintString(bytes, bitOffset, bitLength, text, format);
    case kTypeDomain:
        return PrintByteList(bytes, bitOffset, bitLength, text, format);
    case kTypeArray:
        return PrintArray(type, bytes, bitOffset, bitLength, text, format);
    case kTypeEnum:
        return PrintEnum(type, bytes, bitOffset, bitLength, text, format);
    case kTypeStruct:
        return PrintStruct(type, bytes, bitOffset, bitLength, text, format);
    case kTypeBoolean:
        return PrintBoolean(bytes, bitOffset, bitLength, multiplier, offset, text, format);
    default:
        return false;
    }
}

// Scales first and formats afterwards, so decimal, hex and base64 all show the scaled number
// converted back to the type, not the stored bytes. A format that does not suit the type leads to
// a second call with a fallback format.
bool CParameterValue::PrintNumber(const CParameterDataType* type, const uint8_t* bytes, uint32_t bitOffset,
                                  uint32_t bitLength, double multiplier, double offset, uint32_t decimalPlaces,
                                  std::string& text, int32_t format) const
{
    if (bytes == nullptr || bitLength == 0) {
        return false;
    }
    const int32_t code = type->GetTypeCode();
    const uint32_t width = NumericWidth(code);
    ScaledNumber number;
    // A field longer than its type is read only up to the type's width, for example 16 bits for an
    // INT.
    if (!ScaleNumber(code, ReadFieldBits(bytes, bitOffset, std::min(bitLength, width)), multiplier, offset, number)) {
        return false;
    }
    const bool isFloat = code == kTypeFloat;
    // The cap comes before the cast: a count such as 4294967295 would turn negative as an int.
    const auto places = static_cast<int>(std::min<uint32_t>(decimalPlaces, 64));
    CQorDataConversion conversion;
    switch (format) {
    case kTextFormatDecimal:
        // FLOAT has no plain decimal or hex form here, so it leaves the switch and takes the
        // fallback.
        if (!isFloat) {
            text = DecimalText(code, number.pattern);
            return true;
        }
        break;
    case kTextFormatHex:
        if (!isFloat) {
            text = HexText(code, number.pattern);
            return true;
        }
        break;
    case kTextFormatDecimalPlaces:
        if (number.exact) {
            // A double would drop the low bits of large 64-bit numbers.
            text = DecimalText(code, number.pattern);
            // An exact number has no fraction, so its places are zeros. With two places,
            // 9007199254740993 prints as 9007199254740993.00, where a double would have turned the
            // last digit into 2.
            if (places > 0) {
                text.push_back('.');
                text.append(places, '0');
            }
            return true;
        }
        // Uses scaled rather than pattern, which is what keeps the fraction of a scaled integer:
        // 3.5 stays 3.5 here, while the decimal format prints the whole number in pattern.
        return UsesSinglePrecision(code) ? conversion.FloatToDecString(static_cast<float>(number.scaled), places, &text)
                                         : conversion.DoubleToDecString(number.scaled, places, &text);
    case kTextFormatBase64:
        return LittleEndianBase64(number.pattern, width, text);
    default:
        break;
    }
    // The lists may name only formats for which the switch above returns. Any other would come
    // back here, choose the same fallback again and recurse without end. The same rule holds for
    // the other printers that call themselves.
    const int32_t fallback =
        isFloat ? FallbackFormat(m_textFormat, {4, 7}, 4) : FallbackFormat(m_textFormat, {2, 3, 4, 7}, 2);
    return PrintNumber(type, bytes, bitOffset, bitLength, multiplier, offset, decimalPlaces, text, fallback);
}

bool CParameterValue::PrintString(const uint8_t* bytes, uint32_t bitOffset, uint32_t bitLength, std::string& text,
                                  int32_t format) const
{
    if (bytes == nullptr || bitLength == 0) {
        return false;
    }
    // The additional zero byte ends the text even when the string fills its whole field.
    const std::vector<uint8_t> buffer = FieldBytes(bytes, bitOffset, bitLength, 1);
    if (format == kTextFormatString) {
        // The text stops at the first zero byte: a field holding 41 42 00 43 prints as AB. The
        // base64 form below keeps all four bytes and leaves out only the added terminator.
        text = reinterpret_cast<const char*>(buffer.data());
        return true;
    }
    if (format == kTextFormatBase64) {
        return EncodeBase64Value(buffer.data(), buffer.size() - 1, text);
    }
    return PrintString(bytes, bitOffset, bitLength, text, FallbackFormat(m_textFormat, {5, 7}, 5));
}

// Prints the bytes in field order, each as its own number: 01 0A becomes "1 10" in decimal and
// "0x01 0x0A" in hex. Base64 encodes them in one piece.
bool CParameterValue::PrintByteList(const uint8_t* bytes, uint32_t bitOffset, uint32_t bitLength, std::string& text,
                                    int32_t format) const
{
    if (bytes == nullptr || bitLength == 0) {
        return false;
    }
    const std::vector<uint8_t> buffer = FieldBytes(bytes, bitOffset, bitLength);
    if (format == kTextFormatDecimal || format == kTextFormatHex) {
        std::string joined;
        for (const uint8_t byte : buffer) {
            if (!joined.empty()) {
                joined += ' ';
            }
            joined += format == kTextFormatDecimal ? Format("%hu", static_cast<unsigned short>(byte))
                                                   : Format("0x%.2X", static_cast<unsigned>(byte));
        }
        text = joined;
        return true;
    }
    if (format == kTextFormatBase64) {
        return EncodeBase64Value(buffer.data(), buffer.size(), text);
    }
    return PrintByteList(bytes, bitOffset, bitLength, text, FallbackFormat(m_textFormat, {2, 3, 7}, 7));
}

// Elements are listed one by one; base64 encodes the array's bytes as one, the form its parser reads.
bool CParameterValue::PrintArray(const CParameterDataType* type, const uint8_t* bytes, uint32_t bitOffset,
                                 uint32_t bitLength, std::string& text, int32_t format) const
{
    const auto* arrayType = dynamic_cast<const CParameterArrayDataType*>(type);
    if (arrayType == nullptr || bytes == nullptr || bitLength == 0) {
        return false;
    }
    // Realigned to bit 0, so an element's position depends only on its index and not on where the
    // array lies in its parent.
    const std::vector<uint8_t> buffer = FieldBytes(bytes, bitOffset, bitLength);
    if (format == kTextFormatBase64) {
        return EncodeBase64Value(buffer.data(), buffer.size(), text);
    }
    const CParameterDataType* element = arrayType->GetElementType();
    if (element == nullptr) {
        return false;
    }
    // Elements are packed without gaps, and an element need not start on a byte. With 1-bit
    // elements, number 9 starts at bit 9, which is byte 1, bit 1.
    const uint64_t elementBits = element->GetSize(kSizeUnitBit);
    std::string joined;
    for (uint64_t i = 0; i < arrayType->GetElementCount(); ++i) {
        const uint64_t first = i * elementBits;
        // The element count comes from the type and the buffer from the field, so they can
        // disagree. One element beyond the buffer fails the whole array, and text is left
        // untouched instead of receiving a partial list.
        if (first + elementBits > buffer.size() * 8) {
            return false;
        }
        std::string elementText;
        // The requested format goes to each element, whose printer applies its own fallback if it
        // does not support it.
        if (!ValueToText(element, buffer.data() + first / 8, static_cast<uint32_t>(first % 8),
                         static_cast<uint32_t>(elementBits), 1.0, 0.0, 0, elementText, format)) {
            return false;
        }
        if (!joined.empty()) {
            joined += ' ';
        }
        joined += elementText;
    }
    text = joined;
    return true;
}

// Decimal and hex print the number through the enum's base type, the symbolic form looks up the
// label of the matching entry, and base64 takes the field's bytes as they are.
bool CParameterValue::PrintEnum(const CParameterDataType* type, const uint8_t* bytes, uint32_t bitOffset,
                                uint32_t bitLength, std::string& text, int32_t format) const
{
    const auto* enumType = dynamic_cast<const CParameterEnumDataType*>(type);
    if (enumType == nullptr) {
        return false;
    }
    switch (format) {
    case kTextFormatDecimal:
    case kTextFormatHex:
        return ValueToText(&enumType->m_baseType, bytes, bitOffset, bitLength, 1.0, 0.0, 0, text, format);
    case kTextFormatSymbolic: {
        double number = 0.0;
        if (!DecodeRawValue(&enumType->m_baseType, bytes, bitOffset, bitLength, 1.0, 0.0, number)) {
            return false;
        }
        // Entries are matched by number, not by bits. The first match in list order wins, so of
        // two entries with the same value the earlier one gives the label; an entry whose value
        // cannot be read is passed over.
        for (const auto& entry : enumType->m_entries) {
            double entryNumber = 0.0;
            if (entry->m_value.GetScaledValue(entryNumber) && entryNumber == number) {
                text = entry->m_labels.GetLabel();
                return true;
            }
        }
        // A number without an entry has no symbolic text. The call fails rather than switching to
        // a numeric format, so the caller has to ask for one.
        return false;
    }
    case kTextFormatBase64: {
        if (bytes == nullptr || bitLength == 0) {
            return false;
        }
        const std::vector<uint8_t> buffer = FieldBytes(bytes, bitOffset, bitLength);
        return EncodeBase64Value(buffer.data(), buffer.size(), text);
    }
    default:
        return PrintEnum(type, bytes, bitOffset, bitLength, text, FallbackFormat(m_textFormat, {2, 3, 6, 7}, 6));
    }
}

// Members sharing a storage unit print as one unit; units appear last first, like the parts of
// one number written most significant part first.
bool CParameterValue::PrintStruct(const CParameterDataType* type, const uint8_t* bytes, uint32_t bitOffset,
                                  uint32_t bitLength, std::string& text, int32_t format) const
{
    const auto* structType = dynamic_cast<const CParameterStructDataType*>(type);
    if (structType == nullptr || bytes == nullptr || bitLength == 0) {
        return false;
    }
    const std::vector<uint8_t> buffer = FieldBytes(bytes, bitOffset, bitLength);
    // Unlike the other printers, a format not listed here turns into hex at once, without trying
    // m_textFormat.
    const int32_t unitFormat = IsOneOf(format, {2, 3, 7}) ? format : kTextFormatHex;
    std::string joined;
    uint32_t unitWidth = 0;
    uint64_t bitsUsed = 0;
    size_t unitBytes = 0;
    size_t remaining = buffer.size();
    size_t unitStart = 0;
    // With three members of 16-bit type and sizes 4, 12 and 16, the first two fill bytes 0 and 1
    // and the third opens a unit at byte 2. If the units hold 0x1234 and 0x5678, the hex text is
    // "0x5678 0x1234".
    for (const auto& member : structType->m_members) {
        const CParameterDataType* memberType = member->m_dataType.get();
        if (memberType == nullptr) {
            continue;
        }
        const uint32_t typeWidth = memberType->GetTypeSize(kSizeUnitBit);
        const uint32_t size = memberType->GetSize(kSizeUnitBit);
        // A member joins the current unit only if its type has the same width and its bits still
        // fit. A change of width starts a new unit even when bits are left over.
        const bool sameUnit = typeWidth == unitWidth && bitsUsed + size <= unitBytes * 8;
        if (!sameUnit) {
            // Steps over the unit just finished. For the first member unitBytes is still 0, so
            // nothing moves.
            unitStart += unitBytes;
            remaining -= unitBytes;
            bitsUsed = 0;
        }
        // Only the member that opens a unit prints, and it prints the unit's full width through
        // its own type. Those that follow just add to bitsUsed.
        if (bitsUsed == 0) {
            // Limits the last unit to the bytes that are left. When none are left, nothing is
            // printed for it; a unit that fails to print is likewise left out without failing the
            // struct.
            unitBytes = std::min<size_t>(remaining, memberType->GetTypeSize(kSizeUnitByte));
            std::string unitText;
            if (unitBytes > 0 &&
                ValueToText(memberType, buffer.data() + unitStart, 0, static_cast<uint32_t>(unitBytes * 8), 1.0, 0.0, 0,
                            unitText, unitFormat) &&
                !unitText.empty()) {
                // Each new unit goes in front, which yields the last-first order.
                joined = joined.empty() ? unitText : unitText + " " + joined;
            }
        }
        unitWidth = typeWidth;
        bitsUsed += size;
    }
    text = joined;
    return true;
}

// Treats the whole field as one unsigned number and scales it before choosing the text. The
// symbolic form is false only for a result of 0, so an 8-bit field holding 2 is true, and a 0 with
// offset 1 is true too.
bool CParameterValue::PrintBoolean(const uint8_t* bytes, uint32_t bitOffset, uint32_t bitLength, double multiplier,
                                   double offset, std::string& text, int32_t format) const
{
    if (bytes == nullptr || bitLength == 0) {
        return false;
    }
    const double scaled = static_cast<double>(ReadFieldBits(bytes, bitOffset, bitLength)) * multiplier + offset;
    uint64_t number = 0;
    if (!RoundToUInt64(scaled, number)) {
        return false;
    }
    switch (format) {
    case kTextFormatDecimal:
        text = Format("%" PRIu64, number);
        return true;
    case kTextFormatHex:
        // Always 16 digits, however short the field is: 1 prints as 0x0000000000000001.
        text = Format("0x%.16" PRIX64, number);
        return true;
    case kTextFormatSymbolic:
        text = number == 0 ? k_FalseText : k_TrueText;
        return true;
    default:
        return PrintBoolean(bytes, bitOffset, bitLength, multiplier, offset, text,
                            FallbackFormat(m_textFormat, {2, 3, 6}, 6));
    }
}

}  // namespace arvo
