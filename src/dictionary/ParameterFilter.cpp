// src/dictionary/ParameterFilter.cpp
#include "dictionary/ParameterFilter.h"

#include "platform/QorCriticalSection.h"

#include <algorithm>

namespace arvo {

CParameterFilter::~CParameterFilter() = default;

CParameterFilter& CParameterFilter::Copy(const CParameterFilter& other)
{
    if (&other == this) {
        return *this;
    }
    m_noFiltering = other.m_noFiltering;
    m_indexMap = other.m_indexMap;
    m_names = other.m_names;
    m_recordIndices = other.m_recordIndices;
    return *this;
}

bool CParameterFilter::AddObject(const std::string& name, uint16_t index, uint8_t subIndex)
{
    (void)AddName(name);
    return AddIndex(index, subIndex);
}

bool CParameterFilter::AddName(const std::string& name)
{
    if (!ContainsName(name)) {
        m_names.push_back(name);
    }
    return true;
}

bool CParameterFilter::AddIndex(uint16_t index, uint8_t subIndex)
{
    std::vector<uint8_t>& subIndices = m_indexMap[index];
    if (std::find(subIndices.begin(), subIndices.end(), subIndex) == subIndices.end()) {
        m_noFiltering = 0;
        subIndices.push_back(subIndex);
    }
    return true;
}

bool CParameterFilter::ContainsName(const std::string& name) const
{
    return std::find(m_names.begin(), m_names.end(), name) != m_names.end();
}

bool CParameterFilter::IsIndexAllowed(uint16_t index, uint8_t subIndex) const
{
    if (m_noFiltering != 0) {
        return true;
    }
    const auto found = m_indexMap.find(index);
    if (found == m_indexMap.end()) {
        return false;
    }
    return std::find(found->second.begin(), found->second.end(), subIndex) != found->second.end();
}

bool CParameterFilter::HasRecordIndex(uint16_t index) const
{
    return std::find(m_recordIndices.begin(), m_recordIndices.end(), index) != m_recordIndices.end();
}

CParameterFilterSet::CParameterFilterSet() : m_lock(std::make_unique<CQorCriticalSection>()) {}

// The filters go before the lock.
CParameterFilterSet::~CParameterFilterSet()
{
    (void)Clear();
}

bool CParameterFilterSet::InsertFilter(uint64_t key, const CParameterFilter& filter)
{
    auto copy = std::make_unique<CParameterFilter>();
    copy->Copy(filter);
    m_filters[key] = std::move(copy);
    return true;
}

CParameterFilter* CParameterFilterSet::FindFilter(uint64_t key) const
{
    const auto found = m_filters.find(key);
    return found == m_filters.end() ? nullptr : found->second.get();
}

bool CParameterFilterSet::RemoveFilter(uint64_t key)
{
    return m_filters.erase(key) != 0;
}

bool CParameterFilterSet::Clear()
{
    m_filters.clear();
    return true;
}

}  // namespace arvo
