// src/core/LayerParameterStack.h
#pragma once

#include "core/LayerParameterSet.h"
#include "core/ParameterSet.h"
#include "util/SmallVector.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace arvo {

// An ordered list of owned parameter sets: appended at the back, the front is the oldest.
class CParameterStack {
public:
    CParameterStack() = default;
    CParameterStack(const CParameterStack& other);
    CParameterStack& operator=(const CParameterStack& other);
    virtual ~CParameterStack();
    // Replaces the sets by clones of other's sets, in order.
    virtual void Assign(const CParameterStack& other);

    bool IsEmpty() const { return m_sets.empty(); }
    size_t GetCount() const { return m_sets.size(); }
    const CParameterSet* GetSet(size_t index) const { return index < m_sets.size() ? m_sets[index].get() : nullptr; }
    // Stacks of the same version hold sets of the same versions, kind for kind and in order: a
    // whole copy keeps the version of its original, every other change gives a new one (0: no
    // set ever). Two stacks of different versions may still be alike.
    uint64_t GetVersion() const { return m_version; }

protected:
    bool AppendClone(const CParameterSet& set);
    // Replaces the sets by clones of other's sets from the index first on (this very stack: drops
    // its sets before first).
    void AssignFrom(const CParameterStack& other, size_t first);
    CParameterSet* GetMutableSet(size_t index) { return index < m_sets.size() ? m_sets[index].get() : nullptr; }
    // After a change of the sets in place: the version of the stack whose sets they copy whole,
    // or (other null) a new one.
    void TakeVersion(const CParameterStack* other) { m_version = other != nullptr ? other->m_version : NewParameterVersion(); }

private:
    // AppendClone without a new version of the stack (an assignment sets it once at the end).
    bool AppendCloneKeepingVersion(const CParameterSet& set);

    // A command carries one set, seldom two: those need no allocation of the list.
    CSmallVector<std::unique_ptr<CParameterSet>, 2> m_sets;
    uint64_t m_version = 0;
};

// The layer parameters a command carries down the layers: each layer reads its named values
// from the first set of its own layer; later sets of that layer are never consulted.
class CLayerParameterStack : public CParameterStack {
public:
    CLayerParameterStack() = default;
    CLayerParameterStack(const CLayerParameterStack& other) = default;
    CLayerParameterStack& operator=(const CLayerParameterStack& other) = default;
    ~CLayerParameterStack() override;

    // The same as Assign, but a stack that already is a copy of other (IsCopyOf) stays as it is
    // (its sets take the versions of other's, so that the next test compares versions only). A
    // stack of other's version costs one compare.
    virtual void AssignLayerStack(const CLayerParameterStack& other);
    // AssignLayerStack of upper.WithoutFrontSetOfLayer(layer), without building that stack: a
    // stack already holding copies of those sets costs a version compare per set. False when it
    // found those versions and left the stack as it was.
    bool AssignWithoutFrontSetOfLayer(const CLayerParameterStack& upper, int32_t layer)
    {
        const size_t first = upper.CountFrontSetsOfLayer(layer);
        if (HoldsVersionsFrom(upper, first))
            return false;
        AssignLayerStackFrom(upper, first);
        return true;
    }
    // Holds sets that clones of other's would not change (layers, names, attributes, values):
    // sets of the same version are, others are compared entry by entry.
    bool IsCopyOf(const CLayerParameterStack& other) const;
    // Pairwise equal sets (layer and entries), and as many of them.
    virtual bool IsEqual(const CLayerParameterStack& other) const;

    // Appends a copy of the set; later changes of the given set do not reach the stack.
    bool PushParameterSet(const CLayerParameterSet& set);
    // Reads the named value from the first set of that layer by the exact-size rule of
    // CParameterSet::GetParameterData; false when the stack holds no set of the layer.
    // Inline, as the search for the set: the gateways look up their addressing on every call.
    bool GetParameterData(int32_t layer, std::string_view name, void* buffer, uint32_t size) const
    {
        const CLayerParameterSet* set = GetFirstSetOfLayer(layer);
        return set != nullptr && set->GetParameterData(name, buffer, size);
    }
    // The first set of that layer, or null.
    const CLayerParameterSet* GetFirstSetOfLayer(int32_t layer) const
    {
        for (size_t i = 0; i < GetCount(); ++i) {
            const CLayerParameterSet* set = GetSet(i)->AsLayerSet();
            if (set != nullptr && set->GetLayer() == layer)
                return set;
        }
        return nullptr;
    }
    // A copy without the front set when that set is of the layer: what a gateway of that layer
    // hands to the commands it runs below (only the front set is looked at).
    CLayerParameterStack WithoutFrontSetOfLayer(int32_t layer) const;

private:
    // Both layer sets of one layer, or both plain sets: what a copy keeps besides the entries.
    static bool AreOfOneLayer(const CParameterSet& a, const CParameterSet& b)
    {
        const CLayerParameterSet* layerA = a.AsLayerSet();
        const CLayerParameterSet* layerB = b.AsLayerSet();
        return layerA != nullptr && layerB != nullptr ? layerA->GetLayer() == layerB->GetLayer()
                                                      : layerA == nullptr && layerB == nullptr;
    }
    // 1 when the front set is of the layer, else 0: the sets WithoutFrontSetOfLayer leaves out.
    size_t CountFrontSetsOfLayer(int32_t layer) const
    {
        const CLayerParameterSet* front = IsEmpty() ? nullptr : GetSet(0)->AsLayerSet();
        return front != nullptr && front->GetLayer() == layer ? 1 : 0;
    }
    // Copies of other's sets from the index first on, version for version: what a pre-built
    // command's stack holds when the call's parameters did not change, and nothing is to be done.
    bool HoldsVersionsFrom(const CLayerParameterStack& other, size_t first) const
    {
        if (first > other.GetCount() || GetCount() != other.GetCount() - first)
            return false;
        for (size_t i = 0; i < GetCount(); ++i) {
            const CParameterSet& mine = *GetSet(i);
            const CParameterSet& theirs = *other.GetSet(first + i);
            if (mine.GetVersion() != theirs.GetVersion() || !AreOfOneLayer(mine, theirs))
                return false;
        }
        return true;
    }
    // IsCopyOf against other's sets from the index first on.
    bool IsCopyOfFrom(const CLayerParameterStack& other, size_t first) const;
    // AssignLayerStack of other's sets from the index first on.
    void AssignLayerStackFrom(const CLayerParameterStack& other, size_t first);
};

}  // namespace arvo
