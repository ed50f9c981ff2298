// src/core/LayerParameterStack.cpp
#include "core/LayerParameterStack.h"

namespace arvo {
namespace {

// Layer sets compare by layer and entries; a plain set (from Assign of a plain stack) only
// equals another plain set.
bool AreEqualSets(const CParameterSet& a, const CParameterSet& b)
{
    const CLayerParameterSet* layerA = a.AsLayerSet();
    const CLayerParameterSet* layerB = b.AsLayerSet();
    if (layerA != nullptr && layerB != nullptr)
        return layerA->IsEqualLayerSet(*layerB);
    return layerA == nullptr && layerB == nullptr && a.IsEqual(b);
}

// Entries alike in everything a copy carries: name, attribute and both values.
bool AreSameEntries(const CParameterSet& a, const CParameterSet& b)
{
    if (a.GetEntryCount() != b.GetEntryCount())
        return false;
    for (size_t i = 0; i < a.GetEntryCount(); ++i) {
        const CParameterSetEntry& mine = *a.GetEntry(i);
        const CParameterSetEntry& theirs = *b.GetEntry(i);
        if (mine.GetName() != theirs.GetName() || mine.GetAttribute() != theirs.GetAttribute() ||
            !(mine.GetValue() == theirs.GetValue()) || !(mine.GetDefaultValue() == theirs.GetDefaultValue()))
            return false;
    }
    return true;
}


}  // namespace

CParameterStack::CParameterStack(const CParameterStack& other)
{
    Assign(other);
}

CParameterStack& CParameterStack::operator=(const CParameterStack& other)
{
    Assign(other);
    return *this;
}

CParameterStack::~CParameterStack() = default;

void CParameterStack::Assign(const CParameterStack& other)
{
    AssignFrom(other, 0);
}

void CParameterStack::AssignFrom(const CParameterStack& other, size_t first)
{
    if (&other == this) {
        if (first > 0 && !m_sets.empty())
            TakeVersion(nullptr);
        for (size_t dropped = 0; dropped < first && !m_sets.empty(); ++dropped)
            m_sets.erase(m_sets.begin());
        return;
    }
    m_sets.clear();
    bool whole = first == 0;
    for (size_t i = first; i < other.m_sets.size(); ++i)
        whole = AppendCloneKeepingVersion(*other.m_sets[i]) && whole;
    TakeVersion(whole ? &other : nullptr);
}

bool CParameterStack::AppendClone(const CParameterSet& set)
{
    if (!AppendCloneKeepingVersion(set))
        return false;
    TakeVersion(nullptr);
    return true;
}

bool CParameterStack::AppendCloneKeepingVersion(const CParameterSet& set)
{
    auto clone = set.Clone();
    if (!clone)
        return false;
    m_sets.push_back(std::move(clone));
    return true;
}

CLayerParameterStack::~CLayerParameterStack() = default;

void CLayerParameterStack::AssignLayerStack(const CLayerParameterStack& other)
{
    if (GetVersion() != other.GetVersion() && !HoldsVersionsFrom(other, 0))
        AssignLayerStackFrom(other, 0);
}

void CLayerParameterStack::AssignLayerStackFrom(const CLayerParameterStack& other, size_t first)
{
    // The gateways hand every call's parameters to the same pre-built lower commands: a stack
    // that already holds copies of them is left as it is instead of being cloned again.
    if (!IsCopyOfFrom(other, first)) {
        AssignFrom(other, first);
        return;
    }
    for (size_t i = 0; i < GetCount(); ++i)
        GetMutableSet(i)->AdoptVersionOf(*other.GetSet(first + i));
    TakeVersion(first == 0 ? &other : nullptr);
}

bool CLayerParameterStack::IsCopyOf(const CLayerParameterStack& other) const
{
    return IsCopyOfFrom(other, 0);
}

bool CLayerParameterStack::IsCopyOfFrom(const CLayerParameterStack& other, size_t first) const
{
    if (first > other.GetCount() || GetCount() != other.GetCount() - first)
        return false;
    for (size_t i = 0; i < GetCount(); ++i) {
        // A set that a clone of other's would not change.
        const CParameterSet& mine = *GetSet(i);
        const CParameterSet& theirs = *other.GetSet(first + i);
        if (!AreOfOneLayer(mine, theirs) || (mine.GetVersion() != theirs.GetVersion() && !AreSameEntries(mine, theirs)))
            return false;
    }
    return true;
}

bool CLayerParameterStack::IsEqual(const CLayerParameterStack& other) const
{
    if (&other == this)
        return true;
    // Counts are compared too: a stack that merely starts like another is not equal to it. Were
    // they not, an empty stack would equal every stack, and a recorder configuration kept for one
    // stack would match any.
    if (GetCount() != other.GetCount())
        return false;
    for (size_t i = 0; i < GetCount(); ++i) {
        if (!AreEqualSets(*GetSet(i), *other.GetSet(i)))
            return false;
    }
    return true;
}

bool CLayerParameterStack::PushParameterSet(const CLayerParameterSet& set)
{
    return AppendClone(set);
}

CLayerParameterStack CLayerParameterStack::WithoutFrontSetOfLayer(int32_t layer) const
{
    CLayerParameterStack copy;
    for (size_t index = CountFrontSetsOfLayer(layer); index < GetCount(); ++index)
        copy.AppendClone(*GetSet(index));
    return copy;
}

}  // namespace arvo
