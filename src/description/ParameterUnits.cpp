// src/description/ParameterUnits.cpp
#include "description/ParameterUnits.h"

#include "description/ParameterUnit.h"

#include <array>
#include <utility>

namespace arvo {

namespace {

constexpr std::array<std::pair<const char*, PhysicalQuantityKind>, 5> kKindTexts = {{
    {"Current", kQuantityCurrent},
    {"Torque", kQuantityTorque},
    {"Acceleration", kQuantityAcceleration},
    {"Velocity", kQuantityVelocity},
    {"Position", kQuantityPosition},
}};

}  // namespace

CParameterPhysicalQuantity::CParameterPhysicalQuantity() = default;

CParameterPhysicalQuantity::~CParameterPhysicalQuantity() = default;

std::unique_ptr<CParameterPhysicalQuantity> CParameterPhysicalQuantity::Clone() const
{
    auto copy = std::make_unique<CParameterPhysicalQuantity>();
    copy->Copy(*this);
    return copy;
}

CParameterPhysicalQuantity& CParameterPhysicalQuantity::Copy(const CParameterPhysicalQuantity& other)
{
    if (&other == this) {
        return *this;
    }
    m_uniqueID = other.m_uniqueID;
    m_kind = other.m_kind;
    m_labels.Copy(other.m_labels);
    m_units.clear();
    for (const auto& unit : other.m_units) {
        auto copy = std::make_unique<CParameterUnit>();
        copy->Copy(*unit);
        m_units.push_back(std::move(copy));
    }
    return *this;
}

bool CParameterPhysicalQuantity::SetKind(const std::string& text)
{
    for (const auto& [name, kind] : kKindTexts) {
        if (text == name) {
            m_kind = kind;
            return true;
        }
    }
    m_kind = kQuantityNone;
    return false;
}

CParameterUnits::CParameterUnits() = default;

CParameterUnits::~CParameterUnits() = default;

std::unique_ptr<CParameterUnits> CParameterUnits::Clone() const
{
    auto copy = std::make_unique<CParameterUnits>();
    copy->Copy(*this);
    return copy;
}

CParameterUnits& CParameterUnits::Copy(const CParameterUnits& other)
{
    if (&other == this) {
        return *this;
    }
    m_uniqueID = other.m_uniqueID;
    m_kindOfAccess = other.m_kindOfAccess;
    m_quantities.clear();
    for (const auto& quantity : other.m_quantities) {
        m_quantities.push_back(quantity->Clone());
    }
    return *this;
}

CParameterUnit* CParameterUnits::FindUnit(const std::string& uniqueID) const
{
    if (uniqueID.empty()) {
        return nullptr;
    }
    for (const auto& quantity : m_quantities) {
        for (const auto& unit : quantity->m_units) {
            if (unit->m_uniqueID == uniqueID) {
                return unit.get();
            }
        }
    }
    return nullptr;
}

}  // namespace arvo
