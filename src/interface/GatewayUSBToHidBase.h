// src/interface/GatewayUSBToHidBase.h
#pragma once

// What the driver gateways of HID devices on a USB port share (the plain HID gateway and the
// USB-to-SPI bridge's): the device list of their record kind in the USB device table, opening
// and closing the device of a port name, single report transfers under the USB driver lock, and
// the default ids of a driver name without ids.

#include "drivers/QorHidHndl.h"
#include "interface/GatewayIToDrv.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace arvo {

class CUsbDeviceInfo;
class CUsbDeviceInfoHandling;

class CGatewayUSBToHidBase : public CGatewayIToDrv {
public:
    // What tells the two gateways apart.
    struct SKind {
        const char* className;       // trace text of the commands
        const char* recordTypeName;  // "CHidDeviceInfo", "CMcpDeviceInfo"
        const char* defaultUsbIds;   // registered for a driver text without ids
        bool reportsMissingRecord;   // an open without a record of the kind reports "Opening port error"
    };

    ~CGatewayUSBToHidBase() override;

    /// Registers the ids of the text (the gateway's default ids without one); false without handler.
    bool SetDriverName(std::string driverName, std::string deviceFilter) override;
    /// Keeps the handler only when it is the USB device table.
    bool SetDeviceInfoHandling(CDeviceInfoHandlingBase* handler) override;
    /// Keeps the table without a kind test.
    bool SetUsbDeviceInfoHandling(CUsbDeviceInfoHandling* handler);
    bool InitDeviceInfos() override;
    bool UpdateDeviceInfos(const std::vector<CPortBase*>& registeredPorts) override;
    bool UpdatePortNames(const std::vector<CPortBase*>& registeredPorts) override;
    /// Opens the device of the port name's record and applies the current settings.
    bool OpenPort(const std::string& portName, CErrorInfo* errorInfo) override;
    bool ClosePort(CErrorInfo* errorInfo) override;
    bool SetPortSettings(uint32_t baudrate, uint32_t timeoutMs, bool changeOnly, CErrorInfo* errorInfo) override;
    bool GetPortSettings(uint32_t* baudrate, uint32_t* timeoutMs, CErrorInfo* errorInfo) override;
    bool IsDriverLoaded() const override { return m_handle->IsLibraryLoaded(); }

    const CQorHidHndlBase& GetHandle() const { return *m_handle; }

protected:
    CGatewayUSBToHidBase(const SKind& kind, std::unique_ptr<CQorHidHndlBase> handle, uint32_t defaultTimeoutMs);
    /// The settings and handler of the other (the handle stays this gateway's own).
    void CopyHidGatewayFrom(const CGatewayUSBToHidBase& other);

    /// The settings steps of the gateway; the caller holds the USB driver lock.
    virtual bool ApplyPortSettings(uint32_t baudrate, uint32_t timeoutMs, bool changeOnly, CErrorInfo* errorInfo) = 0;
    /// A template record of the gateway's kind, for the table's port names.
    virtual std::unique_ptr<CUsbDeviceInfo> MakeTemplateRecord() const = 0;

    /// One output report: id 0, up to length - 1 bytes, zero fill; under the USB driver lock, bounded
    /// by the current timeout. count: the data bytes that went. The trace file shows the bytes of a
    /// secret report by their count only.
    bool WriteReport(const uint8_t* bytes, uint32_t size, uint32_t& count, bool secret = false);
    /// One input report of the device's length, id byte first; count: the bytes of the report.
    bool ReadReport(std::vector<uint8_t>& report, uint32_t& count);

    CQorHidHndlBase& Handle() { return *m_handle; }
    CUsbDeviceInfoHandling* Handler() const { return m_handler; }
    const SKind& Kind() const { return m_kind; }

private:
    bool CollectDeviceInfos(std::vector<std::unique_ptr<CUsbDeviceInfo>>& records);
    bool RefreshPortNames();
    bool CloseDevice(CErrorInfo* errorInfo);

    const SKind& m_kind;
    std::unique_ptr<CQorHidHndlBase> m_handle;
    CUsbDeviceInfoHandling* m_handler = nullptr;  // the interface manager's, not owned
};

}  // namespace arvo
