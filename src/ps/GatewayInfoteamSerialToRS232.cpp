// src/ps/GatewayInfoteamSerialToRS232.cpp
#include "ps/GatewayInfoteamSerialToRS232.h"

#include "catalogue/Command_I_RS232.h"
#include "core/Layer.h"

namespace arvo {

CGatewayInfoteamSerialToRS232::CGatewayInfoteamSerialToRS232()
    : m_writeCommand(std::make_unique<CCommand_I_RS232>(1)), m_readCommand(std::make_unique<CCommand_I_RS232>(2))
{
    CGatewayInfoteamSerialToRS232::InitErrorHandling();
}

CGatewayInfoteamSerialToRS232::~CGatewayInfoteamSerialToRS232() = default;

std::unique_ptr<CGateway> CGatewayInfoteamSerialToRS232::Clone() const
{
    auto clone = std::make_unique<CGatewayInfoteamSerialToRS232>();
    clone->CopyLayersAndSettings(*this);
    return clone;
}

bool CGatewayInfoteamSerialToRS232::InitErrorHandling()
{
    return InitErrorProducer(k_Layer_Protocol, "GatewayInfoteamSerialToRS232");
}

bool CGatewayInfoteamSerialToRS232::InitLayerParameterStack(CCommandRoot* command)
{
    return HandDownLayerParameters(command, m_writeCommand.get(), m_readCommand.get());
}

bool CGatewayInfoteamSerialToRS232::I_WriteData(CInterfaceManagerBase* manager, uint64_t handle,
                                                uint64_t transactionHandle, const uint8_t* data, uint32_t count,
                                                uint32_t& countWritten, CErrorInfo& errorInfo)
{
    return WriteThrough(m_writeCommand.get(), manager, handle, transactionHandle, data, count, countWritten,
                        errorInfo);
}

bool CGatewayInfoteamSerialToRS232::I_ReadData(CInterfaceManagerBase* manager, uint64_t handle,
                                               uint64_t transactionHandle, uint8_t* buffer, uint32_t count,
                                               uint32_t& countRead, CErrorInfo& errorInfo)
{
    return ReadThrough(m_readCommand.get(), manager, handle, transactionHandle, buffer, count, countRead, errorInfo);
}

}  // namespace arvo
