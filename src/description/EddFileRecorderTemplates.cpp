// src/description/EddFileRecorderTemplates.cpp
// The "recorderTemplateList" of a data recorder: channel and parameter selections, trigger
// attributes and the trigger conditions every trigger configuration starts from.
#include "description/DataRecorder.h"
#include "description/EddFile.h"
#include "description/Labels.h"
#include "description/ParameterReference.h"
#include "description/ParameterSelection.h"
#include "description/RecorderChannel.h"
#include "description/TriggerCondition.h"
#include "dictionary/ParameterEntry.h"
#include "util/XmlChildWalk.h"

#include <memory>
#include <string>

namespace arvo {

namespace {

// Reads every child of the name into a fresh working object and appends a copy of each one that
// read; an absent name is an empty list. False when one was left out.
template <typename Element, typename ReadOne>
bool ReadTemplateElements(CEddFile& reader, const char* name, std::list<std::unique_ptr<Element>>& list,
                          ReadOne readOne)
{
    bool result = true;
    ForEachChild(reader, name, [&] {
        Element working;
        if (readOne(working)) {
            auto copy = std::make_unique<Element>();
            copy->Copy(working);
            list.push_back(std::move(copy));
        } else {
            result = false;
        }
    });
    return result;
}

}  // namespace

bool CEddFile::ReadRecorderTemplates(CDataRecorder& dataRecorder)
{
    if (!GotoChild("recorderTemplateList")) {
        return false;
    }
    CRecorderTemplates working;
    bool result = ReadChannelSelections(working);
    result = ReadParameterSelections(working) && result;
    result = ReadTriggerAttributes(working) && result;
    result = ReadTriggerConditions(working) && result;
    GotoParent();
    if (result) {
        dataRecorder.m_templates->Copy(working);
    }
    return result;
}

bool CEddFile::ReadChannelSelections(CRecorderTemplates& templates)
{
    return ReadTemplateElements(
        *this, "channelSelection", templates.m_channelSelections, [this](CRecorderChannelSelection& selection) {
            return GetAttribute("uniqueID", &selection.m_uniqueID) && ReadChannelReferences(selection);
        });
}

bool CEddFile::ReadChannelReferences(CRecorderChannelSelection& selection)
{
    bool found = false;
    bool result = true;
    ForEachChild(*this, "channelIDRef", [&] {
        found = true;
        auto reference = std::make_unique<CRecorderChannelReference>();
        if (GetAttribute("uniqueIDRef", &reference->m_channelIDRef)) {
            selection.m_channels.push_back(std::move(reference));
        } else {
            result = false;
        }
    });
    return found && result;
}

bool CEddFile::ReadParameterSelections(CRecorderTemplates& templates)
{
    return ReadTemplateElements(*this, "parameterSelection", templates.m_parameterSelections,
                                [this](CParameterSelection& selection) {
                                    return GetAttribute("uniqueID", &selection.m_uniqueID) &&
                                           ReadSelectionParameterRefs(selection) && ReadSelectionUserLevels(selection);
                                });
}

bool CEddFile::ReadSelectionParameterRefs(CParameterSelection& selection)
{
    bool found = false;
    bool result = true;
    ForEachChild(*this, "paramIDRef", [&] {
        found = true;
        std::string uniqueIDRef;
        if (GetAttribute("uniqueIDRef", &uniqueIDRef)) {
            auto reference = std::make_unique<CParameterReference>();
            reference->SetReference(uniqueIDRef, std::string());
            selection.m_parameterReferences.push_back(std::move(reference));
        } else {
            result = false;
        }
    });
    return found && result;
}

bool CEddFile::ReadTriggerAttributes(CRecorderTemplates& templates)
{
    return ReadTemplateElements(*this, "triggerAttribute", templates.m_triggerAttributes,
                                [this](CTriggerAttribute& attribute) { return ReadTriggerAttribute(attribute); });
}

bool CEddFile::ReadTriggerAttribute(CTriggerAttribute& attribute)
{
    // The references stay present and empty: a trigger hands its channel or parameter to them.
    attribute.m_uniqueID.clear();
    attribute.m_type = 0;
    attribute.m_parameterReference = std::make_unique<CParameterReference>();
    attribute.m_channelReference = std::make_unique<CRecorderChannelReference>();
    attribute.m_valueEntry.reset();
    std::string type;
    if (!GetAttribute("type", &type)) {
        return false;
    }
    std::string uniqueID;
    CLabels labels;
    if (!GetAttribute("uniqueID", &uniqueID) || !ReadLabels(labels)) {
        return false;
    }
    attribute.m_uniqueID = uniqueID;
    attribute.m_labels.Copy(labels);
    // "edit" is the only kind there is; the comparison is exact.
    return type == "edit";
}

bool CEddFile::ReadTriggerConditions(CRecorderTemplates& templates)
{
    return ReadTemplateElements(*this, "triggerCondition", templates.m_triggerConditions,
                                [this](CTriggerCondition& condition) { return ReadTriggerCondition(condition); });
}

namespace {

// What one "triggerConditionHigh", "triggerConditionLow" or "triggerConditionMask" holds.
struct ConditionValueRead {
    CParameterReference reference;
    std::string defaultText;
    std::string encoding;
};

}  // namespace

bool CEddFile::ReadTriggerCondition(CTriggerCondition& condition)
{
    std::string uniqueID;
    if (!GetAttribute("uniqueID", &uniqueID)) {
        return false;
    }
    CParameterReference parameter;
    CParameterReference mode;
    if (!ReadReference("triggerConditionParam", parameter) || !ReadReference("triggerConditionMode", mode)) {
        return false;
    }
    const char* const valueNames[] = {"triggerConditionHigh", "triggerConditionLow", "triggerConditionMask"};
    ConditionValueRead values[3];
    for (int i = 0; i < 3; ++i) {
        if (!GotoChild(valueNames[i])) {
            return false;
        }
        const bool read = ReadReference(std::string(), values[i].reference) &&
                          ReadChildValueText("defaultValue", values[i].defaultText, values[i].encoding);
        GotoParent();
        if (!read) {
            return false;
        }
    }
    condition.m_uniqueID = uniqueID;
    condition.m_triggerConditionParam.Copy(parameter);
    condition.m_triggerConditionMode.Copy(mode);
    const CTriggerCondition::ValueSlot slots[] = {CTriggerCondition::ValueSlot::High, CTriggerCondition::ValueSlot::Low,
                                                  CTriggerCondition::ValueSlot::Mask};
    for (int i = 0; i < 3; ++i) {
        condition.CreateValue(slots[i]);
        if (!condition.Value(slots[i])->SetDefault(values[i].reference, values[i].defaultText, values[i].encoding)) {
            return false;
        }
    }
    return true;
}

}  // namespace arvo
