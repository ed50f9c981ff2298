// src/description/EdsDevice.h
#pragma once

#include "description/CanBaudrate.h"

#include <cstdint>
#include <list>
#include <memory>

namespace arvo {

// The CANopen device information of a device description: the supported bit rates in the order
// they were added and the network management features.
class CEdsDevice {
public:
    CEdsDevice() = default;
    CEdsDevice(const CEdsDevice& other) { Copy(other); }
    CEdsDevice& operator=(const CEdsDevice& other) { return Copy(other); }
    virtual ~CEdsDevice() = default;

    // Deletes every bit rate and sets the six feature values to 0.
    void Clear();
    void RemoveAllBaudrates() { m_baudrates.clear(); }
    void AddBaudrate(uint32_t baudrate);
    // Removes the first listed entry of that bit rate, if any.
    void RemoveBaudrate(uint32_t baudrate);
    // New entries for the source's bit rates in order, and its six values.
    CEdsDevice& Copy(const CEdsDevice& source);

    std::list<std::unique_ptr<CCanBaudrate>> m_baudrates;
    uint32_t m_simpleBootUpMaster = 0;
    uint32_t m_simpleBootUpSlave = 0;
    uint8_t m_granularity = 0;
    uint32_t m_dynamicChannelsSupported = 0;
    uint32_t m_groupMessaging = 0;
    uint32_t m_lssSupported = 0;
};

}  // namespace arvo
