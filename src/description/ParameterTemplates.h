// src/description/ParameterTemplates.h
#pragma once

#include <list>
#include <memory>
#include <string>

namespace arvo {

class CParameterAllowedValues;
class CParameterConditionalSupport;
class CParameterConfigurationSet;
class CParameterFlags;

// The "templateList" of a description: the templates its parameters name by uniqueID.
class CParameterTemplates {
public:
    CParameterTemplates();
    CParameterTemplates(const CParameterTemplates&) = delete;
    CParameterTemplates& operator=(const CParameterTemplates&) = delete;
    virtual ~CParameterTemplates();

    // Appends a copy.
    bool AddFlags(const CParameterFlags& flags);
    // The first template with exactly this uniqueID; none for an empty text.
    CParameterConditionalSupport* FindConditionalSupport(const std::string& uniqueID) const;
    CParameterFlags* FindFlags(const std::string& uniqueID) const;
    void Copy(const CParameterTemplates& other);

    std::list<std::unique_ptr<CParameterAllowedValues>> m_allowedValues;
    std::list<std::unique_ptr<CParameterConfigurationSet>> m_configurationSets;
    std::list<std::unique_ptr<CParameterConditionalSupport>> m_conditionalSupports;
    std::list<std::unique_ptr<CParameterFlags>> m_flags;
};

}  // namespace arvo
