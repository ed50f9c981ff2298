// src/interface/GatewayUSBToFtd2xxDrv.h
#pragma once

// The driver gateway of a USB port whose driver is "FTD2xx": carries the interface layer's USB
// commands to the FTDI handle (byte transfers in chunks with retries, rescan and reload, the
// bridge's EEPROM), opens, configures, resets and closes the port, and keeps the port names of
// the FTDI devices in the USB device table.

#include "drivers/QorFtd2xxHndl.h"
#include "interface/GatewayIToDrv.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace arvo {

class CUsbDeviceInfo;
class CUsbDeviceInfoHandling;

class CGatewayUSBToFtd2xxDrv : public CGatewayIToDrv {
public:
    static constexpr uint32_t k_ChunkSize = 62;        // bytes per driver call of a transfer
    static constexpr uint32_t k_DrainMaxReads = 4096;  // a drain gives up after so many reads ...
    static constexpr uint32_t k_DrainMaxMs = 1000;     // ... or so long

    CGatewayUSBToFtd2xxDrv();
    ~CGatewayUSBToFtd2xxDrv() override;

    /// A gateway with this one's settings and handler, and a handle of its own.
    std::unique_ptr<CGatewayIToDrv> CloneDriverGateway() const override;
    /// "USB WriteData", "USB ReadData", "USB_Rescan", "USB_Reload" and the two EEPROM commands.
    bool ProcessCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                        uint64_t transactionHandle) override;
    bool InitErrorHandling() override;
    /// Registers the ids of the text (FTDI's own ids without one); false without handler.
    bool SetDriverName(std::string driverName, std::string deviceFilter) override;
    /// Keeps the handler only when it is the USB device table.
    bool SetDeviceInfoHandling(CDeviceInfoHandlingBase* handler) override;
    bool InitDeviceInfos() override;
    bool UpdateDeviceInfos(const std::vector<CPortBase*>& registeredPorts) override;
    bool UpdatePortNames(const std::vector<CPortBase*>& registeredPorts) override;
    bool OpenPort(const std::string& portName, CErrorInfo* errorInfo) override;
    /// Reloads every device and gives the driver half a second.
    bool ReloadDevice() override;
    bool ClosePort(CErrorInfo* errorInfo) override;
    /// Drains the receive queue.
    bool ResetPort(CErrorInfo* errorInfo) override;
    bool SetPortSettings(uint32_t baudrate, uint32_t timeoutMs, bool changeOnly, CErrorInfo* errorInfo) override;
    bool GetPortSettings(uint32_t* baudrate, uint32_t* timeoutMs, CErrorInfo* errorInfo) override;
    bool SetPortMode(uint16_t mode, CErrorInfo* errorInfo) override;
    bool GetPortMode(uint16_t* mode, CErrorInfo* errorInfo) override;
    bool IsDriverLoaded() const override { return m_handle.IsLibraryLoaded(); }

    const CQorFtd2xxHndl& GetHandle() const { return m_handle; }

private:
    enum class EDirection { Write, Read };
    bool RunWriteData(CCommandRoot& command);
    bool RunReadData(CCommandRoot& command);
    bool RunRescan(CCommandRoot& command);
    bool RunReload(CCommandRoot& command);
    bool RunReadEeprom(CCommandRoot& command);
    bool RunProgramEeprom(CCommandRoot& command);
    /// Chunks of at most 62 bytes, each under the USB driver lock; three failures in a row end it.
    bool Transfer(EDirection direction, uint8_t* buffer, uint32_t size, uint32_t& done, CErrorInfo& errorInfo);
    /// The settings steps; the caller holds the USB driver lock.
    bool ApplyPortSettings(uint32_t baudrate, uint32_t timeoutMs, bool changeOnly, CErrorInfo* errorInfo);
    bool DrainReceiveQueue();
    bool CloseDevice(CErrorInfo* errorInfo);
    bool CollectDeviceInfos(DeviceInfoList<CUsbDeviceInfo>& records);
    bool RefreshPortNames();

    bool m_configured = false;  // a full settings application drained the queue
    CQorFtd2xxHndl m_handle;
    CUsbDeviceInfoHandling* m_handler = nullptr;  // the interface manager's, not owned
};

}  // namespace arvo
