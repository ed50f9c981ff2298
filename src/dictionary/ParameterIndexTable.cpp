// src/dictionary/ParameterIndexTable.cpp
#include "dictionary/ParameterIndexTable.h"

#include "dictionary/ParameterEntry.h"
#include "dictionary/StructuredParameterEntry.h"

#include <cstdint>
#include <iterator>

namespace arvo {

void CParameterIndexTable::Add(CParameterEntryBase& entry)
{
    SPlace& place = m_places[&entry];
    place.order = m_nextOrder++;
    place.index = entry.m_index;
    m_topLevel.emplace(std::make_pair(place.index, place.order), &entry);
    Index(place, entry);
}

void CParameterIndexTable::AddMember(const CParameterEntryBase& record, CParameterEntryBase& member)
{
    const auto found = m_places.find(&record);
    if (found != m_places.end()) {
        Index(found->second, member);
    }
}

void CParameterIndexTable::Remove(const CParameterEntryBase& entry)
{
    const auto found = m_places.find(&entry);
    if (found == m_places.end()) {
        return;
    }
    for (const Key key : found->second.keys) {
        m_answers.erase({key, found->second.order});
    }
    m_topLevel.erase({found->second.index, found->second.order});
    m_places.erase(found);
}

void CParameterIndexTable::Clear()
{
    m_answers.clear();
    m_topLevel.clear();
    m_places.clear();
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

// Members in their order, records within records too; a pair the entry already answers for keeps
// its earlier member.
void CParameterIndexTable::Index(SPlace& place, CParameterEntryBase& entry)
{
    if (auto* plain = dynamic_cast<CParameterEntry*>(&entry)) {
        const Key key = KeyOf(plain->m_index, plain->m_subIndex);
        if (m_answers.try_emplace({key, place.order}, plain).second) {
            place.keys.push_back(key);
        }
    } else if (auto* record = dynamic_cast<CStructuredParameterEntry*>(&entry)) {
        for (const auto& member : record->m_members) {
            if (member != nullptr) {
                Index(place, *member);
            }
        }
    }
}

}  // namespace arvo
