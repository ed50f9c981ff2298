// src/drivers/deviceinfo/IxxatDeviceInfo.h
#pragma once

// The records of IXXAT CAN hardware: a board of the VCI 2 driver, a device of the VCI 3 or VCI 4
// driver. The IXXAT handles fill them; the IXXAT device-info handler keeps them by their keys.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace arvo {

class CIxxatDeviceInfo {
public:
    CIxxatDeviceInfo(const CIxxatDeviceInfo&) = delete;
    CIxxatDeviceInfo& operator=(const CIxxatDeviceInfo&) = delete;
    virtual ~CIxxatDeviceInfo();

    virtual std::unique_ptr<CIxxatDeviceInfo> Clone() const = 0;
    virtual void AddClassName();
    /// True (and the class's own members copied) when other is of the implementing class.
    virtual bool CopyFrom(const CIxxatDeviceInfo& other) = 0;
    /// True when other is of the implementing class and has the same key.
    virtual bool IsEqual(const CIxxatDeviceInfo& other) const = 0;

    bool DeviceInfoIsKindOf(const std::string& name) const;
    std::string DeviceInfoTypeName() const;
    const std::string& GetClassChain() const { return m_classChain; }

    /// The name alone while unnumbered, else the name, a blank and the number.
    std::string GetDeviceName() const;
    bool SetName(const std::string& name);
    const std::string& GetName() const { return m_name; }
    int32_t GetNumber() const { return m_number; }
    void SetNumber(int32_t number) { m_number = number; }
    std::vector<std::string>& ChannelNames() { return m_channelNames; }
    const std::vector<std::string>& GetChannelNames() const { return m_channelNames; }

protected:
    CIxxatDeviceInfo();
    void CopyRootMembersTo(CIxxatDeviceInfo& target) const;
    void PrependToClassChain(const char* className);

private:
    std::string m_classChain;
    std::string m_name;
    int32_t m_number = -1;
    std::vector<std::string> m_channelNames;
};

// A board of the VCI 2 driver, keyed by its board number.
class CVci2DeviceInfo : public CIxxatDeviceInfo {
public:
    CVci2DeviceInfo();
    std::unique_ptr<CIxxatDeviceInfo> Clone() const override;
    void AddClassName() override;
    bool CopyFrom(const CIxxatDeviceInfo& other) override;
    bool IsEqual(const CIxxatDeviceInfo& other) const override;

    std::string m_boardText;
    uint16_t m_boardNumber = 0;
};

/// The device-information block of a VCI 3 or VCI 4 device, as the library reports it.
using VciDeviceInformation = std::array<uint8_t, 304>;

// A device of the VCI 3 driver, keyed by its device index.
class CVci3DeviceInfo : public CIxxatDeviceInfo {
public:
    CVci3DeviceInfo();
    std::unique_ptr<CIxxatDeviceInfo> Clone() const override;
    void AddClassName() override;
    bool CopyFrom(const CIxxatDeviceInfo& other) override;
    bool IsEqual(const CIxxatDeviceInfo& other) const override;

    uint16_t m_deviceIndex = 0;
    VciDeviceInformation m_deviceInformation{};
};

// A device of the VCI 4 driver, keyed by its device index.
class CVci4DeviceInfo : public CIxxatDeviceInfo {
public:
    CVci4DeviceInfo();
    std::unique_ptr<CIxxatDeviceInfo> Clone() const override;
    void AddClassName() override;
    bool CopyFrom(const CIxxatDeviceInfo& other) override;
    bool IsEqual(const CIxxatDeviceInfo& other) const override;

    uint16_t m_deviceIndex = 0;
    VciDeviceInformation m_deviceInformation{};
};

}  // namespace arvo
