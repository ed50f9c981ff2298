// src/dictionary/ParameterReferenceResolver.cpp
#include "dictionary/ParameterReferenceResolver.h"

#include "description/Configuration.h"
#include "description/ParameterAllowedValues.h"
#include "description/ParameterCondition.h"
#include "description/ParameterConditionalSupport.h"
#include "description/ParameterConfiguration.h"
#include "description/ParameterReference.h"
#include "description/ParameterStructDataType.h"
#include "description/ParameterUnit.h"
#include "description/ParameterValue.h"
#include "dictionary/ParameterDictionary.h"
#include "dictionary/ParameterEntry.h"
#include "dictionary/StructuredParameterEntry.h"

#include <list>

namespace arvo {

namespace {

// True when the target is the entry itself or one of its members at any depth.
bool Contains(const CParameterEntryBase& entry, const CParameterEntryBase* target)
{
    if (&entry == target) {
        return true;
    }
    if (const auto* record = dynamic_cast<const CStructuredParameterEntry*>(&entry)) {
        for (const auto& member : record->m_members) {
            if (member != nullptr && Contains(*member, target)) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

CParameterReferenceResolver::CParameterReferenceResolver(const CParameterDictionary& dictionary, bool indexed)
    : m_dictionary(dictionary), m_indexed(indexed)
{
    if (!m_indexed) {
        return;
    }
    // The order of the dictionary's own search: each top-level entry by its uniqueID, then the
    // members inside it; emplace keeps the first.
    for (const auto& entry : dictionary.GetEntries()) {
        if (entry != nullptr) {
            m_index.emplace(entry->m_uniqueID, entry.get());
            IndexMembers(*entry);
        }
    }
}

// A nested record is searched through its members only, never by its own uniqueID.
void CParameterReferenceResolver::IndexMembers(const CParameterEntryBase& record)
{
    const auto* structured = dynamic_cast<const CStructuredParameterEntry*>(&record);
    if (structured == nullptr) {
        return;
    }
    for (const auto& member : structured->m_members) {
        if (member == nullptr) {
            continue;
        }
        if (member->IsClass(kParameterEntryClass)) {
            m_index.emplace(member->m_uniqueID, member.get());
        }
        IndexMembers(*member);
    }
}

CParameterEntryBase* CParameterReferenceResolver::Find(const std::string& uniqueID) const
{
    if (!m_indexed) {
        return m_dictionary.FindEntryByUniqueID(uniqueID);
    }
    const auto found = m_index.find(uniqueID);
    return found == m_index.end() ? nullptr : found->second;
}

bool CParameterReferenceResolver::ResolveEntry(CParameterEntry& entry)
{
    bool result = true;
    for (const auto& record : entry.m_allowedValues) {
        result = AllowedValues(*record) && result;
    }
    // Every default: its references may sit in a math function or a user message as well.
    for (const auto& value : entry.m_defaultValues) {
        result = Value(*value, nullptr) && result;
    }
    for (const auto& unit : entry.m_units) {
        result = Unit(*unit) && result;
    }
    if (entry.m_conditionalSupport) {
        result = Support(*entry.m_conditionalSupport, nullptr) && result;
    }
    return result;
}

bool CParameterReferenceResolver::AllowedValues(CParameterAllowedValues& record)
{
    bool result = true;
    for (const auto& range : record.m_ranges) {
        result = Range(*range, record) && result;
    }
    for (const auto& value : record.m_values) {
        result = Value(*value, &record) && result;
    }
    for (const auto& set : record.m_configurationSets) {
        for (const auto& configuration : set->m_configurations) {
            result = Configuration(*configuration, record, 0) && result;
        }
    }
    if (record.m_conditionalSupport) {
        result = Support(*record.m_conditionalSupport, &record) && result;
    }
    return result;
}

bool CParameterReferenceResolver::Range(CParameterRange& range, CParameterDependencies& owner)
{
    bool result = true;
    for (auto* values : {&range.m_minValues, &range.m_maxValues}) {
        for (const auto& value : *values) {
            result = Value(*value, &owner) && result;
        }
    }
    if (range.m_conditionalSupport) {
        result = Support(*range.m_conditionalSupport, nullptr) && result;
    }
    return result;
}

bool CParameterReferenceResolver::Configuration(CParameterConfiguration& configuration,
                                                CParameterDependencies& record, int depth)
{
    if (depth > kMaxConfigurationDepth) {
        return false;
    }
    bool result = true;
    for (const auto& condition : configuration.m_conditions) {
        result = Condition(*condition, record) && result;
    }
    for (const auto& nested : configuration.m_configurations) {
        result = Configuration(*nested, record, depth + 1) && result;
    }
    if (configuration.m_defaultConfiguration) {
        for (const auto& condition : configuration.m_defaultConfiguration->m_defaultConditions) {
            result = DefaultCondition(*condition) && result;
        }
    }
    return result;
}

// The default's value refers to a parameter itself, or takes the type of the parameter it sets.
bool CParameterReferenceResolver::DefaultCondition(CParameterDefaultCondition& condition)
{
    bool result = Reference(condition.m_reference, nullptr);
    if (!condition.m_value) {
        return result;
    }
    CParameterReference* own = condition.m_value->GetReference();
    if (own != nullptr && own->IsPresent()) {
        if (m_removed != nullptr || own->m_target == nullptr) {
            result = Reference(*own, nullptr) && result;
        }
        return result;
    }
    if (m_removed == nullptr && condition.m_reference.m_target != nullptr) {
        result = condition.m_value->SetDataType(condition.m_reference.m_target->GetDataType()) && result;
    }
    return result;
}

// The unit listens to every parameter its configuration names, and to those of its support.
bool CParameterReferenceResolver::Unit(CParameterUnit& unit)
{
    bool result = true;
    if (unit.m_configuration) {
        for (const auto& setting : unit.m_configuration->m_values) {
            result = Reference(setting->m_reference, &unit) && result;
            CParameterReference* own = setting->m_value ? setting->m_value->GetReference() : nullptr;
            if (own != nullptr && own->IsPresent()) {
                result = Reference(*own, &unit) && result;
            }
        }
    }
    if (unit.m_conditionalSupport) {
        result = Support(*unit.m_conditionalSupport, &unit) && result;
    }
    return result;
}

bool CParameterReferenceResolver::Support(CParameterConditionalSupport& support, CParameterDependencies* secondOwner)
{
    bool result = true;
    for (CParameterDependencies* owner : {static_cast<CParameterDependencies*>(&support), secondOwner}) {
        if (owner == nullptr) {
            continue;
        }
        for (const auto& supportCase : support.m_cases) {
            for (const auto& condition : supportCase->m_conditions) {
                result = Condition(*condition, *owner) && result;
            }
        }
    }
    return result;
}

bool CParameterReferenceResolver::Condition(CParameterCondition& condition, CParameterDependencies& owner)
{
    if (!Reference(condition.m_reference, &owner)) {
        return false;
    }
    bool result = true;
    for (const auto& value : condition.m_values) {
        CParameterReference* own = value->GetReference();
        if (own != nullptr && own->IsPresent()) {
            if (m_removed != nullptr || own->m_target == nullptr) {
                result = Reference(*own, &owner) && result;
            }
            continue;
        }
        if (m_removed != nullptr) {
            continue;
        }
        // A comparison constant takes the tested parameter's (or member's) type, so that both
        // sides compare as the same kind of number.
        const CParameterEntry* tested = condition.m_reference.m_target;
        const std::string& member = condition.m_reference.m_varDeclarationIDRef;
        const CParameterDataType* type = nullptr;
        if (tested != nullptr) {
            type = member.empty() ? tested->GetDataType() : tested->GetMemberDataType(member);
        }
        result = type != nullptr && value->SetDataType(type) && result;
    }
    return result;
}

bool CParameterReferenceResolver::Value(CParameterValue& value, CParameterDependencies* owner)
{
    std::list<CParameterReference*> references;
    value.CollectReferences(references);
    bool result = true;
    for (CParameterReference* reference : references) {
        result = Reference(*reference, owner) && result;
    }
    return result;
}

bool CParameterReferenceResolver::Reference(CParameterReference& reference, CParameterDependencies* owner)
{
    if (m_removed != nullptr) {
        return Forget(reference);
    }
    if (reference.m_paramIDRef.empty()) {
        return true;
    }
    // Only a plain entry holds a value to read; a structured entry's uniqueID names no target.
    auto* entry = dynamic_cast<CParameterEntry*>(Find(reference.m_paramIDRef));
    reference.m_target = entry;
    if (entry == nullptr) {
        return false;
    }
    if (owner == nullptr) {
        return true;
    }
    if (!reference.m_varDeclarationIDRef.empty()) {
        CParameterStructVariable* member = entry->FindStructMember(reference.m_varDeclarationIDRef);
        if (member == nullptr) {
            return false;
        }
        owner->LinkMember(*member);
        return true;
    }
    owner->LinkEntry(*entry);
    return true;
}

bool CParameterReferenceResolver::Forget(CParameterReference& reference) const
{
    if (reference.m_target != nullptr && Contains(*m_removed, reference.m_target)) {
        reference.m_target = nullptr;
    }
    return true;
}

}  // namespace arvo
