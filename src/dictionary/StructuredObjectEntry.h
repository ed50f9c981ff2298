// src/dictionary/StructuredObjectEntry.h
#pragma once

#include "dictionary/ObjectEntryBase.h"

namespace arvo {

class CEntryIterator;

// A device object with sub-indices: its members, each an owned entry (a CObjectEntry as read
// from XML or archives), in order.
class CStructuredObjectEntry : public CObjectEntryBase {
public:
    CStructuredObjectEntry();
    ~CStructuredObjectEntry() override = default;

    void InitClassName() override;
    // Also hands the filter to every member present now.
    bool SetObjectFilter(const CObjectFilter* filter) override;
    CObjectEntry* FindEntry(uint16_t index, uint16_t subIndex) override;
    uint32_t GetNumberOfEntries() const override { return static_cast<uint32_t>(m_members.size()); }
    std::unique_ptr<CObjectEntryBase> Clone() const override;
    bool Reset() override;
    bool ClearValue() override;
    bool WriteXml(XML_PARSER* document) const override;
    void Serialize(CArchive& archive) override;

    void Copy(const CStructuredObjectEntry& other);
    // Appends a clone of the entry; false for none or an entry without clone.
    bool AddEntry(const CObjectEntryBase* entry);
    // Appends the entry itself; false for none.
    bool TakeEntry(std::unique_ptr<CObjectEntryBase> entry);
    bool DeleteAllEntries();
    void ReadXml(XML_PARSER* document);
    // A walk over the members, not yet positioned; the caller owns it.
    std::unique_ptr<CEntryIterator> CreateIterator() const;

    ObjectEntryList m_members;
};

}  // namespace arvo
