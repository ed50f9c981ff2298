// src/description/ParameterGroup.h
#pragma once

#include "description/Labels.h"

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace arvo {

class CParameterDictionary;
class CParameterEntry;
class CParameterEntryBase;

// A range of the object dictionary that belongs to a parameter group ("parameterRange").
class CParameterGroupRange {
public:
    CParameterGroupRange() = default;
    CParameterGroupRange(const CParameterGroupRange&) = delete;
    CParameterGroupRange& operator=(const CParameterGroupRange&) = delete;
    virtual ~CParameterGroupRange();

    // Always true.
    bool Set(const std::string& uniqueID, uint16_t firstIndex, uint8_t firstSubIndex, uint16_t lastIndex,
             uint8_t lastSubIndex);
    void Copy(const CParameterGroupRange& other);

    std::string m_uniqueID;
    uint16_t m_firstIndex = 0;
    uint8_t m_firstSubIndex = 0;
    uint16_t m_lastIndex = 0;
    uint8_t m_lastSubIndex = 0;
};

// A named selection of parameters of one topic: single parameters by uniqueID and ranges of the
// object dictionary, each at the position of its element in the document.
class CParameterGroup {
public:
    enum Kind : int32_t {
        kKindNone = 0,
        kKindFilter = 1,
        kKindController = 2,
        kKindAxis = 3,
        kKindAxisStartup = 4,
        kKindAxisTuning = 5,
    };
    struct PositionedRange {
        int32_t position;
        std::unique_ptr<CParameterGroupRange> range;
    };

    CParameterGroup();
    CParameterGroup(const CParameterGroup&) = delete;
    CParameterGroup& operator=(const CParameterGroup&) = delete;
    virtual ~CParameterGroup();

    // Empties everything but the member list.
    void Clear();
    // The kind of the exact text; any other text gives kind 0 and false.
    bool ParseGroupKind(const std::string& kindText);
    // A known uniqueID gets the new position. Always true.
    bool AddParameterReference(const std::string& uniqueID, int32_t position);
    // Keeps a copy of the range at the position; always true.
    bool AddRange(const CParameterGroupRange& range, int32_t position);
    // Everything but the member list, which stays as it is.
    CParameterGroup& Copy(const CParameterGroup& other);
    void DeleteRanges();
    // Rebuilds the member list from the dictionary's available entries the group contains, in
    // dictionary order (a structured entry, then its members). Always true.
    bool BuildMemberList(const CParameterDictionary& dictionary);
    // By uniqueID, or by index and sub-index inside one of the ranges (both ends included).
    bool ContainsEntry(const CParameterEntryBase* entry) const;
    bool HasParameterReference(const CParameterEntryBase* entry) const;

    std::string m_uniqueID;
    int32_t m_kind = kKindNone;
    uint32_t m_fixedOrder = 0;  // set when "order" is "Fixed"
    CLabels m_labels;
    std::map<std::string, int32_t> m_parameterReferences;  // uniqueID -> position
    // In position order (equal positions in the order added), the same on every run.
    std::vector<PositionedRange> m_ranges;
    std::vector<CParameterEntryBase*> m_members;  // the dictionary's entries, not owned
};

// The "parameterGroupList" of an application process.
class CParameterGroups {
public:
    CParameterGroups() = default;
    CParameterGroups(const CParameterGroups&) = delete;
    CParameterGroups& operator=(const CParameterGroups&) = delete;
    virtual ~CParameterGroups() = default;

    void Clear() { m_groups.clear(); }

    std::list<std::unique_ptr<CParameterGroup>> m_groups;
};

}  // namespace arvo
