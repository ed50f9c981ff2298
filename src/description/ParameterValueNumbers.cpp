// Numbers of CParameterValue: reading its bits as scaled numbers and writing numbers into them.
#include "description/LinkDepthGuard.h"
#include "description/NumericCodec.h"
#include "description/ParameterEnumDataType.h"
#include "description/ParameterMathFunction.h"
#include "description/ParameterReference.h"
#include "description/ParameterStructDataType.h"
#include "description/ParameterValue.h"
#include "description/ValueBits.h"
#include "dictionary/ParameterEntry.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace arvo {

namespace {

template <typename List, typename Number>
void AppendUnique(List& list, Number number)
{
    if (std::find(list.begin(), list.end(), number) == list.end()) {
        list.push_back(number);
    }
}

// Unscaled integers that fit the result are read exactly: through a double, 64-bit values above
// 2^53 would lose their lowest digits and the largest unsigned ones would not convert back at all.
bool IsExactInteger(const CParameterDataType* type, const uint8_t* bytes, uint32_t bitLength, double multiplier,
                    double offset)
{
    if (type == nullptr || bytes == nullptr || bitLength == 0 || bitLength > 64 || multiplier != 1.0 || offset != 0.0) {
        return false;
    }
    const int32_t code = type->GetTypeCode();
    return code >= kTypeSint && code <= kTypeUlint;
}

// The field's bits as a two's-complement number of its width.
int64_t SignExtended(uint64_t bits, uint32_t bitLength)
{
    if (bitLength < 64 && (bits >> (bitLength - 1)) != 0) {
        bits |= ~uint64_t{0} << bitLength;
    }
    return static_cast<int64_t>(bits);
}

}  // namespace

bool CParameterValue::DecodeRawValue(const CParameterDataType* type, const uint8_t* bytes, uint32_t bitOffset,
                                     uint32_t bitLength, double multiplier, double offset, double& value)
{
    if (type == nullptr || bytes == nullptr || bitLength == 0) {
        return false;
    }
    const int32_t code = type->GetTypeCode();
    if (code == kTypeEnum) {
        return DecodeRawValue(EnumBaseType(type), bytes, bitOffset, bitLength, 1.0, 0.0, value);
    }
    if (code == kTypeStruct) {
        value = std::bit_cast<double>(ReadFieldBits(bytes, bitOffset, bitLength));
        return true;
    }
    const uint32_t width = NumericWidth(code);
    if (width == 0) {
        return false;
    }
    const double number = PatternToDouble(code, ReadFieldBits(bytes, bitOffset, std::min(bitLength, width)));
    value = multiplier * number + offset;
    return true;
}

bool CParameterValue::DecodeRawValueInt64(const CParameterDataType* type, const uint8_t* bytes, uint32_t bitOffset,
                                          uint32_t bitLength, double multiplier, double offset, int64_t& value)
{
    if (type != nullptr && type->GetTypeCode() == kTypeStruct && bytes != nullptr && bitLength != 0) {
        value = static_cast<int64_t>(ReadFieldBits(bytes, bitOffset, bitLength));
        return true;
    }
    if (IsExactInteger(type, bytes, bitLength, multiplier, offset)) {
        const uint64_t bits = ReadFieldBits(bytes, bitOffset, bitLength);
        if (type->IsSignedType()) {
            value = SignExtended(bits, bitLength);
            return true;
        }
        if (bits <= static_cast<uint64_t>(INT64_MAX)) {
            value = static_cast<int64_t>(bits);
            return true;
        }
    }
    double number = 0.0;
    if (!DecodeRawValue(type, bytes, bitOffset, bitLength, multiplier, offset, number)) {
        return false;
    }
    value = RoundToInt64(number);
    return true;
}

bool CParameterValue::DecodeRawValueUInt64(const CParameterDataType* type, const uint8_t* bytes, uint32_t bitOffset,
                                           uint32_t bitLength, double multiplier, double offset, uint64_t& value)
{
    if (type != nullptr && type->GetTypeCode() == kTypeStruct && bytes != nullptr && bitLength != 0) {
        value = ReadFieldBits(bytes, bitOffset, bitLength);
        return true;
    }
    if (IsExactInteger(type, bytes, bitLength, multiplier, offset)) {
        const uint64_t bits = ReadFieldBits(bytes, bitOffset, bitLength);
        if (!type->IsSignedType() || SignExtended(bits, bitLength) >= 0) {
            value = bits;
            return true;
        }
    }
    double number = 0.0;
    return DecodeRawValue(type, bytes, bitOffset, bitLength, multiplier, offset, number) &&
           RoundToUInt64(number, value);
}

bool CParameterValue::EncodeRawValue(const CParameterDataType* type, uint8_t* bytes, uint32_t bitOffset,
                                     uint32_t bitLength, double c, double d, double value)
{
    return EncodeDoubleField(type, bytes, bitOffset, bitLength, c, d, value, RoundingPolicy::Truncate);
}

