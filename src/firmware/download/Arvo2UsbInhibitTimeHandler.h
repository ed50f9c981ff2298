// src/firmware/download/Arvo2UsbInhibitTimeHandler.h
#pragma once

// Switches the USB port's pause between two writes on while an ARVO2 download runs through an
// ARVO4 acting as gateway, and off again.

#include <cstdint>

namespace arvo {

class CArvo2FirmwareDownloadCommunication;

class CArvo2UsbInhibitTimeHandler {
public:
    virtual ~CArvo2UsbInhibitTimeHandler() = default;

    void SetCommunication(CArvo2FirmwareDownloadCommunication* communication) { m_communication = communication; }
    /// 1000 µs when the download goes through an ARVO4 gateway, else 0; nothing without communication.
    void Apply();
    /// 0 µs.
    void Reset();
    bool IsUsbInterface(bool exact);
    bool IsGatewayInterface(bool exact);
    /// The target's node id (0xFF when no "NodeId" is found); false without communication.
    bool GetNodeId(uint8_t& nodeId);
    bool IsArvo4Device(uint8_t nodeId);

private:
    CArvo2FirmwareDownloadCommunication* m_communication = nullptr;  // not owned
};

}  // namespace arvo
