// src/description/EddFileRecorderResolution.cpp
// After a whole description is read: the data recorders' channel parameter selections, the mode
// entries and trigger attributes of their trigger configurations, their triggers' conditional
// supports and the values of their recorder configurations.
#include "description/ApplicationProcess.h"
#include "description/Configuration.h"
#include "description/DataRecorder.h"
#include "description/EddFile.h"
#include "description/FindByUniqueID.h"
#include "description/ParameterConditionalSupport.h"
#include "description/ParameterConfiguration.h"
#include "description/ParameterDataTypes.h"
#include "description/ParameterEnumDataType.h"
#include "description/ParameterSelection.h"
#include "description/ParameterTemplates.h"
#include "description/ParameterValue.h"
#include "description/RecorderChannel.h"
#include "description/RecorderConfiguration.h"
#include "description/Trigger.h"
#include "description/TriggerCondition.h"
#include "dictionary/ParameterDictionary.h"
#include "dictionary/ParameterEntry.h"

#include <memory>
#include <string>
#include <vector>

namespace arvo {

namespace {

// The channel's parameter-selection texts: each found selection is appended as a copy; a text
// that names nothing is passed over.
void ResolveChannelSelections(CRecorderChannel& channel, const CRecorderTemplates& templates)
{
    for (const std::string& uniqueID : channel.m_parameterSelectionIDRefs) {
        if (const CParameterSelection* selection = templates.FindParameterSelection(uniqueID)) {
            channel.m_parameterSelections.push_back(selection->Clone());
        }
    }
}

}  // namespace

bool CEddFile::ResolveTriggerConfiguration(CTriggerConfiguration& configuration, const CRecorderTemplates& templates,
                                           const CParameterDataTypes& dataTypes)
{
    bool result = true;
    std::vector<const CTriggerConditionValue*> values;
    for (const auto& condition : configuration.m_triggerConditions) {
        // The mode text is always looked up: an unconfigured condition names no mode.
        if (const CParameterEnumEntry* mode = dataTypes.FindEnumEntry(condition->m_triggerConditionModeValue)) {
            condition->m_modeEntry = mode->Clone();
        } else {
            result = false;
        }
        for (const CTriggerConditionValue* value :
             {condition->m_highValue.get(), condition->m_lowValue.get(), condition->m_maskValue.get()}) {
            if (value != nullptr) {
                values.push_back(value);
            }
        }
    }
    // Each attribute the values name is copied once, in the order it is first named.
    for (const CTriggerConditionValue* value : values) {
        const std::string& uniqueID = value->m_triggerAttributeIDRef;
        if (uniqueID.empty() || configuration.FindAttribute(uniqueID) != nullptr) {
            continue;
        }
        if (const CTriggerAttribute* attribute = FindByUniqueID(templates.m_triggerAttributes, uniqueID)) {
            auto copy = std::make_unique<CTriggerAttribute>();
            copy->Copy(*attribute);
            configuration.m_triggerAttributes.push_back(std::move(copy));
        }
    }
    return result;
}

bool CEddFile::ResolveTrigger(CTriggerBase* trigger, const CRecorderTemplates& templates, CApplicationProcess& process,
                              const ResolveContext& context)
{
    if (trigger == nullptr) {
        return true;
    }
    bool result = true;
    if (trigger->m_configuration) {
        result = ResolveTriggerConfiguration(*trigger->m_configuration, templates, *process.m_dataTypes);
    }
    for (const auto& mode : trigger->m_modes) {
        if (mode->m_configuration) {
            result = ResolveTriggerConfiguration(*mode->m_configuration, templates, *process.m_dataTypes) && result;
        }
    }
    if (!trigger->m_conditionalSupportIDRef.empty()) {
        const CParameterConditionalSupport* support =
            process.m_templates->FindConditionalSupport(trigger->m_conditionalSupportIDRef);
        if (support != nullptr) {
            trigger->m_conditionalSupport = support->Clone();
        } else {
            result = false;
        }
    }
    if (trigger->m_conditionalSupport) {
        result = ResolveConditionalSupport(trigger->m_conditionalSupport.get(), context) && result;
    }
    // The channel or parameter now reaches the attributes just copied in.
    return trigger->ResolveReference() && result;
}

bool CEddFile::ResolveRecorderConfiguration(CRecorderConfiguration& recorderConfiguration,
                                            const ResolveContext& context)
{
    // A recorder configuration's values resolve as any configuration's do.
    return ResolveConfigurationValues(recorderConfiguration.m_configuration.get(), context);
}

bool CEddFile::ResolveRecorders(std::list<std::unique_ptr<CDataRecorderBase>>& dataRecorders,
                                CApplicationProcess& process, const ResolveContext& context)
{
    bool result = true;
    for (const auto& base : dataRecorders) {
        auto* recorder = dynamic_cast<CDataRecorder*>(base.get());
        if (recorder == nullptr) {
            continue;
        }
        if (const CRecorderTemplates* templates = recorder->m_templates.get()) {
            for (const auto& channel : recorder->m_channels) {
                ResolveChannelSelections(*channel, *templates);
            }
            for (const auto& group : recorder->m_triggerGroups) {
                for (const auto& trigger : group->m_triggers) {
                    result = ResolveTrigger(trigger.get(), *templates, process, context) && result;
                }
            }
        }
        for (const auto& configuration : recorder->m_recorderConfigurations) {
            result = ResolveRecorderConfiguration(*configuration, context) && result;
        }
    }
    return result;
}

}  // namespace arvo
