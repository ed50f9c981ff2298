// src/description/EdsDevice.cpp
#include "description/EdsDevice.h"

#include <algorithm>

namespace arvo {

void CEdsDevice::Clear()
{
    RemoveAllBaudrates();
    m_simpleBootUpMaster = 0;
    m_simpleBootUpSlave = 0;
    m_granularity = 0;
    m_dynamicChannelsSupported = 0;
    m_groupMessaging = 0;
    m_lssSupported = 0;
}

void CEdsDevice::AddBaudrate(uint32_t baudrate)
{
    m_baudrates.push_back(std::make_unique<CCanBaudrate>(baudrate));
}

void CEdsDevice::RemoveBaudrate(uint32_t baudrate)
{
    const auto found = std::find_if(m_baudrates.begin(), m_baudrates.end(),
                                    [baudrate](const auto& entry) { return entry->Baudrate == baudrate; });
    if (found != m_baudrates.end()) {
        m_baudrates.erase(found);
    }
}

CEdsDevice& CEdsDevice::Copy(const CEdsDevice& source)
{
    if (&source == this) {
        return *this;
    }
    RemoveAllBaudrates();
    for (const auto& entry : source.m_baudrates) {
        AddBaudrate(entry->Baudrate);
    }
    m_simpleBootUpMaster = source.m_simpleBootUpMaster;
    m_simpleBootUpSlave = source.m_simpleBootUpSlave;
    m_granularity = source.m_granularity;
    m_dynamicChannelsSupported = source.m_dynamicChannelsSupported;
    m_groupMessaging = source.m_groupMessaging;
    m_lssSupported = source.m_lssSupported;
    return *this;
}

}  // namespace arvo
