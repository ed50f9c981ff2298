// src/dictionary/ParameterEntryBase.h
#pragma once

#include "description/Labels.h"

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <string_view>

namespace arvo {

class CArchive;
class CParameterFilter;
class CParameterFilterSet;
class CParameterObserver;

// Class-name texts of the parameter entries, for the kind test.
inline constexpr std::string_view kParameterEntryBaseClass = "CParameterEntryBase";
inline constexpr std::string_view kParameterEntryClass = "CParameterEntry";
inline constexpr std::string_view kStructuredParameterEntryClass = "CStructuredParameterEntry";

// What every parameter of a parameter dictionary has: its identity (uniqueID, object index,
// labels), its class name for kind tests and the dictionary's filters that decide whether it is
// offered.
class CParameterEntryBase {
public:
    CParameterEntryBase();
    CParameterEntryBase(const CParameterEntryBase&) = delete;
    CParameterEntryBase& operator=(const CParameterEntryBase&) = delete;
    virtual ~CParameterEntryBase();

    // uniqueID, index (16 bits), labels.
    virtual void Serialize(CArchive& archive);
    virtual std::unique_ptr<CParameterEntryBase> Clone() const = 0;
    // uniqueID, index, labels and the two filter pointers.
    virtual void CopyBase(const CParameterEntryBase& other);
    virtual bool Reset();
    virtual bool ZeroValue() = 0;
    virtual bool LimitValueToRange() = 0;
    virtual void InitClassName();
    virtual bool SetFilters(const CParameterFilter* filter, const CParameterFilterSet* filterSet);
    // Size of the value in the unit (1 bits, 2 bytes).
    virtual uint32_t GetDataSize(int32_t unit) const = 0;
    virtual bool AddObserver(CParameterObserver& observer);
    virtual bool RemoveObserver(CParameterObserver& observer);
    virtual bool RemoveAllObservers();
    virtual CParameterEntryBase* FindByUniqueID(const std::string& uniqueID) = 0;
    virtual CParameterEntryBase* FindByIndex(uint16_t index, uint16_t subIndex) = 0;
    virtual uint32_t GetNumberOfEntries() const = 0;
    virtual bool IsAvailable() const = 0;
    virtual bool SetFieldbus(const std::string& fieldbus) = 0;
    virtual bool SetControllerType(const std::string& controllerType) = 0;

    // The class name against the text, ASCII case ignored.
    bool IsClass(std::string_view className) const;
    // The label in the selected language (with its fallbacks); true.
    bool GetName(std::string& name) const;
    bool SetIdentity(const std::string& uniqueID, uint16_t index, const CLabels& labels);

    std::string m_className;
    std::string m_uniqueID;
    uint16_t m_index = 0;
    CLabels m_labels;
    const CParameterFilter* m_filter = nullptr;        // the dictionary's, not owned
    const CParameterFilterSet* m_filterSet = nullptr;  // the dictionary's, not owned
};

// The owned entries of a parameter dictionary or of a structured entry, in insertion order.
using ParameterEntryList = std::list<std::unique_ptr<CParameterEntryBase>>;

}  // namespace arvo
