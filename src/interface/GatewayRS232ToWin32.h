// src/interface/GatewayRS232ToWin32.h
#pragma once

// The driver gateway of the "RS232" interface: carries the interface layer's byte commands of a
// serial port to the serial-port handle, opens, configures, resets and closes the port, and
// lists the machine's serial ports (device paths) for the interface layer.

#include "drivers/QorRs232Hndl.h"
#include "interface/GatewayIToDrv.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace arvo {

class CRs232DeviceInfoHandling;

class CGatewayRS232ToWin32 : public CGatewayIToDrv {
public:
    /// Port modes by number.
    static constexpr uint16_t k_ModeStandard = 0;    // 8 data bits, no parity, 1 stop bit
    static constexpr uint16_t k_ModeEvenParity = 1;  // 8 data bits, even parity, 1 stop bit

    CGatewayRS232ToWin32();
    ~CGatewayRS232ToWin32() override;

    /// A gateway with this one's configuration and handler, and a handle of its own (no port open).
    std::unique_ptr<CGatewayIToDrv> CloneDriverGateway() const override;
    /// Runs "RS232 WriteData" (1) and "RS232 ReadData" (2); false, status untouched, for other ids.
    bool ProcessCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                        uint64_t transactionHandle) override;
    /// Producer "GatewayRS232ToWin32" at the interface layer.
    bool InitErrorHandling() override;
    /// Keeps the handler only when it is the serial ports' handler; true.
    bool SetDeviceInfoHandling(CDeviceInfoHandlingBase* handler) override;
    /// Enumerates the serial ports into the handler's records and the port-name list.
    bool InitDeviceInfos() override;
    /// A listed port, or the path of any terminal device (pseudo-terminals, by-id links).
    bool AcceptsPortName(const std::string& portName) const override;
    /// Opens and configures the port completely; closes it again when configuring fails.
    bool OpenPort(const std::string& portName, CErrorInfo* errorInfo) override;
    bool ClosePort(CErrorInfo* errorInfo) override;
    /// Lets what was written go out (at most the timeout), then purges what came and was not read.
    bool ResetPort(CErrorInfo* errorInfo) override;
    EQuietLine DiscardUntilQuiet(EQuietWait wait) override { return m_handle.DiscardUntilQuiet(wait); }
    /// "Standard", "EvenParity".
    bool GetPortModeSelection(std::vector<std::string>* modes, CErrorInfo* errorInfo) override;
    bool SetPortSettings(uint32_t baudrate, uint32_t timeoutMs, bool changeOnly, CErrorInfo* errorInfo) override;
    bool GetPortSettings(uint32_t* baudrate, uint32_t* timeoutMs, CErrorInfo* errorInfo) override;
    bool SetPortMode(uint16_t mode, CErrorInfo* errorInfo) override;
    bool GetPortMode(uint16_t* mode, CErrorInfo* errorInfo) override;

    /// The serial handle (line-state queries of tests and diagnostics).
    const CQorRs232Hndl& GetHandle() const { return m_handle; }

private:
    // Inline into ProcessCommand: every exchange runs a write and two reads, each a frame more.
    [[gnu::always_inline]] inline bool RunWriteData(CCommandRoot& command);
    [[gnu::always_inline]] inline bool RunReadData(CCommandRoot& command);
    /// 0 when every byte was written, else the command's error code.
    [[gnu::always_inline]] inline uint32_t WriteBuffer(std::span<const uint8_t> data, uint32_t& written);
    /// Successful for code 0, else failed with the code reported by this gateway.
    void SetCommandStatus(CCommandRoot& command, uint32_t errorCode) const;
    /// Out of line, so that the status of a success costs the transfers no frame of its own.
    [[gnu::noinline]] void SetFailedStatus(CCommandRoot& command, uint32_t errorCode) const;

    CQorRs232Hndl m_handle;
    CRs232DeviceInfoHandling* m_handler = nullptr;  // the interface manager's, not owned
};

}  // namespace arvo
