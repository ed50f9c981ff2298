// src/core/LayerParameterSet.cpp
#include "core/LayerParameterSet.h"

namespace arvo {

CLayerParameterSet::CLayerParameterSet(const CLayerParameterSet& other) : CParameterSet(other), m_layer(other.m_layer)
{
    MarkAsLayerSet(this);
}

CLayerParameterSet& CLayerParameterSet::operator=(const CLayerParameterSet& other)
{
    AssignLayerSet(other);
    return *this;
}

CLayerParameterSet::~CLayerParameterSet() = default;

std::unique_ptr<CParameterSet> CLayerParameterSet::Clone() const
{
    return CloneLayerSet();
}

void CLayerParameterSet::AssignLayerSet(const CLayerParameterSet& other)
{
    if (&other == this)
        return;
    Assign(other);
    m_layer = other.m_layer;
}

bool CLayerParameterSet::IsEqualLayerSet(const CLayerParameterSet& other) const
{
    return &other == this || (IsEqual(other) && m_layer == other.m_layer);
}

std::unique_ptr<CLayerParameterSet> CLayerParameterSet::CloneLayerSet() const
{
    return std::make_unique<CLayerParameterSet>(*this);
}

}  // namespace arvo
