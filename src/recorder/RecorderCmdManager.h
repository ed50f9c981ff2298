// src/recorder/RecorderCmdManager.h
#pragma once

// The library's one access point to a controller's data recorder: each operation runs one data
// recorder command on a key handle and node through the communication model. It keeps, per key
// handle and node, the channel layout it activated, so that one channel's samples can be cut out
// of the recorder's raw buffer (one block per channel 1..4, each a ring of samples).
// One per process, made by the module factory; calls must be serialised by the caller.

#include "recorder/RecorderConfigurationMap.h"

#include <cstdint>
#include <initializer_list>

namespace arvo {

class CLayerParameterStack;
class CCommunicationModelInterface;

class CRecorderCmdManager {
public:
    /// The bytes ReadChannelDataVector reads from the device, the most a recorder holds.
    static constexpr uint32_t k_WorkingBufferSize = 1024;

    CRecorderCmdManager();
    virtual ~CRecorderCmdManager();
    CRecorderCmdManager(const CRecorderCmdManager&) = delete;
    CRecorderCmdManager& operator=(const CRecorderCmdManager&) = delete;

    /// The model the recorder commands go through; false for a null model.
    bool SetCommunicationModel(CCommunicationModelInterface* model);
    CCommunicationModelInterface* GetCommunicationModel() const { return m_model; }

    /// The channel layouts, one per key handle and node.
    CRecorderConfigurationMap& GetConfigurationMap() { return m_configurations; }

    // Every operation: the key handle and node (its layer parameter stack) first, the error code
    // (may be null) last; out pointers that are null are skipped. Without a communication model
    // each returns false and leaves the error code as it is.

