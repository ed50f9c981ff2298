// src/dictionary/EntryIterator.h
#pragma once

#include "dictionary/ObjectEntryBase.h"
#include "dictionary/ParameterEntryBase.h"

#include <memory>

namespace arvo {

class CObjectEntry;
class CParameterEntry;
template <typename Kind>
class TEntryWalk;
struct ObjectWalkKind;
struct ParameterWalkKind;

// Walks the entries of a dictionary depth first, descending into structured entries: over an
// object dictionary it yields the visible CObjectEntry objects, over a parameter dictionary the
// available CParameterEntry objects. A top-level walk goes over a dictionary's list, a member walk
// over the members of one structured entry. Unpositioned until First… runs; the walk of the other
// kind answers false and none.
class CEntryIterator {
public:
    // Marks the list of a member walk.
    struct Members {
        const ObjectEntryList* list;
    };
    struct ParameterMembers {
        const ParameterEntryList* list;
    };

    explicit CEntryIterator(const ObjectEntryList* list);
    explicit CEntryIterator(Members members);
    explicit CEntryIterator(const ParameterEntryList* list);
    explicit CEntryIterator(ParameterMembers members);
    CEntryIterator(const CEntryIterator&) = delete;
    CEntryIterator& operator=(const CEntryIterator&) = delete;
    // The walk inside a structured entry goes first, at every depth.
    ~CEntryIterator();

    bool FirstObjectEntry();
    bool NextObjectEntry();
    CObjectEntry* GetCurrentObjectEntry() const;

    bool FirstParameterEntry();
    bool NextParameterEntry();
    CParameterEntry* GetCurrentParameterEntry() const;

    bool IsEnd() const;

private:
    std::unique_ptr<TEntryWalk<ObjectWalkKind>> m_objects;
    std::unique_ptr<TEntryWalk<ParameterWalkKind>> m_parameters;
};

}  // namespace arvo
