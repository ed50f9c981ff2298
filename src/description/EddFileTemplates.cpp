// src/description/EddFileTemplates.cpp
// The "templateList" of a description (allowed values, conditional supports, flags shared by many
// parameters), the "allowedValues" and "range" elements and the IDRef readers.
#include "description/EddFile.h"

#include "description/ParameterAllowedValues.h"
#include "description/ParameterConditionalSupport.h"
#include "description/ParameterConfiguration.h"
#include "description/ParameterFlags.h"
#include "description/ParameterRange.h"
#include "description/ParameterRestriction.h"
#include "description/ParameterTemplates.h"
#include "description/ParameterValue.h"
#include "util/DataConversionHelper.h"
#include "util/XmlChildWalk.h"

#include <cstring>
#include <list>
#include <memory>
#include <string>
#include <vector>

namespace arvo {

namespace {

bool NameBeginsWith(const XmlNode* node, const char* prefix)
{
    return node->type() == rapidxml::node_element && node->name_size() >= std::strlen(prefix) &&
           std::strncmp(node->name(), prefix, std::strlen(prefix)) == 0;
}

}  // namespace

bool CEddFile::ReadTemplateList(CParameterTemplates& templates)
{
    templates.m_allowedValues.clear();
    templates.m_configurationSets.clear();
    templates.m_conditionalSupports.clear();
    templates.m_flags.clear();
    if (!GotoChild("templateList")) {
        return false;
    }
    const bool allowedValues = ReadAllowedValuesList(templates);
    const bool supports = ReadConditionalSupportList(templates);
    const bool configurationSets = ReadValueConfigurationSetList(templates);
    const bool flags = ReadFlagsList(templates);
    GotoParent();
    return allowedValues && supports && configurationSets && flags;
}

bool CEddFile::ReadAllowedValuesList(CParameterTemplates& templates)
{
    bool result = true;
    CParameterAllowedValues allowedValues;
    ForEachChild(*this, "allowedValues", [&] {
        if (ReadAllowedValues(allowedValues)) {
            auto copy = std::make_unique<CParameterAllowedValues>();
            copy->Copy(allowedValues);
            templates.m_allowedValues.push_back(std::move(copy));
        } else {
            result = false;
        }
        PostProgressStep();
    });
    return result;
}

bool CEddFile::ReadConditionalSupportList(CParameterTemplates& templates)
{
    bool result = true;
    CParameterConditionalSupport support;
    ForEachChild(*this, "conditionalSupport", [&] {
        if (ReadConditionalSupport(support, false)) {
            templates.m_conditionalSupports.push_back(support.Clone());
        } else {
            result = false;
        }
        PostProgressStep();
    });
    return result;
}

bool CEddFile::ReadFlagsList(CParameterTemplates& templates)
{
    bool result = true;
    CParameterFlags flags;
    ForEachChild(*this, "flags", [&] {
        if (ReadFlags(flags)) {
            templates.AddFlags(flags);
        } else {
            result = false;
        }
        PostProgressStep();
    });
    return result;
}

bool CEddFile::ReadAllowedValues(CParameterAllowedValues& allowedValues)
{
    allowedValues.Reset();
    std::string uniqueID;
    std::string varDeclarationIDRef;
    GetAttribute("uniqueID", &uniqueID);
    GetAttribute("varDeclarationIDRef", &varDeclarationIDRef);
    const bool childrenRead = ReadRanges(allowedValues) && ReadValueEntries(allowedValues) &&
                              ReadEnumEntryIDRefs(allowedValues) && ReadValueConfigurationSetIDRefs(allowedValues) &&
                              ReadValueConfigurationSets(allowedValues) && ReadUserLevelIDRefs(allowedValues);
    if (!childrenRead) {
        return false;
    }
    CParameterConditionalSupport support;
    std::string supportRef;
    if (!ReadConditionalSupport(support, true)) {
        ReadConditionalSupportIDRef(supportRef);
    }
    allowedValues.SetDefinition(uniqueID, varDeclarationIDRef, &support, supportRef);
    return true;
}

bool CEddFile::ReadRanges(CParameterAllowedValues& allowedValues)
{
    bool result = true;
    CParameterRange range;
    ForEachChild(*this, "range", [&] {
        if (ReadRange(range)) {
            auto copy = std::make_unique<CParameterRange>();
            copy->Copy(range);
            allowedValues.m_ranges.push_back(std::move(copy));
        } else {
            result = false;
        }
    });
    return result;
}

bool CEddFile::ReadRange(CParameterRange& range)
{
    range.m_minValues.clear();
    range.m_maxValues.clear();
    range.m_conditionalSupport.reset();
    range.m_conditionalSupportRef.clear();
    if (!ReadMinValues(range) || !ReadMaxValues(range)) {
        return false;
    }
    CParameterConditionalSupport support;
    std::string supportRef;
    if (!ReadConditionalSupport(support, true)) {
        ReadConditionalSupportIDRef(supportRef);
    }
    if (!support.m_uniqueID.empty()) {
        range.m_conditionalSupport = support.Clone();
    }
    range.m_conditionalSupportRef = supportRef;
    return true;
}

namespace {

// The value elements of that name under the cursor, each read in place and appended as a copy.
bool ReadValueList(CEddFile& reader, const char* name, std::list<std::unique_ptr<CParameterValue>>& values)
{
    bool result = true;
    CParameterValue value;
    ForEachChild(reader, name, [&] {
        if (reader.ReadValue(value, false, name)) {
            values.push_back(CParameterValue::Clone(value));
        } else {
            result = false;
        }
    });
    return result;
}

}  // namespace

bool CEddFile::ReadValueEntries(CParameterAllowedValues& allowedValues)
{
    return ReadValueList(*this, "valueEntry", allowedValues.m_values);
}

bool CEddFile::ReadMinValues(CParameterRange& range)
{
    return ReadValueList(*this, "minValue", range.m_minValues);
}

bool CEddFile::ReadMaxValues(CParameterRange& range)
{
    return ReadValueList(*this, "maxValue", range.m_maxValues);
}

bool CEddFile::ReadValueConfigurationSets(CParameterAllowedValues& allowedValues)
{
    CParameterConfigurationSet set;
    if (HasChild("valueConfigurationSet")) {
        bool result = true;
        ForEachChild(*this, "valueConfigurationSet", [&] {
            if (ReadValueConfigurationSet(set)) {
                allowedValues.AddConfigurationSet(set);
            } else {
                result = false;
            }
            PostProgressStep();
        });
        return result;
    }
    if (!HasChild("valueConfiguration")) {
        return true;
    }
    // The allowed values element itself is the one set of its configurations.
    if (!ReadValueConfigurationSet(set)) {
        return false;
    }
    return allowedValues.AddConfigurationSet(set);
}

bool CEddFile::ReadIDRefTexts(const char* childName, std::vector<std::string>& texts)
{
    bool result = true;
    ForEachChild(*this, childName, [&] {
        std::string text;
        if (GetAttribute("uniqueIDRef", &text)) {
            texts.push_back(text);
        } else {
            result = false;
        }
    });
    return result;
}

bool CEddFile::ReadEnumEntryIDRefs(CParameterAllowedValues& allowedValues)
{
    return ReadIDRefTexts("enumEntryIDRef", allowedValues.m_enumEntryRefs);
}

bool CEddFile::ReadValueConfigurationSetIDRefs(CParameterAllowedValues& allowedValues)
{
    return ReadIDRefTexts("valueConfigurationSetIDRef", allowedValues.m_configurationSetRefs);
}

bool CEddFile::ReadUserLevelIDRefs(CParameterAllowedValues& allowedValues)
{
    if (!GotoChild("userLevels")) {
        return true;
    }
    const bool result = ReadIDRefTexts("userLevelIDRef", allowedValues.m_userLevelRefs);
    GotoParent();
    return result;
}

namespace {

// The first child's "uniqueIDRef"; false (text unchanged) without the child or the attribute.
bool ReadFirstIDRef(CXmlReader& reader, const char* childName, std::string& text)
{
    if (!reader.GotoChild(childName)) {
        return false;
    }
    const bool read = reader.GetAttribute("uniqueIDRef", &text);
    reader.GotoParent();
    return read;
}

}  // namespace

bool CEddFile::ReadDataTypeIDRef(std::string& dataTypeIDRef)
{
    return ReadFirstIDRef(*this, "dataTypeIDRef", dataTypeIDRef);
}

bool CEddFile::ReadConditionalSupportIDRef(std::string& conditionalSupportIDRef)
{
    return ReadFirstIDRef(*this, "conditionalSupportIDRef", conditionalSupportIDRef);
}

bool CEddFile::ReadFlags(CParameterFlags& flags)
{
    flags.Reset();
    std::string uniqueID;
    bool ok = GetAttribute("uniqueID", &uniqueID);
    std::string text;
    if (ok && GotoChild("Access")) {
        std::string readRestriction;
        std::string writeRestriction;
        GetText(&text);
        GetAttribute("ReadRestrictions", &readRestriction);
        GetAttribute("WriteRestrictions", &writeRestriction);
        ok = flags.SetAccess(text, readRestriction, writeRestriction);
        GotoParent();
    }
    if (ok && GetChildText("PdoMapping", 0, &text)) {
        ok = flags.SetPdoMapping(text);
    }
    if (ok && GetChildText("Backup", 0, &text)) {
        ok = flags.SetBackup(text);
    }
    if (ok && GetChildText("Set", 0, &text)) {
        flags.m_set = text == "1" ? 1 : 0;
    }
    if (ok && GetChildText("Setting", 0, &text)) {
        ok = flags.SetSetting(text);
    }
    ok = ok && ReadFieldbusRestrictions(flags) && ReadControllerRestriction(flags);
    if (ok && GetChildText("CtoParameter", 0, &text)) {
        int32_t number = 0;
        ok = CDataConversionHelper::DecStringToInt32(text, &number);
        if (ok) {
            flags.m_ctoParameter = number;
        }
    }
    if (ok) {
        flags.SetUniqueID(uniqueID);
    }
    return ok;
}

namespace {

// Walks the cursor element's children whose names begin with the prefix, each with the cursor on
// it, until visit answers false or stop is asked for; the cursor ends where it started.
template <typename Visit>
bool ForEachPrefixedChild(CXmlReader& reader, const char* prefix, bool onlyFirst, Visit visit)
{
    XML_PARSER* parser = reader.GetParser();
    XmlNode* const parent = parser != nullptr ? parser->GetCursor() : nullptr;
    if (parent == nullptr) {
        return true;
    }
    bool result = true;
    for (XmlNode* child = parent->first_node(); child != nullptr && result; child = child->next_sibling()) {
        if (!NameBeginsWith(child, prefix)) {
            continue;
        }
        parser->SetCursor(child);
        result = visit();
        parser->SetCursor(parent);
        if (onlyFirst) {
            break;
        }
    }
    return result;
}

template <typename Restriction>
bool ReadRestriction(CXmlReader& reader, std::vector<Restriction>& restrictions)
{
    std::string type;
    std::string restrictionText;
    if (!reader.GetAttribute("type", &type) || !reader.GetAttribute("restrictions", &restrictionText)) {
        return false;
    }
    Restriction restriction;
    restriction.SetType(type, restrictionText);
    restrictions.push_back(restriction);
    return true;
}

}  // namespace

bool CEddFile::ReadFieldbusRestrictions(CParameterFlags& flags)
{
    return ForEachPrefixedChild(*this, "Fieldbus", false,
                                [&] { return ReadRestriction(*this, flags.m_fieldbusRestrictions); });
}

bool CEddFile::ReadControllerRestriction(CParameterFlags& flags)
{
    return ForEachPrefixedChild(*this, "Controller", true,
                                [&] { return ReadRestriction(*this, flags.m_controllerTypeRestrictions); });
}

}  // namespace arvo
