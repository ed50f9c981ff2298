// src/description/RecorderChannel.h
#pragma once

#include "description/Labels.h"
#include "description/ParameterReference.h"

#include <cstdint>
#include <list>
#include <memory>
#include <string>

namespace arvo {

class CArchive;
class CDataRecorder;
class CParameterEntry;
class CParameterSelection;
class CRecorderBuffer;
class CRecorderChannel;
class CRecorderParameters;
class CTriggerAttribute;

// Names a recorder channel by its uniqueID; the recorder resolves it to the channel.
class CRecorderChannelReference {
public:
    CRecorderChannelReference();
    CRecorderChannelReference(const CRecorderChannelReference&) = delete;
    CRecorderChannelReference& operator=(const CRecorderChannelReference&) = delete;
    virtual ~CRecorderChannelReference();

    // The text only: a copy points to no channel until resolved again.
    CRecorderChannelReference& Copy(const CRecorderChannelReference& source);
    std::unique_ptr<CRecorderChannelReference> Clone() const;
    void Serialize(CArchive& archive);

    std::string m_channelIDRef;
    CRecorderChannel* m_channel = nullptr;  // not owned
};

// A named set of channels; a trigger group turns each of them into one channel trigger.
class CRecorderChannelSelection {
public:
    CRecorderChannelSelection();
    CRecorderChannelSelection(const CRecorderChannelSelection&) = delete;
    CRecorderChannelSelection& operator=(const CRecorderChannelSelection&) = delete;
    virtual ~CRecorderChannelSelection();

    CRecorderChannelSelection& Copy(const CRecorderChannelSelection& source);

    std::string m_uniqueID;
    std::list<std::unique_ptr<CRecorderChannelReference>> m_channels;
};

// The buffer parameter a channel of a parameter recorder is read through.
class CRecorderChannelBuffer {
public:
    CRecorderChannelBuffer();
    CRecorderChannelBuffer(const CRecorderChannelBuffer&) = delete;
    CRecorderChannelBuffer& operator=(const CRecorderChannelBuffer&) = delete;
    virtual ~CRecorderChannelBuffer();

    CParameterReference m_reference;
    CRecorderParameters* m_parametersLink = nullptr;  // not owned
    int32_t m_inUse = 0;
};

// One sub-buffer parameter of a channel.
class CRecorderChannelSubBuffer {
public:
    CRecorderChannelSubBuffer();
    CRecorderChannelSubBuffer(const CRecorderChannelSubBuffer&) = delete;
    CRecorderChannelSubBuffer& operator=(const CRecorderChannelSubBuffer&) = delete;
    virtual ~CRecorderChannelSubBuffer();

    CParameterReference m_reference;
    int32_t m_inUse = 0;
};

// One channel of a data recorder: the parameter that says what it records, the parameters it may
// record, its buffers and, once linked, its recorder and the trigger attributes that follow it.
class CRecorderChannel {
public:
    CRecorderChannel();
    CRecorderChannel(const CRecorderChannel&) = delete;
    CRecorderChannel& operator=(const CRecorderChannel&) = delete;
    virtual ~CRecorderChannel();

    // Links and trigger attributes stay as they are.
    void Reset();
    // Links and trigger attributes are not copied.
    CRecorderChannel& Copy(const CRecorderChannel& source);

    bool CreateParameter();
    bool CreateBufferParameter();
    bool CreateChannelBuffer();
    // The channel buffer takes the buffer parameter and the parameters link; false without buffer.
    bool BindParameterBuffer();
    // The selected parameter whose index and sub-index the channel parameter's value names.
    bool FindCurrentObject(CParameterEntry*& entry) const;
    // Lists the attribute once.
    void AddTriggerAttribute(CTriggerAttribute& attribute);

    int32_t m_number = 0;
    std::string m_uniqueID;
    CLabels m_labels;
    std::unique_ptr<CParameterReference> m_bufferParameter;
    CDataRecorder* m_recorder = nullptr;               // not owned
    CRecorderBuffer* m_bufferLink = nullptr;           // not owned
    CRecorderParameters* m_parametersLink = nullptr;   // not owned
    std::unique_ptr<CRecorderChannelBuffer> m_channelBuffer;
    std::unique_ptr<CParameterReference> m_parameter;
    std::list<std::unique_ptr<CRecorderChannelSubBuffer>> m_channelSubBuffers;
    std::list<std::string> m_parameterSelectionIDRefs;
    std::list<std::unique_ptr<CParameterSelection>> m_parameterSelections;
    std::list<CTriggerAttribute*> m_triggerAttributes;  // not owned
};

}  // namespace arvo
