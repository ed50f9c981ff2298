// src/description/ParameterUnitsList.h
#pragma once

#include <list>
#include <memory>
#include <string>

namespace arvo {

class CParameterPhysicalQuantity;
class CParameterUnits;

// The "unitsList" of an application process: its unit sets, in document order.
class CParameterUnitsList {
public:
    using UnitsList = std::list<std::unique_ptr<CParameterUnits>>;

    CParameterUnitsList();
    CParameterUnitsList(const CParameterUnitsList&) = delete;
    CParameterUnitsList& operator=(const CParameterUnitsList&) = delete;
    virtual ~CParameterUnitsList();

    // The first quantity, sets and their quantities in order, whose uniqueID equals the text
    // exactly; none for an empty text. The quantity stays its set's.
    CParameterPhysicalQuantity* FindPhysicalQuantity(const std::string& uniqueID) const;
    // The same search over any list of unit sets (the application process keeps its own).
    static CParameterPhysicalQuantity* FindPhysicalQuantity(const UnitsList& units, const std::string& uniqueID);

    UnitsList m_units;
};

}  // namespace arvo
