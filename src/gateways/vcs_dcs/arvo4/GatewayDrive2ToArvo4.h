// src/gateways/vcs_dcs/arvo4/GatewayDrive2ToArvo4.h
#pragma once

// The gateways of the virtual device "VAVAD 2" for ARVO4 and ORBIK controllers: they serve
// exactly the commands of the drive gateway, under their own trace and producer names. The
// ORBIK class differs only in its class identity.

#include "gateways/vcs_dcs/arvo4/GatewayDriveToArvo4.h"

#include <memory>

namespace arvo {

class CGatewayDrive2ToArvo4 : public CGatewayDriveToArvo4 {
public:
    CGatewayDrive2ToArvo4();

    std::unique_ptr<CGateway> Clone() const override;
    /// Layer test and the trace pair under "CGatewayDrive2ToArvo4"; a command still Idle goes
    /// to the drive gateway's processing.
    bool ProcessCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                        uint64_t transactionHandle) override;
    /// Producer "GatewayDrive2ToArvo4"; false without error handling.
    bool InitErrorHandling() override;
};

class CGatewayDrive2ToOrbik : public CGatewayDrive2ToArvo4 {
public:
    std::unique_ptr<CGateway> Clone() const override;
};

}  // namespace arvo
