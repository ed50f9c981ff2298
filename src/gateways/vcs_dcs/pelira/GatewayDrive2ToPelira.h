// src/gateways/vcs_dcs/pelira/GatewayDrive2ToPelira.h
#pragma once

// The PELIRA gateway level between the drive gateway and the Drive3 gateway: it serves no command
// of its own and hands every command, traced under its name, to the drive gateway. No virtual
// device builds it by itself; the Drive3 gateway derives from it.

#include "gateways/vcs_dcs/pelira/GatewayDriveToPelira.h"

#include <cstdint>
#include <memory>

namespace arvo {

class CGatewayDrive2ToPelira : public CGatewayDriveToPelira {
public:
    CGatewayDrive2ToPelira();

    /// A fresh Drive2 gateway with the same layers, settings and wait clock.
    std::unique_ptr<CGateway> Clone() const override;
    /// Layer test, the trace pair under "CGatewayDrive2ToPelira", then the drive gateway for a
    /// command still Idle; this level takes no lock.
    bool ProcessCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                        uint64_t transactionHandle) override;
    /// Producer "GatewayDrive2ToPelira" at the application layer.
    bool InitErrorHandling() override;
};

}  // namespace arvo
