// src/ps/GatewayDravoSerialV2ToUSB.h
#pragma once

// Serial protocol V2 over USB: the frame bytes travel in the interface's write and read commands.
// Ports of the "FTD2xx" driver get a form of the exchange that tries up to three times, because
// that driver may report a failed write although the frame went out and the answer comes.

#include "ps/GatewayDravoSerialV2ToI.h"

#include <memory>
#include <string>

namespace arvo {

class CCommand_I_USB;

class CGatewayDravoSerialV2ToUSB : public CGatewayDravoSerialV2ToI {
public:
    CGatewayDravoSerialV2ToUSB();
    ~CGatewayDravoSerialV2ToUSB() override;

    std::unique_ptr<CGateway> Clone() const override;
    bool InitErrorHandling() override;
    bool InitLayerParameterStack(CCommandRoot* command) override;
    bool ProcessProtocol(CCommandRoot* command, CInterfaceManagerBase* manager, uint64_t handle,
                         uint64_t transactionHandle) override;
    bool I_ReadData(CInterfaceManagerBase* manager, uint64_t handle, uint64_t transactionHandle, uint8_t* buffer,
                    uint32_t count, uint32_t& countRead, CErrorInfo& errorInfo) override;
    bool I_WriteData(CInterfaceManagerBase* manager, uint64_t handle, uint64_t transactionHandle,
                     const uint8_t* data, uint32_t count, uint32_t& countWritten, CErrorInfo& errorInfo) override;

    /// Whether a write was seen to fail although its answer arrived (shared by every USB leaf).
    static bool HasSeenFailedWriteAnswered();
    static void SetSeenFailedWriteAnswered(bool seen);

private:
    bool ProcessProtocolWithRetries(CCommandRoot* command, CInterfaceManagerBase* manager, uint64_t handle,
                                    uint64_t transactionHandle);

    std::string m_driverName;  // of the port, learned on the first command that finds one
    std::unique_ptr<CCommand_I_USB> m_writeCommand;
    std::unique_ptr<CCommand_I_USB> m_readCommand;
};

}  // namespace arvo
