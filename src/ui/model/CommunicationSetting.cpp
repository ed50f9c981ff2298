#include "ui/model/CommunicationSetting.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace arvo {

CCommunicationSetting::CCommunicationSetting() = default;

CCommunicationSetting::~CCommunicationSetting() = default;

void CCommunicationSetting::SetNames(std::string virtualDeviceName, std::string deviceName,
                                     std::string protocolStackName, std::string interfaceName, std::string portName)
{
    m_virtualDeviceName = std::move(virtualDeviceName);
    m_deviceName = std::move(deviceName);
    m_protocolStackName = std::move(protocolStackName);
    m_interfaceName = std::move(interfaceName);
    m_portName = std::move(portName);
}

void CCommunicationSetting::Assign(const CCommunicationSetting& other)
{
    SetNames(other.m_virtualDeviceName, other.m_deviceName, other.m_protocolStackName, other.m_interfaceName,
             other.m_portName);
    m_baudrate = other.m_baudrate;
    m_timeoutMs = other.m_timeoutMs;
}

bool EqualNamesNoCase(const std::string& left, const std::string& right)
{
    // std::tolower on unsigned char values is the classic locale's lowering unless a program
    // changes the C locale, which this library never does.
    return std::equal(left.begin(), left.end(), right.begin(), right.end(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

}  // namespace arvo
