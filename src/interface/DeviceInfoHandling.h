// src/interface/DeviceInfoHandling.h
#pragma once

// The device-information handlers of the nine interface kinds: one per interface name and
// interface manager, shared by that manager's interfaces, ports and driver gateways, which tell
// them apart by their class. The driver layer fills them with what it enumerates; until it
// does, a handler holds no records.

#include "drivers/deviceinfo/DeviceInfoClassChain.h"
#include "drivers/deviceinfo/Rs232DeviceInfo.h"
#include "platform/QorCriticalSection.h"

#include <cstdint>
#include <string>

namespace arvo {

class CDeviceInfoHandlingBase {
public:
    CDeviceInfoHandlingBase() = default;
    CDeviceInfoHandlingBase(const CDeviceInfoHandlingBase&) = delete;
    CDeviceInfoHandlingBase& operator=(const CDeviceInfoHandlingBase&) = delete;
    virtual ~CDeviceInfoHandlingBase();

    /// The id of the interface manager that made the handler.
    void SetId(int32_t id) { m_id = id; }
    int32_t GetId() const { return m_id; }

private:
    int32_t m_id = 0;
};

class CNiDeviceInfoHandling : public CDeviceInfoHandlingBase {
public:
    /// "NI XNET" or "NI CAN" when a record of that driver carries the interface name; else empty.
    std::string GetDriverName(const std::string& interfaceName) const;
};

class CIxxatDeviceInfoHandling : public CDeviceInfoHandlingBase {
public:
    /// "VCI4", "VCI3" or "VCI2" when a record of that driver carries the interface name; else empty.
    std::string GetDriverName(const std::string& interfaceName) const;
};

class CVectorDeviceInfoHandling : public CDeviceInfoHandlingBase {};
class CKvaserDeviceInfoHandling : public CDeviceInfoHandlingBase {};
// The serial ports of the last enumeration; the serial gateways refill the list under their
// family's enumeration lock and look ports up in it by name.
class CRs232DeviceInfoHandling : public CDeviceInfoHandlingBase {
public:
    ~CRs232DeviceInfoHandling() override;

    DeviceInfoList<CRs232DeviceInfo>& GetDeviceInfos() { return m_deviceInfos; }
    const DeviceInfoList<CRs232DeviceInfo>& GetDeviceInfos() const { return m_deviceInfos; }
    /// The first record of that port name (byte for byte), or null.
    const CRs232DeviceInfo* FindDeviceInfo(const std::string& portName) const;

private:
    DeviceInfoList<CRs232DeviceInfo> m_deviceInfos;
};

class CUsbDeviceInfoHandling : public CDeviceInfoHandlingBase {
public:
    /// Guards the list of USB device records.
    CQorCriticalSection& GetLock() { return m_lock; }
    /// Empties the list of USB device records.
    void ClearDeviceInfos();
    /// Writes the cross-process table of opened USB devices anew from the list; false on failure.
    bool WriteDeviceTable();

private:
    CQorCriticalSection m_lock;
};

class CNetworkAdapterInfoHandling : public CDeviceInfoHandlingBase {};
class CTwinCatAdsHandling : public CDeviceInfoHandlingBase {};
class CIpcInfoHandling : public CDeviceInfoHandlingBase {};

}  // namespace arvo
