// src/gateways/vcs_dcs/vosk/GatewayDrive2ToVosk.h
#pragma once

// The VOSK gateway that the "VAVAD 2" virtual device builds: position compare, the
// interpolated position buffer, master encoder and step/direction parameters on top of the drive
// gateway, which takes every other command. The Drive3 gateway derives from it.

#include "gateways/vcs_dcs/vosk/GatewayDriveToVosk.h"

#include <cstdint>
#include <memory>

namespace arvo {

class CGatewayDrive2ToVosk : public CGatewayDriveToVosk {
public:
    CGatewayDrive2ToVosk();

    std::unique_ptr<CGateway> Clone() const override;
    /// Layer test, the trace pair under "CGatewayDrive2ToVosk", this level's dispatch, then the
    /// drive gateway for a command still Idle.
    bool ProcessCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                        uint64_t transactionHandle) override;
    /// Producer "GatewayDrive2ToVosk" at the application layer.
    bool InitErrorHandling() override;
    bool DispatchCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                         uint64_t transactionHandle);
};

}  // namespace arvo
