// src/drivers/deviceinfo/VectorDeviceInfo.h
#pragma once

// The record of one Vector XL channel: its device name ("Vector_" and the channel name), the
// channel name the library reports, and the port names the handle adds.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace arvo {

class CVectorDeviceInfo {
public:
    CVectorDeviceInfo();
    CVectorDeviceInfo(const CVectorDeviceInfo&) = delete;
    CVectorDeviceInfo& operator=(const CVectorDeviceInfo&) = delete;
    virtual ~CVectorDeviceInfo();

    virtual std::unique_ptr<CVectorDeviceInfo> Clone() const;
    virtual void AddClassName();

    bool DeviceInfoIsKindOf(const std::string& name) const;
    std::string DeviceInfoTypeName() const;
    const std::string& GetClassChain() const { return m_classChain; }

private:
    std::string m_classChain;

public:
    std::string m_name;                       // the device name itself (never numbered)
    int32_t m_number = -1;                    // position in the handler's list
    std::string m_channelName;                // as the library reports it
    std::vector<std::string> m_channelNames;  // "CAN%i" port names
};

}  // namespace arvo
