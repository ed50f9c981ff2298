// src/drivers/QorFtd2xxHndl.h
#pragma once

// The driver handle of devices behind an FTDI USB-to-serial bridge: wraps the D2XX library (loaded
// at run time), opens one device at a time, moves bytes, reads and programs the bridge's EEPROM,
// and lists the FTDI devices of a vendor/product id by joining what the USB tree sees with what
// the D2XX driver lists, under a semaphore all processes share (the driver's list is global).

#include "drivers/D2xxApi.h"
#include "drivers/QorErrorHndl.h"
#include "drivers/deviceinfo/DeviceInfoClassChain.h"
#include "platform/DriverLibrary.h"
#include "platform/QorSemaphore.h"

#include <cstdint>
#include <memory>
#include <string>

namespace arvo {

class CUsbDeviceInfo;
class CUsbTree;

/// Last-error values of this handle besides the common ones.
inline constexpr int32_t k_Ftd2xxError_Configuration = 3;
inline constexpr int32_t k_Ftd2xxError_EepromRead = 5;
inline constexpr int32_t k_Ftd2xxError_EepromProgram = 6;

// The EEPROM contents the gateway reads and programs.
struct SFtd2xxEeprom {
    uint16_t vendorId = 0;
    uint16_t productId = 0;
    std::string manufacturer;
    std::string description;
    std::string serialNumber;
    bool virtualComPort = false;
};

class CQorFtd2xxHndlDef : public CQorErrorHndl {
public:
    virtual std::string GetDeviceInfoTypeName() const = 0;
    virtual bool GetDeviceInfos(DeviceInfoList<CUsbDeviceInfo>& records, uint16_t vendorId, uint16_t productId,
                                bool isFtdi) = 0;
    virtual bool OpenDevice(const CUsbDeviceInfo& record) = 0;
    virtual bool CloseDevice() = 0;
    virtual bool Reload(uint16_t vendorId, uint16_t productId) = 0;
    virtual bool ReloadAll() = 0;
    virtual bool SetDataCharacteristics() = 0;
    virtual bool SetTimeouts(uint32_t readMs, uint32_t writeMs) = 0;
    virtual bool SetBaudRate(uint32_t baudrate) = 0;
    virtual bool GetStatus(uint32_t& received, uint32_t& toSend, uint32_t& events) = 0;
    virtual bool ReadByte(uint8_t* buffer, uint32_t& read) = 0;
    virtual bool Read(uint8_t* buffer, uint32_t size, uint32_t& read) = 0;
    virtual bool Write(const uint8_t* buffer, uint32_t size, uint32_t& written) = 0;
    virtual bool ProgramEeprom(const SFtd2xxEeprom& eeprom) = 0;
    virtual bool ReadEeprom(SFtd2xxEeprom& eeprom) = 0;
    virtual bool Rescan() = 0;
    virtual bool GetQueueStatus(uint32_t& received) = 0;
    virtual std::string GetStatusText(uint32_t status) const = 0;
};

class CQorFtd2xxHndlBase : public CQorFtd2xxHndlDef {
public:
    static constexpr const char* k_SemaphoreName = "Dravo-Ftdi-GetDeviceInfos";
    /// The only bit rates the bridge's controllers run at.
    static constexpr uint32_t k_Baudrates[] = {38400, 1000000, 1041700};

    /// Loads the library; tree: the USB tree to search (null: the library's).
    explicit CQorFtd2xxHndlBase(CUsbTree* tree = nullptr);
    ~CQorFtd2xxHndlBase() override;

    /// "CFtd2xxDeviceInfo".
    std::string GetDeviceInfoTypeName() const override;
    /// Appends the devices of the ids: FTDI records joined from tree and driver when isFtdi, else
    /// plain USB records of the tree; false, nothing appended, when a list cannot be built.
    bool GetDeviceInfos(DeviceInfoList<CUsbDeviceInfo>& records, uint16_t vendorId, uint16_t productId,
                        bool isFtdi) override;
    /// By location id, else by serial number; false without either.
    bool OpenDevice(const CUsbDeviceInfo& record) override;
    /// Closes and forgets the device handle.
    bool CloseDevice() override;
    /// False when the library lacks the reload call.
    bool Reload(uint16_t vendorId, uint16_t productId) override;
    bool ReloadAll() override;
    /// 8 data bits, 1 stop bit, no parity, no flow control, latency 1 ms, transfer sizes 4096.
    bool SetDataCharacteristics() override;
    bool SetTimeouts(uint32_t readMs, uint32_t writeMs) override;
    /// False without a call to the driver for a rate outside k_Baudrates.
    bool SetBaudRate(uint32_t baudrate) override;
    bool GetStatus(uint32_t& received, uint32_t& toSend, uint32_t& events) override;
    /// True also when no byte came.
    bool ReadByte(uint8_t* buffer, uint32_t& read) override;
    /// True only when at least one byte came.
    bool Read(uint8_t* buffer, uint32_t size, uint32_t& read) override;
    /// True only when at least one byte went.
    bool Write(const uint8_t* buffer, uint32_t size, uint32_t& written) override;
    /// Reads the EEPROM, replaces ids, driver choice and each text shorter than 64 bytes (longer
    /// ones keep the device's), and programs it.
    bool ProgramEeprom(const SFtd2xxEeprom& eeprom) override;
    bool ReadEeprom(SFtd2xxEeprom& eeprom) override;
    /// False when the library lacks the rescan call.
    bool Rescan() override;
    bool GetQueueStatus(uint32_t& received) override;
    std::string GetStatusText(uint32_t status) const override;

    bool IsLibraryLoaded() const;
    bool IsDeviceOpen() const { return m_device != nullptr; }

private:
    struct SEntryPoints;
    void LoadLibrary();
    /// Sets last error 1 (no library) or 2 (no device) and answers false when either is missing.
    bool CheckDevice();
    bool CheckLoaded();
    bool GetDeviceInfosFromUsbTree(DeviceInfoList<CUsbDeviceInfo>& records, uint16_t vendorId, uint16_t productId);
    bool GetDeviceInfosFromFtdi(DeviceInfoList<CUsbDeviceInfo>& records, uint16_t vendorId, uint16_t productId);

    CDriverLibrary m_library;
    std::unique_ptr<SEntryPoints> m_api;  // all null until loaded
    d2xx::Handle m_device = nullptr;
    CUsbTree* m_tree;  // not owned; null: the library's tree
    std::unique_ptr<CQorSemaphore> m_semaphore;
};

class CQorFtd2xxHndl : public CQorFtd2xxHndlBase {
public:
    using CQorFtd2xxHndlBase::CQorFtd2xxHndlBase;
    ~CQorFtd2xxHndl() override;
};

}  // namespace arvo
