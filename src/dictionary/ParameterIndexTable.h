// src/dictionary/ParameterIndexTable.h
#pragma once

#include "dictionary/ParameterEntryBase.h"

#include <cstdint>
#include <map>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

namespace arvo {

// The answer of a parameter dictionary's search by object index and sub-index for every pair its
// entries hold, so that an import looking up each of a file's entries does not walk the whole
// dictionary each time. The dictionary tells it of every top-level entry it appends or removes, of
// every member it appends to a record and of every entry it renumbers (only the renumbered entry's
// own pair moves, so that renumbering every member of a long record costs what it touches); the
// answer stays the walk's: the first top-level entry in list order whose search finds the pair,
// and within a record the first member that has it. It also finds the last top-level entry of an
// object index, which the readers group records by, and where in the list a top-level entry
// stands.
class CParameterIndexTable {
public:
    // The entry has just become the last of the dictionary's top-level list, at that place.
    void Add(CParameterEntryBase& entry, ParameterEntryList::iterator position);
    // The member has just become the last member of the record, a top-level entry already added.
    void AddMember(const CParameterEntryBase& record, CParameterEntryBase& member);
    // The top-level entry is about to leave the list.
    void Remove(const CParameterEntryBase& entry);
    // The entry, top-level or a member of a record, has just been given another index or
    // sub-index; false when the table does not hold it.
    bool Renumbered(const CParameterEntryBase& entry);
    void Clear();
    CParameterEntryBase* Find(uint16_t index, uint16_t subIndex) const;
    // The last top-level entry, in list order, whose own index is this one.
    CParameterEntryBase* FindLastOfIndex(uint16_t index) const;
    bool Holds(const CParameterEntryBase& entry) const { return m_places.count(&entry) != 0; }
    // The place in the list of the top-level entry; nullptr when the table does not hold it.
    const ParameterEntryList::iterator* PositionOf(const CParameterEntryBase& entry) const;

private:
    using Key = uint32_t;
    // Where a top-level entry stands in the list.
    struct SPlace {
        uint64_t order = 0;
        uint16_t index = 0;  // the entry's own, when it was added or renumbered
        uint64_t nextMemberOrder = 1;
        ParameterEntryList::iterator position;
    };
    // Every entry the table holds, top-level or a member at any depth: the top-level entry it
    // stands in, its order within it (0 for the top-level entry itself, members in the order a
    // walk visits them) and, for a plain entry, the pair it answers for.
    struct SMember {
        const CParameterEntryBase* topLevel = nullptr;
        uint64_t order = 0;
        Key key = 0;
        bool answers = false;  // a plain entry
    };
    // A pair's answer ordered by the top-level entry's place in the list, then by the member's
    // order within it: the first of a pair is the walk's answer.
    using AnswerKey = std::tuple<Key, uint64_t, uint64_t>;

    static Key KeyOf(uint16_t index, uint16_t subIndex) { return (static_cast<Key>(index) << 16) | subIndex; }
    void Index(SPlace& place, CParameterEntryBase& entry, const CParameterEntryBase& topLevel, uint64_t order);
    void Unindex(const SPlace& place, const CParameterEntryBase& entry);

    std::map<AnswerKey, CParameterEntryBase*> m_answers;
    std::map<std::pair<uint16_t, uint64_t>, CParameterEntryBase*> m_topLevel;  // by own index, then place
    std::unordered_map<const CParameterEntryBase*, SPlace> m_places;
    std::unordered_map<const CParameterEntryBase*, SMember> m_members;
    uint64_t m_nextOrder = 0;
};

}  // namespace arvo
