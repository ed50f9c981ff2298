// src/drivers/deviceinfo/UsbDeviceInfo.h
#pragma once

// The records of the USB devices that the USB interface opens as ports: a device behind an FTDI
// bridge, a HID device, an MCP2210 bridge. Enumerations fill fresh records; the USB device-info
// handler keeps its own records (the entries of the per-user USB device table) with port name
// and open state, and stores them in the registry.

#include "drivers/deviceinfo/DeviceInfoClassChain.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace arvo {

class CQorUserSettingsDef;

class CUsbDeviceInfo {
public:
    /// The registry value of the opener's process start time (written by this library only).
    static constexpr const char* k_StartTimeValueName = "OpenedByStartTime";

    CUsbDeviceInfo();
    CUsbDeviceInfo(const CUsbDeviceInfo&) = delete;
    CUsbDeviceInfo& operator=(const CUsbDeviceInfo&) = delete;
    virtual ~CUsbDeviceInfo();

    /// A new record of the same class with every member but the class chain.
    virtual std::unique_ptr<CUsbDeviceInfo> Clone() const;
    virtual void AddClassName();
    /// Port chain, location key, path, ids and serial number of another USB record; false otherwise.
    virtual bool CopyDeviceData(const CUsbDeviceInfo& other);
    /// Takes over what changes between two enumerations of one device (a non-empty serial number).
    virtual bool UpdateFrom(const CUsbDeviceInfo& fresh);
    /// Mode 0 the short line, mode 1 the long line; false (text untouched) for another mode.
    virtual bool GetInfoText(std::string& text, int32_t mode) const;
    /// Writes the values in their order, stopping at the first failed write; false without key.
    virtual bool WriteToRegistry(CQorUserSettingsDef* key) const;
    /// Reads every value (missing ones as empty text or 0xFFFFFFFF); false only without key.
    virtual bool ReadFromRegistry(CQorUserSettingsDef* key);

    bool DeviceInfoIsKindOf(const std::string& name) const { return ClassChainIsKindOf(m_classChain, name); }
    std::string DeviceInfoTypeName() const { return ClassChainTypeName(m_classChain); }

    bool SetDeviceData(std::string portChain, std::string devicePath, uint16_t vendorId, uint16_t productId,
                       std::string serialNumber);
    bool SetPortName(std::string portName);
    /// False for null.
    bool CopyPortName(const CUsbDeviceInfo* other);
    bool SetOpenedBy(std::string openedBy);
    /// Plugged-in flag and open state of source into target; false for a null source.
    static bool CopyOpenedState(CUsbDeviceInfo& target, const CUsbDeviceInfo* source);
    /// The number after the leading capital letters of the port name; false when nothing follows.
    bool GetPortNumber(int32_t& number) const;
    /// "0x%.4X".
    std::string GetVendorIdText() const;
    std::string GetProductIdText() const;

    const std::string& GetPortChain() const { return m_portChain; }
    const std::string& GetLocationKey() const { return m_locationKey; }
    const std::string& GetDevicePath() const { return m_devicePath; }
    uint16_t GetVendorId() const { return m_vendorId; }
    uint16_t GetProductId() const { return m_productId; }
    const std::string& GetSerialNumber() const { return m_serialNumber; }
    const std::string& GetPortName() const { return m_portName; }
    int32_t GetPluggedIn() const { return m_pluggedIn; }
    void SetPluggedIn(int32_t pluggedIn) { m_pluggedIn = pluggedIn; }
    uint32_t GetOpenedByProcess() const { return m_openedByProcess; }
    uint32_t GetOpenedByInstance() const { return m_openedByInstance; }
    const std::string& GetOpenedBy() const { return m_openedBy; }
    /// The opener's process start time (clock ticks after boot): tells a reused process id apart.
    uint64_t GetOpenedByStartTime() const { return m_openedByStartTime; }
    void SetOpenedState(uint32_t process, uint32_t instance, std::string openedBy, uint64_t startTime);
    /// No opener any more.
    void ClearOpenedState() { SetOpenedState(0, 0, {}, 0); }

protected:
    /// The USB body of CopyDeviceData, UpdateFrom, WriteToRegistry and ReadFromRegistry, for the
    /// derived classes' bodies.
    void SetLocationKey(std::string key) { m_locationKey = std::move(key); }
    std::string FormatLine(const char* shortFormat, int32_t mode, const std::string& middle) const;
    void CopyAllFrom(const CUsbDeviceInfo& other);

    std::string m_classChain;

private:
    std::string m_portChain;
    std::string m_locationKey;  // "Ftd2xx-LocId-%i" of an FTDI location id; derived, not stored
    std::string m_devicePath;
    uint16_t m_vendorId = 0;
    uint16_t m_productId = 0;
    std::string m_serialNumber;
    std::string m_portName;  // "USB%i", given by the handler
    int32_t m_pluggedIn = 0;
    uint32_t m_openedByProcess = 0;
    uint32_t m_openedByInstance = 0;
    std::string m_openedBy;            // file name of the opening library module
    uint64_t m_openedByStartTime = 0;  // 0: not known
};

class CFtd2xxDeviceInfo : public CUsbDeviceInfo {
public:
    CFtd2xxDeviceInfo();
    ~CFtd2xxDeviceInfo() override;

    std::unique_ptr<CUsbDeviceInfo> Clone() const override;
    void AddClassName() override;
    bool CopyDeviceData(const CUsbDeviceInfo& other) override;
    bool UpdateFrom(const CUsbDeviceInfo& fresh) override;
    bool GetInfoText(std::string& text, int32_t mode) const override;
    bool WriteToRegistry(CQorUserSettingsDef* key) const override;
    bool ReadFromRegistry(CQorUserSettingsDef* key) override;

    /// A nonzero id also gives the location key; 0 keeps the key and answers false.
    bool SetLocationId(uint32_t locationId);
    uint32_t GetLocationId() const { return m_locationId; }
    uint32_t GetFlags() const { return m_flags; }
    void SetFlags(uint32_t flags) { m_flags = flags; }

private:
    uint32_t m_locationId = 0;
    uint32_t m_flags = 0;  // as the FTDI driver reports them; never stored
};

class CHidDeviceInfo : public CUsbDeviceInfo {
public:
    CHidDeviceInfo();
    ~CHidDeviceInfo() override;

    std::unique_ptr<CUsbDeviceInfo> Clone() const override;
    void AddClassName() override;
    bool CopyDeviceData(const CUsbDeviceInfo& other) override;
    bool UpdateFrom(const CUsbDeviceInfo& fresh) override;
    bool GetInfoText(std::string& text, int32_t mode) const override;
};

class CMcpDeviceInfo : public CHidDeviceInfo {
public:
    CMcpDeviceInfo();

    std::unique_ptr<CUsbDeviceInfo> Clone() const override;
    void AddClassName() override;
};

/// Empties the list and appends "FTD2xx", "HID", "MCP"; true.
bool GetUsbDeviceInfoLibraryNames(std::vector<std::string>& names);
/// A new empty record of the driver's class (name in any letter case); false, none, otherwise.
bool CreateUsbDeviceInfo(const std::string& libraryName, std::unique_ptr<CUsbDeviceInfo>& record);

}  // namespace arvo
