// src/core/LayerParameterSet.h
#pragma once

#include "core/ParameterSet.h"

#include <cstdint>
#include <memory>

namespace arvo {

// A parameter set tagged with the command layer (0..4) whose objects read it, e.g. the one-byte
// "NodeId" of layer 3 that an export puts on an application command.
class CLayerParameterSet : public CParameterSet {
public:
    CLayerParameterSet() { MarkAsLayerSet(this); }
    explicit CLayerParameterSet(int32_t layer) : m_layer(layer) { MarkAsLayerSet(this); }
    CLayerParameterSet(const CLayerParameterSet& other);
    CLayerParameterSet& operator=(const CLayerParameterSet& other);
    ~CLayerParameterSet() override;

    // A copy of the entries with the same layer.
    std::unique_ptr<CParameterSet> Clone() const override;
    // The entries and the layer of other (CParameterSet::Assign keeps the own layer).
    virtual void AssignLayerSet(const CLayerParameterSet& other);
    // Equal entries (CParameterSet::IsEqual) and equal layers.
    virtual bool IsEqualLayerSet(const CLayerParameterSet& other) const;

    // Clone with the layer set's own type.
    std::unique_ptr<CLayerParameterSet> CloneLayerSet() const;

    int32_t GetLayer() const { return m_layer; }
    void SetLayer(int32_t layer) { m_layer = layer; }

private:
    int32_t m_layer = 0;
};

}  // namespace arvo
