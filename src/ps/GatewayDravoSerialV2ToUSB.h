// src/ps/GatewayDravoSerialV2ToUSB.h
#pragma once

// Serial protocol V2 over USB: the frame bytes travel in the interface's write and read commands.
// Ports of the "FTD2xx" driver get a form of the exchange that tries up to three times, because
// that driver may report a failed write although the frame went out and the answer comes.

#include "ps/GatewayDravoSerialV2ToI.h"
#include "ps/GatewayPortLeaf.h"

#include <string>

namespace arvo {

class CCommand_I_USB;

class CGatewayDravoSerialV2ToUSB
    : public CGatewayPortLeaf<CGatewayDravoSerialV2ToI, CCommand_I_USB, CGatewayDravoSerialV2ToUSB> {
public:
    CGatewayDravoSerialV2ToUSB();
    ~CGatewayDravoSerialV2ToUSB() override;

    bool ProcessProtocol(CCommandRoot* command, CInterfaceManagerBase* manager, uint64_t handle,
                         uint64_t transactionHandle) override;

    /// Whether a write was seen to fail although its answer arrived (shared by every USB leaf).
    static bool HasSeenFailedWriteAnswered();
    static void SetSeenFailedWriteAnswered(bool seen);

private:
    bool ProcessProtocolWithRetries(CCommandRoot* command, CInterfaceManagerBase* manager, uint64_t handle,
                                    uint64_t transactionHandle);

    std::string m_driverName;  // of the port, learned on the first command that finds one
};

}  // namespace arvo
