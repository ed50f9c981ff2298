// src/dictionary/EntryIterator.h
#pragma once

#include "dictionary/ObjectEntryBase.h"

#include <memory>

namespace arvo {

class CObjectEntry;

// Walks the entries of an object dictionary depth first, descending into structured entries and
// yielding only visible CObjectEntry objects. A top-level walk goes over a dictionary's list; a
// member walk over the members of one structured entry. Unpositioned until First… runs.
class CEntryIterator {
public:
    // Marks the list of a member walk.
    struct Members {
        const ObjectEntryList* list;
    };

    explicit CEntryIterator(const ObjectEntryList* list);
    explicit CEntryIterator(Members members);
    CEntryIterator(const CEntryIterator&) = delete;
    CEntryIterator& operator=(const CEntryIterator&) = delete;
    ~CEntryIterator();

    bool FirstObjectEntry();
    bool NextObjectEntry();
    CObjectEntry* GetCurrentObjectEntry() const;
    bool IsEnd() const;

private:
    enum class Step { Found, Skip, Stop };

    bool IsMemberWalk() const { return m_memberList != nullptr; }
    // Steps to the next visible member; false at the end.
    bool NextVisibleMember();
    // Tests the entry at the top-level position: descends into a structured entry, tests a plain
    // one, stops the walk at any other.
    Step EnterListEntry();
    // Advances the top-level position until an entry is found; false at the end or at a stop.
    bool AdvanceToFound();

    const ObjectEntryList* m_list = nullptr;
    const ObjectEntryList* m_memberList = nullptr;
    ObjectEntryList::const_iterator m_listPosition;
    ObjectEntryList::const_iterator m_memberPosition;
    std::unique_ptr<CEntryIterator> m_child;  // the walk inside the structured entry at m_listPosition
};

}  // namespace arvo
