// src/gateways/vcs_dcs/pelira/GatewayAxisToPelira.h
#pragma once

// The gateway of the virtual device "AXIS" for PELIRA drives: device errors, safe state and
// parameter store and restore of the axis that "AxisId" selects, every other command through
// the PELIRA Drive3 gateway.

#include "gateways/vcs_dcs/common/GatewayOverDrive3.h"
#include "gateways/vcs_dcs/pelira/GatewayUnitToPelira.h"

#include <memory>
#include <string>

namespace arvo {

class CGatewayAxisToPelira final : public TGatewayIdentity<CGatewayUnitToPelira, CGatewayAxisToPelira> {
public:
    static constexpr const char* k_ProducerName = "GatewayAxisToPelira";

    /// A fresh gateway with the same layers, settings and wait clock.
    std::unique_ptr<CGateway> Clone() const override;

protected:
    bool AddressesController() const override { return false; }
    std::string TraceName() const override { return "CGatewayAxisToPelira"; }
};

}  // namespace arvo
