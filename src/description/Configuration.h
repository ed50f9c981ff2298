// src/description/Configuration.h
#pragma once

#include "description/Labels.h"

#include <cstdint>
#include <list>
#include <memory>
#include <string>

namespace arvo {

class CArchive;
class CConfigurationValue;
class CParameterDependencies;
class CParameterDictionary;

// A named, labelled list of parameter settings: a unit (or a recorder configuration) is in effect
// only while every setting matches the current value of its parameter.
class CConfiguration {
public:
    CConfiguration();
    CConfiguration(const CConfiguration&) = delete;
    CConfiguration& operator=(const CConfiguration&) = delete;
    virtual ~CConfiguration();

    std::unique_ptr<CConfiguration> Clone() const;
    bool SetIdAndLabels(const std::string& uniqueID, const CLabels& labels);
    // Label and description stored under the labels' selected language.
    bool SetIdLabelAndDescription(const std::string& uniqueID, const std::string& label,
                                  const std::string& description);
    bool AddConfigurationValue(const CConfigurationValue& value);
    // Links every setting's parameter (and its value's own reference) to the dependent; true when
    // all resolved, every one is tried.
    bool ResolveReferences(CParameterDictionary& dictionary, CParameterDependencies& dependent);
    void Serialize(CArchive& archive);

    std::string m_uniqueID;
    int32_t m_active = 0;  // set by the unit evaluation
    CLabels m_labels;
    std::list<std::unique_ptr<CConfigurationValue>> m_values;
};

}  // namespace arvo
