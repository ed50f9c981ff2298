// src/dictionary/ParameterDictionary.h
#pragma once

#include "dictionary/ParameterEntryBase.h"
#include "dictionary/ParameterFilter.h"
#include "dictionary/ParameterIndexTable.h"

#include <cstdint>
#include <memory>
#include <string>

namespace arvo {

class CEntryIterator;
class CEntryListIterator;
class CParameterDependencies;
class CParameterEntry;
class CParameterReference;

// The parameter entries of one device, as its description or a parameter file defines them. It
// owns clones of the entries it is given, hands every entry its filter and filter set, links the
// references inside the entries to the entries they name, applies defaults and tells the entries
// the device's fieldbus and controller type.
class CParameterDictionary {
public:
    CParameterDictionary();
    CParameterDictionary(const CParameterDictionary&) = delete;
    CParameterDictionary& operator=(const CParameterDictionary&) = delete;
    virtual ~CParameterDictionary();

    // Appends a clone given the dictionary's filters; false for none or a failed clone.
    bool AddEntry(const CParameterEntryBase* entry);
    // Deletes the top-level entry that is this very object, found through the index; references
    // that led into it are left unresolved. False when it is not in the list. A dictionary whose
    // references are not resolved yet (one being read), or an entry only just made, passes
    // forgetReferences false: nothing can point into it, and the walk over every entry would make
    // long lists quadratic.
    bool RemoveEntry(const CParameterEntryBase* entry, bool forgetReferences = true);
    // Gives the entry of the list, top-level or a member of a record, another index and (for a
    // plain entry) sub-index, keeping its place: the one way to renumber an entry the dictionary
    // holds, so that the searches by index find it at its new numbers and no longer at its old
    // ones. False, nothing changed, when the dictionary does not hold it or a plain entry is given
    // a sub-index above 255.
    bool RenumberEntry(CParameterEntryBase& entry, uint16_t index, uint16_t subIndex);
    bool DeleteAllEntries();
    // Appends a clone of the member, given the dictionary's filters, to the record, a structured
    // entry of the top-level list: a record's members grow through here, so that the search by
    // index knows them. False when the record is not one of the list's or the clone failed.
    bool AddMember(CParameterEntryBase& record, const CParameterEntryBase& member);
    CParameterEntryBase* FindEntryByUniqueID(const std::string& uniqueID) const;
    // The first top-level entry's answer in list order, as a walk would find it, from an index
    // kept with every change to the list, to its records' members and to their numbers (entries
    // are renumbered through RenumberEntry).
    CParameterEntryBase* FindEntryByIndex(uint16_t index, uint16_t subIndex) const;
    // The last top-level entry in list order whose own index is this one (a record or a plain
    // entry): where a reader grouping a file's parameters by index puts the next of that index.
    CParameterEntryBase* FindLastEntryOfIndex(uint16_t index) const;
    // Clones of other's entries, resolved among themselves; the copied values stay as they are.
    // The filter and the filter set are not copied.
    CParameterDictionary& Copy(const CParameterDictionary& other);

    // Resolves the references of every available entry; false when one cannot be resolved.
    bool ResolveReferences();
    bool ResolveEntryReferences(CParameterEntry* entry);
    // Links one reference to the entry it names and registers the owner (if any) on it.
    bool ResolveReference(CParameterReference& reference, CParameterDependencies* owner);
    // Gives every available entry its first active default; false when one had none or refused it.
    bool ApplyDefaultValues();

    bool SetFieldbus(const std::string& fieldbus);
    bool SetControllerType(const std::string& controllerType);

    // A depth-first walk over the available entries / a walk over the top-level list; the caller
    // owns it.
    std::unique_ptr<CEntryIterator> CreateIterator() const;
    std::unique_ptr<CEntryListIterator> CreateListIterator() const;

    const ParameterEntryList& GetEntries() const { return m_entries; }
    CParameterFilter& GetFilter() { return m_filter; }
    CParameterFilterSet& GetFilterSet() { return *m_filterSet; }
    const std::string& GetFieldbus() const { return m_fieldbus; }
    const std::string& GetControllerType() const { return m_controllerType; }

private:
    ParameterEntryList m_entries;
    CParameterIndexTable m_byIndex;
    CParameterFilter m_filter;
    std::unique_ptr<CParameterFilterSet> m_filterSet;
    std::string m_fieldbus;
    std::string m_controllerType;
};

}  // namespace arvo
