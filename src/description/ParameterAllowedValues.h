// src/description/ParameterAllowedValues.h
#pragma once

// Allowed values of a parameter: listed values, ranges and configurations. Held here as far as
// parameter entries use them; configuration sets hold no configurations yet and the records have
// no archive form yet (loading or storing one raises CArchiveException).

#include "description/ParameterConditionalSupport.h"
#include "description/ParameterDependencies.h"
#include "description/ParameterRange.h"
#include "description/ParameterReference.h"
#include "description/ParameterValue.h"

#include <cstdint>
#include <list>
#include <memory>
#include <string>

namespace arvo {

class CArchive;
class CParameterDataType;
class CParameterEntry;

// One element of a configuration: the parameter (and member) it sets and the value it gives.
class CConfigurationValue {
public:
    CConfigurationValue() = default;
    CConfigurationValue(const CConfigurationValue&) = delete;
    CConfigurationValue& operator=(const CConfigurationValue&) = delete;
    virtual ~CConfigurationValue() = default;

    void Copy(const CConfigurationValue& other);
    // The value scaled with the named entry's unit; false when no entry is named or no value converts.
    bool GetValueAsNumber(double& number) const;

    CParameterReference m_reference;
    std::unique_ptr<CParameterValue> m_value;
};

// A set of values that applies while its conditions hold.
class CParameterConfiguration {
public:
    std::list<std::unique_ptr<CConfigurationValue>> m_values;
};

// A "valueConfigurationSet" template.
class CParameterConfigurationSet {
public:
    virtual ~CParameterConfigurationSet() = default;
    void Copy(const CParameterConfigurationSet& other);

    std::string m_uniqueID;
};

// An "allowedValues" record of a parameter or one of its structure members.
class CParameterAllowedValues : public CParameterDependencies {
public:
    CParameterAllowedValues() = default;
    ~CParameterAllowedValues() override = default;
    // Brings the owner's value (or member) back into what is allowed and tells the observers.
    bool Evaluate() override;

    void Copy(const CParameterAllowedValues& other);
    bool SetDataType(const CParameterDataType* dataType);
    void Serialize(CArchive& archive);
    bool IsActive() const { return !m_conditionalSupport || m_conditionalSupport->GetActive(); }

    // The first range without support or with an active one.
    const CParameterRange* GetActiveRange() const;
    bool GetValueList(double multiplier, double offset, std::list<double>& values) const;
    bool GetValueListInt64(double multiplier, double offset, std::list<int64_t>& values) const;
    bool GetValueListUInt64(double multiplier, double offset, std::list<uint64_t>& values) const;
    bool GetValueTexts(double multiplier, double offset, uint32_t decimalPlaces, std::list<std::string>& texts,
                       int32_t format) const;
    // The configuration in effect for the entry; none while sets hold no configurations.
    const CParameterConfiguration* FindActiveConfiguration(const CParameterEntry& entry) const;
    // The element of the active configuration that sets the entry (and this record's member).
    const CConfigurationValue* FindConfigurationValue(const CParameterEntry& entry) const;

    CParameterEntry* m_owner = nullptr;  // not owned
    std::string m_varDeclarationIDRef;   // the member it applies to; empty for the whole parameter
    std::unique_ptr<CParameterConditionalSupport> m_conditionalSupport;
    std::list<std::unique_ptr<CParameterRange>> m_ranges;
    std::list<std::unique_ptr<CParameterValue>> m_values;
    std::list<std::unique_ptr<CParameterConfigurationSet>> m_configurationSets;
};

}  // namespace arvo
