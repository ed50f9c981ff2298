// src/description/ParameterAllowedValues.h
#pragma once

// Allowed values of a parameter (or one member of its structured value): listed values,
// referenced enumeration entries, ranges and value configuration sets, with a conditional support
// that says when the definition applies.

#include "description/ParameterConditionalSupport.h"
#include "description/ParameterConfiguration.h"
#include "description/ParameterDependencies.h"
#include "description/ParameterRange.h"
#include "description/ParameterValue.h"

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

namespace arvo {

class CArchive;
class CParameterDataType;
class CParameterEntry;
class CParameterEnumEntry;
class CParameterStructVariable;

// An "allowedValues" record, bound to the parameter that owns it.
class CParameterAllowedValues : public CParameterDependencies {
public:
    CParameterAllowedValues();
    ~CParameterAllowedValues() override;
    // Brings the owner's value (or member) back into what is allowed and tells the observers;
    // true without an owner.
    bool Evaluate() override;

    // Empties every text and list; the owner and the dependency links stay.
    void Reset();
    // Deep copy of everything but the owner and the dependency links.
    CParameterAllowedValues& Copy(const CParameterAllowedValues& other);
    bool SetDefinition(const std::string& uniqueID, const std::string& varDeclarationIDRef,
                       const CParameterConditionalSupport* conditionalSupport,
                       const std::string& conditionalSupportRef);
    // Keeps a copy of a support with a uniqueID; false (and none kept) otherwise.
    bool SetConditionalSupport(const CParameterConditionalSupport* conditionalSupport);
    // Hands the type to every range limit and value; true when all took it.
    bool SetDataType(const CParameterDataType* dataType);
    bool AddConfigurationSet(const CParameterConfigurationSet& set);
    void Serialize(CArchive& archive);
    bool IsActive() const { return !m_conditionalSupport || m_conditionalSupport->GetActive(); }

    // The first range without support or with an active one (as last evaluated).
    const CParameterRange* GetActiveRange() const;
    // Enumeration entries, values, then the configuration sets, each number once in the order
    // first met; false when a source failed (the others are still delivered).
    bool GetValueList(const CParameterEntry& entry, double multiplier, double offset,
                      std::list<double>& values) const;
    bool GetValueListInt64(const CParameterEntry& entry, double multiplier, double offset,
                           std::list<int64_t>& values) const;
    bool GetValueListUInt64(const CParameterEntry& entry, double multiplier, double offset,
                            std::list<uint64_t>& values) const;
    bool GetValueTexts(const CParameterEntry& entry, double multiplier, double offset, uint32_t decimalPlaces,
                       std::list<std::string>& texts, int32_t format) const;
    // The default configuration in effect for the entry, or none.
    const CParameterDefaultConfiguration* FindActiveConfiguration(const CParameterEntry& entry) const;
    // Its default condition that sets the entry (for this record's member), or none.
    const CParameterDefaultCondition* FindConfigurationValue(const CParameterEntry& entry) const;

    CParameterEntry* m_owner = nullptr;  // not owned
    std::string m_uniqueID;
    std::string m_varDeclarationIDRef;  // the member it applies to; empty for the whole parameter
    std::unique_ptr<CParameterStructVariable> m_memberDeclaration;
    std::list<std::unique_ptr<CParameterRange>> m_ranges;
    std::list<std::unique_ptr<CParameterValue>> m_values;
    std::list<std::unique_ptr<CParameterEnumEntry>> m_enumEntries;
    std::vector<std::string> m_enumEntryRefs;
    std::list<std::unique_ptr<CParameterConfigurationSet>> m_configurationSets;
    std::vector<std::string> m_configurationSetRefs;
    std::vector<std::string> m_userLevelRefs;
    std::unique_ptr<CParameterConditionalSupport> m_conditionalSupport;
    std::string m_conditionalSupportRef;

private:
    template <typename Item, typename FromValue, typename FromSet>
    bool CollectValues(std::list<Item>& out, const FromValue& fromValue, const FromSet& fromSet) const;
};

}  // namespace arvo