    bool SetRecorderParameter(void* keyHandle, const CLayerParameterStack& stack, uint16_t samplingPeriod,
                              uint16_t nbOfPrecedingSamples, uint32_t* errorCode);
    bool GetRecorderParameter(void* keyHandle, const CLayerParameterStack& stack, uint16_t* samplingPeriod,
                              uint16_t* nbOfPrecedingSamples, uint32_t* errorCode);
    bool EnableTrigger(void* keyHandle, const CLayerParameterStack& stack, uint8_t triggerType, uint32_t* errorCode);
    bool DisableAllTriggers(void* keyHandle, const CLayerParameterStack& stack, uint32_t* errorCode);
    /// Activates channel 1..4 and, once the device took it, records its object and the signed
    /// type of its size. A channel outside 1..4: "Bad parameter", nothing sent.
    bool ActivateChannel(void* keyHandle, const CLayerParameterStack& stack, uint8_t channelNumber,
                         uint16_t objectIndex, uint8_t objectSubIndex, uint8_t objectSize, uint32_t* errorCode);
    /// Records the channel with its type first, then activates it with the type's size; a failed
    /// command restores what was recorded before.
    bool ActivateChannelWithType(void* keyHandle, const CLayerParameterStack& stack, uint8_t channelNumber,
                                 uint16_t objectIndex, uint8_t objectSubIndex, uint16_t dataType,
                                 uint32_t* errorCode);
    /// Deactivates the device's channels; the recorded layout stays.
    bool DeactivateAllChannels(void* keyHandle, const CLayerParameterStack& stack, uint32_t* errorCode);
    bool GetActiveChannel(void* keyHandle, const CLayerParameterStack& stack, uint8_t channelNumber,
                          uint16_t* objectIndex, uint8_t* objectSubIndex, uint16_t* dataType, uint32_t* errorCode);
    bool GetVariable(void* keyHandle, const CLayerParameterStack& stack, uint16_t index, uint16_t* variableIndex,
                     uint16_t* variableSubIndex, uint32_t* errorCode);
    bool GetMaxNumberOfSamples(void* keyHandle, const CLayerParameterStack& stack, uint16_t* maxNbOfSamples,
                               uint32_t* errorCode);
    bool GetNbOfRecordedSamples(void* keyHandle, const CLayerParameterStack& stack, uint16_t* nbOfRecordedSamples,
                                uint32_t* errorCode);
    bool SetNbOfPrecedingSamples(void* keyHandle, const CLayerParameterStack& stack, uint16_t precedingSamples,
                                 uint32_t* errorCode);
    bool GetNbOfPrecedingSamples(void* keyHandle, const CLayerParameterStack& stack, uint16_t* precedingSamples,
                                 uint32_t* errorCode);
    bool GetNumberOfSamplingVariables(void* keyHandle, const CLayerParameterStack& stack, uint16_t* samplingVariables,
                                      uint32_t* errorCode);
    bool GetSamplingPeriod(void* keyHandle, const CLayerParameterStack& stack, uint16_t* period, uint32_t* errorCode);
    bool StartRecorder(void* keyHandle, const CLayerParameterStack& stack, uint32_t* errorCode);
    bool StopRecorder(void* keyHandle, const CLayerParameterStack& stack, uint32_t* errorCode);
    bool ForceTrigger(void* keyHandle, const CLayerParameterStack& stack, uint32_t* errorCode);
    bool IsRecorderRunning(void* keyHandle, const CLayerParameterStack& stack, int32_t* running, uint32_t* errorCode);
    bool IsRecorderTriggered(void* keyHandle, const CLayerParameterStack& stack, int32_t* triggered,
                             uint32_t* errorCode);
    bool GetRecorderStatus(void* keyHandle, const CLayerParameterStack& stack, uint32_t* status, uint32_t* errorCode);
    bool SetRecorderConfiguration(void* keyHandle, const CLayerParameterStack& stack, uint16_t configuration,
                                  uint32_t* errorCode);
    bool GetRecorderConfiguration(void* keyHandle, const CLayerParameterStack& stack, uint16_t* configuration,
                                  uint32_t* errorCode);
    bool ReadChannelVectorSize(void* keyHandle, const CLayerParameterStack& stack, uint32_t* vectorSize,
                               uint32_t* errorCode);
    bool GetVectorStartOffset(void* keyHandle, const CLayerParameterStack& stack, uint16_t* vectorStartOffset,
                              uint32_t* errorCode);
    /// Fills exactly bufferSizeToRead bytes: the answer cut there or zero-padded up to it.
    bool ReadDataBuffer(void* keyHandle, const CLayerParameterStack& stack, void* buffer, uint32_t bufferSizeToRead,
                        uint32_t* bufferSizeRead, uint16_t* vectorStartOffset, uint16_t* maxNbOfSamples,
                        uint16_t* nbOfRecordedSamples, uint32_t* errorCode);
    /// Reads the whole buffer and writes one channel's samples, oldest first, to the vector.
    /// Refused before the vector is touched: a channel outside 1..4, a start offset not below the
    /// number of samples, a block beyond the bytes read ("Bad parameter"); a vector smaller than
    /// the block ("Buffer too small"); a channel without an extractable type ("Data recorder not
    /// configured", nothing sent).
    bool ReadChannelDataVector(void* keyHandle, const CLayerParameterStack& stack, uint8_t channelNumber,
                               void* vector, uint32_t vectorSize, uint32_t* errorCode);
    /// The same cut from a buffer the caller read before; no command is sent. Refusals as for
    /// ReadChannelDataVector, the block bounded by dataSize.
    bool ExtractChannelDataVector(void* keyHandle, const CLayerParameterStack& stack, uint8_t channelNumber,
                                  const void* data, uint32_t dataSize, void* vector, uint32_t vectorSize,
                                  uint16_t vectorStartOffset, uint16_t maxNbOfSamples, uint32_t* errorCode);

private:
    struct Argument {
        const void* data;
        uint32_t width;
    };
    struct Result {
        void* data;
        uint32_t width;
    };
    struct ChannelBlock;

    bool Execute(uint32_t commandId, void* keyHandle, const CLayerParameterStack& stack,
                 std::initializer_list<Argument> arguments, std::initializer_list<Result> results,
                 uint32_t* errorCode);
    CRecorderCmdConfiguration* FindConfiguration(void* keyHandle, const CLayerParameterStack& stack);
    bool LocateChannel(const CRecorderCmdConfiguration& configuration, uint8_t channelNumber, uint16_t startOffset,
                       uint16_t maxNbOfSamples, uint32_t dataSize, uint32_t vectorSize, ChannelBlock& block,
                       uint32_t& refusal) const;

    CCommunicationModelInterface* m_model = nullptr;  // not owned; the factory's model
    CRecorderConfigurationMap m_configurations;
};

}  // namespace arvo
