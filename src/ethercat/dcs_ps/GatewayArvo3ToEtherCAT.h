// src/ethercat/dcs_ps/GatewayArvo3ToEtherCAT.h
#pragma once

// The gateway of the ARVO3 controllers' device-layer commands to the stack "EtherCAT-CoE".

#include "ethercat/dcs_ps/GatewayDCStoEtherCAT.h"

#include <memory>

namespace arvo {

class CGatewayArvo3ToEtherCAT : public CGatewayDCStoEtherCAT {
public:
    CGatewayArvo3ToEtherCAT();
    ~CGatewayArvo3ToEtherCAT() override;

    /// A new gateway of the family with this one's layers and settings; no state machine.
    std::unique_ptr<CGateway> Clone() const override;
};

}  // namespace arvo
