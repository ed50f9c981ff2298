// src/description/EddFileDataRecorders.cpp
// The "dataRecorder" elements of "DeviceManager": the recorder frame, its buffer and parameter
// references and its channels. Templates and trigger groups have files of their own.
#include "description/DataRecorder.h"
#include "description/EddFile.h"
#include "description/ParameterReference.h"
#include "description/RecorderChannel.h"
#include "description/RecorderConfiguration.h"
#include "util/XmlChildWalk.h"

#include <array>
#include <cstddef>
#include <memory>
#include <string>

namespace arvo {

namespace {

// Paired by index with the targets array in ReadRecorderBuffer: entry 2,
// "paramPrecedingSamplesRatio", is stored in m_paramPrecedingSamplesRatio. The array size guards
// the count but not the order, so change both lists together.
constexpr std::array<const char*, 6> kBufferChildren = {
    "paramBuffer",         "paramSamplingPeriod",      "paramPrecedingSamplesRatio",
    "paramMaxNbOfSamples", "paramNbOfRecordedSamples", "paramStartOffset"};

// Paired by index with the targets in ReadRecorderParameters. Some names also occur in the buffer
// list at another position: "paramNbOfRecordedSamples" is entry 3 here and entry 4 there.
constexpr std::array<const char*, 8> kParametersChildren = {
    "paramSamplingPeriod",  "paramPrecedingSamples", "paramMaxNbOfSamples",      "paramNbOfRecordedSamples",
    "paramBufferTimestamp", "paramRecorderSnapshot", "paramRecorderControlWord", "paramRecorderStatusWord"};

}  // namespace

// Reads the named reference children of the cursor's first child of that name, in order, and
// stores them only when every one read; an absent element leaves everything as it was.
template <size_t N, typename Target>
static bool ReadReferenceRecord(CEddFile& reader, const char* elementName, const std::array<const char*, N>& childNames,
                                Target& target, const std::array<CParameterReference*, N>& targets)
{
    if (!reader.GotoChild(elementName)) {
        return true;
    }
    // Staging area: the targets are not touched until all N references have read, so a failure at
    // the third one does not leave two new references among old ones.
    std::array<CParameterReference, N> read;
    bool result = true;
    for (size_t i = 0; i < N && result; ++i) {
        result = reader.ReadReference(childNames[i], read[i]);
    }
    // Comes before the result is tested, so the cursor is back on the recorder element on the
    // failing path as well.
    reader.GotoParent();
    if (!result) {
        return false;
    }
    for (size_t i = 0; i < N; ++i) {
        targets[i]->Copy(read[i]);
    }
    // Set only when the element was present and complete; an absent element also returns true but
    // leaves this flag alone.
    target.m_inUse = 1;
    return true;
}

bool CEddFile::ReadRecorderBuffer(CDataRecorder& dataRecorder)
{
    // The recorder must already own its buffer object, since only its content is filled in here.
    CRecorderBuffer& buffer = *dataRecorder.m_buffer;
    const std::array<CParameterReference*, 6> targets = {
        &buffer.m_paramBuffer,         &buffer.m_paramSamplingPeriod,      &buffer.m_paramPrecedingSamplesRatio,
        &buffer.m_paramMaxNbOfSamples, &buffer.m_paramNbOfRecordedSamples, &buffer.m_paramStartOffset};
    return ReadReferenceRecord(*this, "buffer", kBufferChildren, buffer, targets);
}

bool CEddFile::ReadRecorderParameters(CDataRecorder& dataRecorder)
{
    CRecorderParameters& parameters = *dataRecorder.m_parameters;
    const std::array<CParameterReference*, 8> targets = {
        &parameters.m_paramSamplingPeriod,      &parameters.m_paramPrecedingSamples,
        &parameters.m_paramMaxNbOfSamples,      &parameters.m_paramNbOfRecordedSamples,
        &parameters.m_paramBufferTimestamp,     &parameters.m_paramRecorderSnapshot,
        &parameters.m_paramRecorderControlWord, &parameters.m_paramRecorderStatusWord};
    return ReadReferenceRecord(*this, "parameters", kParametersChildren, parameters, targets);
}

// Appends to the list without clearing it. A recorder that fails in any part is left out as a
// whole and turns the result false, while the recorders after it are still read.
bool CEddFile::ReadDataRecorders(std::list<std::unique_ptr<CDataRecorderBase>>& dataRecorders)
{
    bool result = true;
    ForEachChild(*this, "dataRecorder", [&] {
        CDataRecorder working;
        // Drops the inner configuration that the new recorder may hold, so the recorder starts
        // without one; the outer object has to exist for this.
        working.m_configuration->m_configuration.reset();
        // The counter belongs to the reader and not to the recorder, so it has to start again at 0
        // for each recorder.
        m_conditionCopies = 0;
        // The chain stops at the first part that fails. Parts that read before it went into
        // working only, which is then thrown away.
        const bool read = ReadRecorderTemplates(working) && ReadRecorderBuffer(working) &&
                          ReadRecorderParameters(working) && ReadRecorderChannels(working) &&
                          ReadTriggerGroups(working) && ReadRecorderConfigurations(working);
        if (read) {
            auto recorder = std::make_unique<CDataRecorder>();
            recorder->Copy(working);  // links the copy
            dataRecorders.push_back(std::move(recorder));
        } else {
            result = false;
        }
        // Posted for rejected recorders too, so progress follows the elements in the file and not
        // the accepted ones.
        PostProgressStep();
    });
    return result;
}

// Unlike the other parts of a recorder, a bad channel does not fail the read: it is skipped and
// the result stays true.
bool CEddFile::ReadRecorderChannels(CDataRecorder& dataRecorder)
{
    if (!GotoChild("channels")) {
        return true;
    }
    // Numbers count accepted channels, not elements. With three channels of which the second is
    // rejected, the first gets 0 and the third gets 1, so the numbers have no gaps.
    int32_t accepted = 0;
    ForEachChild(*this, "channel", [&] {
        CRecorderChannel channel;
        channel.Reset();
        std::string uniqueID;
        CLabels labels;
        CParameterReference reference;
        const bool identity =
            GetAttribute("uniqueID", &uniqueID) && ReadLabels(labels) && ReadReference(std::string(), reference);
        // The buffers never reject a channel: one without them is kept with what it has.
        ReadChannelBuffers(channel);
        // Called even when the identity has failed; both results are judged together below.
        const bool selections = ReadChannelParameterSelectionRefs(channel);
        if (!identity || !selections) {
            // Leaves only the lambda, so the walk goes on with the next channel.
            return;
        }
        channel.m_number = accepted++;
        channel.m_uniqueID = uniqueID;
        channel.m_labels.Copy(labels);
        channel.m_parameter = CParameterReference::Clone(reference);
        auto copy = std::make_unique<CRecorderChannel>();
        copy->Copy(channel);
        dataRecorder.m_channels.push_back(std::move(copy));
    });
    GotoParent();
    return true;
}

bool CEddFile::ReadChannelBuffers(CRecorderChannel& channel)
{
    // Only a test for presence: the walk below would report success for a channel without any
    // buffer. The cursor goes straight back up because the walk starts from the channel.
    if (!GotoChild("channelBuffer")) {
        return false;
    }
    GotoParent();
    bool result = true;
    CParameterReference working;
    // With several channelBuffer elements the last one supplies the buffer parameter and the
    // buffer object, whereas the sub-buffers of all of them collect in the one list of the
    // channel.
    ForEachChild(*this, "channelBuffer", [&] {
        if (result) {
            ReadReference("paramBuffer", working);
        }
        channel.m_bufferParameter = CParameterReference::Clone(working);
        channel.m_channelBuffer = std::make_unique<CRecorderChannelBuffer>();
        // The same reference is held twice, as the channel's own buffer parameter and as a copy
        // inside the buffer object.
        channel.m_channelBuffer->m_reference.Copy(*channel.m_bufferParameter);
        channel.m_channelBuffer->m_inUse = 1;
        if (!ReadChannelSubBuffers(channel)) {
            result = false;
        }
    });
    return result;
}

// True needs at least one channelSubBuffers element and no failure in any of them; found covers
// the case in which the walk has nothing to visit.
bool CEddFile::ReadChannelSubBuffers(CRecorderChannel& channel)
{
    bool found = false;
    bool result = true;
    ForEachChild(*this, "channelSubBuffers", [&] {
        found = true;
        if (!ReadSubBufferReferences(channel)) {
            result = false;
        }
    });
    return found && result;
}

bool CEddFile::ReadSubBufferReferences(CRecorderChannel& channel)
{
    bool found = false;
    bool result = true;
    ForEachChild(*this, "paramIDRef", [&] {
        found = true;
        std::string uniqueIDRef;
        // An entry without the attribute is left out and fails the result, but its siblings are
        // still collected.
        if (!GetAttribute("uniqueIDRef", &uniqueIDRef)) {
            result = false;
            return;
        }
        auto subBuffer = std::make_unique<CRecorderChannelSubBuffer>();
        subBuffer->m_reference.SetReference(uniqueIDRef, std::string());
        subBuffer->m_inUse = 1;
        channel.m_channelSubBuffers.push_back(std::move(subBuffer));
    });
    return found && result;
}

// At least one selection is required, and an empty ID counts as a failure. IDs collected before a
// failure do not matter, since the caller drops the whole channel on false.
bool CEddFile::ReadChannelParameterSelectionRefs(CRecorderChannel& channel)
{
    bool found = false;
    bool result = true;
    ForEachChild(*this, "parameterSelectionIDRef", [&] {
        found = true;
        std::string uniqueIDRef;
        if (GetAttribute("uniqueIDRef", &uniqueIDRef) && !uniqueIDRef.empty()) {
            channel.m_parameterSelectionIDRefs.push_back(uniqueIDRef);
        } else {
            result = false;
        }
    });
    return found && result;
}

}  // namespace arvo
