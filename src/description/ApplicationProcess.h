// src/description/ApplicationProcess.h
#pragma once

#include <list>
#include <memory>

namespace arvo {

class CParameterDataTypes;
class CParameterDictionary;
class CParameterGroups;
class CParameterTemplates;
class CParameterUnits;

// The "ApplicationProcess" part of a device description: data types, unit sets, templates, the
// parameter dictionary and the parameter groups. A member that is absent (null) is not filled by
// the reader.
class CApplicationProcess {
public:
    CApplicationProcess();
    CApplicationProcess(const CApplicationProcess&) = delete;
    CApplicationProcess& operator=(const CApplicationProcess&) = delete;
    virtual ~CApplicationProcess();

    // Empties the data types, the unit sets, the templates, the dictionary and the groups.
    void Clear();

    std::unique_ptr<CParameterDataTypes> m_dataTypes;
    std::list<std::unique_ptr<CParameterUnits>> m_unitsList;
    std::unique_ptr<CParameterTemplates> m_templates;
    std::unique_ptr<CParameterDictionary> m_parameterDictionary;
    std::unique_ptr<CParameterGroups> m_parameterGroups;
};

}  // namespace arvo
