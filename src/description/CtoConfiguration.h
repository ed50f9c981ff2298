// src/description/CtoConfiguration.h
#pragma once

#include "description/ParameterReference.h"
#include "description/SecretText.h"

#include <cstdint>
#include <list>
#include <memory>
#include <string>

namespace arvo {

class CXmlReader;

// The password of a configure-to-order configuration, held as given and never printed.
class CCtoPassword {
public:
    CCtoPassword() = default;
    CCtoPassword(const CCtoPassword&) = delete;
    CCtoPassword& operator=(const CCtoPassword&) = delete;
    virtual ~CCtoPassword() = default;

    // Takes the text and the tag of the source; nothing happens for itself.
    CCtoPassword& Assign(const CCtoPassword& source);

    CSecretText m_text;
    uint64_t m_tag = 0;
};

// One "ctoParameter": an enumeration entry (name and value) for a parameter.
class CCtoParameter {
public:
    CCtoParameter() = default;
    CCtoParameter(const CCtoParameter&) = delete;
    CCtoParameter& operator=(const CCtoParameter&) = delete;
    virtual ~CCtoParameter() = default;

    // Cursor on the "ctoParameter"; true when "enum", "enumValue" and the reference were read.
    bool Read(CXmlReader* reader);
    // "paramIDRef" (required) and "varDeclarationIDRef" (optional) children of the cursor
    // element; the target is left as it was on failure.
    bool ReadReference(CXmlReader* reader, CParameterReference& reference);

    std::string m_enumName;
    uint64_t m_enumValue = 0;  // a signed 32-bit number widened: -1 has every bit set
    CParameterReference m_reference;
};

using CtoParameterList = std::list<std::unique_ptr<CCtoParameter>>;

// One "ctoConfiguration": its identifier, optional password and parameters.
class CCtoConfiguration {
public:
    CCtoConfiguration() = default;
    CCtoConfiguration(const CCtoConfiguration&) = delete;
    CCtoConfiguration& operator=(const CCtoConfiguration&) = delete;
    virtual ~CCtoConfiguration() = default;

    // A fresh, empty password record (taking over a nonzero tag); true.
    bool CreatePassword();
    // Cursor on the "ctoConfiguration"; both leave it there.
    bool ReadPassword(CXmlReader* reader);
    bool ReadParameters(CXmlReader* reader);
    // The target becomes a copy of the source's parameters; true.
    static bool AssignParameters(CtoParameterList& target, const CtoParameterList& source);

    std::string m_uniqueID;
    std::unique_ptr<CCtoPassword> m_password;  // absent when the description gives none
    CtoParameterList m_parameters;
    uint64_t m_tag = 0;
};

// The "ctoConfigurationList" of a device manager.
class CCtoConfigurationList {
public:
    CCtoConfigurationList() = default;
    CCtoConfigurationList(const CCtoConfigurationList&) = delete;
    CCtoConfigurationList& operator=(const CCtoConfigurationList&) = delete;
    virtual ~CCtoConfigurationList() = default;

    // Cursor on "DeviceManager", left there. Appends the configurations in document order and
    // stops at the first that fails (false); those before it stay. False without a reader.
    bool Read(CXmlReader* reader);
    // The target becomes deep copies of the source's configurations; every copy has a password
    // record (empty when the source had none). True.
    static bool Assign(CCtoConfigurationList& target, const CCtoConfigurationList& source);

    std::list<std::unique_ptr<CCtoConfiguration>> m_configurations;
};

}  // namespace arvo