bool CParameterValue::EncodeRawValueInt64(const CParameterDataType* type, uint8_t* bytes, uint32_t bitOffset,
                                          uint32_t bitLength, double c, double d, int64_t value)
{
    return EncodeIntegerField(type, bytes, bitOffset, bitLength, c, d, value, RoundingPolicy::Truncate);
}

bool CParameterValue::EncodeRawValueUInt64(const CParameterDataType* type, uint8_t* bytes, uint32_t bitOffset,
                                           uint32_t bitLength, double c, double d, uint64_t value)
{
    return EncodeIntegerField(type, bytes, bitOffset, bitLength, c, d, value, RoundingPolicy::Truncate);
}

// Reading: a reference first, then an active math function, then the own bits.
bool CParameterValue::GetScaledValue(double& value) const
{
    if (HasReference()) {
        return m_reference->GetValue(m_multiplier, m_offset, value);
    }
    if (HasActiveMathFunction()) {
        return m_mathFunction->Evaluate(1.0, 0.0, value);
    }
    Field field;
    return LocateWhole(field) &&
           DecodeRawValue(field.type, field.bytes, 0, field.bitLength, m_multiplier, m_offset, value);
}

bool CParameterValue::GetScaledValueInt64(int64_t& value) const
{
    if (HasReference()) {
        return m_reference->GetValueInt64(m_multiplier, m_offset, value);
    }
    if (HasActiveMathFunction()) {
        return m_mathFunction->EvaluateInt64(1.0, 0.0, value);
    }
    Field field;
    return LocateWhole(field) &&
           DecodeRawValueInt64(field.type, field.bytes, 0, field.bitLength, m_multiplier, m_offset, value);
}

bool CParameterValue::GetScaledValueUInt64(uint64_t& value) const
{
    if (HasReference()) {
        return m_reference->GetValueUInt64(m_multiplier, m_offset, value);
    }
    if (HasActiveMathFunction()) {
        return m_mathFunction->EvaluateUInt64(1.0, 0.0, value);
    }
    Field field;
    return LocateWhole(field) &&
           DecodeRawValueUInt64(field.type, field.bytes, 0, field.bitLength, m_multiplier, m_offset, value);
}

bool CParameterValue::GetScaledValueWith(double multiplier, double offset, double& value) const
{
    if (HasReference()) {
        return m_reference->GetValue(m_multiplier, m_offset, value);
    }
    if (HasActiveMathFunction()) {
        return m_mathFunction->Evaluate(multiplier, offset, value);
    }
    Field field;
    if (!LocateWhole(field)) {
        return false;
    }
    if (IsScaledValueEncoding()) {
        return DecodeRawValue(field.type, field.bytes, 0, field.bitLength, 1.0, 0.0, value);
    }
    return DecodeRawValue(field.type, field.bytes, 0, field.bitLength, multiplier * m_multiplier,
                          multiplier * m_offset + offset, value);
}

bool CParameterValue::GetScaledValueWithInt64(double multiplier, double offset, int64_t& value) const
{
    if (HasReference()) {
        return m_reference->GetValueInt64(m_multiplier, m_offset, value);
    }
    if (HasActiveMathFunction()) {
        return m_mathFunction->EvaluateInt64(multiplier, offset, value);
    }
    Field field;
    if (!LocateWhole(field)) {
        return false;
    }
    const bool plain = IsScaledValueEncoding();
    return DecodeRawValueInt64(field.type, field.bytes, 0, field.bitLength, plain ? 1.0 : multiplier * m_multiplier,
                               plain ? 0.0 : multiplier * m_offset + offset, value);
}

bool CParameterValue::GetScaledValueWithUInt64(double multiplier, double offset, uint64_t& value) const
{
    if (HasReference()) {
        return m_reference->GetValueUInt64(m_multiplier, m_offset, value);
    }
    if (HasActiveMathFunction()) {
        return m_mathFunction->EvaluateUInt64(multiplier, offset, value);
    }
    Field field;
    if (!LocateWhole(field)) {
        return false;
    }
    const bool plain = IsScaledValueEncoding();
    return DecodeRawValueUInt64(field.type, field.bytes, 0, field.bitLength, plain ? 1.0 : multiplier * m_multiplier,
                                plain ? 0.0 : multiplier * m_offset + offset, value);
}

bool CParameterValue::GetMemberValue(const std::string& memberName, double& value) const
{
    if (HasReference()) {
        const CLinkDepthGuard guard;
        return guard.Allowed() && m_reference->m_target != nullptr &&
               m_reference->m_target->Value().GetMemberValue(memberName, value);
    }
    Field field;
    return !HasActiveMathFunction() && LocateMember(memberName, field) &&
           DecodeRawValue(field.type, field.bytes, field.bitOffset, field.bitLength, 1.0, 0.0, value);
}

bool CParameterValue::GetMemberValueInt64(const std::string& memberName, int64_t& value) const
{
    if (HasReference()) {
        const CLinkDepthGuard guard;
        return guard.Allowed() && m_reference->m_target != nullptr &&
               m_reference->m_target->Value().GetMemberValueInt64(memberName, value);
    }
    Field field;
    return !HasActiveMathFunction() && LocateMember(memberName, field) &&
           DecodeRawValueInt64(field.type, field.bytes, field.bitOffset, field.bitLength, 1.0, 0.0, value);
}

