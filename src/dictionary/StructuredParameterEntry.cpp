// src/dictionary/StructuredParameterEntry.cpp
#include "dictionary/StructuredParameterEntry.h"

#include "description/DescriptionArchive.h"
#include "description/ParameterDataType.h"
#include "dictionary/EntryIterator.h"
#include "dictionary/ParameterEntry.h"
#include "dictionary/ParameterFilter.h"
#include "platform/Archive.h"

namespace arvo {

namespace {

// Smallest archive record of a member: its class name's length byte, a uniqueID length byte, the
// index and the labels' selected-language length byte and two counts.
constexpr size_t kStructuredParameterEntryMinMemberRecordBytes = 1 + 1 + 2 + 1 + 4 + 4;

}  // namespace

CStructuredParameterEntry::CStructuredParameterEntry()
{
    InitClassName();
}

CStructuredParameterEntry::~CStructuredParameterEntry()
{
    RemoveAllMembers();
}

void CStructuredParameterEntry::InitClassName()
{
    m_className = kStructuredParameterEntryClass;
}

std::unique_ptr<CParameterEntryBase> CStructuredParameterEntry::Clone() const
{
    auto clone = std::make_unique<CStructuredParameterEntry>();
    clone->CopyBase(*this);
    for (const auto& member : m_members) {
        (void)clone->AddMember(member.get());
    }
    return clone;
}

bool CStructuredParameterEntry::Reset()
{
    CParameterEntryBase::Reset();
    return RemoveAllMembers();
}

bool CStructuredParameterEntry::ZeroValue()
{
    for (const auto& member : m_members) {
        (void)member->ZeroValue();
    }
    return true;
}

bool CStructuredParameterEntry::LimitValueToRange()
{
    for (const auto& member : m_members) {
        (void)member->LimitValueToRange();
    }
    return true;
}

bool CStructuredParameterEntry::SetFilters(const CParameterFilter* filter, const CParameterFilterSet* filterSet)
{
    CParameterEntryBase::SetFilters(filter, filterSet);
    for (const auto& member : m_members) {
        (void)member->SetFilters(filter, filterSet);
    }
    return true;
}

uint32_t CStructuredParameterEntry::GetDataSize(int32_t unit) const
{
    uint32_t size = 0;
    for (const auto& member : m_members) {
        size += member->GetDataSize(unit);
    }
    return size;
}

template <typename Operation>
bool CStructuredParameterEntry::ForEveryMemberUntilFalse(Operation operation)
{
    for (const auto& member : m_members) {
        if (!operation(*member)) {
            return false;
        }
    }
    return true;
}

bool CStructuredParameterEntry::AddObserver(CParameterObserver& observer)
{
    return ForEveryMemberUntilFalse([&](CParameterEntryBase& member) { return member.AddObserver(observer); });
}

bool CStructuredParameterEntry::RemoveObserver(CParameterObserver& observer)
{
    return ForEveryMemberUntilFalse([&](CParameterEntryBase& member) { return member.RemoveObserver(observer); });
}

bool CStructuredParameterEntry::RemoveAllObservers()
{
    return ForEveryMemberUntilFalse([](CParameterEntryBase& member) { return member.RemoveAllObservers(); });
}

CParameterEntryBase* CStructuredParameterEntry::FindByUniqueID(const std::string& uniqueID)
{
    for (const auto& member : m_members) {
        if (CParameterEntryBase* found = member->FindByUniqueID(uniqueID)) {
            return found;
        }
    }
    return nullptr;
}

CParameterEntryBase* CStructuredParameterEntry::FindByIndex(uint16_t index, uint16_t subIndex)
{
    for (const auto& member : m_members) {
        if (CParameterEntryBase* found = member->FindByIndex(index, subIndex)) {
            return found;
        }
    }
    return nullptr;
}

// The dictionary's filter and every filter of the set that filters must list the record.
bool CStructuredParameterEntry::PassesAsRecord() const
{
    if (m_filter == nullptr || (m_filter->IsActive() && !m_filter->HasRecordIndex(m_index))) {
        return false;
    }
    if (m_filterSet != nullptr) {
        for (const auto& [key, filter] : m_filterSet->m_filters) {
            if (filter != nullptr && filter->IsActive() && !filter->HasRecordIndex(m_index)) {
                return false;
            }
        }
    }
    return true;
}

bool CStructuredParameterEntry::IsAvailable() const
{
    if (PassesAsRecord()) {
        return true;
    }
    for (const auto& member : m_members) {
        if (member->IsAvailable()) {
            return true;
        }
    }
    return false;
}

bool CStructuredParameterEntry::SetFieldbus(const std::string& fieldbus)
{
    for (const auto& member : m_members) {
        (void)member->SetFieldbus(fieldbus);
    }
    return true;
}

bool CStructuredParameterEntry::SetControllerType(const std::string& controllerType)
{
    for (const auto& member : m_members) {
        (void)member->SetControllerType(controllerType);
    }
    return true;
}

bool CStructuredParameterEntry::AddMember(const CParameterEntryBase* entry)
{
    if (entry == nullptr) {
        return false;
    }
    std::unique_ptr<CParameterEntryBase> clone = entry->Clone();
    if (clone == nullptr) {
        return false;
    }
    m_members.push_back(std::move(clone));
    return true;
}

bool CStructuredParameterEntry::RemoveAllMembers()
{
    m_members.clear();
    return true;
}

std::unique_ptr<CEntryIterator> CStructuredParameterEntry::CreateMemberIterator() const
{
    return std::make_unique<CEntryIterator>(CEntryIterator::ParameterMembers{&m_members});
}

// A member of any class other than a plain parameter entry (a nested record) is stored, but
// cannot be read back: its length is not stored, so loading stops there with an archive error.
void CStructuredParameterEntry::Serialize(CArchive& archive)
{
    if (archive.IsStoring()) {
        CParameterEntryBase::Serialize(archive);
        WriteListCount(archive, m_members.size());
        for (const auto& member : m_members) {
            archive.WriteString(member->m_className);
            member->Serialize(archive);
        }
        return;
    }
    Reset();
    CParameterEntryBase::Serialize(archive);
    const uint32_t count = ReadListCount(archive, kStructuredParameterEntryMinMemberRecordBytes);
    for (uint32_t i = 0; i < count; ++i) {
        const std::string className = archive.ReadString();
        if (!EqualsClassName(className, kParameterEntryClass)) {
            throw CArchiveException(CArchiveException::Cause::BadClass,
                                    "archive: member class '" + className + "' cannot be loaded");
        }
        CParameterEntry member;
        member.Serialize(archive);
        (void)AddMember(&member);
    }
}

}  // namespace arvo
