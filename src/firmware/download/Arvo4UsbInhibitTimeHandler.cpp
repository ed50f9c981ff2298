// src/firmware/download/Arvo4UsbInhibitTimeHandler.cpp
#include "firmware/download/Arvo4UsbInhibitTimeHandler.h"

#include "constants/CiaObjects.h"
#include "firmware/download/Arvo4FirmwareDownloadCommunication.h"
#include "firmware/download/UsbInhibitTimeDecision.h"

namespace arvo {

namespace {

constexpr uint16_t k_StoppedVersion = 0x2EC0;
constexpr uint8_t k_RevisionSubIndex = 3;
constexpr uint8_t k_ProgramStopped = 0;

}  // namespace

void CArvo4UsbInhibitTimeHandler::Apply()
{
    if (m_communication == nullptr)
        return;
    m_communication->SetWriteInhibitTime(IsInhibitTimeRequired() ? usb_inhibit::k_PauseMicroseconds : 0);
}

bool CArvo4UsbInhibitTimeHandler::IsInhibitTimeRequired()
{
    uint8_t target = 0;
    if (!GetNodeId(target))
        return false;
    if (IsUsbInterface(true)) {
        uint8_t connected = 0;
        const bool throughGateway = usb_inhibit::ReadConnectedNodeId(m_communication, connected) && connected != target;
        if (!throughGateway)
            return IsDirectPauseRequired(target);
    }
    return usb_inhibit::IsThroughArvo4Gateway(m_communication, target);
}

bool CArvo4UsbInhibitTimeHandler::IsDirectPauseRequired(uint8_t target)
{
    uint8_t control = 0xFF;
    const bool stopped =
        m_communication->ReadObjectOfNode(target, k_Cia301_ProgramControl, 1, &control, sizeof control, nullptr) &&
        control == k_ProgramStopped;
    uint32_t version = 0;
    const uint16_t index = stopped ? k_StoppedVersion : k_Cia301_Identity;
    if (!m_communication->ReadObjectOfNode(target, index, k_RevisionSubIndex, &version, sizeof version, nullptr))
        return false;
    return (version >> 16) < (stopped ? k_StoppedVersionLimit : k_RevisionLimit);
}

bool CArvo4UsbInhibitTimeHandler::IsUsbInterface(bool exact)
{
    return usb_inhibit::IsInterface(m_communication, "USB", exact);
}

bool CArvo4UsbInhibitTimeHandler::IsGatewayInterface(bool exact)
{
    return usb_inhibit::IsInterface(m_communication, "Gateway", exact);
}

bool CArvo4UsbInhibitTimeHandler::GetNodeId(uint8_t& nodeId)
{
    if (m_communication == nullptr)
        return false;
    nodeId = m_communication->GetNodeId();
    return true;
}

bool CArvo4UsbInhibitTimeHandler::IsArvo4Device(uint8_t nodeId)
{
    return usb_inhibit::IsArvo4Device(m_communication, nodeId);
}

}  // namespace arvo
