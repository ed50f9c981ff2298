// src/drivers/deviceinfo/NiDeviceInfo.h
#pragma once

// The records of National Instruments CAN hardware: an NI-CAN board or an NI-XNET device. The
// NI handles fill them; the NI device-info handler keeps at most one of each class and numbers
// them.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace arvo {

class CNiDeviceInfo {
public:
    CNiDeviceInfo(const CNiDeviceInfo&) = delete;
    CNiDeviceInfo& operator=(const CNiDeviceInfo&) = delete;
    virtual ~CNiDeviceInfo();

    /// A new record of the same class with every member but the class chain copied.
    virtual std::unique_ptr<CNiDeviceInfo> Clone() const = 0;
    virtual void AddClassName();
    /// True (and the class's own members copied) when other is of the implementing class.
    virtual bool CopyFrom(const CNiDeviceInfo& other) = 0;
    /// True when other is of the implementing class and has the same key.
    virtual bool IsEqual(const CNiDeviceInfo& other) const = 0;

    bool DeviceInfoIsKindOf(const std::string& name) const;
    std::string DeviceInfoTypeName() const;
    const std::string& GetClassChain() const { return m_classChain; }

    /// The name alone while unnumbered, else the name, a blank and the number.
    std::string GetDeviceName() const;
    bool SetTexts(const std::string& name, const std::string& boardType, const std::string& transceiver);
    bool AddChannelName(const std::string& channelName);

    const std::string& GetName() const { return m_name; }
    const std::string& GetBoardType() const { return m_boardType; }
    const std::string& GetTransceiver() const { return m_transceiver; }
    int32_t GetNumber() const { return m_number; }
    void SetNumber(int32_t number) { m_number = number; }
    const std::vector<std::string>& GetChannelNames() const { return m_channelNames; }

protected:
    CNiDeviceInfo();
    /// Copies the root's members (not the chain) into another record.
    void CopyRootMembersTo(CNiDeviceInfo& target) const;
    void PrependToClassChain(const char* className);

private:
    std::string m_classChain;
    std::string m_name;
    std::string m_boardType;    // NI-CAN: the board's form factor text
    std::string m_transceiver;  // NI-CAN: "LS", "SW", "XS" or empty
    int32_t m_number = -1;      // position in the handler's list
    std::vector<std::string> m_channelNames;
};

// An NI-CAN board.
class CNiCanDeviceInfo : public CNiDeviceInfo {
public:
    CNiCanDeviceInfo();
    std::unique_ptr<CNiDeviceInfo> Clone() const override;
    void AddClassName() override;
    bool CopyFrom(const CNiDeviceInfo& other) override;
    /// Any two NI-CAN records are equal: they have no key.
    bool IsEqual(const CNiDeviceInfo& other) const override;
};

// An NI-XNET device.
class CNiXnetDeviceInfo : public CNiDeviceInfo {
public:
    CNiXnetDeviceInfo();
    std::unique_ptr<CNiDeviceInfo> Clone() const override;
    void AddClassName() override;
    bool CopyFrom(const CNiDeviceInfo& other) override;
    /// Any two NI-XNET records are equal: they have no key.
    bool IsEqual(const CNiDeviceInfo& other) const override;
};

}  // namespace arvo