bool CParameterValue::GetMemberValueUInt64(const std::string& memberName, uint64_t& value) const
{
    if (HasReference()) {
        const CLinkDepthGuard guard;
        return guard.Allowed() && m_reference->m_target != nullptr &&
               m_reference->m_target->Value().GetMemberValueUInt64(memberName, value);
    }
    Field field;
    return !HasActiveMathFunction() && LocateMember(memberName, field) &&
           DecodeRawValueUInt64(field.type, field.bytes, field.bitOffset, field.bitLength, 1.0, 0.0, value);
}

// Writing: through a reference, else into the own bits (an active math function does not stop it).
bool CParameterValue::SetScaledValueWith(double multiplier, double offset, double value)
{
    double c = 1.0;
    double d = 0.0;
    WritePair(multiplier, offset, c, d);
    if (HasReference()) {
        return m_reference->SetValue(c, d, value);
    }
    Field field;
    return LocateWhole(field) && EncodeRawValue(field.type, field.bytes, 0, field.bitLength, c, d, value);
}

bool CParameterValue::SetScaledValueWithInt64(double multiplier, double offset, int64_t value)
{
    double c = 1.0;
    double d = 0.0;
    WritePair(multiplier, offset, c, d);
    if (HasReference()) {
        return m_reference->SetValueInt64(c, d, value);
    }
    Field field;
    return LocateWhole(field) && EncodeRawValueInt64(field.type, field.bytes, 0, field.bitLength, c, d, value);
}

bool CParameterValue::SetScaledValueWithUInt64(double multiplier, double offset, uint64_t value)
{
    double c = 1.0;
    double d = 0.0;
    WritePair(multiplier, offset, c, d);
    if (HasReference()) {
        return m_reference->SetValueUInt64(c, d, value);
    }
    Field field;
    return LocateWhole(field) && EncodeRawValueUInt64(field.type, field.bytes, 0, field.bitLength, c, d, value);
}

namespace {

// A member written through a reference runs on the referenced entry, which then tells the
// member's dependents and observers.
template <typename Number>
bool SetReferencedMember(CParameterEntry* entry, const std::string& memberName, Number value)
{
    const CLinkDepthGuard guard;
    if (entry == nullptr || !guard.Allowed()) {
        return false;
    }
    CParameterStructVariable* member = entry->FindStructMember(memberName);
    if (member == nullptr) {
        return false;
    }
    const CParameterValue before(entry->Value());
    bool written = false;
    if constexpr (std::is_signed_v<Number>) {
        written = entry->Value().SetMemberValueInt64(memberName, value);
    } else {
        written = entry->Value().SetMemberValueUInt64(memberName, value);
    }
    if (!written) {
        return false;
    }
    member->EvaluateDependencies();
    if (!entry->Value().Equals(before)) {
        member->NotifyObservers(*entry);
    }
    return true;
}

}  // namespace

bool CParameterValue::SetMemberValue(const std::string& memberName, double value)
{
    if (HasReference()) {
        return m_reference->m_target != nullptr && m_reference->m_target->SetMemberValue(memberName, value);
    }
    Field field;
    return LocateMember(memberName, field) &&
           EncodeRawValue(field.type, field.bytes, field.bitOffset, field.bitLength, 1.0, 0.0, value);
}

bool CParameterValue::SetMemberValueInt64(const std::string& memberName, int64_t value)
{
    if (HasReference()) {
        return SetReferencedMember(m_reference->m_target, memberName, value);
    }
    Field field;
    return LocateMember(memberName, field) &&
           EncodeRawValueInt64(field.type, field.bytes, field.bitOffset, field.bitLength, 1.0, 0.0, value);
}

bool CParameterValue::SetMemberValueUInt64(const std::string& memberName, uint64_t value)
{
    if (HasReference()) {
        return SetReferencedMember(m_reference->m_target, memberName, value);
    }
    Field field;
    return LocateMember(memberName, field) &&
           EncodeRawValueUInt64(field.type, field.bytes, field.bitOffset, field.bitLength, 1.0, 0.0, value);
}

bool CParameterValue::AddScaledValueToList(double multiplier, double offset, std::list<double>& values) const
{
    double number = 0.0;
    if (!GetScaledValueWith(multiplier, offset, number)) {
        return false;
    }
    AppendUnique(values, number);
    return true;
}

bool CParameterValue::AddScaledValueToListInt64(double multiplier, double offset, std::list<int64_t>& values) const
{
    int64_t number = 0;
    if (!GetScaledValueWithInt64(multiplier, offset, number)) {
        return false;
    }
    AppendUnique(values, number);
    return true;
}

bool CParameterValue::AddScaledValueToListUInt64(double multiplier, double offset, std::list<uint64_t>& values) const
{
    uint64_t number = 0;
    if (!GetScaledValueWithUInt64(multiplier, offset, number)) {
        return false;
    }
    AppendUnique(values, number);
    return true;
}

}  // namespace arvo
