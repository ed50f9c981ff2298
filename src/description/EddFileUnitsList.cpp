// src/description/EddFileUnitsList.cpp
// The "unitsList" of a description: unit sets, their physical quantities and units.
#include "description/EddFile.h"

#include "description/Labels.h"
#include "description/ParameterUnit.h"
#include "description/ParameterUnits.h"
#include "description/ParameterUnitsList.h"
#include "util/XmlChildWalk.h"

#include <memory>
#include <string>

namespace arvo {

namespace {

int32_t KindOfAccess(const std::string& text)
{
    if (text == "Controller") {
        return 1;
    }
    return text == "Axis" ? 2 : 0;
}

}  // namespace

bool CEddFile::ReadUnitsList(CParameterUnitsList& unitsList)
{
    bool result = true;
    CParameterUnits units;
    ForEachChild(*this, "units", [&] {
        units.m_uniqueID.clear();
        units.m_kindOfAccess = 0;
        units.m_quantities.clear();
        std::string uniqueID;
        std::string kindText;
        bool good = GetAttribute("uniqueID", &uniqueID) && GetAttribute("kindOfAccess", &kindText) &&
                    ReadPhysicalQuantities(units);
        if (good) {
            units.m_uniqueID = uniqueID;
            units.m_kindOfAccess = KindOfAccess(kindText);
            good = units.m_kindOfAccess != 0;
        }
        if (good) {
            unitsList.m_units.push_back(units.Clone());
        }
        PostProgressStep();
        result = result && good;
    });
    return result;
}

bool CEddFile::ReadPhysicalQuantities(CParameterUnits& units)
{
    bool result = true;
    CParameterPhysicalQuantity quantity;
    CLabels labels;
    ForEachChild(*this, "unitPhysicalQuantity", [&] {
        quantity.m_uniqueID.clear();
        quantity.m_kind = 0;
        quantity.m_labels.Clear();
        quantity.m_units.clear();
        labels.Clear();
        std::string uniqueID;
        std::string typeText;
        bool good = GetAttribute("uniqueID", &uniqueID) && GetAttribute("type", &typeText) && ReadLabels(labels) &&
                    ReadQuantityUnits(quantity);
        if (good) {
            quantity.m_uniqueID = uniqueID;
            quantity.m_labels.Copy(labels);
            good = quantity.SetKind(typeText);
        }
        if (good) {
            units.m_quantities.push_back(quantity.Clone());
        }
        result = result && good;
    });
    return result;
}

bool CEddFile::ReadQuantityUnits(CParameterPhysicalQuantity& quantity)
{
    bool result = true;
    CParameterUnit unit;
    ForEachChild(*this, "unit", [&] {
        unit.Reset();
        if (ReadUnit(unit)) {
            auto copy = std::make_unique<CParameterUnit>();
            copy->Copy(unit);
            quantity.m_units.push_back(std::move(copy));
        } else {
            result = false;
        }
    });
    return result;
}

}  // namespace arvo
