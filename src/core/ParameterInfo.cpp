// src/core/ParameterInfo.cpp
#include "core/ParameterInfo.h"

#include <algorithm>
#include <atomic>
#include <span>

namespace arvo {

template <typename Entry>
const Entry* CParameterInfo::IndexedList<Entry>::FindByScan(int32_t index) const
{
    const auto found = std::find_if(entries.begin(), entries.end(),
                                    [index](const Entry& entry) { return entry.GetIndex() == index; });
    return found == entries.end() ? nullptr : &*found;
}

template <typename Entry>
Entry CParameterInfo::IndexedList<Entry>::s_none;

template <typename Entry>
Entry& CParameterInfo::IndexedList<Entry>::FindOrAppend(int32_t index)
{
    if (Entry* entry = Find(index)) {
        return *entry;
    }
    Entry& entry = entries.emplace_back();
    // The append may have moved every entry; the new one takes its index only from the caller's
    // definition, and no entry before it holds that index.
    Reindex(entries.size() - 1);
    if (index >= 0 && index < kDirectIndexes) {
        slots[static_cast<size_t>(index)] = &entry;
    }
    return entry;
}

template <typename Entry>
void CParameterInfo::IndexedList<Entry>::Clear()
{
    entries.clear();
    slots.fill(None());
}

template <typename Entry>
void CParameterInfo::IndexedList<Entry>::Reindex(size_t count)
{
    slots.fill(None());
    for (const Entry& entry : std::span<const Entry>(entries).first(std::min(count, entries.size()))) {
        const int32_t index = entry.GetIndex();
        if (index >= 0 && index < kDirectIndexes && slots[static_cast<size_t>(index)] == None()) {
            slots[static_cast<size_t>(index)] = &entry;
        }
    }
}

CParameterInfo::~CParameterInfo() = default;

uint64_t CParameterInfo::NewDefinitionStamp()
{
    static std::atomic<uint64_t> s_lastStamp{0};
    return s_lastStamp.fetch_add(1, std::memory_order_relaxed) + 1;
}

void CParameterInfo::AddParameter(int32_t index, std::string_view name, uint32_t typeCode, uint32_t elementCount,
                                  bool visible, bool editable)
{
    m_parameters.FindOrAppend(index).Define(index, name, typeCode, elementCount, visible, editable);
    DefinitionsChanged();
}

void CParameterInfo::AddParameterEx(int32_t index, std::string_view name, uint32_t typeCode, bool visible,
                                    bool editable)
{
    AddParameter(index, name, typeCode, 1, visible, editable);
}

void CParameterInfo::AddReturnParameter(int32_t index, std::string_view name, uint32_t typeCode, uint32_t elementCount,
                                        bool visible)
{
    m_returnParameters.FindOrAppend(index).Define(index, name, typeCode, elementCount, visible, false);
    DefinitionsChanged();
}

void CParameterInfo::AddHiddenReturnParameter(int32_t index, std::string_view name, uint32_t typeCode)
{
    AddReturnParameter(index, name, typeCode, 1, false);
}

void CParameterInfo::Copy(const CParameterInfo& other)
{
    if (this == &other) {
        return;
    }
    m_parameters = other.m_parameters;
    m_returnParameters = other.m_returnParameters;
    m_definitionStamp = other.m_definitionStamp;
}

void CParameterInfo::ClearParameters()
{
    m_parameters.Clear();
    DefinitionsChanged();
}

void CParameterInfo::ClearReturnParameters()
{
    m_returnParameters.Clear();
    DefinitionsChanged();
}

std::string CParameterInfo::GetParameterName(int32_t index) const
{
    const CParameter* entry = FindParameter(index);
    return entry ? entry->GetName() : std::string();
}

std::string CParameterInfo::GetReturnParameterName(int32_t index) const
{
    const CReturnParameter* entry = FindReturnParameter(index);
    return entry ? entry->GetName() : std::string();
}

std::string CParameterInfo::GetParameterValueText(int32_t index) const
{
    const CParameter* entry = FindParameter(index);
    return entry ? entry->GetValueText() : std::string();
}

std::string CParameterInfo::GetReturnParameterValueText(int32_t index) const
{
    const CReturnParameter* entry = FindReturnParameter(index);
    return entry ? entry->GetValueText() : std::string();
}

// The scan is reached from the inline lookups in every folder.
template struct CParameterInfo::IndexedList<CParameter>;
template struct CParameterInfo::IndexedList<CReturnParameter>;

}  // namespace arvo
