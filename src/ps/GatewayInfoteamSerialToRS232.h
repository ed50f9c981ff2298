// src/ps/GatewayInfoteamSerialToRS232.h
#pragma once

// The Infoteam serial packages over an RS232 port: chunks, packages and acknowledges travel in the
// interface's write and read commands.

#include "ps/GatewayInfoteamSerialToI.h"

#include <memory>

namespace arvo {

class CCommand_I_RS232;

class CGatewayInfoteamSerialToRS232 : public CGatewayInfoteamSerialToI {
public:
    CGatewayInfoteamSerialToRS232();
    ~CGatewayInfoteamSerialToRS232() override;

    std::unique_ptr<CGateway> Clone() const override;
    bool InitErrorHandling() override;
    bool InitLayerParameterStack(CCommandRoot* command) override;
    bool I_ReadData(CInterfaceManagerBase* manager, uint64_t handle, uint64_t transactionHandle, uint8_t* buffer,
                    uint32_t count, uint32_t& countRead, CErrorInfo& errorInfo) override;
    bool I_WriteData(CInterfaceManagerBase* manager, uint64_t handle, uint64_t transactionHandle,
                     const uint8_t* data, uint32_t count, uint32_t& countWritten, CErrorInfo& errorInfo) override;

private:
    std::unique_ptr<CCommand_I_RS232> m_writeCommand;
    std::unique_ptr<CCommand_I_RS232> m_readCommand;
};

}  // namespace arvo
