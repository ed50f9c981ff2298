// src/ethercat/dcs_ps/GatewayPeliraToEtherCAT.h
#pragma once

// The gateway of the PELIRA drives' device-layer commands to the stack "EtherCAT-CoE".

#include "ethercat/dcs_ps/GatewayDCStoEtherCAT.h"

#include <memory>

namespace arvo {

class CGatewayPeliraToEtherCAT : public CGatewayDCStoEtherCAT {
public:
    CGatewayPeliraToEtherCAT();
    ~CGatewayPeliraToEtherCAT() override;

    /// A new gateway of the family with this one's layers and settings; no state machine.
    std::unique_ptr<CGateway> Clone() const override;
};

}  // namespace arvo
