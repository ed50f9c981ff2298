// src/recorder/RecordedDataReadOut.cpp
#include "recorder/RecordedDataReadOut.h"

#include "recorder/RecordedData.h"
#include "recorder/RecorderCmdConfiguration.h"
#include "recorder/RecorderCmdManager.h"

#include <cstring>
#include <vector>

namespace arvo {

namespace {

// Turns one raw read of a node's recorder into samples per variable. ReadRecordedData fetches the
// layout and the buffer and hands both to ReadOutRecorderBuffer, which walks the variables in
// order and appends their samples to the data. Each variable's block starts where the previous one
// ended, so the word count of one channel's configured type decides where the next channel is
// read. The words are cut by the types in the manager's configuration for this node, not by a type
// read from the device.
constexpr int32_t k_TimeBaseMicroseconds = 100;  // one sampling-period unit
constexpr uint8_t k_LeftAxis = 1;
constexpr uint8_t k_RightAxis = 2;
constexpr int32_t k_Visible = 1;

}  // namespace

// Unrolls the ring: blockStart 256, ringStart 100, 128 samples and 2 words put sample 30 at slot
// (100 + 30) % 128 = 2, so at word 260. The index is written only on success.
bool RecorderRingWordIndex(uint32_t blockStart, uint32_t ringStart, uint32_t samples, uint32_t sample,
                           uint32_t words, uint32_t bufferWords, uint32_t* index)
{
    if (samples == 0) {
        return false;
    }
    // 64 bits: a device's counts must not wrap the index back into the buffer.
    const uint64_t word = uint64_t{blockStart} + uint64_t{words} * ((uint64_t{ringStart} + sample) % samples);
    // Both the first and the last word of the sample must lie in the buffer: a two-word sample at
    // word 511 of 512 is refused. The words != 0 test keeps words - 1 from being applied to an
    // empty sample.
    if (word >= bufferWords || (words != 0 && word + words - 1 >= bufferWords)) {
        return false;
    }
    *index = static_cast<uint32_t>(word);
    return true;
}

CRecordedDataReadOut::CRecordedDataReadOut(CRecorderCmdManager* manager, void* keyHandle,
                                           const CLayerParameterStack& stack)
    : m_manager(manager), m_keyHandle(keyHandle), m_stack(stack)
{
}

// Looked up anew on each call and not kept, so the result follows the manager's map. Null without
// a manager or when the map yields no entry.
CRecorderCmdConfiguration* CRecordedDataReadOut::Configuration()
{
    CRecorderCmdConfiguration* configuration = nullptr;
    if (m_manager == nullptr || !m_manager->GetConfigurationMap().FindOrCreate(m_keyHandle, m_stack, &configuration)) {
        return nullptr;
    }
    return configuration;
}

// Refuses a sample larger than the destination before anything is copied. With k_SampleWords as
// the limit, the 4-word 64-bit types fail here and end the cut.
bool CRecordedDataReadOut::CopyRingSample(const uint16_t* buffer, uint32_t bufferWords, uint32_t blockStart,
                                          uint32_t ringStart, uint32_t samples, uint32_t sample, uint32_t words,
                                          uint16_t* destination, uint32_t destinationWords)
{
    uint32_t index = 0;
    if (buffer == nullptr || destination == nullptr || words > destinationWords ||
        !RecorderRingWordIndex(blockStart, ringStart, samples, sample, words, bufferWords, &index)) {
        return false;
    }
    std::memcpy(destination, buffer + index, words * sizeof(uint16_t));
    return true;
}

bool CRecordedDataReadOut::ReadRecordedData(CRecordedData& data, int32_t displayMode, uint32_t* errorCode,
                                            const volatile int* stopFlag)
{
    if (m_manager == nullptr) {
        return false;
    }
    uint16_t variables = 0, samples = 0, recorded = 0, ringStart = 0, period = 0;
    std::vector<uint8_t> buffer(k_BufferWords * sizeof(uint16_t));
    uint32_t bytesRead = 0;
    // The && chain stops at the first command that fails, so no later query can overwrite its
    // error code.
    const bool queried =
        m_manager->GetNumberOfSamplingVariables(m_keyHandle, m_stack, &variables, errorCode) &&
        m_manager->GetMaxNumberOfSamples(m_keyHandle, m_stack, &samples, errorCode) &&
        m_manager->GetNbOfRecordedSamples(m_keyHandle, m_stack, &recorded, errorCode) &&
        m_manager->GetVectorStartOffset(m_keyHandle, m_stack, &ringStart, errorCode) &&
        m_manager->GetSamplingPeriod(m_keyHandle, m_stack, &period, errorCode) &&
        m_manager->ReadDataBuffer(m_keyHandle, m_stack, buffer.data(), static_cast<uint32_t>(buffer.size()),
                                  &bytesRead, nullptr, nullptr, nullptr, errorCode);
    // The flag is a "keep running" flag: 0 means stop, and a null pointer means the read cannot be
    // stopped.
    if (!queried || (stopFlag != nullptr && *stopFlag == 0)) {
        return false;
    }
    std::vector<uint16_t> words(k_BufferWords);
    for (uint32_t i = 0; i < k_BufferWords; ++i) {
        // Bytes 0x34 0x12 become 0x1234, whatever the byte order of the host.
        words[i] = static_cast<uint16_t>(buffer[2 * i] | (buffer[2 * i + 1] << 8));  // little-endian on the wire
    }
    return ReadOutRecorderBuffer(data, words.data(), k_BufferWords, variables, ringStart, samples, recorded, period,
                                 displayMode, stopFlag);
}

bool CRecordedDataReadOut::ReadOutRecorderBuffer(CRecordedData& data, const uint16_t* buffer, uint32_t bufferWords,
                                                 uint16_t variables, uint16_t ringStart, uint16_t samples,
                                                 uint16_t recorded, uint16_t period, int32_t displayMode,
                                                 const volatile int* stopFlag)
{
    // A configuration is returned only when m_manager is set, so the null test below also covers
    // the m_manager->GetVariable call in the loop.
    CRecorderCmdConfiguration* configuration = Configuration();
    if (buffer == nullptr || configuration == nullptr) {
        return false;
    }
    bool result = true;
    uint32_t blockStart = 0;  // 32 bits: a block past the buffer stays past it
    uint32_t words = 0;
    // An empty ring holds no samples, whatever the recorded count says.
    const uint16_t taken = samples == 0 ? 0 : recorded;
    const uint16_t described = variables < k_MaxVariables ? variables : k_MaxVariables;
    for (uint16_t i = 0; i < described; ++i) {
        uint16_t variableIndex = 0, variableSubIndex = 0;
        const bool known = m_manager->GetVariable(m_keyHandle, m_stack, i, &variableIndex, &variableSubIndex, nullptr);
        // A refused query does not leave the loop at once: the channel is still named and set up
        // in the data, no samples are added, and the check after the channel block returns false.
        result = result && known;
        if (CRecorderCmdChannel* channel = configuration->GetChannel(i)) {
            if (known) {  // a refused query answers zeros, which are no object
                // Only the object is replaced; the type stays the configured one. This comes
                // before GetName, which builds the name of an unnamed channel from index and
                // sub-index.
                channel->SetObject(variableIndex, static_cast<uint8_t>(variableSubIndex), channel->GetDataType());
            }
            const std::string name = channel->GetName();
            const int32_t typeCode = channel->GetValueKind();
            const uint8_t axis = channel->IsLeftScale() ? k_LeftAxis : k_RightAxis;
            // A channel that already exists is updated without touching its visibility or display
            // mode; those go only to a channel that has to be added.
            if (!data.SetChannel(i, name, typeCode, k_MicrosecondsUnit, axis)) {
                data.AddChannel(name, typeCode, k_MicrosecondsUnit, axis, k_Visible, displayMode);
            }
            words = channel->GetWords();
            for (uint16_t j = 0; j < taken && result; ++j) {
                uint16_t sample[k_SampleWords] = {};
                if (!CopyRingSample(buffer, bufferWords, blockStart, ringStart, samples, j, words, sample,
                                    k_SampleWords)) {
                    result = false;
                    break;
                }
                // The length is in bytes, two per word. A period of 10 units gives a time step of
                // 1000 microseconds, and the largest 16-bit period still fits in 32 bits.
                data.AddSamples(i, sample, 2 * words, int32_t{period} * k_TimeBaseMicroseconds);
                // Checked after the sample is added, so the sample in hand is kept when the read
                // is stopped.
                if (stopFlag != nullptr && *stopFlag == 0) {
                    result = false;
                }
            }
        }
        if (stopFlag != nullptr && *stopFlag == 0) {
            return false;
        }
        if (!result) {
            return false;
        }
        // Advances by the whole ring, not by the recorded count: 128 samples of 2 words move the
        // next block to word 256 even if only 10 were recorded.
        blockStart += uint32_t{samples} * words;
    }
    return result;
}

}  // namespace arvo
