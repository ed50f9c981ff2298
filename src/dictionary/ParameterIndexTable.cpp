// src/dictionary/ParameterIndexTable.cpp
#include "dictionary/ParameterIndexTable.h"

#include "dictionary/ParameterEntry.h"
#include "dictionary/StructuredParameterEntry.h"

#include <cstdint>
#include <iterator>

namespace arvo {

void CParameterIndexTable::Add(CParameterEntryBase& entry, ParameterEntryList::iterator position)
{
    SPlace& place = m_places[&entry];
    place.order = m_nextOrder++;
    place.index = entry.m_index;
    place.position = position;
    m_topLevel.emplace(std::make_pair(place.index, place.order), &entry);
    Index(place, entry, entry);
}

void CParameterIndexTable::AddMember(const CParameterEntryBase& record, CParameterEntryBase& member)
{
    const auto found = m_places.find(&record);
    if (found != m_places.end()) {
        Index(found->second, member, record);
    }
}

void CParameterIndexTable::Remove(const CParameterEntryBase& entry)
{
    const auto found = m_places.find(&entry);
    if (found == m_places.end()) {
        return;
    }
    Unindex(found->second, entry);
    m_places.erase(found);
}

bool CParameterIndexTable::Renumbered(const CParameterEntryBase& entry)
{
    const auto record = m_recordOf.find(&entry);
    const CParameterEntryBase* topLevel = record != m_recordOf.end() ? record->second : &entry;
    const auto found = m_places.find(topLevel);
    if (found == m_places.end()) {
        return false;
    }
    // The entry keeps its place in the list: its pairs are indexed again at that place.
    SPlace& place = found->second;
    CParameterEntryBase& listed = **place.position;
    Unindex(place, listed);
    place.index = listed.m_index;
    m_topLevel.emplace(std::make_pair(place.index, place.order), &listed);
    Index(place, listed, listed);
    return true;
}

void CParameterIndexTable::Clear()
{
    m_answers.clear();
    m_topLevel.clear();
    m_places.clear();
    m_recordOf.clear();
}

CParameterEntryBase* CParameterIndexTable::Find(uint16_t index, uint16_t subIndex) const
{
    const Key key = KeyOf(index, subIndex);
    const auto first = m_answers.lower_bound({key, 0});
    return first != m_answers.end() && first->first.first == key ? first->second : nullptr;
}

CParameterEntryBase* CParameterIndexTable::FindLastOfIndex(uint16_t index) const
{
    const auto after = m_topLevel.upper_bound({index, UINT64_MAX});
    if (after == m_topLevel.begin()) {
        return nullptr;
    }
    const auto last = std::prev(after);
    return last->first.first == index ? last->second : nullptr;
}

const ParameterEntryList::iterator* CParameterIndexTable::PositionOf(const CParameterEntryBase& entry) const
{
    const auto found = m_places.find(&entry);
    return found != m_places.end() ? &found->second.position : nullptr;
}

// Members in their order, records within records too; a pair the entry already answers for keeps
// its earlier member.
void CParameterIndexTable::Index(SPlace& place, CParameterEntryBase& entry, const CParameterEntryBase& topLevel)
{
    if (&entry != &topLevel) {
        m_recordOf[&entry] = &topLevel;
    }
    if (auto* plain = dynamic_cast<CParameterEntry*>(&entry)) {
        const Key key = KeyOf(plain->m_index, plain->m_subIndex);
        if (m_answers.try_emplace({key, place.order}, plain).second) {
            place.keys.push_back(key);
        }
    } else if (auto* record = dynamic_cast<CStructuredParameterEntry*>(&entry)) {
        for (const auto& member : record->m_members) {
            if (member != nullptr) {
                Index(place, *member, topLevel);
            }
        }
    }
}

// Takes out what the top-level entry answers for, its members' records too.
void CParameterIndexTable::Unindex(SPlace& place, const CParameterEntryBase& entry)
{
    for (const Key key : place.keys) {
        m_answers.erase({key, place.order});
    }
    place.keys.clear();
    m_topLevel.erase({place.index, place.order});
    if (const auto* record = dynamic_cast<const CStructuredParameterEntry*>(&entry)) {
        std::vector<const CStructuredParameterEntry*> records = {record};
        while (!records.empty()) {
            const CStructuredParameterEntry* next = records.back();
            records.pop_back();
            for (const auto& member : next->m_members) {
                m_recordOf.erase(member.get());
                if (const auto* inner = dynamic_cast<const CStructuredParameterEntry*>(member.get())) {
                    records.push_back(inner);
                }
            }
        }
    }
}

}  // namespace arvo
