// src/description/DataRecorder.h
#pragma once

#include "description/DeviceManager.h"
#include "description/ParameterReference.h"

#include <array>
#include <cstdint>
#include <list>
#include <memory>
#include <string>

namespace arvo {

class CParameterSelection;
class CRecorderChannel;
class CRecorderChannelReference;
class CRecorderChannelSelection;
class CRecorderConfiguration;
class CTriggerAttribute;
class CTriggerBase;
class CTriggerCondition;
class CTriggerConfiguration;
class CTriggerGroup;

// The selections, attributes and conditions a data recorder description defines once.
class CRecorderTemplates {
public:
    CRecorderTemplates();
    CRecorderTemplates(const CRecorderTemplates&) = delete;
    CRecorderTemplates& operator=(const CRecorderTemplates&) = delete;
    virtual ~CRecorderTemplates();

    void Reset();
    CRecorderTemplates& Copy(const CRecorderTemplates& source);
    // None for an empty text.
    CParameterSelection* FindParameterSelection(const std::string& uniqueID) const;

    std::list<std::unique_ptr<CRecorderChannelSelection>> m_channelSelections;
    std::list<std::unique_ptr<CParameterSelection>> m_parameterSelections;
    std::list<std::unique_ptr<CTriggerAttribute>> m_triggerAttributes;
    std::list<std::unique_ptr<CTriggerCondition>> m_triggerConditions;
};

// The parameters of a recorder that records into a device buffer.
class CRecorderBuffer {
public:
    CRecorderBuffer();
    CRecorderBuffer(const CRecorderBuffer&) = delete;
    CRecorderBuffer& operator=(const CRecorderBuffer&) = delete;
    virtual ~CRecorderBuffer();

    // The references are reset; inUse stays.
    void Reset();
    CRecorderBuffer& Copy(const CRecorderBuffer& source);

    CParameterReference m_paramBuffer;
    CParameterReference m_paramSamplingPeriod;
    CParameterReference m_paramPrecedingSamplesRatio;
    CParameterReference m_paramMaxNbOfSamples;
    CParameterReference m_paramNbOfRecordedSamples;
    CParameterReference m_paramStartOffset;
    int32_t m_inUse = 0;

private:
    std::array<CParameterReference*, 6> References();
};

// The control and status parameters of a recorder driven through parameters.
class CRecorderParameters {
public:
    CRecorderParameters();
    CRecorderParameters(const CRecorderParameters&) = delete;
    CRecorderParameters& operator=(const CRecorderParameters&) = delete;
    virtual ~CRecorderParameters();

    // The references are reset; inUse stays.
    void Reset();
    CRecorderParameters& Copy(const CRecorderParameters& source);

    CParameterReference m_paramSamplingPeriod;
    CParameterReference m_paramPrecedingSamples;
    CParameterReference m_paramMaxNbOfSamples;
    CParameterReference m_paramNbOfRecordedSamples;
    CParameterReference m_paramBufferTimestamp;
    CParameterReference m_paramRecorderSnapshot;
    CParameterReference m_paramRecorderControlWord;
    CParameterReference m_paramRecorderStatusWord;
    int32_t m_inUse = 0;

private:
    std::array<CParameterReference*, 8> References();
};

// A device's data recorder description: what configures it, its channels, the triggers that
// start a recording and the ready-made configurations; linked after loading.
class CDataRecorder : public CDataRecorderBase {
public:
    CDataRecorder();
    CDataRecorder(const CDataRecorder&) = delete;
    CDataRecorder& operator=(const CDataRecorder&) = delete;
    ~CDataRecorder() override;

    // The in-use flags and the own configuration's acquisition mode stay.
    void Reset();
    // Copies everything and links the copy anew.
    CDataRecorder& Copy(const CDataRecorder& source);
    // Binds every channel to this recorder and its buffer or parameters, then resolves every
    // trigger group; each back-reference is listed once however often this runs.
    bool LinkChannels() override;
    bool ResolveChannelReference(CRecorderChannelReference* reference) const;
    bool ResolveTriggerGroup(CTriggerGroup* group) const;
    bool ResolveTrigger(CTriggerBase& trigger) const;
    bool ResolveConfiguration(CTriggerConfiguration& configuration) const;

    std::unique_ptr<CRecorderTemplates> m_templates;
    std::unique_ptr<CRecorderBuffer> m_buffer;
    std::unique_ptr<CRecorderParameters> m_parameters;
    std::list<std::unique_ptr<CRecorderChannel>> m_channels;
    std::list<std::unique_ptr<CTriggerGroup>> m_triggerGroups;
    std::list<std::unique_ptr<CRecorderConfiguration>> m_recorderConfigurations;
    std::unique_ptr<CRecorderConfiguration> m_configuration;
};

}  // namespace arvo
