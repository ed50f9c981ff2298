// src/firmware/download/Arvo4FirmwareDownloadCommunication.h
#pragma once

// The ARVO4 download's link to its controller: object reads and writes, segmented and file
// transfers, EtherCAT state changes, the device name of a node and raw bytes on "RS232" or
// "USB", each a command executed by the communication model on the download's key handle.

#include "firmware/download/CommFirmwareDownloadCommunication.h"

#include <cstdint>
#include <memory>
#include <string>

namespace arvo {

class CCommandRoot;
class CDownloadClock;

class CArvo4FirmwareDownloadCommunication : public CCommFirmwareDownloadCommunication {
public:
    static constexpr uint32_t k_EsmPollLimitMs = 5000;
    static constexpr uint32_t k_EsmPollPauseMs = 10;
    static constexpr uint32_t k_FrameNotReceived = 0x35000003;
    static constexpr uint32_t k_BadFileContent = 0x10000021;

    CArvo4FirmwareDownloadCommunication();
    ~CArvo4FirmwareDownloadCommunication() override;

    bool ReadData(void* buffer, uint32_t count, uint32_t* errorCode) override;
    bool WriteData(const void* buffer, uint32_t count, uint32_t* errorCode) override;

    bool ReadObject(uint16_t index, uint8_t subIndex, void* buffer, uint32_t count, uint32_t* errorCode);
    bool ReadObjectWithStack(const CLayerParameterStack& stack, uint16_t index, uint8_t subIndex, void* buffer,
                             uint32_t count, uint32_t* errorCode);
    bool ReadObjectOfNode(uint8_t nodeId, uint16_t index, uint8_t subIndex, void* buffer, uint32_t count,
                          uint32_t* errorCode);
    bool WriteObject(uint16_t index, uint8_t subIndex, const void* data, uint32_t count, uint32_t* errorCode = nullptr);
    bool WriteObjectWithStack(const CLayerParameterStack& stack, uint16_t index, uint8_t subIndex, const void* data,
                              uint32_t count, uint32_t* errorCode = nullptr);
    /// A write whose value stays out of the trace lines (a signature the device expects).
    bool WriteMaskedObject(uint16_t index, uint8_t subIndex, const void* data, uint32_t count,
                           uint32_t* errorCode = nullptr);
    bool ReadStatusword();

    bool InitiateSegmentedWrite(uint16_t index, uint8_t subIndex, uint32_t size, uint32_t* errorCode = nullptr);
    /// Control byte: bit 1 the last flag, bit 0 the toggle.
    bool SegmentedWrite(bool toggle, bool last, const void* data, uint32_t length, uint32_t& written,
                        uint32_t* errorCode = nullptr);
    static uint8_t SegmentControlByte(uint32_t toggle, uint32_t last);
    bool InitiateSegmentedWriteFile(uint32_t password, const std::string& fileName, uint32_t* errorCode = nullptr);
    bool SegmentWriteFile(uint32_t segment, bool moreSegments, const void* data, uint32_t length, uint32_t& written,
                          bool& busy, uint32_t& perMille, uint32_t* errorCode = nullptr);
    bool CleanupCommunication(uint32_t cleanupCanPassive, uint32_t* errorCode);

    bool ReadApplicationLayerStatus(uint16_t& status, uint32_t* errorCode);
    bool IsAlStatusReadable();
    bool ChangeEsmState(uint16_t state, uint32_t* errorCode);
    bool ChangeToInit(uint32_t* errorCode = nullptr);
    bool ChangeToPreOperational(uint32_t* errorCode = nullptr);
    bool ChangeToBootstrap(uint32_t* errorCode = nullptr);
    /// Starts the state machine from the slave information of a package (".bin") or a
    /// description (".xdd"); an empty name only reads the vendor id.
    bool InitializeEsm(const std::string& esiSource, uint32_t* errorCode);

    bool ReadDeviceName(uint8_t nodeId, std::string& name);
    /// "NodeId" of the own stack, else of the model; 0 when neither has it.
    uint8_t GetNodeId();
    uint16_t GetPositionAddress();
    uint16_t GetStationId();
    static void PushNodeIdParameter(CLayerParameterStack& stack, uint8_t nodeId);
    /// The USB port's pause between two writes, in microseconds.
    void SetWriteInhibitTime(uint32_t microseconds);

    /// The clock of the state-change polls (the real one unless a test gives another).
    void SetClock(std::shared_ptr<CDownloadClock> clock);

private:
    enum class EsmPoll { StopAtFailedRead, GoOnWhileFrameLost };
    bool ChangeToState(uint16_t state, EsmPoll poll, uint32_t* errorCode);
    // A device-layer set with "PositionAddr", for the EtherCAT commands.
    CLayerParameterStack PositionStack();
    bool Execute(CCommandRoot& command, uint32_t* errorCode);

    std::shared_ptr<CDownloadClock> m_clock;
};

}  // namespace arvo
