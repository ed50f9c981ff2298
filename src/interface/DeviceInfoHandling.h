// src/interface/DeviceInfoHandling.h
#pragma once

// The device-information handlers of the nine interface kinds: one per interface name and
// interface manager, shared by that manager's interfaces, ports and driver gateways, which tell
// them apart by their class. The driver layer fills them with what it enumerates; until it
// does, a handler holds no records.

#include "drivers/deviceinfo/DeviceInfoClassChain.h"
#include "drivers/deviceinfo/IxxatDeviceInfo.h"
#include "drivers/deviceinfo/KvaserDeviceInfo.h"
#include "drivers/deviceinfo/NiDeviceInfo.h"
#include "drivers/deviceinfo/Rs232DeviceInfo.h"
#include "drivers/deviceinfo/VectorDeviceInfo.h"
#include "platform/QorCriticalSection.h"

#include <cstdint>
#include <string>
#include <vector>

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

// The records that several drivers of one interface report (NI: NI-XNET and NI-CAN; IXXAT:
// VCI 4, VCI 3 and VCI 2), merged by their keys and numbered in one sequence. A refresh by one
// driver keeps, refreshes or drops only the records of that driver's class.
template <class Record>
class CMergingDeviceInfoHandling : public CDeviceInfoHandlingBase {
public:
    ~CMergingDeviceInfoHandling() override { DeleteListRecords(m_deviceInfos); }

    /// Empties names, then adds the device name of every held record of the template's class.
    bool GetDeviceNames(const Record& templateRecord, std::vector<std::string>& names) const;
    /// The first held record of the template's class with exactly that device name, or null;
    /// the handler keeps it.
    Record* FindDeviceInfo(const Record& templateRecord, const std::string& deviceName) const;
    /// Merges what the driver of the template's class reported: held records of that class
    /// without a fresh twin go, the others are refreshed from it, new ones are taken out of
    /// fresh; then every held record is numbered by its position. What stays in fresh is the
    /// caller's. Always true.
    bool UpdateDeviceInfos(const Record& driverTemplate, DeviceInfoList<Record>& fresh);

    const DeviceInfoList<Record>& GetDeviceInfos() const { return m_deviceInfos; }

private:
    DeviceInfoList<Record> m_deviceInfos;
};

class CNiDeviceInfoHandling : public CMergingDeviceInfoHandling<CNiDeviceInfo> {
public:
    /// "NI XNET" or "NI CAN" when a record of that driver carries the interface name; else empty.
    std::string GetDriverName(const std::string& interfaceName) const;
};

class CIxxatDeviceInfoHandling : public CMergingDeviceInfoHandling<CIxxatDeviceInfo> {
public:
    /// "VCI4", "VCI3" or "VCI2" when a record of that driver carries the interface name; else empty.
    std::string GetDriverName(const std::string& interfaceName) const;
};

// The records of a single-driver interface (Vector, Kvaser): each refresh replaces them with
// numbered copies of what the driver reported.
template <class Record>
class CReplacingDeviceInfoHandling : public CDeviceInfoHandlingBase {
public:
    ~CReplacingDeviceInfoHandling() override { DeleteListRecords(m_deviceInfos); }

    /// Numbers the fresh records by their position (the caller's records change) and holds
    /// clones of them in place of the old ones; fresh stays the caller's. Always true.
    bool UpdateDeviceInfos(DeviceInfoList<Record>& fresh);
    const DeviceInfoList<Record>& GetDeviceInfos() const { return m_deviceInfos; }

protected:
    DeviceInfoList<Record> m_deviceInfos;
};

class CVectorDeviceInfoHandling : public CReplacingDeviceInfoHandling<CVectorDeviceInfo> {
public:
    /// The first held record whose name is exactly the device name, or null.
    CVectorDeviceInfo* FindDeviceInfo(const std::string& deviceName) const;
};

class CKvaserDeviceInfoHandling : public CReplacingDeviceInfoHandling<CKvaserDeviceInfo> {
public:
    /// The first held record whose numbered device name is exactly the device name, or null.
    CKvaserDeviceInfo* FindDeviceInfo(const std::string& deviceName) const;
};

extern template class CMergingDeviceInfoHandling<CNiDeviceInfo>;
extern template class CMergingDeviceInfoHandling<CIxxatDeviceInfo>;
extern template class CReplacingDeviceInfoHandling<CVectorDeviceInfo>;
extern template class CReplacingDeviceInfoHandling<CKvaserDeviceInfo>;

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
