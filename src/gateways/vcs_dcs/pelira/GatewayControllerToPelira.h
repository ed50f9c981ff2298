// src/gateways/vcs_dcs/pelira/GatewayControllerToPelira.h
#pragma once

// The gateway of the virtual device "CONTROLLER" for PELIRA drives: device errors, safe state and
// parameter store and restore of the drive as a whole, every other command through the PELIRA
// Drive3 gateway.

#include "gateways/vcs_dcs/common/GatewayOverDrive3.h"
#include "gateways/vcs_dcs/pelira/GatewayUnitToPelira.h"

#include <memory>
#include <string>

namespace arvo {

class CGatewayControllerToPelira final : public TGatewayIdentity<CGatewayUnitToPelira, CGatewayControllerToPelira> {
public:
    static constexpr const char* k_ProducerName = "GatewayControllerToPelira";

    /// A fresh gateway with the same layers, settings and wait clock.
    std::unique_ptr<CGateway> Clone() const override;

protected:
    bool AddressesController() const override { return true; }
    std::string TraceName() const override { return "CGatewayControllerToPelira"; }
};

}  // namespace arvo
