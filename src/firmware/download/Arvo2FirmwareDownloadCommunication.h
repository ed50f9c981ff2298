// src/firmware/download/Arvo2FirmwareDownloadCommunication.h
#pragma once

// The ARVO2 download's link to its controller: object reads and writes, the ARVO2's segmented
// writes into its download object, the device name of a node and raw bytes on "RS232" or "USB",
// each a command executed by the communication model on the download's key handle.

#include "firmware/download/CommFirmwareDownloadCommunication.h"

#include <cstdint>
#include <string>

namespace arvo {

class CCommandRoot;

class CArvo2FirmwareDownloadCommunication : public CCommFirmwareDownloadCommunication {
public:
    /// The node id when no "NodeId" parameter is found.
    static constexpr uint16_t k_NoNodeId = 0xFFFF;

    bool ReadData(void* buffer, uint32_t count, uint32_t* errorCode) override;
    bool WriteData(const void* buffer, uint32_t count, uint32_t* errorCode) override;

    bool ReadObject(uint16_t index, uint8_t subIndex, void* buffer, uint32_t count, uint32_t* errorCode = nullptr);
    /// Node 0 is the controller on the interface.
    bool ReadObjectOfNode(uint8_t nodeId, uint16_t index, uint8_t subIndex, void* buffer, uint32_t count,
                          uint32_t* errorCode = nullptr);
    bool WriteObject(uint16_t index, uint8_t subIndex, const void* data, uint32_t count, uint32_t* errorCode = nullptr);
    bool ReadStatusword();
    uint16_t GetNodeId();
    static void PushNodeId(CLayerParameterStack& stack, uint8_t nodeId);
    bool ReadDeviceName(uint8_t nodeId, std::string& name);
    bool InitiateSegmentedWrite(uint16_t index, uint8_t subIndex, uint32_t totalLength);
    /// Control byte: bit 7 more, bit 6 toggle, bits 0 to 5 the count; the confirmed count is the
    /// low 6 bits of the answer's control byte.
    bool SegmentWrite(uint32_t toggle, uint32_t more, const void* data, uint32_t count, uint32_t* confirmed);
    static uint8_t SegmentControlByte(uint32_t toggle, uint32_t more, uint32_t count);
    void SetWriteInhibitTime(uint32_t microseconds);

private:
    bool Execute(CCommandRoot& command, uint32_t* errorCode);
};

}  // namespace arvo
