// src/description/EddFileTriggerGroups.cpp
// The "triggerGroupSelection" of a data recorder: trigger groups with their channel, parameter
// and plain triggers, the triggers' modes and the settings of their trigger conditions.
#include "description/DataRecorder.h"
#include "description/EddFile.h"
#include "description/FindByUniqueID.h"
#include "description/Labels.h"
#include "description/ParameterReference.h"
#include "description/ParameterSelection.h"
#include "description/RecorderChannel.h"
#include "description/Trigger.h"
#include "description/TriggerCondition.h"
#include "util/XmlChildWalk.h"

#include <algorithm>
#include <memory>
#include <string>

namespace arvo {

namespace {

// The condition copies a trigger holds in its modes and its own configuration.
uint64_t ConditionCopiesOf(const CTriggerBase& trigger)
{
    uint64_t copies = trigger.m_configuration ? trigger.m_configuration->m_triggerConditions.size() : 0;
    for (const auto& mode : trigger.m_modes) {
        if (mode->m_configuration) {
            copies += mode->m_configuration->m_triggerConditions.size();
        }
    }
    return copies;
}

}  // namespace

bool CEddFile::ReserveConditionCopies(uint64_t copies)
{
    if (copies > kMaxConditionCopiesPerRecorder - m_conditionCopies) {
        return false;
    }
    m_conditionCopies += copies;
    return true;
}

bool CEddFile::ReadTriggerGroups(CDataRecorder& dataRecorder)
{
    if (!GotoChild("triggerGroupSelection")) {
        return false;
    }
    bool result = true;
    ForEachChild(*this, "triggerGroup", [&] {
        CTriggerGroup working;
        if (ReadTriggerGroup(working, *dataRecorder.m_templates)) {
            dataRecorder.m_triggerGroups.push_back(working.Clone());
        } else {
            result = false;
        }
    });
    GotoParent();
    return result;
}

bool CEddFile::ReadTriggerGroup(CTriggerGroup& group, const CRecorderTemplates& templates)
{
    group.Reset();
    std::string uniqueID;
    CLabels labels;
    if (!GetAttribute("uniqueID", &uniqueID) || !ReadLabels(labels) || !ReadTriggerSelection(group, templates)) {
        return false;
    }
    group.m_uniqueID = uniqueID;
    group.m_labels.Copy(labels);
    return true;
}

bool CEddFile::ReadTriggerSelection(CTriggerGroup& group, const CRecorderTemplates& templates)
{
    if (!GotoChild("triggerSelection")) {
        return false;
    }
    bool result = true;
    if (GotoChild("channelSelectionIDRef")) {
        result = ReadChannelTriggers(group, templates);
        GotoParent();
        if (!result) {
            GotoParent();
            return false;
        }
    }
    if (GotoChild("parameterSelectionIDRef")) {
        result = ReadParameterTriggers(group, templates);
        GotoParent();
    }
    if (result && GotoChild("trigger")) {
        result = ReadTriggers(group, templates);
        GotoParent();
    }
    GotoParent();
    return result;
}

// One clone of the working trigger per member of the selection, each given its member first.
// The working trigger only lends its copies, so they are counted once per clone.
template <typename Trigger, typename Member, typename Give>
bool CEddFile::AddSelectionTriggers(CTriggerGroup& group, Trigger& trigger,
                                    const std::list<std::unique_ptr<Member>>* members, Give give)
{
    const uint64_t perTrigger = ConditionCopiesOf(trigger);
    m_conditionCopies -= std::min(perTrigger, m_conditionCopies);
    if (members == nullptr) {
        return true;
    }
    if (perTrigger != 0 && !ReserveConditionCopies(perTrigger * members->size())) {
        return false;
    }
    for (const auto& member : *members) {
        give(trigger, *member);
        trigger.ResolveReference();
        group.m_triggers.push_back(trigger.Clone());
    }
    return true;
}

bool CEddFile::ReadChannelTriggers(CTriggerGroup& group, const CRecorderTemplates& templates)
{
    CTriggerChannel trigger;
    std::string uniqueIDRef;
    if (!GetAttribute("uniqueIDRef", &uniqueIDRef) || !ReadTriggerModes(trigger, templates)) {
        return false;
    }
    const CRecorderChannelSelection* selection = FindByUniqueID(templates.m_channelSelections, uniqueIDRef);
    return AddSelectionTriggers(group, trigger, selection != nullptr ? &selection->m_channels : nullptr,
                                [](CTriggerChannel& channelTrigger, const CRecorderChannelReference& reference) {
                                    channelTrigger.m_channelReference.Copy(reference);
                                });
}

bool CEddFile::ReadParameterTriggers(CTriggerGroup& group, const CRecorderTemplates& templates)
{
    CTriggerParameter trigger;
    std::string uniqueIDRef;
    if (!GetAttribute("uniqueIDRef", &uniqueIDRef) || !ReadTriggerModes(trigger, templates)) {
        return false;
    }
    const CParameterSelection* selection = templates.FindParameterSelection(uniqueIDRef);
    return AddSelectionTriggers(group, trigger, selection != nullptr ? &selection->m_parameterReferences : nullptr,
                                [](CTriggerParameter& parameterTrigger, const CParameterReference& reference) {
                                    parameterTrigger.m_parameterReference.Copy(reference);
                                });
}

bool CEddFile::ReadTriggers(CTriggerGroup& group, const CRecorderTemplates& templates)
{
    bool result = true;
    do {
        CTrigger working;
        if (ReadTrigger(working, templates)) {
            group.m_triggers.push_back(working.Clone());
        } else {
            result = false;
        }
    } while (GotoNextSibling("trigger"));
    return result;
}

bool CEddFile::ReadTrigger(CTrigger& trigger, const CRecorderTemplates& templates)
{
    trigger.Reset();
    trigger.m_uniqueID.clear();
    trigger.m_labels.Clear();
    std::string uniqueID;
    CLabels labels;
    if (!GetAttribute("uniqueID", &uniqueID) || !ReadLabels(labels)) {
        return false;
    }
    // Settings of its own only stand in for a missing mode selection: a mode that does not read
    // fails the trigger, as it fails a channel or parameter trigger.
    const bool hasModeSelection = HasChild("triggerModeSelection");
    if (!ReadTriggerModes(trigger, templates)) {
        if (hasModeSelection) {
            return false;
        }
        CTriggerConfiguration configuration;
        if (!ReadTriggerConditionRefs(configuration, templates)) {
            return false;
        }
        trigger.m_configuration = std::make_unique<CTriggerConfiguration>();
        trigger.m_configuration->Copy(configuration);
    }
    if (!ReadConditionalSupportIDRef(trigger.m_conditionalSupportIDRef)) {
        trigger.m_conditionalSupportIDRef.clear();
    }
    trigger.m_uniqueID = uniqueID;
    trigger.m_labels.Copy(labels);
    return true;
}

bool CEddFile::ReadTriggerModes(CTriggerBase& trigger, const CRecorderTemplates& templates)
{
    if (!GotoChild("triggerModeSelection")) {
        return false;
    }
    bool result = true;
    ForEachChild(*this, "triggerMode", [&] {
        CTriggerMode working;
        if (ReadTriggerMode(working, templates)) {
            trigger.m_modes.push_back(working.Clone());
        } else {
            result = false;
        }
    });
    GotoParent();
    return result;
}

bool CEddFile::ReadTriggerMode(CTriggerMode& mode, const CRecorderTemplates& templates)
{
    mode.m_configuration.reset();
    CTriggerConfiguration configuration;
    std::string uniqueID;
    CLabels labels;
    if (!GetAttribute("uniqueID", &uniqueID) || !ReadLabels(labels) ||
        !ReadTriggerConditionRefs(configuration, templates)) {
        return false;
    }
    mode.m_uniqueID = uniqueID;
    mode.m_labels.Copy(labels);
    mode.m_configuration = std::make_unique<CTriggerConfiguration>();
    mode.m_configuration->Copy(configuration);
    return true;
}

bool CEddFile::ReadTriggerConditionRefs(CTriggerConfiguration& configuration, const CRecorderTemplates& templates)
{
    configuration.m_triggerConditions.clear();
    if (!ReserveConditionCopies(templates.m_triggerConditions.size())) {
        return false;
    }
    for (const auto& condition : templates.m_triggerConditions) {
        auto copy = std::make_unique<CTriggerCondition>();
        copy->Copy(*condition);
        configuration.m_triggerConditions.push_back(std::move(copy));
    }
    bool result = true;
    ForEachChild(*this, "triggerConditionIDRef", [&] {
        std::string uniqueIDRef;
        CTriggerCondition* named = nullptr;
        if (GetAttribute("uniqueIDRef", &uniqueIDRef)) {
            for (const auto& condition : configuration.m_triggerConditions) {
                if (condition->m_uniqueID == uniqueIDRef) {
                    named = condition.get();
                    break;
                }
            }
        }
        if (named == nullptr || !ReadTriggerConditionSettings(*named)) {
            result = false;
        }
    });
    return result;
}

bool CEddFile::ReadTriggerConditionSettings(CTriggerCondition& condition)
{
    CParameterReference parameter;
    int32_t selectedChannel = 0;
    int32_t selectedParameter = 0;
    if (!ReadTriggerConditionParamValue(parameter, selectedChannel, selectedParameter)) {
        return false;
    }
    condition.m_triggerConditionParamValue = CParameterReference::Clone(parameter);
    condition.m_selectedChannel = selectedChannel;
    condition.m_selectedParameter = selectedParameter;
    std::string modeValue;
    if (!ReadTriggerConditionModeValue(modeValue)) {
        return false;
    }
    condition.m_triggerConditionModeValue = modeValue;
    struct Setting {
        const char* elementName;
        CTriggerCondition::ValueSlot slot;
        bool required;
    };
    const Setting settings[] = {{"triggerConditionHighValue", CTriggerCondition::ValueSlot::High, true},
                                {"triggerConditionLowValue", CTriggerCondition::ValueSlot::Low, false},
                                {"triggerConditionMaskValue", CTriggerCondition::ValueSlot::Mask, false}};
    for (const Setting& setting : settings) {
        std::string valueText;
        std::string encoding;
        std::string attributeIDRef;
        if (!ReadTriggerConditionValue(setting.elementName, valueText, encoding, attributeIDRef)) {
            if (setting.required) {
                return false;
            }
            continue;  // the template's value stays
        }
        condition.CreateValue(setting.slot);
        if (!condition.Value(setting.slot)->SetValue(valueText, encoding, attributeIDRef)) {
            return false;
        }
    }
    return true;
}

bool CEddFile::ReadTriggerConditionParamValue(CParameterReference& reference, int32_t& selectedChannel,
                                              int32_t& selectedParameter)
{
    if (!GotoChild("triggerConditionParamValue")) {
        return false;
    }
    bool result = false;
    if (GotoChild("paramIDRef")) {
        std::string uniqueIDRef;
        result = GetAttribute("uniqueIDRef", &uniqueIDRef) && reference.SetReference(uniqueIDRef, std::string());
        GotoParent();
    } else if (HasChild("selectedChannel")) {
        selectedChannel = 1;
        result = true;
    } else if (HasChild("selectedParameter")) {
        selectedParameter = 1;
        result = true;
    }
    GotoParent();
    return result;
}

bool CEddFile::ReadTriggerConditionModeValue(std::string& modeValue)
{
    if (!GotoChild("triggerConditionModeValue")) {
        return false;
    }
    bool result = false;
    if (GotoChild("enumEntryIDRef")) {
        result = GetAttribute("uniqueIDRef", &modeValue);
        GotoParent();
    }
    GotoParent();
    return result;
}

bool CEddFile::ReadTriggerConditionValue(const std::string& elementName, std::string& valueText,
                                         std::string& encodingText, std::string& attributeIDRef)
{
    if (!GotoChild(elementName)) {
        return false;
    }
    valueText.clear();
    encodingText.clear();
    attributeIDRef.clear();
    bool result = false;
    if (ReadChildValueText("value", valueText, encodingText)) {
        result = true;
    } else if (GotoChild("triggerAttributeIDRef")) {
        result = GetAttribute("uniqueIDRef", &attributeIDRef);
        GotoParent();
    }
    GotoParent();
    return result;
}

}  // namespace arvo
