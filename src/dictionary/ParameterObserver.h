// src/dictionary/ParameterObserver.h
#pragma once

#include <list>

namespace arvo {

class CParameterEntry;
class CParameterStructVariable;

// Watches parameter entries and structure members; an empty watched list means every entry.
class CParameterObserver {
public:
    virtual ~CParameterObserver() = default;
    // A member of the entry's structure value changed.
    virtual bool OnMemberChanged(CParameterEntry& entry, CParameterStructVariable& member) = 0;
    // The member declaration is being destroyed.
    virtual void OnMemberDetached(CParameterStructVariable& member) = 0;

    std::list<const CParameterEntry*> m_watchedEntries;  // not owned
};

}  // namespace arvo
