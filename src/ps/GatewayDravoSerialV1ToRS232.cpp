// src/ps/GatewayDravoSerialV1ToRS232.cpp
#include "ps/GatewayDravoSerialV1ToRS232.h"

#include "catalogue/Command_I_RS232.h"
#include "core/Layer.h"
#include "util/Log.h"

#include <string>

namespace arvo {

namespace {

// The byte counts of every port operation, at Info on the protocol layer's level.
void TraceBytes(const std::string& text)
{
    const CCommunicationMessageLevel level(2);
    if (IsLogEnabled(LogMessageType::Info, level)) {
        WriteLog(LogMessageType::Info, level, "CGatewayDravoSerialV1ToRS232:: " + text);
    }
}

}  // namespace

CGatewayDravoSerialV1ToRS232::CGatewayDravoSerialV1ToRS232()
    : m_writeCommand(std::make_unique<CCommand_I_RS232>(1)), m_readCommand(std::make_unique<CCommand_I_RS232>(2))
{
    CGatewayDravoSerialV1ToRS232::InitErrorHandling();
}

CGatewayDravoSerialV1ToRS232::~CGatewayDravoSerialV1ToRS232() = default;

std::unique_ptr<CGateway> CGatewayDravoSerialV1ToRS232::Clone() const
{
    auto clone = std::make_unique<CGatewayDravoSerialV1ToRS232>();
    clone->CopyLayersAndSettings(*this);
    return clone;
}

bool CGatewayDravoSerialV1ToRS232::InitErrorHandling()
{
    return InitErrorProducer(k_Layer_Protocol, "GatewayDravoSerialV1ToRS232");
}

bool CGatewayDravoSerialV1ToRS232::InitLayerParameterStack(CCommandRoot* command)
{
    return HandDownLayerParameters(command, m_writeCommand.get(), m_readCommand.get());
}

bool CGatewayDravoSerialV1ToRS232::I_WriteData(CInterfaceManagerBase* manager, uint64_t handle,
                                               uint64_t transactionHandle, const uint8_t* data, uint32_t count,
                                               uint32_t& countWritten, CErrorInfo& errorInfo)
{
    TraceBytes("I_WriteData bytes to write = " + std::to_string(count));
    const bool result =
        WriteThrough(m_writeCommand.get(), manager, handle, transactionHandle, data, count, countWritten, errorInfo);
    TraceBytes("I_WriteData bytes written = " + std::to_string(countWritten) +
               ", bytes to write = " + std::to_string(count));
    return result;
}

bool CGatewayDravoSerialV1ToRS232::I_ReadData(CInterfaceManagerBase* manager, uint64_t handle,
                                              uint64_t transactionHandle, uint8_t* buffer, uint32_t count,
                                              uint32_t& countRead, CErrorInfo& errorInfo)
{
    TraceBytes("I_ReadData bytes to read = " + std::to_string(count));
    const bool result =
        ReadThrough(m_readCommand.get(), manager, handle, transactionHandle, buffer, count, countRead, errorInfo);
    TraceBytes("I_ReadData bytes read = " + std::to_string(countRead) + ", to read = " + std::to_string(count));
    return result;
}

}  // namespace arvo
