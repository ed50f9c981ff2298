// src/ps/GatewayDravoSerialV2ToIPC.cpp
#include "ps/GatewayDravoSerialV2ToIPC.h"

#include "catalogue/Command_I_IPC.h"
#include "core/Layer.h"

namespace arvo {

CGatewayDravoSerialV2ToIPC::CGatewayDravoSerialV2ToIPC()
    : m_writeCommand(std::make_unique<CCommand_I_IPC>(0x60001)),
      m_readCommand(std::make_unique<CCommand_I_IPC>(0x60002))
{
    CGatewayDravoSerialV2ToIPC::InitErrorHandling();
}

CGatewayDravoSerialV2ToIPC::~CGatewayDravoSerialV2ToIPC() = default;

std::unique_ptr<CGateway> CGatewayDravoSerialV2ToIPC::Clone() const
{
    auto clone = std::make_unique<CGatewayDravoSerialV2ToIPC>();
    clone->CopyLayersAndSettings(*this);
    return clone;
}

bool CGatewayDravoSerialV2ToIPC::InitErrorHandling()
{
    return InitErrorProducer(k_Layer_Protocol, "GatewayDravoSerialV2ToIPC");
}

bool CGatewayDravoSerialV2ToIPC::InitLayerParameterStack(CCommandRoot* command)
{
    return HandDownLayerParameters(command, m_writeCommand.get(), m_readCommand.get());
}

bool CGatewayDravoSerialV2ToIPC::I_WriteData(CInterfaceManagerBase* manager, uint64_t handle,
                                             uint64_t transactionHandle, const uint8_t* data, uint32_t count,
                                             uint32_t& countWritten, CErrorInfo& errorInfo)
{
    return WriteThrough(m_writeCommand.get(), manager, handle, transactionHandle, data, count, countWritten,
                        errorInfo);
}

bool CGatewayDravoSerialV2ToIPC::I_ReadData(CInterfaceManagerBase* manager, uint64_t handle,
                                            uint64_t transactionHandle, uint8_t* buffer, uint32_t count,
                                            uint32_t& countRead, CErrorInfo& errorInfo)
{
    return ReadThrough(m_readCommand.get(), manager, handle, transactionHandle, buffer, count, countRead, errorInfo);
}

}  // namespace arvo
