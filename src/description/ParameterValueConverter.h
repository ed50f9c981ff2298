// src/description/ParameterValueConverter.h
#pragma once

#include <list>
#include <memory>

namespace arvo {

class CParameterEntry;
class CParameterUnit;

// Rescales a parameter's stored value when the unit in effect changes from one unit to another,
// so that the physical quantity stays the same.
class CParameterValueConverter {
public:
    CParameterValueConverter(CParameterEntry* entry, const std::list<std::unique_ptr<CParameterUnit>>* units)
        : m_entry(entry), m_units(units)
    {
    }
    virtual ~CParameterValueConverter() = default;

    // Converts from the unit that left effect to the one that entered it (both marked changed);
    // true when the value was converted. Units with different offsets never convert. The changed
    // flags are cleared once both units are known.
    bool Convert();

private:
    CParameterEntry* m_entry;                                   // not owned
    const std::list<std::unique_ptr<CParameterUnit>>* m_units;  // the entry's, not owned
};

}  // namespace arvo
