#include "description/DataRecorder.h"

#include "description/FindByUniqueID.h"
#include "description/ParameterSelection.h"
#include "description/RecorderChannel.h"
#include "description/RecorderConfiguration.h"
#include "description/Trigger.h"
#include "description/TriggerCondition.h"

namespace arvo {

namespace {

template <typename Member>
void CopyList(std::list<std::unique_ptr<Member>>& target, const std::list<std::unique_ptr<Member>>& source)
{
    target.clear();
    for (const auto& member : source) {
        auto copy = std::make_unique<Member>();
        copy->Copy(*member);
        target.push_back(std::move(copy));
    }
}

template <size_t N>
void CopyReferences(const std::array<CParameterReference*, N>& target,
                    const std::array<CParameterReference*, N>& source)
{
    for (size_t i = 0; i < N; ++i) {
        target[i]->Copy(*source[i]);
    }
}

}  // namespace

// --- CRecorderTemplates ---

CRecorderTemplates::CRecorderTemplates() = default;
CRecorderTemplates::~CRecorderTemplates() = default;

void CRecorderTemplates::Reset()
{
    m_channelSelections.clear();
    m_parameterSelections.clear();
    m_triggerAttributes.clear();
    m_triggerConditions.clear();
}

CRecorderTemplates& CRecorderTemplates::Copy(const CRecorderTemplates& source)
{
    if (&source == this) {
        return *this;
    }
    CopyList(m_channelSelections, source.m_channelSelections);
    CopyList(m_parameterSelections, source.m_parameterSelections);
    CopyList(m_triggerAttributes, source.m_triggerAttributes);
    CopyList(m_triggerConditions, source.m_triggerConditions);
    return *this;
}

CParameterSelection* CRecorderTemplates::FindParameterSelection(const std::string& uniqueID) const
{
    return FindByUniqueID(m_parameterSelections, uniqueID);
}

// --- CRecorderBuffer, CRecorderParameters ---

CRecorderBuffer::CRecorderBuffer() = default;
CRecorderBuffer::~CRecorderBuffer() = default;

std::array<CParameterReference*, 6> CRecorderBuffer::References()
{
    return {&m_paramBuffer,         &m_paramSamplingPeriod,      &m_paramPrecedingSamplesRatio,
            &m_paramMaxNbOfSamples, &m_paramNbOfRecordedSamples, &m_paramStartOffset};
}

void CRecorderBuffer::Reset()
{
    for (CParameterReference* reference : References()) {
        reference->Reset();
    }
}

CRecorderBuffer& CRecorderBuffer::Copy(const CRecorderBuffer& source)
{
    if (&source != this) {
        Reset();
        CopyReferences(References(), const_cast<CRecorderBuffer&>(source).References());
        m_inUse = source.m_inUse;
    }
    return *this;
}

CRecorderParameters::CRecorderParameters() = default;
CRecorderParameters::~CRecorderParameters() = default;

std::array<CParameterReference*, 8> CRecorderParameters::References()
{
    return {&m_paramSamplingPeriod,      &m_paramPrecedingSamples,    &m_paramMaxNbOfSamples,
            &m_paramNbOfRecordedSamples, &m_paramBufferTimestamp,     &m_paramRecorderSnapshot,
            &m_paramRecorderControlWord, &m_paramRecorderStatusWord};
}

void CRecorderParameters::Reset()
{
    for (CParameterReference* reference : References()) {
        reference->Reset();
    }
}

CRecorderParameters& CRecorderParameters::Copy(const CRecorderParameters& source)
{
    if (&source != this) {
        Reset();
        m_inUse = source.m_inUse;
        CopyReferences(References(), const_cast<CRecorderParameters&>(source).References());
    }
    return *this;
}

// --- CDataRecorder ---

CDataRecorder::CDataRecorder()
    : m_templates(std::make_unique<CRecorderTemplates>()),
      m_buffer(std::make_unique<CRecorderBuffer>()),
      m_parameters(std::make_unique<CRecorderParameters>()),
      m_configuration(std::make_unique<CRecorderConfiguration>())
{
    (void)m_configuration->CreateConfiguration();
}

CDataRecorder::~CDataRecorder()
{
    // Channels and trigger records point at each other; the triggers go first.
    m_triggerGroups.clear();
}

void CDataRecorder::Reset()
{
    m_triggerGroups.clear();
    m_templates->Reset();
    m_buffer->Reset();
    m_parameters->Reset();
    m_configuration->m_configuration.reset();
    m_channels.clear();
    m_recorderConfigurations.clear();
}

CDataRecorder& CDataRecorder::Copy(const CDataRecorder& source)
{
    if (&source == this) {
        return *this;
    }
    Reset();
    m_buffer->Copy(*source.m_buffer);
    m_parameters->Copy(*source.m_parameters);
    m_templates->Copy(*source.m_templates);
    m_configuration->Copy(*source.m_configuration);
    CopyList(m_channels, source.m_channels);
    for (const auto& group : source.m_triggerGroups) {
        m_triggerGroups.push_back(group->Clone());
    }
    for (const auto& configuration : source.m_recorderConfigurations) {
        m_recorderConfigurations.push_back(configuration->Clone());
    }
    (void)LinkChannels();
    return *this;
}

bool CDataRecorder::LinkChannels()
{
    bool result = true;
    for (const auto& channel : m_channels) {
        channel->m_recorder = this;
        // Both records in use: a buffer recorder.
        if (m_buffer && m_buffer->m_inUse != 0) {
            channel->m_bufferLink = m_buffer.get();
        } else if (m_parameters && m_parameters->m_inUse != 0) {
            channel->m_parametersLink = m_parameters.get();
            result = channel->BindParameterBuffer() && result;
        }
    }
    for (const auto& group : m_triggerGroups) {
        result = ResolveTriggerGroup(group.get()) && result;
    }
    return result;
}

bool CDataRecorder::ResolveChannelReference(CRecorderChannelReference* reference) const
{
    if (reference == nullptr) {
        return false;
    }
    for (const auto& channel : m_channels) {
        if (channel->m_uniqueID == reference->m_channelIDRef) {
            reference->m_channel = channel.get();
            return true;
        }
    }
    return false;
}

bool CDataRecorder::ResolveTriggerGroup(CTriggerGroup* group) const
{
    if (group == nullptr) {
        return false;
    }
    bool result = true;
    for (const auto& trigger : group->m_triggers) {
        result = ResolveTrigger(*trigger) && result;
    }
    return result;
}

bool CDataRecorder::ResolveTrigger(CTriggerBase& trigger) const
{
    bool result = true;
    if (trigger.IsKindOf("CTriggerChannel")) {
        auto* channelTrigger = dynamic_cast<CTriggerChannel*>(&trigger);
        result = channelTrigger != nullptr && ResolveChannelReference(&channelTrigger->m_channelReference);
    }
    if (!trigger.HasReference()) {
        return result;
    }
    if (trigger.m_configuration) {
        result = ResolveConfiguration(*trigger.m_configuration) && result;
    }
    for (const auto& mode : trigger.m_modes) {
        if (mode->m_configuration) {
            result = ResolveConfiguration(*mode->m_configuration) && result;
        }
    }
    return result;
}

bool CDataRecorder::ResolveConfiguration(CTriggerConfiguration& configuration) const
{
    bool result = true;
    for (const auto& attribute : configuration.m_triggerAttributes) {
        CRecorderChannelReference* reference = attribute->m_channelReference.get();
        if (reference == nullptr || reference->m_channelIDRef.empty()) {
            continue;
        }
        result = ResolveChannelReference(reference) && result;
        result = attribute->RefreshValueEntry() && result;
        if (reference->m_channel != nullptr) {
            reference->m_channel->AddTriggerAttribute(*attribute);
        }
    }
    for (const auto& condition : configuration.m_triggerConditions) {
        CRecorderChannelReference* reference = condition->m_channelReference.get();
        if (reference != nullptr && !reference->m_channelIDRef.empty()) {
            result = ResolveChannelReference(reference) && result;
        }
        if (m_buffer && m_buffer->m_inUse != 0) {
            condition->m_recorderKind = 1;
        } else if (m_parameters && m_parameters->m_inUse != 0) {
            condition->m_recorderKind = 2;
        }
        for (CTriggerConditionValue* value : {condition->m_lowValue.get(), condition->m_highValue.get(),
                                  condition->m_maskValue.get()}) {
            if (value == nullptr || value->m_triggerAttributeIDRef.empty()) {
                continue;
            }
            if (CTriggerAttribute* attribute = configuration.FindAttribute(value->m_triggerAttributeIDRef)) {
                value->m_attribute = attribute;
                attribute->AddConditionValue(*value);
            }
        }
    }
    return result;
}

}  // namespace arvo
