// src/description/ApplicationProcess.h
#pragma once

#include <list>
#include <memory>

namespace arvo {

class CParameterDataTypes;
class CParameterDictionary;
class CParameterTemplates;
class CParameterUnits;

// The "ApplicationProcess" part of a device description: data types, unit sets, templates and
// the parameter dictionary. A member that is absent (null) is not filled by the reader. The
// parameter groups join with their reader.
class CApplicationProcess {
public:
    CApplicationProcess();
    CApplicationProcess(const CApplicationProcess&) = delete;
    CApplicationProcess& operator=(const CApplicationProcess&) = delete;
    virtual ~CApplicationProcess();

    // Empties the data types, the unit sets, the templates and the dictionary.
    void Clear();

    std::unique_ptr<CParameterDataTypes> m_dataTypes;
    std::list<std::unique_ptr<CParameterUnits>> m_unitsList;
    std::unique_ptr<CParameterTemplates> m_templates;
    std::unique_ptr<CParameterDictionary> m_parameterDictionary;
};

}  // namespace arvo
