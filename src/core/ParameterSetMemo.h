// src/core/ParameterSetMemo.h
#pragma once

// A named value of a parameter set remembered with the set's version, for a gateway that reads the
// same setting (a node id, a station address) on every command: sets of the same version hold the
// same entries, so the next read of a set of that version is one compare instead of a lookup by name.

#include "core/ParameterSet.h"

#include <cstdint>
#include <string_view>

namespace arvo {

template <typename Value>
class CParameterSetMemo {
public:
    /// The set's value of `name` by the exact-size rule; false, value untouched, without set or
    /// value. Looked up by name only when the set's version is not the one read last. Not
    /// guarded: the caller reads under the lock its commands run under.
    bool Read(const CParameterSet* set, std::string_view name, Value& value)
    {
        if (set == nullptr) {
            return false;
        }
        if (set->GetVersion() != m_version) {
            m_found = set->GetParameterData(name, &m_value, sizeof(Value));
            m_version = set->GetVersion();
        }
        if (m_found) {
            value = m_value;
        }
        return m_found;
    }

private:
    uint64_t m_version = 0;  // version 0 is a set that never held an entry
    bool m_found = false;
    Value m_value{};
};

}  // namespace arvo
