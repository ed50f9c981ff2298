// src/core/ParameterSetMemo.h
#pragma once

// A named value of a parameter set remembered with the set's version, for a gateway that reads the
// same setting (a node id, a station address) on every command: sets of the same version hold the
// same entries, so the next read of a set of that version is one compare instead of a lookup by name.

#include "core/LayerParameterStack.h"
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

// The same for a named value of the first set of one layer in a command's layer parameter stack,
// remembered with the stack's version as well: stacks of one version hold sets of the same
// versions, so the next command of that version needs no walk to its set of the layer.
template <typename Value>
class CLayerParameterMemo {
public:
    /// As CParameterSetMemo::Read, of the stack's first set of `layer`.
    bool Read(const CLayerParameterStack& stack, int32_t layer, std::string_view name, Value& value)
    {
        if (!m_known || stack.GetVersion() != m_stackVersion || layer != m_layer) {
            m_known = false;  // till the read is done it stands for no stack
            m_found = m_set.Read(stack.GetFirstSetOfLayer(layer), name, m_value);
            m_stackVersion = stack.GetVersion();
            m_layer = layer;
            m_known = true;
        }
        if (m_found) {
            value = m_value;
        }
        return m_found;
    }
    /// The value Read last found when the stack is of its version and layer; null otherwise (then
    /// Read knows more).
    const Value* Found(const CLayerParameterStack& stack, int32_t layer) const
    {
        return m_known && m_found && stack.GetVersion() == m_stackVersion && layer == m_layer ? &m_value : nullptr;
    }

private:
    CParameterSetMemo<Value> m_set;
    uint64_t m_stackVersion = 0;
    int32_t m_layer = 0;
    bool m_known = false;
    bool m_found = false;
    Value m_value{};
};

}  // namespace arvo
