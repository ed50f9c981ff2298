// src/interface/GatewayIToDrv.cpp
#include "interface/GatewayIToDrv.h"

#include "core/ErrorCodes.h"
#include "core/ErrorHandling.h"
#include "core/ErrorInfo.h"
#include "core/Layer.h"
#include "platform/ProcessInfo.h"
#include "platform/QorTickCount.h"

#include <algorithm>
#include <cstdio>

namespace arvo {

CGatewayIToDrv::CGatewayIToDrv()
{
    SetLayers(k_Layer_Interface, k_Layer_None);
}

CGatewayIToDrv::~CGatewayIToDrv() = default;

std::unique_ptr<CGateway> CGatewayIToDrv::Clone() const
{
    return CloneDriverGateway();
}

bool CGatewayIToDrv::IsDriverLoaded() const
{
    return true;
}

bool CGatewayIToDrv::SetDeviceInfoHandling(CDeviceInfoHandlingBase* handler)
{
    m_deviceInfoHandling = handler;
    return true;
}

bool CGatewayIToDrv::InitDeviceInfos()
{
    return true;
}

bool CGatewayIToDrv::UpdateDeviceInfos(const std::vector<CPortBase*>& /*registeredPorts*/)
{
    return true;
}

bool CGatewayIToDrv::UpdatePortNames(const std::vector<CPortBase*>& /*registeredPorts*/)
{
    return true;
}

bool CGatewayIToDrv::AddPortName(const std::string& portName)
{
    if (std::find(m_portNames.begin(), m_portNames.end(), portName) == m_portNames.end()) {
        m_portNames.push_back(portName);
    }
    return true;
}

bool CGatewayIToDrv::RemovePortName(const std::string& portName)
{
    std::erase(m_portNames, portName);
    return true;
}

bool CGatewayIToDrv::OpenInterface(const std::string& /*interfaceName*/, CErrorInfo* /*errorInfo*/)
{
    return true;
}

bool CGatewayIToDrv::CloseInterface(CErrorInfo* /*errorInfo*/)
{
    return true;
}

bool CGatewayIToDrv::OpenPort(const std::string& /*portName*/, CErrorInfo* errorInfo)
{
    ReportError(errorInfo, k_Error_FunctionNotSupported);
    return false;
}

bool CGatewayIToDrv::ReloadDevice()
{
    return false;
}

bool CGatewayIToDrv::ClosePort(CErrorInfo* errorInfo)
{
    ReportError(errorInfo, k_Error_FunctionNotSupported);
    return false;
}

bool CGatewayIToDrv::ResetPort(CErrorInfo* errorInfo)
{
    ReportError(errorInfo, k_Error_FunctionNotSupported);
    return false;
}

bool CGatewayIToDrv::AcceptsPortName(const std::string& portName) const
{
    return std::find(m_portNames.begin(), m_portNames.end(), portName) != m_portNames.end();
}

bool CGatewayIToDrv::GetPortModeSelection(std::vector<std::string>* /*modes*/, CErrorInfo* errorInfo)
{
    ReportError(errorInfo, k_Error_FunctionNotSupported);
    return false;
}

bool CGatewayIToDrv::SetPortSettings(uint32_t baudrate, uint32_t timeoutMs, bool /*changeOnly*/,
                                     CErrorInfo* /*errorInfo*/)
{
    m_baudrate = baudrate;
    m_timeoutMs = timeoutMs;
    char text[64];
    std::snprintf(text, sizeof text, "Baudrate=%u, Timeout=%u", baudrate, timeoutMs);
    WriteTraceLine(text);
    return true;
}

bool CGatewayIToDrv::GetPortSettings(uint32_t* baudrate, uint32_t* timeoutMs, CErrorInfo* /*errorInfo*/)
{
    if (baudrate != nullptr) {
        *baudrate = m_baudrate;
    }
    if (timeoutMs != nullptr) {
        *timeoutMs = m_timeoutMs;
    }
    return true;
}

bool CGatewayIToDrv::SetPortMode(uint16_t mode, CErrorInfo* /*errorInfo*/)
{
    m_portMode = mode;
    return true;
}

bool CGatewayIToDrv::GetPortMode(uint16_t* mode, CErrorInfo* errorInfo)
{
    if (mode == nullptr) {
        ReportError(errorInfo, k_Error_NullPointer);
        return false;
    }
    *mode = m_portMode;
    return true;
}

bool CGatewayIToDrv::RefreshInterfaceNames(std::vector<std::string>& /*interfaceNames*/)
{
    return false;
}

void CGatewayIToDrv::CopyFrom(const CGatewayIToDrv& other)
{
    CopyLayersAndSettings(other);
    m_deviceInfoHandling = other.m_deviceInfoHandling;
    m_driverName = other.m_driverName;
    m_driverNameTail = other.m_driverNameTail;
    m_interfaceName = other.m_interfaceName;
    m_portInterfaceName = other.m_portInterfaceName;
    m_portNames = other.m_portNames;
    m_baudrates = other.m_baudrates;
    m_defaultBaudrate = other.m_defaultBaudrate;
    m_defaultTimeoutMs = other.m_defaultTimeoutMs;
    m_baudrate = other.m_baudrate;
    m_timeoutMs = other.m_timeoutMs;
    m_portMode = other.m_portMode;
}

void CGatewayIToDrv::SetDriverName(std::string driverName, std::string driverNameTail)
{
    m_driverName = std::move(driverName);
    m_driverNameTail = std::move(driverNameTail);
}

void CGatewayIToDrv::GetDriverName(std::string& driverName, std::string& driverNameTail) const
{
    driverName = m_driverName;
    driverNameTail = m_driverNameTail;
}

bool CGatewayIToDrv::GetBaudrateSelection(std::vector<uint32_t>* baudrates, CErrorInfo* errorInfo) const
{
    if (baudrates == nullptr) {
        ReportError(errorInfo, k_Error_NullPointer);
        return false;
    }
    *baudrates = m_baudrates;
    return true;
}

void CGatewayIToDrv::InitPortSettings(uint32_t baudrate, uint32_t timeoutMs)
{
    SetDefaultPortSettings(baudrate, timeoutMs);
    m_baudrate = baudrate;
    m_timeoutMs = timeoutMs;
}

void CGatewayIToDrv::GetDefaultPortSettings(uint32_t* baudrate, uint32_t* timeoutMs) const
{
    if (baudrate != nullptr) {
        *baudrate = m_defaultBaudrate;
    }
    if (timeoutMs != nullptr) {
        *timeoutMs = m_defaultTimeoutMs;
    }
}

void CGatewayIToDrv::SetDefaultPortSettings(uint32_t baudrate, uint32_t timeoutMs)
{
    m_defaultBaudrate = baudrate;
    m_defaultTimeoutMs = timeoutMs;
}

bool CGatewayIToDrv::GetPortNames(std::vector<std::string>* portNames, CErrorInfo* errorInfo) const
{
    if (portNames == nullptr) {
        ReportError(errorInfo, k_Error_NullPointer);
        return false;
    }
    *portNames = m_portNames;
    return true;
}

bool CGatewayIToDrv::StartTracing(const std::string& fileName, CErrorInfo* errorInfo)
{
    if (IsTracing()) {
        return false;
    }
    m_traceFile.open(fileName, std::ios::out | std::ios::trunc);
    if (!m_traceFile.is_open()) {
        ReportError(errorInfo, k_Error_Internal);
        return false;
    }
    m_traceLineCount = 0;
    m_traceFirstMs = 0;
    m_tracePreviousMs = 0;
    return true;
}

bool CGatewayIToDrv::StopTracing(CErrorInfo* /*errorInfo*/)
{
    if (!IsTracing()) {
        return false;
    }
    m_traceFile.close();
    return true;
}

void CGatewayIToDrv::ReportError(CErrorInfo* errorInfo, uint32_t code) const
{
    if (errorInfo != nullptr && GetErrorHandling() != nullptr) {
        errorInfo->SetError(code, GetErrorHandling()->GetErrorProducer());
    }
}

void CGatewayIToDrv::WriteTraceLine(const std::string& body)
{
    if (!IsTracing()) {
        return;
    }
    const uint64_t now = QorGetTickCount64();
    if (m_traceLineCount == 0) {
        m_traceFirstMs = now;
        m_tracePreviousMs = now;
    }
    char head[96];
    std::snprintf(head, sizeof head, "Line %.8X: Thread %i Time: %.8ums, %.8ums; ", m_traceLineCount,
                  static_cast<int>(GetCurrentThreadId()), static_cast<unsigned>(now - m_traceFirstMs),
                  static_cast<unsigned>(now - m_tracePreviousMs));
    m_traceFile << head << body << '\n';
    m_traceFile.flush();
    ++m_traceLineCount;
    m_tracePreviousMs = now;
}

}  // namespace arvo
