// src/description/ParameterUnitsList.cpp
#include "description/ParameterUnitsList.h"

#include "description/ParameterUnits.h"

namespace arvo {

CParameterUnitsList::CParameterUnitsList() = default;
CParameterUnitsList::~CParameterUnitsList() = default;

CParameterPhysicalQuantity* CParameterUnitsList::FindPhysicalQuantity(const std::string& uniqueID) const
{
    return FindPhysicalQuantity(m_units, uniqueID);
}

CParameterPhysicalQuantity* CParameterUnitsList::FindPhysicalQuantity(const UnitsList& units,
                                                                      const std::string& uniqueID)
{
    if (uniqueID.empty()) {
        return nullptr;
    }
    for (const auto& set : units) {
        for (const auto& quantity : set->m_quantities) {
            if (quantity->m_uniqueID == uniqueID) {
                return quantity.get();
            }
        }
    }
    return nullptr;
}

}  // namespace arvo
