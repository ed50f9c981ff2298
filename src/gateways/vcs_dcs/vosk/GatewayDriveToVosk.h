// src/gateways/vcs_dcs/vosk/GatewayDriveToVosk.h
#pragma once

// The VOSK drive gateway: the dispatch over the application-layer command ids that
// the family's drive kind serves, on the handlers the VOSK and YELVO drive gateways share. The
// family's Drive2, Drive3, Controller and Axis gateways derive from it and hand it the commands
// they do not serve themselves.

#include "gateways/vcs_dcs/vosk/GatewayVCStoVosk.h"

#include <cstdint>
#include <memory>

namespace arvo {

class CGatewayDriveToVosk : public CGatewayVCStoVosk {
public:
    CGatewayDriveToVosk();
    ~CGatewayDriveToVosk() override;

    /// A fresh drive gateway with the same layers and settings; the locking mode starts at 0.
    std::unique_ptr<CGateway> Clone() const override;
    /// Layer test, the trace pair under "CGatewayDriveToVosk", then the dispatch.
    bool ProcessCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                        uint64_t transactionHandle) override;
    /// Producer "GatewayDriveToVosk" at the application layer; false without error handling.
    bool InitErrorHandling() override;

    /// Runs the handler of the command id under the gateway lock; an id without a handler keeps
    /// the status Idle and gives false.
    bool DispatchCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                         uint64_t transactionHandle);
};

}  // namespace arvo
