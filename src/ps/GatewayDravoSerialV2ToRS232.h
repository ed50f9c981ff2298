// src/ps/GatewayDravoSerialV2ToRS232.h
#pragma once

// Serial protocol V2 over an RS232 port: the frame bytes travel in the interface's write and read commands.

#include "ps/GatewayDravoSerialV2ToI.h"
#include "ps/GatewayPortLeaf.h"

namespace arvo {

class CCommand_I_RS232;

class CGatewayDravoSerialV2ToRS232
    : public CGatewayPortLeaf<CGatewayDravoSerialV2ToI, CCommand_I_RS232, CGatewayDravoSerialV2ToRS232> {
public:
    CGatewayDravoSerialV2ToRS232();
    ~CGatewayDravoSerialV2ToRS232() override;

    /// The read command's answer in place: no copy into a buffer of the gateway.
    bool I_ReadInPlace(CInterfaceManagerBase* manager, uint64_t handle, uint64_t transactionHandle, uint32_t count,
                       std::span<const uint8_t>& bytes, CErrorInfo& errorInfo) override;
};

}  // namespace arvo
