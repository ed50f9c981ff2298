// src/dictionary/StructuredParameterEntry.h
#pragma once

#include "dictionary/ParameterEntryBase.h"

#include <memory>

namespace arvo {

class CEntryIterator;

// A parameter made of member entries (the sub-indices of one object index): it owns its members
// and passes most operations on to them, so that dictionaries and walks treat it like any entry.
class CStructuredParameterEntry : public CParameterEntryBase {
public:
    CStructuredParameterEntry();
    ~CStructuredParameterEntry() override;

    // The base part, then the member count and each member's class name and own form.
    void Serialize(CArchive& archive) override;
    std::unique_ptr<CParameterEntryBase> Clone() const override;
    bool Reset() override;
    bool ZeroValue() override;
    // Every member limited; true whatever they answer.
    bool LimitValueToRange() override;
    void InitClassName() override;
    bool SetFilters(const CParameterFilter* filter, const CParameterFilterSet* filterSet) override;
    uint32_t GetDataSize(int32_t unit) const override;
    bool AddObserver(CParameterObserver& observer) override;
    bool RemoveObserver(CParameterObserver& observer) override;
    bool RemoveAllObservers() override;
    // Searches the members only; the record's own uniqueID and index never match here.
    CParameterEntryBase* FindByUniqueID(const std::string& uniqueID) override;
    CParameterEntryBase* FindByIndex(uint16_t index, uint16_t subIndex) override;
    uint32_t GetNumberOfEntries() const override { return static_cast<uint32_t>(m_members.size()); }
    // Passes as a whole where every active filter lists it as a record, else when a member is available.
    bool IsAvailable() const override;
    bool SetFieldbus(const std::string& fieldbus) override;
    bool SetControllerType(const std::string& controllerType) override;

    // Appends a clone of the entry; false for none or a failed clone.
    bool AddMember(const CParameterEntryBase* entry);
    bool RemoveAllMembers();
    // A walk over the members, not yet positioned; the caller owns it.
    std::unique_ptr<CEntryIterator> CreateMemberIterator() const;

    ParameterEntryList m_members;

private:
    bool PassesAsRecord() const;
    template <typename Operation>
    bool ForEveryMemberUntilFalse(Operation operation);
};

}  // namespace arvo
