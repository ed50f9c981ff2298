// src/dictionary/ObjectFilter.h
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace arvo {

// Decides which entries of an object dictionary are shown: internal objects are hidden unless a
// show flag is on, and with passAll off only the listed indices and objects pass.
class CObjectFilter {
public:
    virtual ~CObjectFilter() = default;

    // True when a show flag is on or the name does not begin with "Internal" (any case).
    bool PassesName(const std::string& name) const;
    bool IsObjectAllowed(const std::string& name, uint16_t index, uint8_t subIndex) const;
    // The index test of entries without a sub-index (structured entries).
    bool IsIndexAllowed(uint16_t index) const;

    uint32_t m_passAll = 1;
    uint32_t m_showFlags[2] = {0, 0};
    std::vector<uint16_t> m_allowedIndices;
    std::map<uint16_t, std::vector<uint8_t>> m_allowedObjects;
};

}  // namespace arvo
