// src/dictionary/ParameterFilter.h
#pragma once

// The dictionary's filters as far as parameter entries use them: whether an object is let
// through. The filters themselves (by user level, by group) belong to the parameter dictionary.

#include <cstdint>
#include <vector>

namespace arvo {

// Lets an object (index, sub-index) through or not.
class CParameterFilter {
public:
    virtual ~CParameterFilter() = default;
    virtual bool IsIndexAllowed(uint16_t index, uint16_t subIndex) const = 0;
};

// The dictionary's filters; empty places are skipped.
class CParameterFilterSet {
public:
    std::vector<const CParameterFilter*> m_filters;  // not owned
};

}  // namespace arvo
