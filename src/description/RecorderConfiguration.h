// src/description/RecorderConfiguration.h
#pragma once

#include "description/Configuration.h"

#include <cstdint>
#include <memory>
#include <string>

namespace arvo {

class CConfigurationValue;
class CParameterDictionary;
class CParameterReference;
class CParameterValue;
class CXmlReader;
class CXmlWriter;

// A ready-made data recorder set-up: parameter values to set and the acquisition mode; read from
// and written as a "recorderConfiguration" element.
class CRecorderConfiguration {
public:
    CRecorderConfiguration();
    CRecorderConfiguration(const CRecorderConfiguration&) = delete;
    CRecorderConfiguration& operator=(const CRecorderConfiguration&) = delete;
    virtual ~CRecorderConfiguration();

    // Reads the element under the cursor and returns the cursor to its parent. A value that
    // cannot be read is left out and the answer is false; the others are kept.
    virtual bool ReadXml(CXmlReader& reader);
    // Appends the element below the writer's cursor; nothing is written (false) when it cannot be.
    virtual bool WriteXml(CXmlWriter& writer) const;
    // Resolves the values' parameters and gives the values their parameters' data types; true
    // when at least one value was resolved.
    virtual bool ResolveReferences(CParameterDictionary& dictionary);
    virtual std::string GetUniqueID() const;
    virtual std::string GetName() const;
    virtual std::string GetLabel() const;
    virtual std::string GetDescription() const;

    bool CreateConfiguration();
    CRecorderConfiguration& Copy(const CRecorderConfiguration& source);
    std::unique_ptr<CRecorderConfiguration> Clone() const;
    // "continuous" unless the mode is 0 ("singleTrigger").
    std::string GetAcquisitionModeText() const;

    std::unique_ptr<CConfiguration> m_configuration;
    int32_t m_acquisitionMode = -1;  // 1 continuous, 0 single trigger, -1 not set

private:
    static bool ReadValue(CXmlReader& reader, CConfigurationValue& value);
    static bool ReadValueEntry(CXmlReader& reader, CParameterValue& value);
    static bool WriteValue(CXmlWriter& writer, const CConfigurationValue& value);
    static bool WriteReference(CXmlWriter& writer, const CParameterReference& reference);
    static bool WriteValueEntry(CXmlWriter& writer, const CParameterValue& value);
};

}  // namespace arvo
