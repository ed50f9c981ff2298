// src/recorder/RecorderCmdConfiguration.h
#pragma once

// The data-recorder set-up of one node: the four channels and their objects, the sampling
// settings, the trigger word, the entry and acquisition modes, and the texts and choice lists the
// recorder configuration dialog shows. It belongs to one key handle and node, and reads itself
// from and writes itself to the device (objects 0x2011..0x2018 and the recorder commands).

#include "core/LayerParameterStack.h"
#include "recorder/RecorderCmdChannel.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace arvo {

class CRecorderCmdManager;
class CCommunicationModelInterface;

class CRecorderCmdConfiguration {
public:
    static constexpr int k_NumberOfChannels = 4;

    CRecorderCmdConfiguration();
    virtual ~CRecorderCmdConfiguration();
    CRecorderCmdConfiguration(const CRecorderCmdConfiguration&) = delete;
    CRecorderCmdConfiguration& operator=(const CRecorderCmdConfiguration&) = delete;

    /// The device key: opaque, stored unchanged, compared by identity only.
    void SetKeyHandle(void* keyHandle) { m_keyHandle = keyHandle; }
    void* GetKeyHandle() const { return m_keyHandle; }

    /// The configuration's own copy of the device's layer parameters.
    CLayerParameterStack& GetLayerParameterStack() { return m_layerParameterStack; }
    const CLayerParameterStack& GetLayerParameterStack() const { return m_layerParameterStack; }

    /// Who sends the channel commands and the start, and who executes the object accesses.
    void SetManager(CRecorderCmdManager* manager) { m_manager = manager; }
    CRecorderCmdManager* GetManager() const { return m_manager; }
    void SetCommunicationModel(CCommunicationModelInterface* model) { m_model = model; }
    CCommunicationModelInterface* GetCommunicationModel() const { return m_model; }

    void InitChoiceLists();

    // ---- trigger word ----
    bool IsMovementTrigger() const { return TriggerBit(0); }
    void SetMovementTrigger(bool on) { SetTriggerBit(0, on); }
    bool IsErrorTrigger() const { return TriggerBit(1); }
    void SetErrorTrigger(bool on) { SetTriggerBit(1, on); }
    bool IsDigitalInputTrigger() const { return TriggerBit(2); }
    void SetDigitalInputTrigger(bool on) { SetTriggerBit(2, on); }
    bool IsEndOfProfileTrigger() const { return TriggerBit(3); }
    void SetEndOfProfileTrigger(bool on) { SetTriggerBit(3, on); }
    uint16_t GetTriggerWord() const { return m_triggerWord; }

    // ---- modes and sampling ----
    uint32_t GetAcquisitionMode() const { return m_acquisitionMode; }
    void SetAcquisitionMode(uint32_t mode) { m_acquisitionMode = mode; }
    uint32_t GetSamplingEntryMode() const { return m_samplingEntryMode; }
    void SetSamplingEntryMode(uint32_t mode) { m_samplingEntryMode = mode; }

    uint16_t GetNumberOfSamples() const { return m_numberOfSamples; }
    uint16_t GetPrecedingSamples() const { return m_precedingSamples; }
    uint16_t GetMaxNumberOfSamples() const { return m_maxNumberOfSamples; }
    uint16_t GetSamplingPeriodUnits() const { return m_samplingPeriodUnits; }
    uint16_t GetTimeBase() const { return m_timeBase; }
    uint32_t GetSamplingPeriod() const { return m_samplingPeriod; }
    uint32_t GetTotalTime() const { return m_totalTime; }
    float GetPrecedingRatio() const { return m_precedingRatio; }
    uint32_t GetLastErrorCode() const { return m_lastErrorCode; }

    /// Sampling by total time; a maximum of 0, or a time too short for one time-base unit per
    /// sample, changes nothing.
    void SetTotalTime(uint32_t microseconds);
    void SetTotalTimeText(const std::string& text);
    void SetSamplingPeriodText(const std::string& text);
    /// Capped at the maximum; returns the stored count.
    uint16_t SetPrecedingSamples(uint16_t count);
    void SetPrecedingRatio(float ratio);

    // ---- texts and lists ----
    std::string GetSamplingPeriodText() const;
    std::string GetTotalTimeText() const;
    std::string GetPrecedingTimeText() const;
    std::string GetNumberOfSamplesText() const;
    std::string GetPrecedingSamplesText() const;
    void GetTotalTimeChoices(std::vector<std::string>* texts) const;
    void GetSamplingPeriodChoices(std::vector<std::string>* texts) const;
    void GetDataTypeNames(std::vector<std::string>* names) const;

    // ---- channels (positions 0..3) ----
    CRecorderCmdChannel* GetChannel(int position) const;
    int GetNumberOfChannels() const { return static_cast<int>(m_channels.size()); }
    void DeleteChannels() { m_channels.clear(); }
    bool SetChannel(int position, uint16_t index, uint8_t subIndex, uint32_t dataType);
    bool SetChannelByTypeName(int position, uint16_t index, uint8_t subIndex, const std::string& typeName);
    bool GetChannelObject(int position, uint16_t* index, uint8_t* subIndex, uint32_t* dataType) const;
    uint32_t GetChannelWords(int position) const;
    bool IsChannelExtractable(int position) const;

    // ---- device transfer and copy ----
    /// 0 reads the set-up from the device, nonzero writes it there and starts the recorder.
    bool Transfer(int direction);
    bool TransferChannel(int direction, int position, CRecorderCmdChannel* channel);
    bool TransferChannelCount(int direction);
    bool ReadObject16(uint16_t index, uint16_t* value, uint32_t* errorCode);
    bool WriteObject16(uint16_t index, const uint16_t* value, uint32_t* errorCode);
    /// Copies the set-up of another (not its binding to device, manager or node).
    void Assign(const CRecorderCmdConfiguration& other);

private:
    bool TriggerBit(int bit) const { return (m_triggerWord >> bit) & 1u; }
    void SetTriggerBit(int bit, bool on);
    void AddFreshChannels();
    bool RunObjectCommand(class CCommandRoot& command, uint32_t* errorCode);

    uint16_t m_timeBase = 100;            // microseconds per sampling-period unit
    uint16_t m_triggerWord = 0;           // 0x2011; bit 15 always cleared at construction
    uint16_t m_samplingPeriodUnits = 100;  // 0x2012
    uint16_t m_precedingSamples = 0;      // 0x2013
    uint16_t m_maxNumberOfSamples = 512;  // 0x2018
    std::vector<std::unique_ptr<CRecorderCmdChannel>> m_channels;
    uint32_t m_samplingEntryMode = 0;  // 1 by total time, 0 by sampling period
    uint32_t m_totalTime = 0;          // microseconds
    uint32_t m_samplingPeriod = 0;     // microseconds
    uint32_t m_lastErrorCode = 0;
    uint16_t m_numberOfSamples = 0;
    float m_precedingRatio = 0.0f;
    uint32_t m_acquisitionMode = 0;  // 0 continuous, 1 single trigger
    std::vector<uint32_t> m_totalTimeChoices;
    std::vector<uint32_t> m_samplingPeriodChoices;
    std::vector<std::string> m_dataTypeNames;
    CRecorderCmdManager* m_manager = nullptr;                 // not owned
    CCommunicationModelInterface* m_model = nullptr;  // not owned
    void* m_keyHandle = nullptr;
    CLayerParameterStack m_layerParameterStack;
};

}  // namespace arvo
