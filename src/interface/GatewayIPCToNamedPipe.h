// src/interface/GatewayIPCToNamedPipe.h
#pragma once

// The driver gateway of the "IPC" interface's ports: opening a port starts the simulator program
// for that port's simulation file and connects to its pipe; the interface commands "IPC
// WriteData" and "IPC ReadData" carry the serial protocol's bytes through it.

#include "drivers/QorNamedPipeHndl.h"
#include "interface/GatewayIToDrv.h"

#include <cstdint>
#include <memory>
#include <string>

namespace arvo {

class CIpcInfoHandling;

class CGatewayIPCToNamedPipe : public CGatewayIToDrv {
public:
    CGatewayIPCToNamedPipe();
    /// Closes an open pipe and stops its simulator.
    ~CGatewayIPCToNamedPipe() override;

    /// This gateway's settings and handler, a closed handle.
    std::unique_ptr<CGatewayIToDrv> CloneDriverGateway() const override;
    /// Runs "IPC WriteData" and "IPC ReadData"; false otherwise.
    bool ProcessCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                        uint64_t transactionHandle) override;
    bool InitErrorHandling() override;
    /// Keeps the handler only when it is the IPC one; true.
    bool SetDeviceInfoHandling(CDeviceInfoHandlingBase* handler) override;
    /// Lets the handler find the simulation files, then lists their port names.
    bool InitDeviceInfos() override;
    /// Starts the simulator of the port's record and connects; "Error opening port" when no
    /// record has that name or the simulator cannot be reached.
    bool OpenPort(const std::string& portName, CErrorInfo* errorInfo) override;
    bool ClosePort(CErrorInfo* errorInfo) override;
    /// True, nothing done.
    bool ResetPort(CErrorInfo* errorInfo) override;
    /// True, nothing stored: bit rate and timeout are fixed.
    bool SetPortSettings(uint32_t baudrate, uint32_t timeoutMs, bool changeOnly, CErrorInfo* errorInfo) override;
    bool GetPortSettings(uint32_t* baudrate, uint32_t* timeoutMs, CErrorInfo* errorInfo) override;

    const CQorNamedPipeHndl& GetHandle() const { return m_handle; }

private:
    bool RunWriteData(CCommandRoot& command);
    bool RunReadData(CCommandRoot& command);
    void SetPortNamesFromIpcInfos();
    /// The command's own timeout when it has one, the gateway's otherwise.
    uint32_t TransferTimeoutOf(const CCommandRoot& command) const;

    CQorNamedPipeHndl m_handle;
    CIpcInfoHandling* m_handler = nullptr;  // the interface manager's, not owned
};

}  // namespace arvo
