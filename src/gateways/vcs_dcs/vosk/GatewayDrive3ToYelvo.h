// src/gateways/vcs_dcs/vosk/GatewayDrive3ToYelvo.h
#pragma once

// The YELVO gateway that the "DRIVE 3" virtual device builds: no command of its own; it
// traces under its own name and hands every command to the Drive2 level.

#include "gateways/vcs_dcs/vosk/GatewayDrive2ToYelvo.h"

#include <cstdint>
#include <memory>

namespace arvo {

class CGatewayDrive3ToYelvo : public CGatewayDrive2ToYelvo {
public:
    CGatewayDrive3ToYelvo();

    std::unique_ptr<CGateway> Clone() const override;
    /// Layer test, the trace pair under "CGatewayDrive3ToYelvo", then the Drive2 level.
    bool ProcessCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                        uint64_t transactionHandle) override;
    /// Producer "GatewayDrive3ToYelvo" at the application layer.
    bool InitErrorHandling() override;
};

}  // namespace arvo
