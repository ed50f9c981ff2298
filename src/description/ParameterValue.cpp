#include "description/ParameterValue.h"

#include "constants/DriverNames.h"
#include "description/DescriptionArchive.h"
#include "description/LinkDepthGuard.h"
#include "description/ParameterConditionalSupport.h"
#include "description/ParameterDataType.h"
#include "description/ParameterEnumDataType.h"
#include "description/ParameterMathFunction.h"
#include "description/ParameterReference.h"
#include "description/ParameterStructDataType.h"
#include "description/UserMessage.h"
#include "dictionary/ParameterEntry.h"
#include "platform/Archive.h"
#include "util/AsciiDataConversion.h"
#include "util/StdStr.h"

#include <cstring>
#include <functional>

namespace arvo {

CParameterValue::CParameterValue()
{
    Reset();
}

CParameterValue::CParameterValue(const CParameterValue& other) : CParameterValue()
{
    Copy(other);
}

CParameterValue& CParameterValue::operator=(const CParameterValue& other)
{
    Copy(other);
    return *this;
}

CParameterValue::~CParameterValue() = default;

bool CParameterValue::Reset()
{
    m_dataType.reset();
    m_data.Free();
    m_reference.reset();
    m_mathFunction.reset();
    m_userMessage.reset();
    m_conditionalSupport.reset();
    m_multiplier = 1.0;
    m_offset = 0.0;
    m_decimalPlaces = 0;
    m_valueText.clear();
    m_encodingText.clear();
    m_enumEntryRef.clear();
    m_conditionalSupportRef.clear();
    m_textFormat = kTextFormatNone;
    return true;
}

void CParameterValue::Copy(const CParameterValue& other)
{
    if (&other == this) {
        return;
    }
    Reset();
    if (other.m_dataType) {
        m_dataType = other.m_dataType->Clone();
    }
    (void)m_data.CopyOf(other.m_data);  // refused by the budget: the copy has no bytes
    if (other.m_reference) {
        m_reference = CParameterReference::Clone(*other.m_reference);
    }
    if (other.m_mathFunction) {
        m_mathFunction = other.m_mathFunction->Clone();
    }
    m_multiplier = other.m_multiplier;
    m_offset = other.m_offset;
    m_decimalPlaces = other.m_decimalPlaces;
    if (other.m_userMessage) {
        m_userMessage = other.m_userMessage->Clone();
    }
    m_valueText = other.m_valueText;
    m_encodingText = other.m_encodingText;
    m_enumEntryRef = other.m_enumEntryRef;
    m_textFormat = other.m_textFormat;
    if (other.m_conditionalSupport) {
        m_conditionalSupport = other.m_conditionalSupport->Clone();
    }
    m_conditionalSupportRef = other.m_conditionalSupportRef;
}

std::unique_ptr<CParameterValue> CParameterValue::Clone(const CParameterValue& source)
{
    auto copy = std::make_unique<CParameterValue>();
    copy->Copy(source);
    return copy;
}

void CParameterValue::SetScaling(double multiplier, double offset, uint32_t decimalPlaces)
{
    m_multiplier = multiplier;
    m_offset = offset;
    m_decimalPlaces = decimalPlaces;
}

void CParameterValue::Serialize(CArchive& archive)
{
    if (archive.IsStoring()) {
        WriteFlag(archive, m_dataType != nullptr);
        if (m_dataType) {
            StoreParameterDataType(archive, *m_dataType);
        }
        archive.WriteValue<int32_t>(static_cast<int32_t>(m_data.size()));
        archive.Write(m_data.data(), m_data.size());
        WriteFlag(archive, m_reference != nullptr);
        if (m_reference) {
            m_reference->Serialize(archive);
        }
        WriteFlag(archive, m_mathFunction != nullptr);
        if (m_mathFunction) {
            m_mathFunction->Serialize(archive);
        }
        archive.WriteValue<double>(m_multiplier);
        archive.WriteValue<double>(m_offset);
        archive.WriteValue<int32_t>(static_cast<int32_t>(m_decimalPlaces));
        WriteFlag(archive, m_userMessage != nullptr);
        if (m_userMessage) {
            m_userMessage->Serialize(archive);
        }
        archive.WriteString(m_valueText);
        archive.WriteString(m_encodingText);
        archive.WriteString(m_enumEntryRef);
        archive.WriteValue<int32_t>(m_textFormat);
        WriteFlag(archive, m_conditionalSupport != nullptr);
        if (m_conditionalSupport) {
            m_conditionalSupport->Serialize(archive);
        }
        archive.WriteString(m_conditionalSupportRef);
        return;
    }
    Reset();
    if (ReadFlag(archive)) {
        m_dataType = LoadParameterDataType(archive);
    }
    const uint32_t length = ReadListCount(archive, 1);
    if (!m_data.Zeroed(length)) {
        throw CArchiveException(CArchiveException::Cause::Generic, "archive: value bytes beyond the budget");
    }
    archive.Read(m_data.data(), m_data.size());
    if (ReadFlag(archive)) {
        m_reference = std::make_unique<CParameterReference>();
        m_reference->Serialize(archive);
    }
    if (ReadFlag(archive)) {
        m_mathFunction = std::make_unique<CParameterMathFunction>();
        m_mathFunction->Serialize(archive);
    }
    m_multiplier = archive.ReadValue<double>();
    m_offset = archive.ReadValue<double>();
    m_decimalPlaces = static_cast<uint32_t>(archive.ReadValue<int32_t>());
    if (ReadFlag(archive)) {
        m_userMessage = std::make_unique<CUserMessage>();
        m_userMessage->Serialize(archive);
    }
    m_valueText = archive.ReadString();
    m_encodingText = archive.ReadString();
    m_enumEntryRef = archive.ReadString();
    m_textFormat = archive.ReadValue<int32_t>();
    if (ReadFlag(archive)) {
        m_conditionalSupport = std::make_unique<CParameterConditionalSupport>();
        m_conditionalSupport->Serialize(archive);
    }
    m_conditionalSupportRef = archive.ReadString();
}

bool CParameterValue::HasReference() const
{
    return m_reference && m_reference->IsPresent();
}

bool CParameterValue::HasActiveMathFunction() const
{
    return m_mathFunction && m_mathFunction->IsActive();
}

bool CParameterValue::IsScaledValueEncoding() const
{
    return m_encodingText == kScaledValueEncoding;
}

const CParameterValue* CParameterValue::FollowReferences() const
{
    const CParameterValue* value = this;
    // A chain longer than the link depth is taken as a loop.
    for (int hop = 0; hop <= kMaxLinkDepth; ++hop) {
        if (!value->HasReference()) {
            return value;
        }
        if (value->m_reference->m_target == nullptr) {
            return nullptr;
        }
        value = &value->m_reference->m_target->Value();
    }
    return nullptr;
}

bool CParameterValue::Equals(const CParameterValue& other) const
{
    const CParameterValue* value = FollowReferences();
    if (value == nullptr) {
        return false;
    }
    if (value->HasActiveMathFunction()) {
        double mine = 0.0;
        double theirs = 0.0;
        return value->m_mathFunction->Evaluate(1.0, 0.0, mine) && other.GetScaledValue(theirs) && mine == theirs;
    }
    return value->EqualsData(other);
}

bool CParameterValue::EqualsData(const CParameterValue& other) const
{
    const CParameterValue* theirs = other.FollowReferences();
    return theirs != nullptr && !theirs->HasActiveMathFunction() && theirs->m_data == m_data;
}

bool CParameterValue::SetValueEntry(const std::string& valueText, const std::string& encodingText,
                                    const CParameterReference* reference, const CParameterMathFunction* mathFunction,
                                    const std::string& multiplierText, const std::string& offsetText)
{
    m_reference = std::make_unique<CParameterReference>();
    if (reference != nullptr) {
        m_reference->Copy(*reference);
    }
    m_mathFunction = mathFunction != nullptr ? mathFunction->Clone() : std::make_unique<CParameterMathFunction>();
    m_multiplier = ClassicAtof(multiplierText);
    m_offset = ClassicAtof(offsetText);
    m_decimalPlaces = MaxDecimalPlaces(multiplierText, offsetText);
    m_valueText = valueText;
    m_encodingText = encodingText;
    if (encodingText == "base64") {
        m_textFormat = kTextFormatBase64;
    } else if (IsHexValueText(valueText)) {
        m_textFormat = kTextFormatHex;
    } else {
        m_textFormat = kTextFormatDecimal;
    }
    return true;
}

bool CParameterValue::SetValueText(const std::string& valueText, const std::string& encodingText)
{
    m_reference = std::make_unique<CParameterReference>();
    m_mathFunction = std::make_unique<CParameterMathFunction>();
    m_multiplier = 1.0;
    m_offset = 0.0;
    m_decimalPlaces = 0;
    m_valueText = valueText;
    m_encodingText = encodingText;
    return true;
}

bool CParameterValue::SetFormatText(const std::string& text)
{
    if (m_textFormat != kTextFormatNone) {
        return false;
    }
    if (text == "hex") {
        m_textFormat = kTextFormatHex;
        return true;
    }
    if (text == "dec") {
        m_textFormat = kTextFormatDecimal;
        return true;
    }
    return false;
}

bool CParameterValue::SelectTextFormat(const CParameterDataType* dataType, const std::string&,
                                       const std::string& encodingText)
{
    if (m_textFormat != kTextFormatNone) {
        return true;
    }
    if (encodingText == "base64") {
        m_textFormat = kTextFormatBase64;
        return true;
    }
    const int32_t code = dataType != nullptr ? dataType->GetTypeCode() : kTypeNone;
    switch (code) {
    case kTypeString:
        m_textFormat = kTextFormatString;
        break;
    case kTypeArray:
        m_textFormat = kTextFormatDecimal;
        break;
    case kTypeEnum:
    case kTypeBoolean:
        m_textFormat = kTextFormatSymbolic;
        break;
    default:
        m_textFormat = (code >= kTypeSint && code <= kTypeFloat) ? kTextFormatDecimalPlaces : kTextFormatHex;
    }
    return true;
}

bool CParameterValue::SetDataType(const CParameterDataType* dataType)
{
    if (dataType == nullptr) {
        return false;
    }
    m_dataType = dataType->Clone();
    return ApplyValueText(*this);
}

bool CParameterValue::ApplyValueText(const CParameterValue& other)
{
    if (!m_dataType) {
        return false;
    }
    // The other value may be this one: its texts are taken before anything changes.
    const std::string valueText = other.m_valueText;
    const std::string encodingText = other.m_encodingText;
    const std::string enumEntryRef = other.m_enumEntryRef;
    SelectTextFormat(m_dataType.get(), valueText, encodingText);
    if (!AllocateData(m_dataType->GetTypeSize(kSizeUnitByte))) {
        return false;
    }
    return enumEntryRef.empty() ? ParseValueText(valueText, encodingText) : SetEnumEntry(enumEntryRef);
}

bool CParameterValue::RetypeAndTake(const CParameterDataType* dataType, const CParameterValue& other)
{
    std::unique_ptr<CParameterDataType> oldType = std::move(m_dataType);
    CValueBytes oldData = std::move(m_data);
    const int32_t oldFormat = m_textFormat;
    SetDataType(dataType);  // its own text may not parse: the bytes are fresh either way
    if (SetDataFromValue(other) || ApplyValueText(other)) {
        return true;
    }
    m_dataType = std::move(oldType);
    m_data = std::move(oldData);
    m_textFormat = oldFormat;
    return false;
}

bool CParameterValue::ParseValueText(const std::string& valueText, const std::string& encodingText)
{
    const int32_t format = encodingText == "base64" ? kTextFormatBase64 : kTextFormatNone;
    return SetScaledValueText(1.0, 0.0, valueText, format);
}

bool CParameterValue::SetEnumEntry(const std::string& uniqueID)
{
    if (!m_dataType || !m_dataType->IsClass(kEnumDataTypeClass)) {
        return false;
    }
    const auto* type = dynamic_cast<const CParameterEnumDataType*>(m_dataType.get());
    const CParameterEnumEntry* entry = type != nullptr ? type->FindEnumEntry(uniqueID) : nullptr;
    double number = 0.0;
    return entry != nullptr && entry->m_value.GetScaledValue(number) && SetScaledValueWith(1.0, 0.0, number);
}

bool CParameterValue::AllocateData(size_t length)
{
    if (length == 0) {
        m_data.Free();
        return false;
    }
    return m_data.Zeroed(length);
}

bool CParameterValue::GetData(const uint8_t*& bytes, size_t& length) const
{
    const CParameterValue* value = FollowReferences();
    if (value == nullptr || value->m_data.empty()) {
        return false;
    }
    bytes = value->m_data.data();
    length = value->m_data.size();
    return true;
}

bool CParameterValue::SetData(const uint8_t* bytes, size_t length)
{
    if (HasReference()) {
        return m_reference->m_target != nullptr && m_reference->m_target->SetValue(bytes, length);
    }
    if (bytes == nullptr || length == 0 || m_data.size() != length) {
        return false;
    }
    std::memmove(m_data.data(), bytes, length);
    return true;
}

bool CParameterValue::SetDataFromValue(const CParameterValue& other)
{
    const uint8_t* bytes = nullptr;
    size_t length = 0;
    if (other.HasReference()) {
        if (other.m_reference->m_target == nullptr || !other.m_reference->m_target->Value().GetData(bytes, length)) {
            return false;
        }
    } else {
        if (other.m_data.empty()) {
            return false;
        }
        bytes = other.m_data.data();
        length = other.m_data.size();
    }
    // The source may be this value's own bytes, or those of the entry a reference writes to: a
    // write then goes through a copy. Else the source is read as it stands.
    const std::less<const uint8_t*> before;
    const bool overlaps = before(bytes, m_data.data() + m_data.size()) && before(m_data.data(), bytes + length);
    if (HasReference() || overlaps) {
        const std::vector<uint8_t> copy(bytes, bytes + length);
        return SetData(copy.data(), copy.size());
    }
    return SetData(bytes, length);
}

const CParameterDataType* CParameterValue::GetMemberDataType(const std::string& memberName) const
{
    if (memberName.empty()) {
        return m_dataType.get();
    }
    const auto* type = dynamic_cast<const CParameterStructDataType*>(m_dataType.get());
    if (type == nullptr || type->GetTypeCode() != kTypeStruct) {
        return nullptr;
    }
    const CParameterStructVariable* member = type->FindVariable(memberName);
    return member != nullptr ? member->m_dataType.get() : nullptr;
}

bool CParameterValue::DeleteReference()
{
    const bool had = m_reference != nullptr;
    m_reference.reset();
    return had;
}

bool CParameterValue::DeleteUserMessage()
{
    const bool had = m_userMessage != nullptr;
    m_userMessage.reset();
    return had;
}

void CParameterValue::SetUserMessage(std::unique_ptr<CUserMessage> message)
{
    m_userMessage = std::move(message);
}

bool CParameterValue::DeleteConditionalSupport()
{
    const bool had = m_conditionalSupport != nullptr;
    m_conditionalSupport.reset();
    return had;
}

void CParameterValue::SetConditionalSupport(std::unique_ptr<CParameterConditionalSupport> support)
{
    m_conditionalSupport = std::move(support);
}

bool CParameterValue::GetUserMessageText(std::string& text) const
{
    text = m_userMessage ? m_userMessage->GetText() : std::string();
    return true;
}

void CParameterValue::CollectReferences(std::list<CParameterReference*>& references)
{
    if (m_reference) {
        references.push_back(m_reference.get());
    }
    if (m_mathFunction) {
        for (const auto& argument : m_mathFunction->m_arguments) {
            argument->CollectReferences(references);
        }
    }
    if (m_userMessage) {
        m_userMessage->CollectReferences(references);
    }
}

bool CParameterValue::EvaluateReferencedUnits()
{
    bool result = false;
    if (m_reference && m_reference->m_target != nullptr) {
        result = m_reference->m_target->EvaluateUnits(std::string());
    }
    if (m_mathFunction && !result) {
        for (const auto& argument : m_mathFunction->m_arguments) {
            argument->EvaluateReferencedUnits();
        }
        result = true;
    }
    return result;
}

bool CParameterValue::FieldFitsData(const Field& field) const
{
    if (field.type == nullptr || field.bytes == nullptr || field.bitLength == 0) {
        return false;
    }
    const auto start = static_cast<uint64_t>(field.bytes - m_data.data()) * 8 + field.bitOffset;
    return start + field.bitLength <= static_cast<uint64_t>(m_data.size()) * 8;
}

bool CParameterValue::LocateWhole(Field& field) const
{
    if (!m_dataType || m_data.empty()) {
        return false;
    }
    field.type = m_dataType.get();
    field.bytes = const_cast<uint8_t*>(m_data.data());
    field.bitOffset = 0;
    field.bitLength = m_dataType->GetSize(kSizeUnitBit);
    return FieldFitsData(field);
}

bool CParameterValue::LocateMember(const std::string& memberName, Field& field) const
{
    if (memberName.empty()) {
        return LocateWhole(field);
    }
    const auto* type = dynamic_cast<const CParameterStructDataType*>(m_dataType.get());
    MemberPosition position;
    if (type == nullptr || type->GetTypeCode() != kTypeStruct || m_data.empty() ||
        !type->GetMemberPosition(memberName, position)) {
        return false;
    }
    if (position.byteOffset >= m_data.size()) {
        return false;
    }
    field.type = GetMemberDataType(memberName);
    field.bytes = const_cast<uint8_t*>(m_data.data()) + position.byteOffset;
    field.bitOffset = position.bitOffset;
    field.bitLength = position.bitLength;
    return FieldFitsData(field);
}

void CParameterValue::WritePair(double multiplier, double offset, double& c, double& d) const
{
    if (IsScaledValueEncoding()) {
        c = 1.0;
        d = 0.0;
        return;
    }
    c = m_multiplier * multiplier;
    d = m_offset / m_multiplier + offset / c;
}

}  // namespace arvo
