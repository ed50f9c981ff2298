// src/description/ParameterEnumDataType.h
#pragma once

#include "description/Labels.h"
#include "description/ParameterDataType.h"
#include "description/ParameterSimpleDataType.h"
#include "description/ParameterValue.h"

#include <list>
#include <memory>
#include <string>

namespace arvo {

// One named value of an enumeration, with its labels.
class CParameterEnumEntry {
public:
    CParameterEnumEntry() = default;
    CParameterEnumEntry(const CParameterEnumEntry&) = delete;
    CParameterEnumEntry& operator=(const CParameterEnumEntry&) = delete;
    virtual ~CParameterEnumEntry() = default;

    void Copy(const CParameterEnumEntry& other);
    std::unique_ptr<CParameterEnumEntry> Clone() const;
    // True when a label in any language equals the text.
    bool HasLabel(const std::string& text) const;
    // Formats 1 and 6: the label (duplicates kept); others: the value text unless already listed.
    bool AddValueText(double multiplier, double offset, uint32_t decimalPlaces, std::list<std::string>& texts,
                      int32_t format) const;
    void Serialize(CArchive& archive);

    std::string m_uniqueID;
    CParameterValue m_value;  // of the enumeration's base type
    CLabels m_labels;
};

// Names, labels and values for the values of a simple base type.
class CParameterEnumDataType : public CParameterDataType {
public:
    CParameterEnumDataType();
    CParameterEnumDataType(const CParameterEnumDataType& other);
    CParameterEnumDataType& operator=(const CParameterEnumDataType& other);

    void Serialize(CArchive& archive) override;
    std::unique_ptr<CParameterDataType> Clone() const override;
    void InitClassName() override;
    uint32_t GetSize(int32_t unit) const override { return m_baseType.GetSize(unit); }
    uint32_t GetTypeSize(int32_t unit) const override { return m_baseType.GetTypeSize(unit); }

    bool AddEnumEntry(const std::string& uniqueID, const CParameterValue& value, const CLabels& labels);
    const CParameterEnumEntry* FindEnumEntry(const std::string& uniqueID) const;
    bool GetValueTexts(double multiplier, double offset, uint32_t decimalPlaces, std::list<std::string>& texts,
                       int32_t format) const;
    bool GetValueList(double multiplier, double offset, std::list<double>& values) const;
    bool GetValueListInt64(double multiplier, double offset, std::list<int64_t>& values) const;
    bool GetValueListUInt64(double multiplier, double offset, std::list<uint64_t>& values) const;
    // The number of the first entry whose label (with fallback) equals the text.
    bool GetValueOfLabel(const std::string& label, double& value) const;
    void RemoveAllEntries() { m_entries.clear(); }
    void Copy(const CParameterEnumDataType& other);

    std::string m_uniqueID;
    CParameterSimpleDataType m_baseType;
    std::list<std::unique_ptr<CParameterEnumEntry>> m_entries;
};

}  // namespace arvo
