// src/description/EddFileApplicationProcess.cpp
// The "ApplicationProcess" of a description: each part read into a local object first and copied
// into the caller's process afterwards.
#include "description/EddFile.h"

#include "description/ApplicationProcess.h"
#include "description/EddProgressWindow.h"
#include "description/ParameterDataTypes.h"
#include "description/ParameterGroup.h"
#include "description/ParameterTemplates.h"
#include "description/ParameterUnits.h"
#include "description/ParameterUnitsList.h"
#include "dictionary/ParameterDictionary.h"

#include <memory>

namespace arvo {

bool CEddFile::ReadApplicationProcess(CApplicationProcess* applicationProcess)
{
    if (applicationProcess == nullptr) {
        return false;
    }
    const CValueBytesBudgetLoan loan(m_valueBytes);
    PostDetailText(EddProgressString::ReadingApplicationProcess);
    applicationProcess->Clear();
    if (!GotoChild("ApplicationProcess")) {
        return false;
    }
    // The parts' own results do not count: what failed to read is simply not there.
    CParameterDataTypes dataTypes;
    (void)ReadDataTypeList(dataTypes);
    if (applicationProcess->m_dataTypes) {
        applicationProcess->m_dataTypes->Copy(dataTypes);
    }

    CParameterUnitsList unitsList;
    if (GotoChild("unitsList")) {
        (void)ReadUnitsList(unitsList);
        GotoParent();
    }
    applicationProcess->m_unitsList.clear();
    for (const auto& units : unitsList.m_units) {
        applicationProcess->m_unitsList.push_back(units->Clone());
    }

    CParameterTemplates templates;
    (void)ReadTemplateList(templates);
    if (applicationProcess->m_templates) {
        applicationProcess->m_templates->Copy(templates);
    }

    CParameterDictionary dictionary;
    if (GotoChild("parameterList")) {
        m_unresolvedDictionary = &dictionary;
        (void)ReadStructuredParameters(dictionary);
        (void)ReadParameters(dictionary);
        m_unresolvedDictionary = nullptr;
        GotoParent();
    }
    if (applicationProcess->m_parameterDictionary) {
        applicationProcess->m_parameterDictionary->Copy(dictionary);
    }

    CParameterGroups groups;
    if (GotoChild("parameterGroupList")) {
        (void)ReadParameterGroups(groups);
        GotoParent();
    }
    if (applicationProcess->m_parameterGroups) {
        applicationProcess->m_parameterGroups->Clear();
        for (const auto& group : groups.m_groups) {
            auto copy = std::make_unique<CParameterGroup>();
            copy->Copy(*group);
            applicationProcess->m_parameterGroups->m_groups.push_back(std::move(copy));
        }
    }
    GotoParent();
    // A description whose values would hold more than its budget is read only as far as it lasts.
    return !m_valueBytes.Exhausted();
}

}  // namespace arvo
