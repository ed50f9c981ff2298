// src/description/ParameterDependencies.h
#pragma once

#include <list>

namespace arvo {

class CParameterEntry;
class CParameterStructVariable;

// Base of the records that depend on parameter values (conditional supports, units, allowed
// values): knows the entries and structure members it was registered on, and leaves their
// dependency lists when it is destroyed.
class CParameterDependencies {
public:
    CParameterDependencies() = default;
    CParameterDependencies(const CParameterDependencies&) = delete;
    CParameterDependencies& operator=(const CParameterDependencies&) = delete;
    virtual ~CParameterDependencies();
    // Evaluates the record again.
    virtual bool Evaluate() = 0;

    // Registers this record on an entry or a member (each only once on both sides), as the
    // dictionary does when it resolves the references the record holds.
    void LinkEntry(CParameterEntry& entry);
    void LinkMember(CParameterStructVariable& member);
    // Forgets an entry or a member that is being destroyed or reset.
    void UnlinkEntry(const CParameterEntry& entry) { m_entries.remove(const_cast<CParameterEntry*>(&entry)); }
    void UnlinkMember(const CParameterStructVariable& member)
    {
        m_members.remove(const_cast<CParameterStructVariable*>(&member));
    }

    std::list<CParameterEntry*> m_entries;           // not owned
    std::list<CParameterStructVariable*> m_members;  // not owned
};

}  // namespace arvo
