// src/dictionary/ObjectDictionary.h
#pragma once

#include "dictionary/ObjectEntryBase.h"
#include "dictionary/ObjectFilter.h"
#include "util/XmlParser.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace arvo {

class CEntryIterator;

// The object dictionary of one device: its entries in order and the filter that decides which
// are shown. As an XML document it turns every "ObjectEntry" and "StructuredObjectEntry"
// element of a parsed text into an entry that carries the dictionary's filter.
class CObjectDictionary : public XML_PARSER {
public:
    // An object a file describes in a form its reader cannot read: left out of the entries, and
    // kept here by its index (and the sub-index at fault, if one is) with the reader's reason, so
    // that an import refuses the file before its first write.
    struct SUnreadObject {
        uint16_t index = 0;
        std::optional<uint8_t> subIndex;
        std::string name;
        std::string reason;

        /// The object as the log names it: "object 0x2001/0 "name"", by its index alone for the
        /// whole object, without a name where it has none.
        std::string Label() const;
    };

    CObjectDictionary() = default;
    ~CObjectDictionary() override;

    // Appends a clone that points to the dictionary's filter; false for none or a failed clone.
    bool AddEntry(const CObjectEntryBase* entry);
    // Appends the entry itself, pointed to the dictionary's filter; false for none.
    bool TakeEntry(std::unique_ptr<CObjectEntryBase> entry);
    /// Removes every entry and every unread object.
    bool DeleteAllEntries();
    void AddUnreadObject(SUnreadObject object) { m_unread.push_back(std::move(object)); }
    /// The objects the read left out, in the file's order.
    const std::vector<SUnreadObject>& GetUnreadObjects() const { return m_unread; }
    CObjectEntry* FindEntry(uint16_t index, uint16_t subIndex) const;
    std::string GetParameterName(uint16_t index, uint16_t subIndex) const;
    bool HasIndex(const CObjectEntryBase* entry) const;
    // A walk over the entries, not yet positioned; the caller owns it.
    std::unique_ptr<CEntryIterator> CreateIterator() const;
    // Sorts the entries by index, then sub-index (stable).
    void SortEntries();
    // A new document holding an "ObjectDictionary" element with every entry's element; false
    // when an entry cannot be written.
    bool WriteEntries(std::string& text);

    // True when a comes before b: lower index, then lower sub-index.
    static bool CompareObjectEntries(const CObjectEntryBase* a, const CObjectEntryBase* b);

    const ObjectEntryList& GetEntries() const { return m_entries; }
    const CObjectFilter& GetFilter() const { return m_filter; }
    /// Lets entries whose name begins with "Internal" pass the filter (its second show flag).
    void ShowInternalObjects(bool show) { m_filter.m_showFlags[1] = show ? 1 : 0; }

protected:
    void OnNode() override;

private:
    void ReadXml();

    ObjectEntryList m_entries;
    CObjectFilter m_filter;
    std::vector<SUnreadObject> m_unread;
};

}  // namespace arvo
