#include "description/ParameterReference.h"

#include "description/DescriptionArchive.h"
#include "description/ParameterStructDataType.h"
#include "description/ParameterValue.h"
#include "description/ValueBits.h"
#include "dictionary/ParameterEntry.h"
#include "platform/Archive.h"

namespace arvo {

CParameterReference::CParameterReference() = default;

CParameterReference::~CParameterReference() = default;

void CParameterReference::Reset()
{
    m_paramIDRef.clear();
    m_target = nullptr;
    m_varDeclarationIDRef.clear();
    m_memberDeclaration.reset();
}

bool CParameterReference::SetReference(const std::string& paramIDRef, const std::string& varDeclarationIDRef)
{
    m_paramIDRef = paramIDRef;
    m_varDeclarationIDRef = varDeclarationIDRef;
    return true;
}

void CParameterReference::Copy(const CParameterReference& source)
{
    if (&source == this) {
        return;
    }
    Reset();
    m_paramIDRef = source.m_paramIDRef;
    m_varDeclarationIDRef = source.m_varDeclarationIDRef;
    if (source.m_memberDeclaration) {
        m_memberDeclaration = source.m_memberDeclaration->Clone();
    }
}

std::unique_ptr<CParameterReference> CParameterReference::Clone(const CParameterReference& source)
{
    auto copy = std::make_unique<CParameterReference>();
    copy->Copy(source);
    return copy;
}

void CParameterReference::Serialize(CArchive& archive)
{
    if (archive.IsStoring()) {
        archive.WriteString(m_paramIDRef);
        archive.WriteString(m_varDeclarationIDRef);
        WriteFlag(archive, m_memberDeclaration != nullptr);
        if (m_memberDeclaration) {
            m_memberDeclaration->Serialize(archive);
        }
        return;
    }
    Reset();
    m_paramIDRef = archive.ReadString();
    m_varDeclarationIDRef = archive.ReadString();
    if (ReadFlag(archive)) {
        m_memberDeclaration = std::make_unique<CParameterStructVariable>();
        m_memberDeclaration->Serialize(archive);
    }
}

bool CParameterReference::GetValue(double multiplier, double offset, double& value) const
{
    if (m_target == nullptr) {
        return false;
    }
    const CParameterValue& target = m_target->GetValue();
    if (m_varDeclarationIDRef.empty()) {
        return target.GetScaledValueWith(multiplier, offset, value);
    }
    double member = 0.0;
    if (!target.GetMemberValue(m_varDeclarationIDRef, member)) {
        return false;
    }
    value = member * multiplier + offset;
    return true;
}

bool CParameterReference::GetValueInt64(double multiplier, double offset, int64_t& value) const
{
    double number = 0.0;
    if (!GetValue(multiplier, offset, number)) {
        return false;
    }
    value = RoundToInt64(number);
    return true;
}

bool CParameterReference::GetValueUInt64(double multiplier, double offset, uint64_t& value) const
{
    double number = 0.0;
    return GetValue(multiplier, offset, number) && RoundToUInt64(number, value);
}

bool CParameterReference::GetValueText(double multiplier, double offset, uint32_t decimalPlaces, std::string& text,
                                       int32_t format) const
{
    if (m_target == nullptr) {
        return false;
    }
    const CParameterValue& target = m_target->GetValue();
    if (!m_varDeclarationIDRef.empty()) {
        return target.GetMemberValueText(m_varDeclarationIDRef, text, format);
    }
    return target.GetScaledValueText(multiplier, offset, decimalPlaces, text, format);
}

bool CParameterReference::SetValue(double c, double d, double value)
{
    if (m_target == nullptr || c == 0.0) {
        return false;
    }
    const double number = value / c - d;
    CParameterValue& target = m_target->GetValue();
    return m_varDeclarationIDRef.empty() ? target.SetScaledValueWith(1.0, 0.0, number)
                                         : target.SetMemberValue(m_varDeclarationIDRef, number);
}

bool CParameterReference::SetValueInt64(double c, double d, int64_t value)
{
    return SetValue(c, d, static_cast<double>(value));
}

bool CParameterReference::SetValueUInt64(double c, double d, uint64_t value)
{
    return SetValue(c, d, static_cast<double>(value));
}

bool CParameterReference::SetValueText(double c, double d, const std::string& text, int32_t format)
{
    if (m_target == nullptr || c == 0.0) {
        return false;
    }
    CParameterValue& target = m_target->GetValue();
    if (!m_varDeclarationIDRef.empty()) {
        return target.SetMemberValueText(m_varDeclarationIDRef, text, format);
    }
    // As an outer pair (c, c × d) gives the target's write pair the inverse of both scalings.
    return target.SetScaledValueText(c, c * d, text, format);
}

bool CParameterReference::SetMemberValueText(const std::string& memberName, const std::string& text, int32_t format)
{
    return m_target != nullptr && m_target->GetValue().SetMemberValueText(memberName, text, format);
}

}  // namespace arvo
