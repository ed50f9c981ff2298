// src/firmware/download/Arvo2UsbInhibitTimeHandler.cpp
#include "firmware/download/Arvo2UsbInhibitTimeHandler.h"

#include "firmware/download/Arvo2FirmwareDownloadCommunication.h"
#include "firmware/download/UsbInhibitTimeDecision.h"

namespace arvo {

void CArvo2UsbInhibitTimeHandler::Apply()
{
    uint8_t target = 0;
    if (!GetNodeId(target))
        return;
    const bool needed = usb_inhibit::IsThroughArvo4Gateway(m_communication, target);
    m_communication->SetWriteInhibitTime(needed ? usb_inhibit::k_PauseMicroseconds : 0);
}

void CArvo2UsbInhibitTimeHandler::Reset()
{
    if (m_communication != nullptr)
        m_communication->SetWriteInhibitTime(0);
}

bool CArvo2UsbInhibitTimeHandler::IsUsbInterface(bool exact)
{
    return usb_inhibit::IsInterface(m_communication, "USB", exact);
}

bool CArvo2UsbInhibitTimeHandler::IsGatewayInterface(bool exact)
{
    return usb_inhibit::IsInterface(m_communication, "Gateway", exact);
}

bool CArvo2UsbInhibitTimeHandler::GetNodeId(uint8_t& nodeId)
{
    if (m_communication == nullptr)
        return false;
    nodeId = static_cast<uint8_t>(m_communication->GetNodeId());
    return true;
}

bool CArvo2UsbInhibitTimeHandler::IsArvo4Device(uint8_t nodeId)
{
    return usb_inhibit::IsArvo4Device(m_communication, nodeId);
}

}  // namespace arvo
