// src/recorder/RecordedDataReadOut.h
#pragma once

// Reads a node's data recorder once into recorded data: asks the recorder for its layout, reads
// the raw buffer of 512 words with one command and cuts it into samples per variable, converted by
// the value type of the recorder configuration's channel of the same number. The recorded-data
// dialog runs it when it opens.

#include "core/LayerParameterStack.h"

#include <cstdint>

namespace arvo {

class CRecordedData;
class CRecorderCmdConfiguration;
class CRecorderCmdManager;

/// Word index of sample `sample` (0 = oldest) in a ring of `samples` samples of `words` words
/// whose oldest sample sits at `ringStart`, in the block starting at word `blockStart`; false when
/// the sample would not lie wholly below `bufferWords` or the ring is empty.
bool RecorderRingWordIndex(uint32_t blockStart, uint32_t ringStart, uint32_t samples, uint32_t sample,
                           uint32_t words, uint32_t bufferWords, uint32_t* index);

class CRecordedDataReadOut {
public:
    static constexpr uint32_t k_BufferWords = 512;
    /// Variables a configuration describes; the recorder's further variables are skipped.
    static constexpr uint16_t k_MaxVariables = 4;
    /// Words of the sample destination: no recorded type takes more than two.
    static constexpr uint32_t k_SampleWords = 2;

    /// The recorder manager and the node it reads (key handle and its layer parameters).
    CRecordedDataReadOut(CRecorderCmdManager* manager, void* keyHandle, const CLayerParameterStack& stack);

    /// Queries the layout, reads the buffer and appends the samples to the data's channels
    /// (adding the channels that are missing, with that display mode). False when a query or a
    /// sample fails; what was gathered up to there stays. The error code (may be null) keeps the
    /// code of a failed command. A stop flag that reads 0 ends the read with false.
    bool ReadRecordedData(CRecordedData& data, int32_t displayMode, uint32_t* errorCode,
                          const volatile int* stopFlag = nullptr);

    /// Cuts a read buffer: `variables` blocks of `samples` samples each, rings starting at
    /// `ringStart`, `recorded` of them taken per variable; the time step is `period` x 100 us.
    /// A stop flag that reads 0 ends the cut with false.
    bool ReadOutRecorderBuffer(CRecordedData& data, const uint16_t* buffer, uint32_t bufferWords, uint16_t variables,
                               uint16_t ringStart, uint16_t samples, uint16_t recorded, uint16_t period,
                               int32_t displayMode, const volatile int* stopFlag = nullptr);

    /// Copies one sample of `words` words out of the ring into the destination.
    static bool CopyRingSample(const uint16_t* buffer, uint32_t bufferWords, uint32_t blockStart, uint32_t ringStart,
                               uint32_t samples, uint32_t sample, uint32_t words, uint16_t* destination,
                               uint32_t destinationWords);

private:
    CRecorderCmdConfiguration* Configuration();

    CRecorderCmdManager* m_manager;  // not owned
    void* m_keyHandle;
    CLayerParameterStack m_stack;
};

}  // namespace arvo
