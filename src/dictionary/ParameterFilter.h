// src/dictionary/ParameterFilter.h
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace arvo {

class CQorCriticalSection;

// Decides which parameters of a parameter dictionary are available: with filtering off every
// index passes; once an object has been added only the listed (index, sub-index) pairs pass.
// Structured parameters pass as a whole when their index is among the record indices.
class CParameterFilter {
public:
    CParameterFilter() = default;
    CParameterFilter(const CParameterFilter&) = delete;
    CParameterFilter& operator=(const CParameterFilter&) = delete;
    virtual ~CParameterFilter();

    CParameterFilter& Copy(const CParameterFilter& other);
    // Adds the name, then the object; the result of the latter.
    bool AddObject(const std::string& name, uint16_t index, uint8_t subIndex);
    // Appends the name unless it is there already; true.
    bool AddName(const std::string& name);
    // Lists the object (switching filtering on); true.
    bool AddIndex(uint16_t index, uint8_t subIndex);
    bool ContainsName(const std::string& name) const;
    bool IsIndexAllowed(uint16_t index, uint8_t subIndex) const;
    // True when filtering is on, i.e. the filter can leave something out.
    bool IsActive() const { return m_noFiltering == 0; }
    bool HasRecordIndex(uint16_t index) const;

    int32_t m_noFiltering = 1;
    std::map<uint16_t, std::vector<uint8_t>> m_indexMap;
    std::vector<std::string> m_names;
    std::vector<uint16_t> m_recordIndices;  // filled by callers; no operation here adds to it
};

// Further filters of a parameter dictionary, each owned and kept in the order of its key. The
// lock is held for callers that share the set between threads; no operation here takes it.
class CParameterFilterSet {
public:
    CParameterFilterSet();
    CParameterFilterSet(const CParameterFilterSet&) = delete;
    CParameterFilterSet& operator=(const CParameterFilterSet&) = delete;
    virtual ~CParameterFilterSet();

    // Stores a copy of the filter under the key, replacing the one stored there; true.
    bool InsertFilter(uint64_t key, const CParameterFilter& filter);
    // The filter stored under the key, or none.
    CParameterFilter* FindFilter(uint64_t key) const;
    bool RemoveFilter(uint64_t key);
    // Deletes every filter; true.
    bool Clear();

    std::map<uint64_t, std::unique_ptr<CParameterFilter>> m_filters;
    std::unique_ptr<CQorCriticalSection> m_lock;
};

}  // namespace arvo
