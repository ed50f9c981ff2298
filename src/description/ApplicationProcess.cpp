// src/description/ApplicationProcess.cpp
#include "description/ApplicationProcess.h"

#include "description/ParameterAllowedValues.h"
#include "description/ParameterArrayDataType.h"
#include "description/ParameterConditionalSupport.h"
#include "description/ParameterConfiguration.h"
#include "description/ParameterDataTypes.h"
#include "description/ParameterEnumDataType.h"
#include "description/ParameterFlags.h"
#include "description/ParameterGroup.h"
#include "description/ParameterStructDataType.h"
#include "description/ParameterTemplates.h"
#include "description/ParameterUnits.h"
#include "dictionary/ParameterDictionary.h"

namespace arvo {

CApplicationProcess::CApplicationProcess()
    : m_dataTypes(std::make_unique<CParameterDataTypes>()),
      m_templates(std::make_unique<CParameterTemplates>()),
      m_parameterDictionary(std::make_unique<CParameterDictionary>()),
      m_parameterGroups(std::make_unique<CParameterGroups>())
{}

CApplicationProcess::~CApplicationProcess() = default;

void CApplicationProcess::Clear()
{
    if (m_dataTypes) {
        m_dataTypes->m_arrayTypes.clear();
        m_dataTypes->m_structTypes.clear();
        m_dataTypes->m_enumTypes.clear();
    }
    m_unitsList.clear();
    if (m_templates) {
        m_templates->m_allowedValues.clear();
        m_templates->m_configurationSets.clear();
        m_templates->m_conditionalSupports.clear();
        m_templates->m_flags.clear();
    }
    if (m_parameterDictionary) {
        (void)m_parameterDictionary->DeleteAllEntries();
    }
    if (m_parameterGroups) {
        m_parameterGroups->Clear();
    }
}

}  // namespace arvo
