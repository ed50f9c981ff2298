// src/dictionary/EntryIterator.cpp
#include "dictionary/EntryIterator.h"

#include "dictionary/EntryWalk.h"
#include "dictionary/ObjectEntry.h"
#include "dictionary/ParameterEntry.h"
#include "dictionary/StructuredObjectEntry.h"
#include "dictionary/StructuredParameterEntry.h"

namespace arvo {

// Visible object entries of an object dictionary.
struct ObjectWalkKind {
    using Base = CObjectEntryBase;
    using List = ObjectEntryList;
    using Leaf = CObjectEntry;
    static bool IsStructured(const Base& entry) { return entry.IsClass(kStructuredObjectEntryClass); }
    static bool IsLeaf(const Base& entry) { return entry.IsClass(kObjectEntryClass); }
    // A member walk puts this test to its members, a top-level walk only to plain entries. A
    // structured entry's own visibility is not asked: it counts as found when one of its members
    // passes.
    static bool Passes(const Base& entry) { return entry.IsVisible(); }
    // The cast is unchecked, so the entry must have passed IsStructured, as it has when TEntryWalk
    // descends. The result refers into the entry, which must outlive the walk over its members.
    static const List& MembersOf(const Base& entry) { return static_cast<const CStructuredObjectEntry&>(entry).m_members; }
    // Current() of a member walk does not ask IsLeaf first, so a member of another class must give
    // null here, not a wrongly typed pointer.
    static Leaf* AsLeaf(Base* entry) { return dynamic_cast<Leaf*>(entry); }
};

// Available parameter entries of a parameter dictionary.
struct ParameterWalkKind {
    using Base = CParameterEntryBase;
    using List = ParameterEntryList;
    using Leaf = CParameterEntry;
    static bool IsStructured(const Base& entry) { return entry.IsClass(kStructuredParameterEntryClass); }
    static bool IsLeaf(const Base& entry) { return entry.IsClass(kParameterEntryClass); }
    static bool Passes(const Base& entry) { return entry.IsAvailable(); }
    static const List& MembersOf(const Base& entry)
    {
        return static_cast<const CStructuredParameterEntry&>(entry).m_members;
    }
    static Leaf* AsLeaf(Base* entry) { return dynamic_cast<Leaf*>(entry); }
};

// Each constructor creates just one of the two walks. The other pointer stays null, and by that
// the methods of the other kind know to answer false or null.
CEntryIterator::CEntryIterator(const ObjectEntryList* list)
    : m_objects(std::make_unique<TEntryWalk<ObjectWalkKind>>(list, false))
{
}

CEntryIterator::CEntryIterator(Members members)
    : m_objects(std::make_unique<TEntryWalk<ObjectWalkKind>>(members.list, true))
{
}

CEntryIterator::CEntryIterator(const ParameterEntryList* list)
    : m_parameters(std::make_unique<TEntryWalk<ParameterWalkKind>>(list, false))
{
}

CEntryIterator::CEntryIterator(ParameterMembers members)
    : m_parameters(std::make_unique<TEntryWalk<ParameterWalkKind>>(members.list, true))
{
}

// Defined here because destroying the walks needs the complete TEntryWalk, which the header only
// declares.
CEntryIterator::~CEntryIterator() = default;

bool CEntryIterator::FirstObjectEntry()
{
    return m_objects != nullptr && m_objects->First();
}

bool CEntryIterator::NextObjectEntry()
{
    return m_objects != nullptr && m_objects->Next();
}

CObjectEntry* CEntryIterator::GetCurrentObjectEntry() const
{
    return m_objects != nullptr ? m_objects->Current() : nullptr;
}

bool CEntryIterator::FirstParameterEntry()
{
    return m_parameters != nullptr && m_parameters->First();
}

bool CEntryIterator::NextParameterEntry()
{
    return m_parameters != nullptr && m_parameters->Next();
}

CParameterEntry* CEntryIterator::GetCurrentParameterEntry() const
{
    return m_parameters != nullptr ? m_parameters->Current() : nullptr;
}

bool CEntryIterator::IsEnd() const
{
    // One of the two walks exists, so without an object walk the parameter walk can be used
    // untested. Over a non-null list this is also true before the first positioning, as a walk
    // starts at the list's end.
    return m_objects != nullptr ? m_objects->IsEnd() : m_parameters->IsEnd();
}

}  // namespace arvo
