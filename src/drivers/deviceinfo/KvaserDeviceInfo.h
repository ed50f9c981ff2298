// src/drivers/deviceinfo/KvaserDeviceInfo.h
#pragma once

// The record of one Kvaser device: its name stem, the "CAN%i" names of its channels, and the
// key (the card's serial number) by which the handle groups channels into one record.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace arvo {

class CKvaserDeviceInfo {
public:
    CKvaserDeviceInfo();
    CKvaserDeviceInfo(const CKvaserDeviceInfo&) = delete;
    CKvaserDeviceInfo& operator=(const CKvaserDeviceInfo&) = delete;
    virtual ~CKvaserDeviceInfo();

    virtual std::unique_ptr<CKvaserDeviceInfo> Clone() const;
    virtual void AddClassName();

    bool DeviceInfoIsKindOf(const std::string& name) const;
    std::string DeviceInfoTypeName() const;
    const std::string& GetClassChain() const { return m_classChain; }

    /// The name alone while unnumbered, else the name, a blank and the number.
    std::string GetDeviceName() const;

private:
    std::string m_classChain;

public:
    std::string m_name;
    std::vector<std::string> m_channelNames;
    int32_t m_number = -1;     // position in the handler's list
    int64_t m_deviceKey = -1;  // the card's serial number (64-bit in the library)
};

}  // namespace arvo
