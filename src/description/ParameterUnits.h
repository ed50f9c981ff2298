// src/description/ParameterUnits.h
#pragma once

#include "description/Labels.h"

#include <cstdint>
#include <list>
#include <memory>
#include <string>

namespace arvo {

class CParameterUnit;

// Kinds of physical quantity ("type" attribute of a "unitPhysicalQuantity").
enum PhysicalQuantityKind : int32_t {
    kQuantityNone = 0,
    kQuantityCurrent = 1,
    kQuantityTorque = 2,
    kQuantityAcceleration = 3,
    kQuantityVelocity = 4,
    kQuantityPosition = 5,
};

// The units of one physical quantity (current, torque, ...) of a description's units list.
class CParameterPhysicalQuantity {
public:
    CParameterPhysicalQuantity();
    CParameterPhysicalQuantity(const CParameterPhysicalQuantity&) = delete;
    CParameterPhysicalQuantity& operator=(const CParameterPhysicalQuantity&) = delete;
    virtual ~CParameterPhysicalQuantity();
    virtual std::unique_ptr<CParameterPhysicalQuantity> Clone() const;

    CParameterPhysicalQuantity& Copy(const CParameterPhysicalQuantity& other);
    // The kind from its exact text; false (kind 0) for any other text.
    bool SetKind(const std::string& text);

    std::string m_uniqueID;
    int32_t m_kind = kQuantityNone;
    CLabels m_labels;
    std::list<std::unique_ptr<CParameterUnit>> m_units;
};

// One "units" set of a description (for a controller or an axis), grouped by physical quantity.
class CParameterUnits {
public:
    CParameterUnits();
    CParameterUnits(const CParameterUnits&) = delete;
    CParameterUnits& operator=(const CParameterUnits&) = delete;
    virtual ~CParameterUnits();
    virtual std::unique_ptr<CParameterUnits> Clone() const;

    CParameterUnits& Copy(const CParameterUnits& other);
    // The first unit with exactly this uniqueID, quantities and units in order; none for an empty
    // text. The unit stays the quantity's; callers copy it.
    CParameterUnit* FindUnit(const std::string& uniqueID) const;

    std::string m_uniqueID;
    int32_t m_kindOfAccess = 0;  // 0 none, 1 "Controller", 2 "Axis"
    std::list<std::unique_ptr<CParameterPhysicalQuantity>> m_quantities;
};

}  // namespace arvo
