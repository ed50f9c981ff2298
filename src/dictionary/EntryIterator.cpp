// src/dictionary/EntryIterator.cpp
#include "dictionary/EntryIterator.h"

#include "dictionary/ObjectEntry.h"
#include "dictionary/StructuredObjectEntry.h"

namespace arvo {

CEntryIterator::CEntryIterator(const ObjectEntryList* list) : m_list(list)
{
    if (m_list != nullptr) {
        m_listPosition = m_list->end();
    }
}

CEntryIterator::CEntryIterator(Members members) : m_memberList(members.list)
{
    if (m_memberList != nullptr) {
        m_memberPosition = m_memberList->end();
    }
}

// The child goes first, at every depth (the unique_ptr member does it).
CEntryIterator::~CEntryIterator() = default;

bool CEntryIterator::FirstObjectEntry()
{
    m_child.reset();
    if (IsMemberWalk()) {
        m_memberPosition = m_memberList->begin();
        if (m_memberPosition == m_memberList->end()) {
            return false;
        }
        return (*m_memberPosition)->IsVisible() || NextVisibleMember();
    }
    if (m_list == nullptr) {
        return false;
    }
    m_listPosition = m_list->begin();
    if (m_listPosition == m_list->end() || *m_listPosition == nullptr) {
        return false;
    }
    const Step step = EnterListEntry();
    return step == Step::Found || (step == Step::Skip && AdvanceToFound());
}

bool CEntryIterator::NextObjectEntry()
{
    if (IsMemberWalk()) {
        return NextVisibleMember();
    }
    if (m_list == nullptr) {
        return false;
    }
    if (m_child != nullptr && m_child->NextObjectEntry()) {
        return true;
    }
    return AdvanceToFound();
}

// A loop rather than the step-by-step recursion, so that long runs of hidden entries need no stack.
bool CEntryIterator::NextVisibleMember()
{
    while (m_memberPosition != m_memberList->end()) {
        ++m_memberPosition;
        if (m_memberPosition == m_memberList->end()) {
            return false;
        }
        if ((*m_memberPosition)->IsVisible()) {
            return true;
        }
    }
    return false;
}

bool CEntryIterator::AdvanceToFound()
{
    while (m_listPosition != m_list->end()) {
        ++m_listPosition;
        if (m_listPosition == m_list->end() || *m_listPosition == nullptr) {
            return false;
        }
        const Step step = EnterListEntry();
        if (step != Step::Skip) {
            return step == Step::Found;
        }
    }
    return false;
}

CEntryIterator::Step CEntryIterator::EnterListEntry()
{
    m_child.reset();
    const CObjectEntryBase& entry = **m_listPosition;
    if (entry.IsClass(kStructuredObjectEntryClass)) {
        m_child = static_cast<const CStructuredObjectEntry&>(entry).CreateIterator();
        return m_child->FirstObjectEntry() ? Step::Found : Step::Skip;
    }
    if (entry.IsClass(kObjectEntryClass)) {
        return entry.IsVisible() ? Step::Found : Step::Skip;
    }
    return Step::Stop;
}

CObjectEntry* CEntryIterator::GetCurrentObjectEntry() const
{
    if (IsMemberWalk()) {
        return m_memberPosition == m_memberList->end() ? nullptr : dynamic_cast<CObjectEntry*>(m_memberPosition->get());
    }
    if (m_list == nullptr) {
        return nullptr;
    }
    if (m_child != nullptr) {
        return m_child->GetCurrentObjectEntry();
    }
    if (m_listPosition == m_list->end() || *m_listPosition == nullptr ||
        !(*m_listPosition)->IsClass(kObjectEntryClass)) {
        return nullptr;
    }
    return dynamic_cast<CObjectEntry*>(m_listPosition->get());
}

bool CEntryIterator::IsEnd() const
{
    if (IsMemberWalk()) {
        return m_memberPosition == m_memberList->end();
    }
    return m_list != nullptr && m_listPosition == m_list->end();
}

}  // namespace arvo
