// src/ui/model/CommunicationSetting.h
#pragma once

// One candidate path of the communication search: the five names of the path and the protocol
// stack's baud rate and timeout to try on it.

#include <cstdint>
#include <string>

namespace arvo {

class CCommunicationSetting {
public:
    CCommunicationSetting();
    virtual ~CCommunicationSetting();

    /// Virtual device, device, protocol stack, interface and port name, in this order.
    void SetNames(std::string virtualDeviceName, std::string deviceName, std::string protocolStackName,
                  std::string interfaceName, std::string portName);
    void Assign(const CCommunicationSetting& other);

    std::string m_virtualDeviceName;  // "VAVAD 2"
    std::string m_deviceName;         // "ARVO4"
    std::string m_protocolStackName;  // "DRAVO SERIAL V2", "CANopen"
    std::string m_interfaceName;
    std::string m_portName;
    uint32_t m_baudrate = 0;   // bit/s
    uint32_t m_timeoutMs = 0;  // milliseconds
};

/// Names compared as the paths are: each character lowered in the classic locale.
bool EqualNamesNoCase(const std::string& left, const std::string& right);

}  // namespace arvo
