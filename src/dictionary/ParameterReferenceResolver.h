// src/dictionary/ParameterReferenceResolver.h
#pragma once

#include "util/KeyedHash.h"

#include <string>

namespace arvo {

class CParameterAllowedValues;
class CParameterCondition;
class CParameterConfiguration;
class CParameterDefaultCondition;
class CParameterConditionalSupport;
class CParameterDependencies;
class CParameterDictionary;
class CParameterEntry;
class CParameterEntryBase;
class CParameterRange;
class CParameterReference;
class CParameterUnit;
class CParameterValue;

// Visits every reference one parameter entry holds (in its allowed values, defaults, units and
// conditional support) and links it to the dictionary's entry it names, registering the record
// that holds it as a dependent of that entry. In forgetting mode it instead drops every target
// that lies inside one entry about to be deleted.
class CParameterReferenceResolver {
public:
    // With indexed set, the dictionary's uniqueIDs are indexed once up front, for a pass over many
    // entries during which no entry is added, removed or renamed.
    explicit CParameterReferenceResolver(const CParameterDictionary& dictionary, bool indexed = false);
    // Forgets targets inside the removed entry (itself or, for a structured entry, its members).
    CParameterReferenceResolver(const CParameterDictionary& dictionary, const CParameterEntryBase& removed)
        : m_dictionary(dictionary), m_removed(&removed)
    {
    }

    // Every step runs; true when all of them succeeded.
    bool ResolveEntry(CParameterEntry& entry);
    bool ResolveReference(CParameterReference& reference, CParameterDependencies* owner)
    {
        return Reference(reference, owner);
    }

    /// The dictionary's entry by uniqueID: the first in list order, as the dictionary finds it.
    CParameterEntryBase* Find(const std::string& uniqueID) const;

private:
    bool AllowedValues(CParameterAllowedValues& record);
    bool Range(CParameterRange& range, CParameterDependencies& owner);
    // Conditions at every depth with the record as owner, default conditions without owner.
    bool Configuration(CParameterConfiguration& configuration, CParameterDependencies& record, int depth);
    bool DefaultCondition(CParameterDefaultCondition& condition);
    bool Unit(CParameterUnit& unit);
    // Every condition with the support as owner, then again with the second owner if given.
    bool Support(CParameterConditionalSupport& support, CParameterDependencies* secondOwner);
    bool Condition(CParameterCondition& condition, CParameterDependencies& owner);
    // The value's own reference and those in its math function and user message.
    bool Value(CParameterValue& value, CParameterDependencies* owner);
    bool Reference(CParameterReference& reference, CParameterDependencies* owner);
    bool Forget(CParameterReference& reference) const;
    void IndexMembers(const CParameterEntryBase& record);

    const CParameterDictionary& m_dictionary;
    const CParameterEntryBase* m_removed = nullptr;  // forgetting mode
    bool m_indexed = false;
    KeyedHashMap<std::string, CParameterEntryBase*> m_index;  // first entry of each uniqueID
};

}  // namespace arvo
