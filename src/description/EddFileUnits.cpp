// src/description/EddFileUnits.cpp
// The "unit" element: scaling, decimal places, labels, configuration and conditional support.
#include "description/EddFile.h"

#include "description/Configuration.h"
#include "description/Labels.h"
#include "description/ParameterConditionalSupport.h"
#include "description/ParameterUnit.h"

#include <string>

namespace arvo {

bool CEddFile::ReadUnit(CParameterUnit& unit)
{
    unit.Reset();
    std::string uniqueID;
    std::string varDeclarationIDRef;
    GetAttribute("uniqueID", &uniqueID);
    GetAttribute("varDeclarationIDRef", &varDeclarationIDRef);
    CLabels labels;
    if (!ReadLabels(labels)) {
        return false;
    }
    std::string multiplierText = "1";
    std::string decimalPlacesText;
    std::string roundingIncrementText = "0";
    std::string offsetText = "0";
    GetChildText("multiplier", 0, &multiplierText);
    GetChildText("decimalPlaces", 0, &decimalPlacesText);
    GetChildText("roundingIncrement", 0, &roundingIncrementText);
    GetChildText("offset", 0, &offsetText);

    if (GotoChild("configuration")) {
        CConfiguration configuration;
        const bool read = ReadConfiguration(configuration);
        if (read) {
            unit.DeleteConfiguration();
            if (!configuration.m_uniqueID.empty()) {
                unit.m_configuration = configuration.Clone();
            }
        }
        GotoParent();
        if (!read || configuration.m_uniqueID.empty()) {
            return false;
        }
    }

    CParameterConditionalSupport support;
    std::string supportRef;
    if (!ReadConditionalSupport(support, true) && GotoChild("conditionalSupportIDRef")) {
        const bool read = GetAttribute("uniqueIDRef", &supportRef);
        GotoParent();
        if (!read) {
            return false;
        }
    }
    return unit.SetDefinition(uniqueID, varDeclarationIDRef, labels, multiplierText, decimalPlacesText, offsetText,
                              roundingIncrementText, &support, supportRef);
}

}  // namespace arvo
