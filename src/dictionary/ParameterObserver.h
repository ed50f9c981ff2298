// src/dictionary/ParameterObserver.h
#pragma once

#include <list>

namespace arvo {

class CParameterEntry;
class CParameterStructVariable;

// Hears about changes of the parameter entries (and their structure members) it is attached to.
// The model only calls it; an empty watched list means every entry it is attached to, otherwise
// only the listed entries and entries naming the same index and sub-index.
class CParameterObserver {
public:
    virtual ~CParameterObserver() = default;
    // The entry's value changed; false makes the entry's NotifyObservers false.
    virtual bool OnValueChanged(CParameterEntry& entry) = 0;
    // A member of the entry's structure value changed or was re-evaluated.
    virtual bool OnMemberChanged(CParameterEntry& entry, CParameterStructVariable& member) = 0;
    // What is allowed for the entry (or one member) or which unit applies changed.
    virtual void OnDescriptionChanged(CParameterEntry& entry) = 0;
    virtual void OnMemberDescriptionChanged(CParameterEntry& entry, CParameterStructVariable& member) = 0;
    virtual void OnAttached(CParameterEntry& entry) = 0;
    virtual void OnMemberAttached(CParameterStructVariable& member) = 0;
    // Taken off the entry by RemoveAllObservers, a reset or the entry's destruction.
    virtual bool OnDetached(CParameterEntry& entry) = 0;
    // A member holding this observer is being destroyed.
    virtual void OnMemberDetached(CParameterStructVariable& member) = 0;

    // True when the observer hears about this entry.
    bool Watches(const CParameterEntry& entry) const;

    std::list<const CParameterEntry*> m_watchedEntries;  // not owned
};

}  // namespace arvo
