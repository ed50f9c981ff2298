// src/dictionary/ParameterDictionary.cpp
#include "dictionary/ParameterDictionary.h"

#include "dictionary/EntryIterator.h"
#include "dictionary/EntryListIterator.h"
#include "dictionary/ParameterEntry.h"
#include "dictionary/ParameterReferenceResolver.h"
#include "dictionary/StructuredParameterEntry.h"

#include <cstdint>
#include <functional>
#include <iterator>

namespace arvo {

namespace {

// Calls the operation on every plain entry of the list, members of structured entries included,
// whether available or not.
void ForEveryParameterEntry(const ParameterEntryList& list, const std::function<void(CParameterEntry&)>& operation)
{
    for (const auto& entry : list) {
        // The two casts pick out plain entries and records; a null pointer or another kind fails
        // both and is passed over. Recursion into m_members means the operation also reaches
        // entries nested more than one level down.
        if (auto* plain = dynamic_cast<CParameterEntry*>(entry.get())) {
            operation(*plain);
        } else if (auto* record = dynamic_cast<CStructuredParameterEntry*>(entry.get())) {
            ForEveryParameterEntry(record->m_members, operation);
        }
    }
}

}  // namespace

// The filter set is created before any entry can be added, because AddEntry and AddMember hand its
// raw address to each clone.
CParameterDictionary::CParameterDictionary() : m_filterSet(std::make_unique<CParameterFilterSet>()) {}

// The entries go before the filter set they point to.
CParameterDictionary::~CParameterDictionary()
{
    // Left to the compiler, members would be destroyed in reverse order of declaration, so
    // m_filterSet would go before m_entries.
    DeleteAllEntries();
    m_filterSet.reset();
}

bool CParameterDictionary::AddEntry(const CParameterEntryBase* entry)
{
    if (entry == nullptr) {
        return false;
    }
    // The caller keeps its own entry; from here on only the clone belongs to the dictionary. Later
    // calls that take an entry by identity, such as RemoveEntry, need the clone's address, not the
    // one passed in here.
    std::unique_ptr<CParameterEntryBase> clone = entry->Clone();
    if (clone == nullptr) {
        return false;
    }
    (void)clone->SetFilters(&m_filter, m_filterSet.get());
    // The reference is taken before the move, which leaves clone null; the object itself stays at
    // the same address.
    CParameterEntryBase& added = *clone;
    m_entries.push_back(std::move(clone));
    // The clone must already be in the list, since its position there is what the table is given.
    m_byIndex.Add(added, std::prev(m_entries.end()));
    return true;
}

bool CParameterDictionary::AddMember(CParameterEntryBase& record, const CParameterEntryBase& member)
{
    auto* structured = dynamic_cast<CStructuredParameterEntry*>(&record);
    // A record that is structured but not held by this dictionary is refused, so that the table
    // does not learn members of a foreign record.
    if (structured == nullptr || !m_byIndex.Holds(record)) {
        return false;
    }
    std::unique_ptr<CParameterEntryBase> clone = member.Clone();
    if (clone == nullptr) {
        return false;
    }
    (void)clone->SetFilters(&m_filter, m_filterSet.get());
    // The table is told before the push, while clone still points to the new member.
    m_byIndex.AddMember(record, *clone);
    structured->m_members.push_back(std::move(clone));
    return true;
}

bool CParameterDictionary::RemoveEntry(const CParameterEntryBase* entry, bool forgetReferences)
{
    const ParameterEntryList::iterator* found = entry != nullptr ? m_byIndex.PositionOf(*entry) : nullptr;
    if (found == nullptr) {
        return false;
    }
    // Copied out of the pointer, because Remove below changes the table that supplied it.
    const ParameterEntryList::iterator position = *found;
    if (forgetReferences) {
        // References elsewhere must not keep pointing into the entry once it is gone.
        CParameterReferenceResolver forgetting(*this, *entry);
        // This walk is used instead of CEntryIterator because that one visits available entries
        // only, and an unavailable entry can hold a reference too.
        ForEveryParameterEntry(m_entries, [&](CParameterEntry& other) { (void)forgetting.ResolveEntry(other); });
    }
    // The table goes first: it is handed the entry itself, which the erase destroys.
    m_byIndex.Remove(*entry);
    m_entries.erase(position);
    return true;
}

bool CParameterDictionary::RenumberEntry(CParameterEntryBase& entry, uint16_t index, uint16_t subIndex)
{
    auto* plain = dynamic_cast<CParameterEntry*>(&entry);
    // The sub-index of a plain entry is stored in eight bits, so 256 would be cut to 0 and the
    // entry would land on another's number. For a record the sub-index is not used.
    if (plain != nullptr && subIndex > UINT8_MAX) {
        return false;
    }
    const uint16_t formerIndex = entry.m_index;
    const uint8_t formerSubIndex = plain != nullptr ? plain->m_subIndex : 0;
    entry.m_index = index;
    if (plain != nullptr) {
        plain->m_subIndex = static_cast<uint8_t>(subIndex);
    }
    // The table receives only the entry, so the new numbers have to be in place before the call.
    // If it refuses, both old numbers are put back and the entry is as it was.
    if (m_byIndex.Renumbered(entry)) {
        return true;
    }
    entry.m_index = formerIndex;
    if (plain != nullptr) {
        plain->m_subIndex = formerSubIndex;
    }
    return false;
}

bool CParameterDictionary::DeleteAllEntries()
{
    // The table holds positions in the list, so it is emptied before the entries they lead to are
    // destroyed.
    m_byIndex.Clear();
    m_entries.clear();
    return true;
}

CParameterEntryBase* CParameterDictionary::FindEntryByUniqueID(const std::string& uniqueID) const
{
    for (const auto& entry : m_entries) {
        if (entry == nullptr) {
            continue;
        }
        // Each top-level entry is compared before its own search is asked, and the first match in
        // list order wins if an ID occurs twice.
        if (entry->m_uniqueID == uniqueID) {
            return entry.get();
        }
        if (CParameterEntryBase* found = entry->FindByUniqueID(uniqueID)) {
            return found;
        }
    }
    return nullptr;
}

CParameterEntryBase* CParameterDictionary::FindEntryByIndex(uint16_t index, uint16_t subIndex) const
{
    return m_byIndex.Find(index, subIndex);
}

CParameterEntryBase* CParameterDictionary::FindLastEntryOfIndex(uint16_t index) const
{
    return m_byIndex.FindLastOfIndex(index);
}

// Defaults are not applied here: they would overwrite the values just copied.
CParameterDictionary& CParameterDictionary::Copy(const CParameterDictionary& other)
{
    if (&other == this) {
        return *this;
    }
    DeleteAllEntries();
    // References are resolved only after this loop, because an entry may name one that comes later
    // in the list. Fieldbus and controller type also follow it, as they are passed on to the
    // entries present at that moment.
    for (const auto& entry : other.m_entries) {
        (void)AddEntry(entry.get());
    }
    (void)ResolveReferences();
    (void)SetFieldbus(other.m_fieldbus);
    (void)SetControllerType(other.m_controllerType);
    return *this;
}

bool CParameterDictionary::ResolveReferences()
{
    bool result = true;
    CParameterReferenceResolver resolver(*this, true);
    CEntryIterator walk(&m_entries);
    for (bool found = walk.FirstParameterEntry(); found; found = walk.NextParameterEntry()) {
        CParameterEntry* entry = walk.GetCurrentParameterEntry();
        // The earlier result stands last on purpose: && stops at the first false, so with result
        // in front no entry after a failure would be resolved.
        result = entry != nullptr && resolver.ResolveEntry(*entry) && result;
    }
    return result;
}

bool CParameterDictionary::ResolveEntryReferences(CParameterEntry* entry)
{
    if (entry == nullptr) {
        return false;
    }
    // This resolver lives for one call; ResolveReferences shares a single one across its whole
    // walk.
    CParameterReferenceResolver resolver(*this);
    return resolver.ResolveEntry(*entry);
}

bool CParameterDictionary::ResolveReference(CParameterReference& reference, CParameterDependencies* owner)
{
    CParameterReferenceResolver resolver(*this);
    return resolver.ResolveReference(reference, owner);
}

// Every entry is visited: one without a default must not keep the later ones from theirs.
bool CParameterDictionary::ApplyDefaultValues()
{
    bool result = true;
    CEntryIterator walk(&m_entries);
    for (bool found = walk.FirstParameterEntry(); found; found = walk.NextParameterEntry()) {
        CParameterEntry* entry = walk.GetCurrentParameterEntry();
        // As in ResolveReferences, result comes last so that the call is made even after an
        // earlier entry failed.
        result = entry != nullptr && entry->ApplyDefaultValue() && result;
    }
    return result;
}

bool CParameterDictionary::SetFieldbus(const std::string& fieldbus)
{
    m_fieldbus = fieldbus;
    // Only top-level entries are told here; what happens to the members of a record is up to that
    // record's own SetFieldbus.
    for (const auto& entry : m_entries) {
        if (entry != nullptr) {
            (void)entry->SetFieldbus(fieldbus);
        }
    }
    return true;
}

bool CParameterDictionary::SetControllerType(const std::string& controllerType)
{
    m_controllerType = controllerType;
    for (const auto& entry : m_entries) {
        if (entry != nullptr) {
            (void)entry->SetControllerType(controllerType);
        }
    }
    return true;
}

std::unique_ptr<CEntryIterator> CParameterDictionary::CreateIterator() const
{
    // The walk works on this dictionary's own list, not on a copy, so the dictionary must outlive
    // the iterator.
    return std::make_unique<CEntryIterator>(&m_entries);
}

std::unique_ptr<CEntryListIterator> CParameterDictionary::CreateListIterator() const
{
    return std::make_unique<CEntryListIterator>(&m_entries);
}

}  // namespace arvo
