// src/drivers/QorRs232Hndl.cpp
#include "drivers/QorRs232Hndl.h"

#include "drivers/deviceinfo/Rs232DeviceInfo.h"
#include "platform/SerialDeviceList.h"

#include <algorithm>
#include <climits>
#include <iterator>

namespace arvo {

namespace {

constexpr uint16_t k_ModeEvenParity = 1;
constexpr uint32_t k_ShortTimeoutMs = 200;  // up to here the gap limit is the whole timeout

}  // namespace

CQorRs232Hndl::~CQorRs232Hndl() = default;

uint32_t CQorRs232Hndl::IntervalTimeoutOf(uint32_t timeoutMs)
{
    return timeoutMs <= k_ShortTimeoutMs ? timeoutMs : std::max(timeoutMs / 10, k_ShortTimeoutMs);
}

bool CQorRs232Hndl::GetDeviceInfos(DeviceInfoList<CRs232DeviceInfo>& records)
{
    for (std::string& path : ListSerialDevices()) {
        records.push_back(std::make_unique<CRs232DeviceInfo>(std::move(path)));
    }
    return true;
}

bool CQorRs232Hndl::OpenPort(const CRs232DeviceInfo& record)
{
    const std::string& path = record.GetPortName();
    if (m_port.IsOpen() && !m_port.Close()) {
        return false;
    }
    if (path.empty() || path.size() >= PATH_MAX) {
        return false;
    }
    return m_port.Open(path);
}

bool CQorRs232Hndl::ClosePort()
{
    return m_port.Close();
}

bool CQorRs232Hndl::ConfigurePort(uint32_t baudrate, uint32_t timeoutMs, bool incremental)
{
    // Queue sizes are the driver's on this platform; an open line is all the step needs.
    if (!m_port.IsOpen()) {
        return false;
    }
    if (!incremental || timeoutMs != m_appliedTimeoutMs) {
        ApplyTimeouts(timeoutMs);
        m_appliedTimeoutMs = timeoutMs;
    }
    if ((!incremental || !m_configured) && !ApplyLineFormat()) {
        return false;
    }
    if (!incremental || baudrate != m_appliedBaudrate) {
        if (std::find(std::begin(k_Baudrates), std::end(k_Baudrates), baudrate) == std::end(k_Baudrates) ||
            !m_port.SetBaudrate(baudrate)) {
            return false;
        }
        m_appliedBaudrate = baudrate;
    }
    if (incremental && m_configured) {
        return true;
    }
    if (!m_port.Purge(m_readTimeoutMs)) {
        return false;
    }
    m_configured = true;
    return true;
}

bool CQorRs232Hndl::SetPortMode(uint16_t mode)
{
    m_portMode = mode;
    return m_port.IsOpen() && ApplyLineFormat();
}

bool CQorRs232Hndl::SetTimeouts(uint32_t timeoutMs)
{
    if (!m_port.IsOpen()) {
        return false;
    }
    ApplyTimeouts(timeoutMs);
    return true;
}

bool CQorRs232Hndl::ApplyLineFormat()
{
    return m_port.SetLineFormat(m_portMode == k_ModeEvenParity ? ESerialParity::Even : ESerialParity::None);
}

void CQorRs232Hndl::ApplyTimeouts(uint32_t timeoutMs)
{
    m_readTimeoutMs = timeoutMs;
    m_readIntervalMs = IntervalTimeoutOf(timeoutMs);
}

}  // namespace arvo
