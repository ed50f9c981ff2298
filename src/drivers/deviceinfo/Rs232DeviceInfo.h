// src/drivers/deviceinfo/Rs232DeviceInfo.h
#pragma once

// The record of one serial port that the enumeration found: its port name, the device path.

#include <memory>
#include <string>

namespace arvo {

class CRs232DeviceInfo {
public:
    CRs232DeviceInfo();
    explicit CRs232DeviceInfo(std::string portName);
    CRs232DeviceInfo(const CRs232DeviceInfo&) = delete;
    CRs232DeviceInfo& operator=(const CRs232DeviceInfo&) = delete;
    virtual ~CRs232DeviceInfo();

    /// A new record of this class (its chain built anew) with the port name copied.
    virtual std::unique_ptr<CRs232DeviceInfo> Clone() const;
    /// Puts this class's name in front of the class chain.
    virtual void AddClassName();

    bool DeviceInfoIsKindOf(const std::string& name) const;
    std::string DeviceInfoTypeName() const;
    const std::string& GetClassChain() const { return m_classChain; }

    const std::string& GetPortName() const { return m_portName; }
    void SetPortName(std::string portName) { m_portName = std::move(portName); }

private:
    std::string m_classChain;
    std::string m_portName;
};

}  // namespace arvo
