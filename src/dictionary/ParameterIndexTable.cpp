// src/dictionary/ParameterIndexTable.cpp
#include "dictionary/ParameterIndexTable.h"

#include "dictionary/ParameterEntry.h"
#include "dictionary/StructuredParameterEntry.h"

#include <cstdint>
#include <iterator>
#include <tuple>
#include <vector>

namespace arvo {

void CParameterIndexTable::Add(CParameterEntryBase& entry, ParameterEntryList::iterator position)
{
    SPlace& place = m_places[&entry];
    place.order = m_nextOrder++;
    place.index = entry.m_index;
    place.position = position;
    m_topLevel.emplace(std::make_pair(place.index, place.order), &entry);
    Index(place, entry, entry, 0);
}

void CParameterIndexTable::AddMember(const CParameterEntryBase& record, CParameterEntryBase& member)
{
    const auto found = m_places.find(&record);
    if (found != m_places.end()) {
        SPlace& place = found->second;
        Index(place, member, record, place.nextMemberOrder++);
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

// Only what the entry answers for moves: its pair among the answers, or, for a top-level entry,
// its own index among the top-level entries; the entry keeps its place in the list and in its
// record.
bool CParameterIndexTable::Renumbered(const CParameterEntryBase& entry)
{
    const auto member = m_members.find(&entry);
    if (member == m_members.end()) {
        return false;
    }
    SMember& held = member->second;
    const auto found = m_places.find(held.topLevel);
    if (found == m_places.end()) {
        return false;
    }
    SPlace& place = found->second;
    if (const auto* plain = dynamic_cast<const CParameterEntry*>(&entry); plain != nullptr && held.answers) {
        auto answer = m_answers.extract({held.key, place.order, held.order});
        held.key = KeyOf(plain->m_index, plain->m_subIndex);
        std::get<0>(answer.key()) = held.key;
        m_answers.insert(std::move(answer));
    }
    if (&entry == held.topLevel) {
        auto topLevel = m_topLevel.extract({place.index, place.order});
        place.index = entry.m_index;
        topLevel.key().first = place.index;
        m_topLevel.insert(std::move(topLevel));
    }
    return true;
}

void CParameterIndexTable::Clear()
{
    m_answers.clear();
    m_topLevel.clear();
    m_places.clear();
    m_members.clear();
}

CParameterEntryBase* CParameterIndexTable::Find(uint16_t index, uint16_t subIndex) const
{
    const Key key = KeyOf(index, subIndex);
    const auto first = m_answers.lower_bound({key, 0, 0});
    return first != m_answers.end() && std::get<0>(first->first) == key ? first->second : nullptr;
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

// Members in their order, records within records too, each after the ones before it.
void CParameterIndexTable::Index(SPlace& place, CParameterEntryBase& entry, const CParameterEntryBase& topLevel,
                                 uint64_t order)
{
    SMember& member = m_members[&entry];
    member.topLevel = &topLevel;
    member.order = order;
    if (auto* plain = dynamic_cast<CParameterEntry*>(&entry)) {
        member.key = KeyOf(plain->m_index, plain->m_subIndex);
        member.answers = m_answers.try_emplace({member.key, place.order, order}, plain).second;
    } else if (auto* record = dynamic_cast<CStructuredParameterEntry*>(&entry)) {
        for (const auto& inner : record->m_members) {
            if (inner != nullptr) {
                Index(place, *inner, topLevel, place.nextMemberOrder++);
            }
        }
    }
}

// Takes out what the top-level entry and its members, at any depth, answer for.
void CParameterIndexTable::Unindex(const SPlace& place, const CParameterEntryBase& entry)
{
    m_topLevel.erase({place.index, place.order});
    std::vector<const CParameterEntryBase*> entries = {&entry};
    while (!entries.empty()) {
        const CParameterEntryBase* next = entries.back();
        entries.pop_back();
        const auto member = m_members.find(next);
        if (member == m_members.end() || member->second.topLevel != &entry) {
            continue;  // not one the table holds for this entry
        }
        if (member->second.answers) {
            m_answers.erase({member->second.key, place.order, member->second.order});
        }
        m_members.erase(member);
        if (const auto* record = dynamic_cast<const CStructuredParameterEntry*>(next)) {
            for (const auto& inner : record->m_members) {
                entries.push_back(inner.get());
            }
        }
    }
}

}  // namespace arvo
