// src/firmware/download/Arvo4UsbInhibitTimeHandler.h
#pragma once

// Switches the USB port's pause between two writes on while an ARVO4 download needs it: the
// ARVO4 on the USB port runs a firmware (or, with its program stopped, a version) below the
// limit, or the download runs through an ARVO4 acting as gateway.

#include <cstdint>

namespace arvo {

class CArvo4FirmwareDownloadCommunication;

class CArvo4UsbInhibitTimeHandler {
public:
    static constexpr uint16_t k_RevisionLimit = 0x150;         // high word of the identity's revision number
    static constexpr uint16_t k_StoppedVersionLimit = 0x140;   // high word of 0x2EC0 sub 3

    virtual ~CArvo4UsbInhibitTimeHandler() = default;
    /// Reserved; answers true.
    virtual bool IsAvailable() { return true; }

    void SetCommunication(CArvo4FirmwareDownloadCommunication* communication) { m_communication = communication; }
    /// 1000 µs when IsInhibitTimeRequired, else 0; nothing without communication.
    void Apply();
    bool IsInhibitTimeRequired();
    bool IsUsbInterface(bool exact);
    bool IsGatewayInterface(bool exact);
    /// The target's node id (0 when no "NodeId" is found); false without communication.
    bool GetNodeId(uint8_t& nodeId);
    bool IsArvo4Device(uint8_t nodeId);

private:
    // The target is the ARVO4 on the USB port: its versions decide.
    bool IsDirectPauseRequired(uint8_t target);

    CArvo4FirmwareDownloadCommunication* m_communication = nullptr;  // not owned
};

}  // namespace arvo
