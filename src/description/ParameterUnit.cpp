// src/description/ParameterUnit.cpp
#include "description/ParameterUnit.h"

#include "description/Configuration.h"
#include "description/DescriptionArchive.h"
#include "description/ParameterConfiguration.h"
#include "description/ParameterEnumDataType.h"
#include "description/ParameterStructDataType.h"
#include "description/ParameterValue.h"
#include "description/ParameterValueConverter.h"
#include "dictionary/ParameterEntry.h"
#include "dictionary/ParameterObserver.h"
#include "platform/Archive.h"
#include "util/AsciiDataConversion.h"
#include "util/StdStr.h"

#include <cstdlib>
#include <list>

namespace arvo {

namespace {

// The decimal number a text begins with (leading white space skipped); 0 when there is none.
// Descriptions write a "." whatever the host's locale.
double LeadingNumber(const std::string& text)
{
    return ClassicAtof(text);
}

}  // namespace

CParameterUnit::CParameterUnit()
{
    Reset();
}

CParameterUnit::~CParameterUnit() = default;

void CParameterUnit::Reset()
{
    m_uniqueID.clear();
    m_varDeclarationIDRef.clear();
    m_labels.Clear();
    m_multiplier = 1.0;
    m_offset = 0.0;
    m_decimalPlaces = 0;
    m_roundingIncrement = 0.0;
    m_changed = 0;
    m_configuration.reset();
    m_conditionalSupport.reset();
    m_conditionalSupportRef.clear();
}

bool CParameterUnit::SetDefinition(const std::string& uniqueID, const std::string& varDeclarationIDRef,
                                   const CLabels& labels, const std::string& multiplierText,
                                   const std::string& decimalPlacesText, const std::string& offsetText,
                                   const std::string& roundingIncrementText,
                                   const CParameterConditionalSupport* conditionalSupport,
                                   const std::string& conditionalSupportRef)
{
    m_uniqueID = uniqueID;
    m_varDeclarationIDRef = varDeclarationIDRef;
    m_labels.Copy(labels);
    m_multiplier = LeadingNumber(multiplierText);
    m_offset = LeadingNumber(offsetText);
    m_roundingIncrement = LeadingNumber(roundingIncrementText);
    m_decimalPlaces = !decimalPlacesText.empty()
                          ? static_cast<uint32_t>(std::strtoul(decimalPlacesText.c_str(), nullptr, 10))
                          : MaxDecimalPlaces(offsetText, multiplierText);
    m_conditionalSupport.reset();
    if (conditionalSupport != nullptr && !conditionalSupport->m_uniqueID.empty()) {
        m_conditionalSupport = conditionalSupport->Clone();
    }
    m_conditionalSupportRef = conditionalSupportRef;
    return true;
}

bool CParameterUnit::DeleteConfiguration()
{
    const bool had = m_configuration != nullptr;
    m_configuration.reset();
    return had;
}

std::unique_ptr<CParameterUnit> CParameterUnit::Clone() const
{
    auto copy = std::make_unique<CParameterUnit>();
    copy->Copy(*this);
    return copy;
}

void CParameterUnit::Copy(const CParameterUnit& other)
{
    if (&other == this) {
        return;
    }
    m_uniqueID = other.m_uniqueID;
    m_varDeclarationIDRef = other.m_varDeclarationIDRef;
    m_labels.Copy(other.m_labels);
    m_multiplier = other.m_multiplier;
    m_offset = other.m_offset;
    m_decimalPlaces = other.m_decimalPlaces;
    m_roundingIncrement = other.m_roundingIncrement;
    m_configuration = other.m_configuration ? other.m_configuration->Clone() : nullptr;
    m_conditionalSupport = other.m_conditionalSupport ? other.m_conditionalSupport->Clone() : nullptr;
    m_conditionalSupportRef = other.m_conditionalSupportRef;
}

void CParameterUnit::Serialize(CArchive& archive)
{
    if (archive.IsStoring()) {
        archive.WriteString(m_uniqueID);
        archive.WriteString(m_varDeclarationIDRef);
        m_labels.Serialize(archive);
        archive.WriteValue<double>(m_multiplier);
        archive.WriteValue<double>(m_offset);
        archive.WriteValue<int32_t>(static_cast<int32_t>(m_decimalPlaces));
        archive.WriteValue<double>(m_roundingIncrement);
        WriteFlag(archive, m_configuration != nullptr);
        if (m_configuration) {
            m_configuration->Serialize(archive);
        }
        WriteFlag(archive, m_conditionalSupport != nullptr);
        if (m_conditionalSupport) {
            m_conditionalSupport->Serialize(archive);
        }
        archive.WriteString(m_conditionalSupportRef);
        return;
    }
    Reset();
    m_uniqueID = archive.ReadString();
    m_varDeclarationIDRef = archive.ReadString();
    m_labels.Serialize(archive);
    m_multiplier = archive.ReadValue<double>();
    m_offset = archive.ReadValue<double>();
    m_decimalPlaces = static_cast<uint32_t>(archive.ReadValue<int32_t>());
    m_roundingIncrement = archive.ReadValue<double>();
    if (ReadFlag(archive)) {
        m_configuration = std::make_unique<CConfiguration>();
        m_configuration->Serialize(archive);
    }
    if (ReadFlag(archive)) {
        m_conditionalSupport = std::make_unique<CParameterConditionalSupport>();
        m_conditionalSupport->Serialize(archive);
    }
    m_conditionalSupportRef = archive.ReadString();
}

bool CParameterUnit::IsSupportActive(const std::string& memberName, bool reevaluate)
{
    if (m_varDeclarationIDRef != memberName) {
        return false;
    }
    if (!m_conditionalSupport) {
        return true;
    }
    if (reevaluate) {
        (void)m_conditionalSupport->Evaluate();
    }
    return m_conditionalSupport->GetActive();
}

bool CParameterUnit::IsConfigurationActive(const std::string& memberName, bool reevaluate)
{
    if (m_varDeclarationIDRef != memberName) {
        return false;
    }
    if (!m_configuration) {
        return true;
    }
    if (reevaluate) {
        m_configuration->m_active = MatchesConfiguration() ? 1 : 0;
    }
    return m_configuration->m_active != 0;
}

// Every setting must equal its parameter's current value (read in that parameter's unit).
bool CParameterUnit::MatchesConfiguration()
{
    for (const auto& setting : m_configuration->m_values) {
        CParameterEntry* target = setting->m_reference.m_target;
        if (target != nullptr) {
            (void)target->EvaluateUnits(std::string());
        }
        double current = 0.0;
        if (!setting->m_reference.GetValue(1.0, 0.0, current)) {
            return false;
        }
        bool holds = false;
        if (setting->m_value) {
            (void)setting->m_value->EvaluateReferencedUnits();
            double own = 0.0;
            holds = setting->m_value->GetScaledValue(own) && own == current;
        }
        if (!holds) {
            double own = 0.0;
            holds = setting->m_enumEntry && setting->m_enumEntry->m_value.GetScaledValue(own) && own == current;
        }
        if (!holds) {
            return false;
        }
    }
    return true;
}

bool CParameterUnit::IsSelected(const std::string& memberName, bool reevaluate)
{
    return IsConfigurationActive(memberName, reevaluate) && IsSupportActive(memberName, reevaluate);
}

bool CParameterUnit::IsSelected(const std::string& memberName) const
{
    return m_varDeclarationIDRef == memberName && (!m_configuration || m_configuration->m_active != 0) &&
           (!m_conditionalSupport || m_conditionalSupport->GetActive());
}

bool CParameterUnit::Evaluate()
{
    if (m_owner == nullptr || m_evaluating) {
        return true;
    }
    m_evaluating = true;
    const std::string& member = m_varDeclarationIDRef;
    const bool before = IsSelected(member, false);
    const bool after = IsSelected(member, true);
    if (before != after) {
        m_changed = 1;
        if (!member.empty()) {
            if (CParameterStructVariable* declaration = m_owner->FindStructMember(member)) {
                const std::list<CParameterObserver*> observers = declaration->m_observers;
                for (CParameterObserver* observer : observers) {
                    (void)observer->OnMemberChanged(*m_owner, *declaration);
                }
            }
        } else {
            CParameterValueConverter converter(m_owner, &m_owner->m_units);
            (void)converter.Convert();
            TellObservers();
        }
    }
    m_evaluating = false;
    return true;
}

void CParameterUnit::TellObservers()
{
    const std::list<CParameterObserver*> observers = m_owner->GetObservers();
    for (CParameterObserver* observer : observers) {
        if (observer->Watches(*m_owner)) {
            (void)observer->OnValueChanged(*m_owner);
            observer->OnDescriptionChanged(*m_owner);
        }
    }
}

}  // namespace arvo
