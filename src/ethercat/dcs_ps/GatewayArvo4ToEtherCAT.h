// src/ethercat/dcs_ps/GatewayArvo4ToEtherCAT.h
#pragma once

// The gateway of the ARVO4 controllers' device-layer commands to the stack "EtherCAT-CoE".

#include "ethercat/dcs_ps/GatewayDCStoEtherCAT.h"

#include <memory>

namespace arvo {

class CGatewayArvo4ToEtherCAT : public CGatewayDCStoEtherCAT {
public:
    CGatewayArvo4ToEtherCAT();
    ~CGatewayArvo4ToEtherCAT() override;

    /// A new gateway of the family with this one's layers and settings; no state machine.
    std::unique_ptr<CGateway> Clone() const override;
};

}  // namespace arvo
