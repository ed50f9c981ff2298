/*
 * Holds the working parts of a recorder channel: copying and resetting it, binding its buffer and
 * finding the object it currently records. Copies are deep for the parts a channel owns.
 * BindParameterBuffer hands the buffer parameter and the parameters link on to the channel buffer,
 * so both have to be set before it is called. FindCurrentObject reads the value of the channel's
 * parameter as an object address and searches the parameter selections for it, which works only
 * once their references have targets.
 */
#include "description/RecorderChannel.h"

#include "description/DataRecorderParts.h"
#include "description/ParameterSelection.h"
#include "description/ParameterValue.h"
#include "dictionary/ParameterEntry.h"
#include "platform/Archive.h"

#include <algorithm>

namespace arvo {

CRecorderChannelReference::CRecorderChannelReference() = default;
CRecorderChannelReference::~CRecorderChannelReference() = default;

CRecorderChannelReference& CRecorderChannelReference::Copy(const CRecorderChannelReference& source)
{
    // Copying onto itself must not reach the next lines, or a resolved reference would lose its
    // channel.
    if (&source != this) {
        m_channelIDRef = source.m_channelIDRef;
        m_channel = nullptr;
    }
    return *this;
}

std::unique_ptr<CRecorderChannelReference> CRecorderChannelReference::Clone() const
{
    auto copy = std::make_unique<CRecorderChannelReference>();
    copy->Copy(*this);
    return copy;
}

// Only the ID text is stored. Loading drops the old channel pointer because it belonged to the
// previous text, so the reference has to be resolved again afterwards.
void CRecorderChannelReference::Serialize(CArchive& archive)
{
    if (archive.IsStoring()) {
        archive.WriteString(m_channelIDRef);
        return;
    }
    m_channelIDRef.clear();
    m_channel = nullptr;
    m_channelIDRef = archive.ReadString();
}

CRecorderChannelSelection::CRecorderChannelSelection() = default;
CRecorderChannelSelection::~CRecorderChannelSelection() = default;

CRecorderChannelSelection& CRecorderChannelSelection::Copy(const CRecorderChannelSelection& source)
{
    if (&source == this) {
        return *this;
    }
    m_uniqueID = source.m_uniqueID;
    // The old channels go first, so the result is the source's set and not a union of both. The
    // clones start out unresolved.
    m_channels.clear();
    for (const auto& channel : source.m_channels) {
        m_channels.push_back(channel->Clone());
    }
    return *this;
}

CRecorderChannelBuffer::CRecorderChannelBuffer() = default;
CRecorderChannelBuffer::~CRecorderChannelBuffer() = default;
CRecorderChannelSubBuffer::CRecorderChannelSubBuffer() = default;
CRecorderChannelSubBuffer::~CRecorderChannelSubBuffer() = default;

CRecorderChannel::CRecorderChannel()
    : m_bufferParameter(std::make_unique<CParameterReference>()),
      m_channelBuffer(std::make_unique<CRecorderChannelBuffer>()),
      m_parameter(std::make_unique<CParameterReference>())
{
}

CRecorderChannel::~CRecorderChannel() = default;

// Leaves the channel emptier than the constructor does: the parameter, buffer parameter and
// channel buffer become null rather than fresh objects. Code running after it must check for null
// or call the Create methods first.
void CRecorderChannel::Reset()
{
    m_number = 0;
    m_uniqueID.clear();
    m_parameterSelectionIDRefs.clear();
    m_labels.Clear();
    m_parameter.reset();
    m_bufferParameter.reset();
    m_channelBuffer.reset();
    m_parameterSelections.clear();
    m_channelSubBuffers.clear();
}

CRecorderChannel& CRecorderChannel::Copy(const CRecorderChannel& source)
{
    if (&source == this) {
        return *this;
    }
    // Clears everything first, so that a part the source lacks is absent here too and the lists
    // below start empty.
    Reset();
    m_number = source.m_number;
    m_uniqueID = source.m_uniqueID;
    m_parameterSelectionIDRefs = source.m_parameterSelectionIDRefs;
    m_labels.Copy(source.m_labels);
    if (source.m_parameter) {
        m_parameter = CParameterReference::Clone(*source.m_parameter);
    }
    if (source.m_bufferParameter) {
        m_bufferParameter = CParameterReference::Clone(*source.m_bufferParameter);
    }
    if (source.m_channelBuffer) {
        // The new buffer gets the reference and the in-use mark, but its parameters link stays
        // null until BindParameterBuffer sets it.
        m_channelBuffer = std::make_unique<CRecorderChannelBuffer>();
        m_channelBuffer->m_reference.Copy(source.m_channelBuffer->m_reference);
        m_channelBuffer->m_inUse = source.m_channelBuffer->m_inUse;
    }
    for (const auto& selection : source.m_parameterSelections) {
        m_parameterSelections.push_back(selection->Clone());
    }
    for (const auto& subBuffer : source.m_channelSubBuffers) {
        auto copy = std::make_unique<CRecorderChannelSubBuffer>();
        copy->m_reference.Copy(subBuffer->m_reference);
        copy->m_inUse = subBuffer->m_inUse;
        m_channelSubBuffers.push_back(std::move(copy));
    }
    return *this;
}

bool CRecorderChannel::CreateParameter()
{
    return CreateWhenAbsent(m_parameter);
}

bool CRecorderChannel::CreateBufferParameter()
{
    return CreateWhenAbsent(m_bufferParameter);
}

bool CRecorderChannel::CreateChannelBuffer()
{
    return CreateWhenAbsent(m_channelBuffer);
}

bool CRecorderChannel::BindParameterBuffer()
{
    if (!m_channelBuffer) {
        return false;
    }
    if (m_bufferParameter) {
        m_channelBuffer->m_reference.Copy(*m_bufferParameter);
    } else {
        // Without a buffer parameter the reference is emptied, so the buffer does not keep one
        // from an earlier binding.
        m_channelBuffer->m_reference.Reset();
    }
    m_channelBuffer->m_inUse = 1;
    // A missing link leaves the one the buffer already has in place.
    if (m_parametersLink != nullptr) {
        m_channelBuffer->m_parametersLink = m_parametersLink;
    }
    return true;
}

bool CRecorderChannel::FindCurrentObject(CParameterEntry*& entry) const
{
    // Cleared up front, so entry is null whenever the method returns false.
    entry = nullptr;
    CParameterEntry* target = m_parameter ? m_parameter->m_target : nullptr;
    if (target == nullptr) {
        return false;
    }
    double multiplier = 1.0;
    double offset = 0.0;
    std::string unitText;
    // Without a usable unit scaling the value is read unscaled. Both numbers are set again in case
    // the failed call changed them.
    if (!target->GetUnitScaling(multiplier, offset, unitText)) {
        multiplier = 1.0;
        offset = 0.0;
    }
    uint64_t address = 0;
    if (!target->Value().GetScaledValueWithUInt64(multiplier, offset, address)) {
        return false;
    }
    // The value is an object address: index in the high word, the sub-index in the byte a
    // parameter recorder or a buffer recorder puts it.
    const auto index = static_cast<uint16_t>((address >> 16) & 0xFFFF);
    // For the value 0x60640120 the index is 0x6064. The sub-index is 0x01 when the channel has a
    // parameters link and 0x20 when it has none.
    const auto subIndex = static_cast<uint8_t>(m_parametersLink != nullptr ? (address >> 8) & 0xFF : address & 0xFF);
    for (const auto& selection : m_parameterSelections) {
        for (const auto& reference : selection->m_parameterReferences) {
            CParameterEntry* candidate = reference->m_target;
            // References without a target are skipped, and the first match in selection order is
            // returned.
            if (candidate != nullptr && candidate->m_index == index && candidate->m_subIndex == subIndex) {
                entry = candidate;
                return true;
            }
        }
    }
    return false;
}

void CRecorderChannel::AddTriggerAttribute(CTriggerAttribute& attribute)
{
    // Attributes are compared by address, so two equal but separate ones are both listed. The list
    // keeps bare pointers that Reset does not clear, so an attribute must outlive its use here.
    if (std::find(m_triggerAttributes.begin(), m_triggerAttributes.end(), &attribute) == m_triggerAttributes.end()) {
        m_triggerAttributes.push_back(&attribute);
    }
}

}  // namespace arvo
