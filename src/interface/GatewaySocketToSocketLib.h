// src/interface/GatewaySocketToSocketLib.h
#pragma once

// The driver gateway of the "Socket" interface: carries EtherCAT frames of the interface commands
// "writeSocketFrame" and "readSocketFrame" to and from the UDP socket handle of one Ethernet
// adapter, adding and checking the two-byte EtherCAT frame header, and lists the adapters.

#include "drivers/QorSocketHndl.h"
#include "interface/GatewayIToDrv.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace arvo {

class CNetworkAdapterInfoHandling;

class CGatewaySocketToSocketLib : public CGatewayIToDrv {
public:
    static constexpr uint32_t k_MaxFrameLength = 1470;

    CGatewaySocketToSocketLib();
    ~CGatewaySocketToSocketLib() override;

    /// This gateway's settings, a closed handle and no handler.
    std::unique_ptr<CGatewayIToDrv> CloneDriverGateway() const override;
    /// Runs "writeSocketFrame" and "readSocketFrame"; false otherwise.
    bool ProcessCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                        uint64_t transactionHandle) override;
    bool InitErrorHandling() override;
    /// Keeps the handler only when it is the adapter list; true.
    bool SetDeviceInfoHandling(CDeviceInfoHandlingBase* handler) override;
    /// The port name of the adapter named by the interface name; true when one was added.
    bool InitDeviceInfos() override;
    /// Opens the handle on the adapter of the interface name; the port name is not used.
    bool OpenPort(const std::string& portName, CErrorInfo* errorInfo) override;
    bool ClosePort(CErrorInfo* errorInfo) override;
    /// Always false: the handle has nothing to reset.
    bool ResetPort(CErrorInfo* errorInfo) override;
    /// A listed port name in any letter case.
    bool AcceptsPortName(const std::string& portName) const override;
    /// Stores the timeout only.
    bool SetPortSettings(uint32_t baudrate, uint32_t timeoutMs, bool changeOnly, CErrorInfo* errorInfo) override;
    bool GetPortSettings(uint32_t* baudrate, uint32_t* timeoutMs, CErrorInfo* errorInfo) override;
    /// The friendly names of all Ethernet adapters, read anew; false without handler.
    bool RefreshInterfaceNames(std::vector<std::string>& interfaceNames) override;

    const CQorSocketHndl& GetHandle() const { return m_handle; }

private:
    bool RunWriteFrame(CCommandRoot& command);
    bool RunReadFrame(CCommandRoot& command);

    CQorSocketHndl m_handle;
    CNetworkAdapterInfoHandling* m_handler = nullptr;  // the interface manager's, not owned
};

}  // namespace arvo
