// src/description/CtoConfiguration.cpp
#include "description/CtoConfiguration.h"

#include "util/XmlReader.h"
#include "util/XmlTextHelpers.h"

namespace arvo {

namespace {

// "enumValue": decimal or "0x"/"#x" hexadecimal, taken as a signed 32-bit number and widened
// with its sign, so "-1" (or "0xFFFFFFFF") sets every bit.
uint64_t WidenedEnumValue(const std::string& text)
{
    uint32_t low = 0;
    (void)TextToUInt32(text, &low);
    return static_cast<uint64_t>(static_cast<int64_t>(static_cast<int32_t>(low)));
}

}  // namespace

CCtoPassword& CCtoPassword::Assign(const CCtoPassword& source)
{
    if (&source != this) {
        m_text.Assign(source.m_text);
        m_tag = source.m_tag;
    }
    return *this;
}

bool CCtoParameter::Read(CXmlReader* reader)
{
    std::string valueText;
    const bool hasName = reader->GetAttribute("enum", &m_enumName);
    const bool hasValue = reader->GetAttribute("enumValue", &valueText);
    if (hasValue) {
        m_enumValue = WidenedEnumValue(valueText);
    }
    if (!hasName || !hasValue) {
        return false;
    }
    CParameterReference reference;
    if (!ReadReference(reader, reference)) {
        return false;
    }
    m_reference.Copy(reference);
    return true;
}

bool CCtoParameter::ReadReference(CXmlReader* reader, CParameterReference& reference)
{
    bool result = false;
    std::string paramIDRef;
    std::string varDeclarationIDRef;
    if (reader->GotoChild("paramIDRef")) {
        result = reader->GetAttribute("uniqueIDRef", &paramIDRef);
        reader->GotoParent();
    }
    if (reader->GotoChild("varDeclarationIDRef")) {
        if (result && !reader->GetAttribute("uniqueIDRef", &varDeclarationIDRef)) {
            result = false;
        }
        reader->GotoParent();
    }
    return result && reference.SetReference(paramIDRef, varDeclarationIDRef);
}

bool CCtoConfiguration::CreatePassword()
{
    m_password = std::make_unique<CCtoPassword>();
    if (m_tag != 0) {
        m_password->m_tag = m_tag;
    }
    return true;
}

bool CCtoConfiguration::ReadPassword(CXmlReader* reader)
{
    if (!reader->GotoChild("ctoPassword")) {
        return true;
    }
    (void)CreatePassword();
    std::string text;
    if (reader->GetText(&text)) {
        m_password->m_text.Set(text);
    }
    CSecretText::WipeString(text);
    reader->GotoParent();
    return true;
}

bool CCtoConfiguration::ReadParameters(CXmlReader* reader)
{
    if (!reader->GotoChild("ctoParameter")) {
        return false;
    }
    bool result = true;
    do {
        auto parameter = std::make_unique<CCtoParameter>();
        if (!parameter->Read(reader)) {
            result = false;
            break;
        }
        m_parameters.push_back(std::move(parameter));
    } while (reader->GotoNextSibling("ctoParameter"));
    reader->GotoParent();
    return result;
}

bool CCtoConfiguration::AssignParameters(CtoParameterList& target, const CtoParameterList& source)
{
    if (&target == &source) {
        return true;
    }
    target.clear();
    for (const auto& parameter : source) {
        auto copy = std::make_unique<CCtoParameter>();
        copy->m_enumName = parameter->m_enumName;
        copy->m_enumValue = parameter->m_enumValue;
        copy->m_reference.Copy(parameter->m_reference);
        target.push_back(std::move(copy));
    }
    return true;
}

bool CCtoConfigurationList::Read(CXmlReader* reader)
{
    if (reader == nullptr) {
        return false;
    }
    if (!reader->GotoChild("ctoConfigurationList")) {
        return true;
    }
    bool result = true;
    if (reader->GotoChild("ctoConfiguration")) {
        do {
            auto configuration = std::make_unique<CCtoConfiguration>();
            if (!reader->GetAttribute("uniqueID", &configuration->m_uniqueID) || !configuration->ReadPassword(reader) ||
                !configuration->ReadParameters(reader)) {
                result = false;
                break;
            }
            m_configurations.push_back(std::move(configuration));
        } while (reader->GotoNextSibling("ctoConfiguration"));
        reader->GotoParent();
    }
    reader->GotoParent();
    return result;
}

bool CCtoConfigurationList::Assign(CCtoConfigurationList& target, const CCtoConfigurationList& source)
{
    if (&target == &source) {
        return true;
    }
    target.m_configurations.clear();
    for (const auto& configuration : source.m_configurations) {
        auto copy = std::make_unique<CCtoConfiguration>();
        (void)copy->CreatePassword();
        copy->m_uniqueID = configuration->m_uniqueID;
        if (configuration->m_password) {
            copy->m_password->Assign(*configuration->m_password);
        }
        copy->m_tag = configuration->m_tag;
        (void)CCtoConfiguration::AssignParameters(copy->m_parameters, configuration->m_parameters);
        target.m_configurations.push_back(std::move(copy));
    }
    return true;
}

}  // namespace arvo
