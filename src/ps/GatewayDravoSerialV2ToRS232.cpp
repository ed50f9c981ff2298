// src/ps/GatewayDravoSerialV2ToRS232.cpp
#include "ps/GatewayDravoSerialV2ToRS232.h"

#include "catalogue/Command_I_RS232.h"
#include "core/InterfaceCommandIds.h"

namespace arvo {

CGatewayDravoSerialV2ToRS232::CGatewayDravoSerialV2ToRS232()
    : CGatewayPortLeaf(k_Interface_Rs232WriteData, k_Interface_Rs232ReadData, "GatewayDravoSerialV2ToRS232",
                       LogMessageType::Debug)
{}

CGatewayDravoSerialV2ToRS232::~CGatewayDravoSerialV2ToRS232() = default;

bool CGatewayDravoSerialV2ToRS232::I_ReadInPlace(CInterfaceManagerBase* manager, uint64_t handle,
                                                 uint64_t transactionHandle, uint32_t count,
                                                 std::span<const uint8_t>& bytes, CErrorInfo& errorInfo)
{
    return ReadPortInPlace(manager, handle, transactionHandle, count, bytes, errorInfo);
}

}  // namespace arvo
