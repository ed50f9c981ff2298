// src/core/LayerParameterHandDown.h
#pragma once

// A gateway hands its command's layer parameters down to the lower commands it owns on every
// call, and call after call they are mostly the ones it handed down before. This remembers what
// it handed down last (copies of those sets, version for version, and the version of the stack
// they came from), so that such a call costs one compare of the stacks' versions instead of one
// per lower command. It serves one gateway and the lower commands it owns; when those are made
// anew, Forget() says so.

#include "core/CommandRoot.h"
#include "core/LayerParameterStack.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>

namespace arvo {

class CLayerParameterHandDown {
public:
    CLayerParameterHandDown() = default;
    // A copy starts afresh: the gateway it belongs to owns other lower commands.
    CLayerParameterHandDown(const CLayerParameterHandDown& /*other*/) {}
    CLayerParameterHandDown& operator=(const CLayerParameterHandDown& other)
    {
        if (&other != this) {
            Forget();
        }
        return *this;
    }
    ~CLayerParameterHandDown() = default;

    /// True when the lower commands do not hold upper's stack without its front set of the layer
    /// since the last hand-down: the caller gives it to each of them, then calls HandedDown().
    /// `lower` names them (or the part of them that is not always the same): a hand-down to
    /// other commands than the last one is always due.
    bool IsDue(const CLayerParameterStack& upper, int32_t layer, std::span<CCommandRoot* const> lower)
    {
        bool changed = false;
        if (!IsSource(upper, layer)) {
            // Till the copy is complete it stands for no stack's version.
            m_sourceKnown = false;
            changed = m_handedDown.AssignWithoutFrontSetOfLayer(upper, layer);
            m_sourceVersion = upper.GetVersion();
            m_sourceLayer = layer;
            m_sourceKnown = true;
        }
        const bool sameLower = IsLastLower(lower);
        m_lowerKey = KeyOf(lower);
        return changed || !m_held || !sameLower;
    }
    void HandedDown() { m_held = true; }
    /// True when IsDue would answer false and change nothing: the lower commands hold upper's
    /// stack as handed down last. Const and inline, for a caller's look before its hand-down.
    bool IsHeld(const CLayerParameterStack& upper, int32_t layer, std::span<CCommandRoot* const> lower) const
    {
        return m_held && IsSource(upper, layer) && IsLastLower(lower);
    }
    /// IsDue, then the hand-down to each lower command (a null one is left out).
    void HandDown(const CLayerParameterStack& upper, int32_t layer, std::span<CCommandRoot* const> lower)
    {
        if (!IsDue(upper, layer, lower)) {
            return;
        }
        for (CCommandRoot* command : lower) {
            if (command != nullptr) {
                command->SetLowerLayerParameterStack(upper, layer);
            }
        }
        HandedDown();
    }
    void HandDown(const CLayerParameterStack& upper, int32_t layer, std::initializer_list<CCommandRoot*> lower)
    {
        HandDown(upper, layer, std::span<CCommandRoot* const>(lower.begin(), lower.size()));
    }
    /// The next hand-down goes to every lower command again (call it when they are made anew).
    void Forget() { m_held = false; }

private:
    // Enough of a list of lower commands to tell it from another list the gateway hands down to
    // on the same call: its first command and the count.
    struct SLowerKey {
        const CCommandRoot* first = nullptr;
        size_t count = 0;
    };
    static SLowerKey KeyOf(std::span<CCommandRoot* const> lower)
    {
        return {lower.empty() ? nullptr : lower.front(), lower.size()};
    }
    // m_handedDown is upper's stack of that layer.
    bool IsSource(const CLayerParameterStack& upper, int32_t layer) const
    {
        return m_sourceKnown && upper.GetVersion() == m_sourceVersion && layer == m_sourceLayer;
    }
    // The list the last hand-down went to.
    bool IsLastLower(std::span<CCommandRoot* const> lower) const
    {
        const SLowerKey key = KeyOf(lower);
        return key.first == m_lowerKey.first && key.count == m_lowerKey.count;
    }

    CLayerParameterStack m_handedDown;  // what every lower command holds, while m_held
    // m_handedDown is the stack of this version without its front set of this layer.
    uint64_t m_sourceVersion = 0;
    int32_t m_sourceLayer = 0;
    bool m_sourceKnown = false;
    SLowerKey m_lowerKey;
    bool m_held = false;
};

}  // namespace arvo
