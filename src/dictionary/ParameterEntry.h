// src/dictionary/ParameterEntry.h
#pragma once

#include "description/ParameterValue.h"

#include <cstdint>
#include <list>
#include <string>

namespace arvo {

class CParameterDependencies;
class CParameterStructVariable;

// A parameter of a device description as far as values need it: its identity, its current value
// and the records that depend on it. References resolve to entries; writes through a reference
// land in the entry's value.
class CParameterEntry {
public:
    CParameterEntry();
    CParameterEntry(const CParameterEntry&) = delete;
    CParameterEntry& operator=(const CParameterEntry&) = delete;
    virtual ~CParameterEntry();

    CParameterValue& GetValue() { return m_value; }
    const CParameterValue& GetValue() const { return m_value; }
    // Writes the raw bytes of the value (same length only).
    bool SetValue(const uint8_t* bytes, size_t length);
    // Writes one member of the structure value.
    bool SetMemberValue(const std::string& memberName, double value);
    // The member declaration of the entry's structure type, or none.
    CParameterStructVariable* FindStructMember(const std::string& memberName) const;
    // Units are not held yet: nothing to evaluate.
    bool EvaluateUnits(const std::string& memberName);
    // True when both name the same object of the device.
    bool IsSameObject(const CParameterEntry& other) const
    {
        return m_index == other.m_index && m_subIndex == other.m_subIndex;
    }

    std::string m_uniqueID;
    uint16_t m_index = 0;
    uint8_t m_subIndex = 0;
    std::list<CParameterDependencies*> m_dependents;  // not owned

private:
    CParameterValue m_value;
};

}  // namespace arvo
