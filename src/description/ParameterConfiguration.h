// src/description/ParameterConfiguration.h
#pragma once

// Value configurations: which values a parameter may take, and which defaults parameters get,
// depending on the current settings of other parameters.

#include "description/ParameterReference.h"

#include <cstdint>
#include <list>
#include <memory>
#include <string>

namespace arvo {

class CArchive;
class CParameterCondition;
class CParameterDictionary;
class CParameterEntry;
class CParameterEnumEntry;
class CParameterValue;

// Configurations nest; deeper than this, queries fail and loading raises CArchiveException, so
// that a crafted tree cannot exhaust the stack.
inline constexpr int kMaxConfigurationDepth = 64;

// A "defaultCondition": the parameter (and member) that receives a default and the value or
// enumeration entry it gets.
class CParameterDefaultCondition {
public:
    CParameterDefaultCondition();
    CParameterDefaultCondition(const CParameterDefaultCondition&) = delete;
    CParameterDefaultCondition& operator=(const CParameterDefaultCondition&) = delete;
    virtual ~CParameterDefaultCondition();

    void Reset();
    CParameterDefaultCondition& Copy(const CParameterDefaultCondition& other);
    void Serialize(CArchive& archive);
    // The value scaled with the target's unit, else the enumeration entry's value; false without
    // a resolved target or either of them.
    bool GetDefaultValue(double& value) const;
    // True when its resolved target is the entry or the same object, for the member text.
    bool RefersTo(const CParameterEntry& entry, const std::string& memberName) const;

    CParameterReference m_reference;
    std::unique_ptr<CParameterValue> m_value;
    std::unique_ptr<CParameterEnumEntry> m_enumEntry;
    std::string m_enumEntryRef;  // "enumEntryIDRef"
};

// The values of a unit's configuration record: the same four fields, copy and archive.
class CConfigurationValue : public CParameterDefaultCondition {
public:
    ~CConfigurationValue() override;

    // Each stores a copy; true.
    bool SetValue(const CParameterValue& value);
    bool SetEnumEntryIDRef(const std::string& uniqueID);
    bool SetEnumEntry(const CParameterEnumEntry& entry);
    // The reference and, when the value has one of its own, that one too; true when all resolved.
    bool ResolveReferences(CParameterDictionary& dictionary);
};

// A "defaultValueConfiguration": the default conditions that apply together.
class CParameterDefaultConfiguration {
public:
    CParameterDefaultConfiguration();
    CParameterDefaultConfiguration(const CParameterDefaultConfiguration&) = delete;
    CParameterDefaultConfiguration& operator=(const CParameterDefaultConfiguration&) = delete;
    virtual ~CParameterDefaultConfiguration();

    CParameterDefaultConfiguration& Copy(const CParameterDefaultConfiguration& other);

    std::string m_uniqueID;
    std::list<std::unique_ptr<CParameterDefaultCondition>> m_defaultConditions;
};

// A "valueConfiguration": conditions, nested configurations and optionally a default
// configuration. Conditions on the entry itself select among its enumeration entries; conditions
// on other parameters gate.
class CParameterConfiguration {
public:
    CParameterConfiguration();
    CParameterConfiguration(const CParameterConfiguration&) = delete;
    CParameterConfiguration& operator=(const CParameterConfiguration&) = delete;
    virtual ~CParameterConfiguration();

    void Reset();
    // Deep copy; nested configurations deeper than kMaxConfigurationDepth are left out.
    CParameterConfiguration& Copy(const CParameterConfiguration& other);
    bool DeleteDefaultConfiguration();
    void Serialize(CArchive& archive);

    // True unless a self condition failed (or the tree is too deep).
    bool GetValueTexts(const CParameterEntry& entry, const std::string& memberName, double multiplier, double offset,
                       uint32_t decimalPlaces, std::list<std::string>& texts, int32_t format) const;
    bool GetValueList(const CParameterEntry& entry, const std::string& memberName, double multiplier, double offset,
                      std::list<double>& values) const;
    bool GetValueListInt64(const CParameterEntry& entry, const std::string& memberName, double multiplier,
                           double offset, std::list<int64_t>& values) const;
    bool GetValueListUInt64(const CParameterEntry& entry, const std::string& memberName, double multiplier,
                            double offset, std::list<uint64_t>& values) const;
    // The default configuration in effect for the entry, or none.
    const CParameterDefaultConfiguration* FindDefaultConfiguration(const CParameterEntry& entry,
                                                                   const std::string& memberName) const;
    // True when one of its own conditions tests the entry (nested ones are not looked at).
    bool TestsParameter(const CParameterEntry& entry, const std::string& memberName) const;

    std::string m_uniqueID;
    std::list<std::unique_ptr<CParameterCondition>> m_conditions;
    std::list<std::unique_ptr<CParameterConfiguration>> m_configurations;
    std::unique_ptr<CParameterDefaultConfiguration> m_defaultConfiguration;

private:
    template <typename Item, typename Collect>
    bool Collect(const CParameterEntry& entry, const std::string& memberName, std::list<Item>& out, int depth,
                 const Collect& collect) const;
    const CParameterDefaultConfiguration* FindDefault(const CParameterEntry& entry, const std::string& memberName,
                                                      int depth) const;
    void CopyAt(const CParameterConfiguration& other, int depth);
    void SerializeAt(CArchive& archive, int depth);
};

// A "valueConfigurationSet": configurations whose value lists add up.
class CParameterConfigurationSet {
public:
    CParameterConfigurationSet();
    CParameterConfigurationSet(const CParameterConfigurationSet&) = delete;
    CParameterConfigurationSet& operator=(const CParameterConfigurationSet&) = delete;
    virtual ~CParameterConfigurationSet();

    CParameterConfigurationSet& Copy(const CParameterConfigurationSet& other);
    void Serialize(CArchive& archive);

    // The union of the configurations' lists; false when one of them failed.
    bool GetValueTexts(const CParameterEntry& entry, const std::string& memberName, double multiplier, double offset,
                       uint32_t decimalPlaces, std::list<std::string>& texts, int32_t format) const;
    bool GetValueList(const CParameterEntry& entry, const std::string& memberName, double multiplier, double offset,
                      std::list<double>& values) const;
    bool GetValueListInt64(const CParameterEntry& entry, const std::string& memberName, double multiplier,
                           double offset, std::list<int64_t>& values) const;
    bool GetValueListUInt64(const CParameterEntry& entry, const std::string& memberName, double multiplier,
                            double offset, std::list<uint64_t>& values) const;

    std::string m_uniqueID;
    std::list<std::unique_ptr<CParameterConfiguration>> m_configurations;
};

// The entry's own test: the reference's resolved target is the entry or the same object, and its
// member text equals the given one.
bool ReferenceRefersTo(const CParameterReference& reference, const CParameterEntry& entry,
                       const std::string& memberName);

}  // namespace arvo
