// src/recorder/RecorderCmdManager.cpp
#include "recorder/RecorderCmdManager.h"

#include "core/ApplicationCommandIds.h"
#include "core/Command_VCS_DataRecorder.h"
#include "core/ErrorCodes.h"
#include "core/Layer.h"
#include "core/LayerParameterStack.h"
#include "recorder/RecorderCmdChannel.h"
#include "vcs/CommunicationModelInterface.h"

#include <cstring>
#include <vector>

namespace arvo {

namespace {

constexpr uint64_t k_RecorderCmdManagerNoTransaction = 0;
// Channel numbers in the public calls count from 1, while CRecorderCmdConfiguration counts
// positions from 0. The code converts with channelNumber - 1, so channel 4 is position 3, and only
// after IsChannelNumber has accepted the number.
constexpr uint8_t k_FirstChannel = 1;
constexpr uint8_t k_LastChannel = 4;
// Channel widths are kept in 16-bit words while buffer offsets are in bytes; this factor joins the
// two.
constexpr uint32_t k_BytesPerWord = 2;

bool IsChannelNumber(uint8_t channelNumber)
{
    return channelNumber >= k_FirstChannel && channelNumber <= k_LastChannel;
}

// A caller may pass a null errorCode when it does not want the code; nothing is written then.
void RecorderCmdManagerSetCode(uint32_t* errorCode, uint32_t code)
{
    if (errorCode != nullptr) {
        *errorCode = code;
    }
}

}  // namespace

// Where one channel's samples lie in the raw buffer: its block and the ring's oldest sample.
struct CRecorderCmdManager::ChannelBlock {
    uint32_t start = 0;   // byte offset of the block
    uint32_t length = 0;  // bytes of the block
    // A multiple of the sample's byte size, and below length once LocateChannel has accepted the
    // block.
    uint32_t oldest = 0;  // byte offset of the oldest sample inside the block
};

CRecorderCmdManager::CRecorderCmdManager()
{
    // The configurations get a pointer back to this object, through which they send their own
    // channel commands and the start. That pointer is raw, so this object must stay at its address
    // for as long as they use it.
    m_configurations.SetManager(this);
}

CRecorderCmdManager::~CRecorderCmdManager() = default;

bool CRecorderCmdManager::SetCommunicationModel(CCommunicationModelInterface* model)
{
    // A null model is refused before anything changes, so a model set earlier stays in use.
    if (model == nullptr) {
        return false;
    }
    m_model = model;
    // The configurations run object accesses over the same model, so both must be switched
    // together; otherwise commands and object accesses would go to different models.
    m_configurations.SetCommunicationModel(model);
    return true;
}

// The one path by which this class sends a command. The arguments go in by position, the model
// executes the command, and the answers come back by position, so the order inside both lists is
// part of each command's format and must not be changed. The lists hold only pointers and widths:
// the data they point to must stay valid until this call returns, which the callers' parameters
// and locals do.
bool CRecorderCmdManager::Execute(uint32_t commandId, void* keyHandle, const CLayerParameterStack& stack,
                                  std::initializer_list<Argument> arguments, std::initializer_list<Result> results,
                                  uint32_t* errorCode)
{
    CCommand_VCS_DataRecorder command;
    command.Reset();
    command.SetLayer(k_Layer_Application);
    // With no model or an unknown command, the call ends here, before any argument is set;
    // errorCode and the result targets keep what the caller put in them.
    if (!command.InitCommand(commandId) || m_model == nullptr) {
        return false;
    }
    int32_t index = 0;
    for (const Argument& argument : arguments) {
        // An argument that does not fit would travel partly unset: the command is not sent.
        if (!command.SetParameterData(index++, argument.data, argument.width)) {
            RecorderCmdManagerSetCode(errorCode, k_Error_BadParameter);
            return false;
        }
    }
    // The stack tells the layers below how to reach the device, so the command is not sent without
    // it.
    if (!command.SetLayerParameterStack(stack)) {
        RecorderCmdManagerSetCode(errorCode, k_Error_Internal);
        return false;
    }
    // The handle travels as a 64-bit number. Going through uintptr_t first keeps its bits and
    // fills the upper half with zeros where pointers have 32 bits.
    const bool executed = m_model->ExecuteCommand(
        &command, static_cast<uint64_t>(reinterpret_cast<uintptr_t>(keyHandle)), k_RecorderCmdManagerNoTransaction);
    // The answers are fetched even when the execution failed, so callers must go by the return
    // value and not by a changed output.
    index = 0;
    for (const Result& result : results) {
        // A null target means the caller does not want this value. Its position still counts: in
        // ReadDataBuffer a null buffer is position 0, and bufferSizeRead is still taken from
        // position 1.
        if (result.data != nullptr) {
            command.GetReturnParameterData(index, result.data, result.width);  // zero-padded when shorter
        }
        ++index;
    }
    // Read after the execution, so that the code belongs to this run and replaces any earlier
    // value.
    command.GetErrorCode(errorCode);
    return executed;
}

// Looks up the set-up kept for this handle and stack, creating it where there is none yet. Null
// means that the store could do neither. The result is a borrowed pointer into the store and must
// not be deleted.
CRecorderCmdConfiguration* CRecorderCmdManager::FindConfiguration(void* keyHandle, const CLayerParameterStack& stack)
{
    CRecorderCmdConfiguration* configuration = nullptr;
    return m_configurations.FindOrCreate(keyHandle, stack, &configuration) ? configuration : nullptr;
}

// ---- settings and triggers ----

bool CRecorderCmdManager::SetRecorderParameter(void* keyHandle, const CLayerParameterStack& stack,
                                               uint16_t samplingPeriod, uint16_t nbOfPrecedingSamples,
                                               uint32_t* errorCode)
{
    return Execute(k_Vcs_SetRecorderParameter, keyHandle, stack,
                   {{&samplingPeriod, sizeof samplingPeriod}, {&nbOfPrecedingSamples, sizeof nbOfPrecedingSamples}}, {},
                   errorCode);
}

bool CRecorderCmdManager::GetRecorderParameter(void* keyHandle, const CLayerParameterStack& stack,
                                               uint16_t* samplingPeriod, uint16_t* nbOfPrecedingSamples,
                                               uint32_t* errorCode)
{
    // Either output may be null; the widths are those of the answer fields, not of the pointers.
    return Execute(k_Vcs_GetRecorderParameter, keyHandle, stack, {},
                   {{samplingPeriod, sizeof(uint16_t)}, {nbOfPrecedingSamples, sizeof(uint16_t)}}, errorCode);
}

bool CRecorderCmdManager::EnableTrigger(void* keyHandle, const CLayerParameterStack& stack, uint8_t triggerType,
                                        uint32_t* errorCode)
{
    return Execute(k_Vcs_EnableTrigger, keyHandle, stack, {{&triggerType, sizeof triggerType}}, {}, errorCode);
}

bool CRecorderCmdManager::DisableAllTriggers(void* keyHandle, const CLayerParameterStack& stack, uint32_t* errorCode)
{
    return Execute(k_Vcs_DisableAllTrigger, keyHandle, stack, {}, {}, errorCode);
}

// ---- channels ----

bool CRecorderCmdManager::ActivateChannel(void* keyHandle, const CLayerParameterStack& stack, uint8_t channelNumber,
                                          uint16_t objectIndex, uint8_t objectSubIndex, uint8_t objectSize,
                                          uint32_t* errorCode)
{
    // The configuration is fetched before anything is sent. It records which object each channel
    // holds, and the read-out later computes the block offsets from it, so a device change that
    // could not be recorded must not be made.
    CRecorderCmdConfiguration* configuration = FindConfiguration(keyHandle, stack);
    if (m_model == nullptr || configuration == nullptr) {
        return false;
    }
    if (!IsChannelNumber(channelNumber)) {
        RecorderCmdManagerSetCode(errorCode, k_Error_BadParameter);
        return false;
    }
    // Device first, layout second: when the command fails, the layout still describes the channel
    // the device has kept.
    if (!Execute(k_Vcs_ActivateChannel, keyHandle, stack,
                 {{&channelNumber, sizeof channelNumber},
                  {&objectIndex, sizeof objectIndex},
                  {&objectSubIndex, sizeof objectSubIndex},
                  {&objectSize, sizeof objectSize}},
                 {}, errorCode)) {
        return false;
    }
    // The caller gives only a size in bytes, so the stored type is the one RecorderTypeOfSize
    // picks for it. Use ActivateChannelWithType when the exact type matters.
    return configuration->SetChannel(channelNumber - 1, objectIndex, objectSubIndex, RecorderTypeOfSize(objectSize));
}

// Unlike ActivateChannel, this changes the layout before it sends the command, because the size to
// send is worked out from the type the configuration has stored. The price is that a failed
// command has to be undone.
bool CRecorderCmdManager::ActivateChannelWithType(void* keyHandle, const CLayerParameterStack& stack,
                                                  uint8_t channelNumber, uint16_t objectIndex, uint8_t objectSubIndex,
                                                  uint16_t dataType, uint32_t* errorCode)
{
    CRecorderCmdConfiguration* configuration = FindConfiguration(keyHandle, stack);
    if (m_model == nullptr || configuration == nullptr) {
        return false;
    }
    if (!IsChannelNumber(channelNumber)) {
        RecorderCmdManagerSetCode(errorCode, k_Error_BadParameter);
        return false;
    }
    const int position = channelNumber - 1;
    // The old object and type are saved before SetChannel overwrites them, for the way back below.
    // When either step fails, nothing has been sent.
    uint16_t oldIndex = 0;
    uint8_t oldSubIndex = 0;
    uint32_t oldType = 0;
    if (!configuration->GetChannelObject(position, &oldIndex, &oldSubIndex, &oldType) ||
        !configuration->SetChannel(position, objectIndex, objectSubIndex, dataType)) {
        return false;
    }
    // Read back rather than taken from dataType, so that the size sent to the device matches what
    // the layout holds, and with it the offsets of a later cut. The null outputs skip the index
    // and subindex.
    uint32_t storedType = 0;
    configuration->GetChannelObject(position, nullptr, nullptr, &storedType);
    const uint8_t objectSize = RecorderSizeOfType(storedType);
    const bool executed = Execute(k_Vcs_ActivateChannel, keyHandle, stack,
                                  {{&channelNumber, sizeof channelNumber},
                                   {&objectIndex, sizeof objectIndex},
                                   {&objectSubIndex, sizeof objectSubIndex},
                                   {&objectSize, sizeof objectSize}},
                                  {}, errorCode);
    if (!executed) {
        // The device kept its old channel: so does the layout, or a later cut would misread it.
        configuration->SetChannel(position, oldIndex, oldSubIndex, oldType);
    }
    return executed;
}

bool CRecorderCmdManager::DeactivateAllChannels(void* keyHandle, const CLayerParameterStack& stack, uint32_t* errorCode)
{
    return Execute(k_Vcs_DeactivateAllChannels, keyHandle, stack, {}, {}, errorCode);
}

// Asks the device, not the stored configuration, and leaves that configuration unchanged. The
// device answers with a size, so dataType is the type RecorderTypeOfSize assigns to it and can
// differ from the one given to ActivateChannelWithType.
bool CRecorderCmdManager::GetActiveChannel(void* keyHandle, const CLayerParameterStack& stack, uint8_t channelNumber,
                                           uint16_t* objectIndex, uint8_t* objectSubIndex, uint16_t* dataType,
                                           uint32_t* errorCode)
{
    // Starts at 0 so that the translation below has a defined input even if no answer is fetched.
    uint8_t objectSize = 0;
    const bool executed =
        Execute(k_Vcs_ActiveChannel, keyHandle, stack, {{&channelNumber, sizeof channelNumber}},
                {{objectIndex, sizeof(uint16_t)}, {objectSubIndex, sizeof(uint8_t)}, {&objectSize, sizeof objectSize}},
                errorCode);
    // Without a model no command ran, and dataType stays untouched. With one it is written even
    // after a failed execution, just as Execute does with the other outputs.
    if (dataType != nullptr && m_model != nullptr) {
        *dataType = static_cast<uint16_t>(RecorderTypeOfSize(objectSize));
    }
    return executed;
}

bool CRecorderCmdManager::GetVariable(void* keyHandle, const CLayerParameterStack& stack, uint16_t index,
                                      uint16_t* variableIndex, uint16_t* variableSubIndex, uint32_t* errorCode)
{
    return Execute(k_Vcs_GetVariable, keyHandle, stack, {{&index, sizeof index}},
                   {{variableIndex, sizeof(uint16_t)}, {variableSubIndex, sizeof(uint16_t)}}, errorCode);
}

// ---- sample counts ----

bool CRecorderCmdManager::GetMaxNumberOfSamples(void* keyHandle, const CLayerParameterStack& stack,
                                                uint16_t* maxNbOfSamples, uint32_t* errorCode)
{
    return Execute(k_Vcs_GetMaxNumberOfSamples, keyHandle, stack, {}, {{maxNbOfSamples, sizeof(uint16_t)}}, errorCode);
}

bool CRecorderCmdManager::GetNbOfRecordedSamples(void* keyHandle, const CLayerParameterStack& stack,
                                                 uint16_t* nbOfRecordedSamples, uint32_t* errorCode)
{
    return Execute(k_Vcs_GetNbOfRecordedSamples, keyHandle, stack, {}, {{nbOfRecordedSamples, sizeof(uint16_t)}},
                   errorCode);
}

bool CRecorderCmdManager::SetNbOfPrecedingSamples(void* keyHandle, const CLayerParameterStack& stack,
                                                  uint16_t precedingSamples, uint32_t* errorCode)
{
    return Execute(k_Vcs_SetNbOfPrecedingSamples, keyHandle, stack, {{&precedingSamples, sizeof precedingSamples}}, {},
                   errorCode);
}

bool CRecorderCmdManager::GetNbOfPrecedingSamples(void* keyHandle, const CLayerParameterStack& stack,
                                                  uint16_t* precedingSamples, uint32_t* errorCode)
{
    return Execute(k_Vcs_GetNbOfPrecedingSamples, keyHandle, stack, {}, {{precedingSamples, sizeof(uint16_t)}},
                   errorCode);
}

bool CRecorderCmdManager::GetNumberOfSamplingVariables(void* keyHandle, const CLayerParameterStack& stack,
                                                       uint16_t* samplingVariables, uint32_t* errorCode)
{
    return Execute(k_Vcs_GetNumberOfSamplingVariables, keyHandle, stack, {}, {{samplingVariables, sizeof(uint16_t)}},
                   errorCode);
}

bool CRecorderCmdManager::GetSamplingPeriod(void* keyHandle, const CLayerParameterStack& stack, uint16_t* period,
                                            uint32_t* errorCode)
{
    return Execute(k_Vcs_GetSamplingPeriod, keyHandle, stack, {}, {{period, sizeof(uint16_t)}}, errorCode);
}

// ---- control and state ----

bool CRecorderCmdManager::StartRecorder(void* keyHandle, const CLayerParameterStack& stack, uint32_t* errorCode)
{
    return Execute(k_Vcs_StartRecorder, keyHandle, stack, {}, {}, errorCode);
}

bool CRecorderCmdManager::StopRecorder(void* keyHandle, const CLayerParameterStack& stack, uint32_t* errorCode)
{
    return Execute(k_Vcs_StopRecorder, keyHandle, stack, {}, {}, errorCode);
}

bool CRecorderCmdManager::ForceTrigger(void* keyHandle, const CLayerParameterStack& stack, uint32_t* errorCode)
{
    return Execute(k_Vcs_ForceTrigger, keyHandle, stack, {}, {}, errorCode);
}

bool CRecorderCmdManager::IsRecorderRunning(void* keyHandle, const CLayerParameterStack& stack, int32_t* running,
                                            uint32_t* errorCode)
{
    return Execute(k_Vcs_IsRecorderRunning, keyHandle, stack, {}, {{running, sizeof(int32_t)}}, errorCode);
}

bool CRecorderCmdManager::IsRecorderTriggered(void* keyHandle, const CLayerParameterStack& stack, int32_t* triggered,
                                              uint32_t* errorCode)
{
    return Execute(k_Vcs_IsRecorderTriggered, keyHandle, stack, {}, {{triggered, sizeof(int32_t)}}, errorCode);
}

bool CRecorderCmdManager::GetRecorderStatus(void* keyHandle, const CLayerParameterStack& stack, uint32_t* status,
                                            uint32_t* errorCode)
{
    // The answer has 16 bits but the caller's variable has 32. Writing straight into it would fill
    // two of its four bytes and leave the others as they were; the local lets the assignment below
    // widen the value.
    uint16_t value = 0;
    const bool executed = Execute(k_Vcs_GetRecorderStatus, keyHandle, stack, {}, {{&value, sizeof value}}, errorCode);
    if (status != nullptr && m_model != nullptr) {
        *status = value;
    }
    return executed;
}

bool CRecorderCmdManager::SetRecorderConfiguration(void* keyHandle, const CLayerParameterStack& stack,
                                                   uint16_t configuration, uint32_t* errorCode)
{
    return Execute(k_Vcs_SetRecorderConfiguration, keyHandle, stack, {{&configuration, sizeof configuration}}, {},
                   errorCode);
}

bool CRecorderCmdManager::GetRecorderConfiguration(void* keyHandle, const CLayerParameterStack& stack,
                                                   uint16_t* configuration, uint32_t* errorCode)
{
    return Execute(k_Vcs_GetRecorderConfiguration, keyHandle, stack, {}, {{configuration, sizeof(uint16_t)}},
                   errorCode);
}

// ---- read-out ----

bool CRecorderCmdManager::ReadChannelVectorSize(void* keyHandle, const CLayerParameterStack& stack,
                                                uint32_t* vectorSize, uint32_t* errorCode)
{
    return Execute(k_Vcs_ReadChannelVectorSize, keyHandle, stack, {}, {{vectorSize, sizeof(uint32_t)}}, errorCode);
}

bool CRecorderCmdManager::GetVectorStartOffset(void* keyHandle, const CLayerParameterStack& stack,
                                               uint16_t* vectorStartOffset, uint32_t* errorCode)
{
    return Execute(k_Vcs_GetVectorStartOffset, keyHandle, stack, {}, {{vectorStartOffset, sizeof(uint16_t)}},
                   errorCode);
}

// Reads the raw buffer of all channels in one command, together with the figures needed to cut it:
// the ring's start offset and the samples per channel. These can be passed on to
// ExtractChannelDataVector, so one read serves several channels.
bool CRecorderCmdManager::ReadDataBuffer(void* keyHandle, const CLayerParameterStack& stack, void* buffer,
                                         uint32_t bufferSizeToRead, uint32_t* bufferSizeRead,
                                         uint16_t* vectorStartOffset, uint16_t* maxNbOfSamples,
                                         uint16_t* nbOfRecordedSamples, uint32_t* errorCode)
{
    // A null buffer is allowed when 0 bytes are asked for, which fetches the figures alone.
    if (buffer == nullptr && bufferSizeToRead != 0) {
        RecorderCmdManagerSetCode(errorCode, k_Error_NullPointer);
        return false;
    }
    // The answer fills exactly the asked size, cut or zero-padded: "bufferSizeRead" never sizes it.
    return Execute(k_Vcs_ReadDataBuffer, keyHandle, stack, {{&bufferSizeToRead, sizeof bufferSizeToRead}},
                   {{bufferSizeToRead != 0 ? buffer : nullptr, bufferSizeToRead},
                    {bufferSizeRead, sizeof(uint32_t)},
                    {vectorStartOffset, sizeof(uint16_t)},
                    {maxNbOfSamples, sizeof(uint16_t)},
                    {nbOfRecordedSamples, sizeof(uint16_t)}},
                   errorCode);
}

// Works out where a channel lies in the raw buffer and checks that it fits both the source and the
// target. The channel number must already be 1 to 4. When it returns false, refusal holds the
// error code and block must not be used.
bool CRecorderCmdManager::LocateChannel(const CRecorderCmdConfiguration& configuration, uint8_t channelNumber,
                                        uint16_t startOffset, uint16_t maxNbOfSamples, uint32_t dataSize,
                                        uint32_t vectorSize, ChannelBlock& block, uint32_t& refusal) const
{
    const int position = channelNumber - 1;
    uint32_t start = 0;
    // The blocks lie one after another in channel order, each with room for maxNbOfSamples
    // samples. With 512 samples and channels 1 and 2 of one and two words, channel 3 starts at 512
    // * 1 * 2 + 512 * 2 * 2 = 3072 bytes. A channel of 0 words takes no room.
    for (int before = 0; before < position; ++before) {
        start += maxNbOfSamples * configuration.GetChannelWords(before) * k_BytesPerWord;
    }
    const uint32_t sampleBytes = configuration.GetChannelWords(position) * k_BytesPerWord;
    block.start = start;
    block.length = maxNbOfSamples * sampleBytes;
    // startOffset counts samples, not bytes: offset 100 in a one-word channel gives 200, in a
    // two-word channel 400.
    block.oldest = startOffset * sampleBytes;
    // The first test also refuses a maximum of 0, as no offset lies below it. It keeps oldest
    // below length, without which the subtraction in CopyOldestFirst would wrap around to a huge
    // size.
    if (startOffset >= maxNbOfSamples || block.start + block.length > dataSize) {
        refusal = k_Error_BadParameter;
        return false;
    }
    // The target must hold the whole block; a smaller one is refused rather than given part of the
    // samples.
    if (block.length > vectorSize) {
        refusal = k_Error_BufferTooSmall;
        return false;
    }
    return true;
}

namespace {

// The block rotated so that the oldest sample comes first.
void CopyOldestFirst(const uint8_t* data, uint32_t start, uint32_t length, uint32_t oldest, uint8_t* vector)
{
    // With length 1024 and oldest 200, the 824 bytes from the oldest sample to the block's end go
    // first, then the 200 bytes from its beginning. With oldest 0 the first copy takes the whole
    // block and the second copies nothing. Source and target must not overlap, as memcpy does not
    // allow it.
    std::memcpy(vector, data + start + oldest, length - oldest);
    std::memcpy(vector + (length - oldest), data + start, oldest);
}

// A channel whose samples can be cut: a type the recorder delivers, taking at least one word.
bool IsCuttable(const CRecorderCmdConfiguration& configuration, int position)
{
    // The word test is needed besides the type test: a channel of 0 words would give a block of
    // length 0, which passes the checks in LocateChannel and would report success with no data.
    // The position must be 0 to 3.
    return configuration.IsChannelExtractable(position) && configuration.GetChannelWords(position) != 0;
}

}  // namespace

// Reads the whole raw buffer from the device and cuts out one channel, oldest sample first.
// vectorSize is in bytes. On success exactly one block is written, and any bytes beyond it stay as
// they were. Each call reads the buffer again; for several channels of the same recording, use
// ReadDataBuffer once and ExtractChannelDataVector for each.
bool CRecorderCmdManager::ReadChannelDataVector(void* keyHandle, const CLayerParameterStack& stack,
                                                uint8_t channelNumber, void* vector, uint32_t vectorSize,
                                                uint32_t* errorCode)
{
    // The working buffer lies on the heap and is freed on each return path. The caller's vector is
    // written only after all checks have passed.
    std::vector<uint8_t> working(k_WorkingBufferSize);
    CRecorderCmdConfiguration* configuration = FindConfiguration(keyHandle, stack);
    if (configuration == nullptr) {
        return false;
    }
    if (!IsChannelNumber(channelNumber) || vector == nullptr) {
        // When both are wrong, the null pointer is the one reported; ExtractChannelDataVector
        // checks the channel number first.
        RecorderCmdManagerSetCode(errorCode, vector == nullptr ? k_Error_NullPointer : k_Error_BadParameter);
        return false;
    }
    // Checked before the read, so that a channel that cannot be cut costs no transfer.
    if (!IsCuttable(*configuration, channelNumber - 1)) {
        RecorderCmdManagerSetCode(errorCode, k_Error_DataRecorderNotConfigured);
        return false;
    }
    uint32_t bytesRead = 0;
    uint16_t startOffset = 0;
    uint16_t maxNbOfSamples = 0;
    uint16_t recorded = 0;
    if (!ReadDataBuffer(keyHandle, stack, working.data(), k_WorkingBufferSize, &bytesRead, &startOffset,
                        &maxNbOfSamples, &recorded, errorCode)) {
        return false;
    }
    ChannelBlock block;
    uint32_t refusal = 0;
    // The limit is the size of the working buffer, since ReadDataBuffer fills all of what it was
    // asked for. The number of recorded samples does not shorten the result: the vector always
    // covers maxNbOfSamples samples.
    if (!LocateChannel(*configuration, channelNumber, startOffset, maxNbOfSamples, k_WorkingBufferSize, vectorSize,
                       block, refusal)) {
        RecorderCmdManagerSetCode(errorCode, refusal);
        return false;
    }
    CopyOldestFirst(working.data(), block.start, block.length, block.oldest, static_cast<uint8_t*>(vector));
    return true;
}

// The same cut as in ReadChannelDataVector, but from a buffer the caller has already read, so no
// read command is sent. The offsets come from the channels as configured now: data read before a
// channel was changed would be cut at the wrong places. vectorStartOffset and maxNbOfSamples must
// come from the same read as data.
bool CRecorderCmdManager::ExtractChannelDataVector(void* keyHandle, const CLayerParameterStack& stack,
                                                   uint8_t channelNumber, const void* data, uint32_t dataSize,
                                                   void* vector, uint32_t vectorSize, uint16_t vectorStartOffset,
                                                   uint16_t maxNbOfSamples, uint32_t* errorCode)
{
    CRecorderCmdConfiguration* configuration = FindConfiguration(keyHandle, stack);
    if (configuration == nullptr) {
        return false;
    }
    if (!IsChannelNumber(channelNumber)) {
        RecorderCmdManagerSetCode(errorCode, k_Error_BadParameter);
        return false;
    }
    if (data == nullptr || vector == nullptr) {
        RecorderCmdManagerSetCode(errorCode, k_Error_NullPointer);
        return false;
    }
    if (!IsCuttable(*configuration, channelNumber - 1)) {
        RecorderCmdManagerSetCode(errorCode, k_Error_DataRecorderNotConfigured);
        return false;
    }
    ChannelBlock block;
    uint32_t refusal = 0;
    // Here the limit is the caller's dataSize, so a buffer too short to hold the channel's block
    // is refused with k_Error_BadParameter, while a vector that is too small gives
    // k_Error_BufferTooSmall.
    if (!LocateChannel(*configuration, channelNumber, vectorStartOffset, maxNbOfSamples, dataSize, vectorSize, block,
                       refusal)) {
        RecorderCmdManagerSetCode(errorCode, refusal);
        return false;
    }
    CopyOldestFirst(static_cast<const uint8_t*>(data), block.start, block.length, block.oldest,
                    static_cast<uint8_t*>(vector));
    // No command has run here to set the code, so success must be written explicitly, or the
    // caller would see an old value.
    RecorderCmdManagerSetCode(errorCode, k_Error_NoError);
    return true;
}

}  // namespace arvo
