// src/ethercat/ps_i/GatewayEtherCATToTwinCAT.h
#pragma once

// The gateway of the stack "EtherCAT-CoE" to the "TwinCAT" interface. There is no route to an
// ADS router on this platform, so it carries no datagram: every command but the mailbox
// unlock service ends "Function not supported". It keeps the interface's two frame commands
// so that a transport can be added without changing its shape.

#include "ethercat/ps_i/GatewayEtherCATToI.h"

#include <memory>

namespace arvo {

class CCommand_I_TwinCAT;

class CGatewayEtherCATToTwinCAT : public CGatewayEtherCATToI {
public:
    CGatewayEtherCATToTwinCAT();
    ~CGatewayEtherCATToTwinCAT() override;

    std::unique_ptr<CGateway> Clone() const override;
    /// The producer "GatewayEtherCATToTwinCAT" of the protocol layer; false without error handling.
    bool InitErrorHandling() override;

private:
    std::unique_ptr<CCommand_I_TwinCAT> m_writeFrameCommand;  // "writeTwinCatFrame", never executed
    std::unique_ptr<CCommand_I_TwinCAT> m_readFrameCommand;   // "readTwinCatFrame", never executed
};

}  // namespace arvo
