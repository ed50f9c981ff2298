// src/gateways/vcs_dcs/arvo/GatewayDrive2ToArvo.h
#pragma once

// The gateway the "VAVAD 2" virtual device plants into commands for an "ARVO": the drive gateway
// plus the data recorder, which it maps onto the controller's recorder objects 0x2010..0x201B.
// Every command it does not serve itself goes on to the drive gateway's path.

#include "gateways/vcs_dcs/arvo/GatewayDriveToArvo.h"

#include <cstdint>
#include <memory>

namespace arvo {

class CGatewayDrive2ToArvo : public CGatewayDriveToArvo {
public:
    CGatewayDrive2ToArvo();

    std::unique_ptr<CGateway> Clone() const override;
    /// Layer test, one trace pair under "CGatewayDrive2ToArvo", the recorder dispatch, then the
    /// drive gateway's path for a command the recorder dispatch left Idle.
    bool ProcessCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                        uint64_t transactionHandle) override;
    /// Producer "GatewayDrive2ToArvo" at the application layer; false without error handling.
    bool InitErrorHandling() override;

    /// Runs a recorder command under the gateway lock; any other id keeps the status Idle.
    bool DispatchRecorderCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                                 uint64_t transactionHandle);

    bool EnableTrigger(CCommandRoot& command, const DeviceLayerPath& path);
    bool DisableAllTrigger(CCommandRoot& command, const DeviceLayerPath& path);
    bool ActivateChannel(CCommandRoot& command, const DeviceLayerPath& path);
    bool DeactivateAllChannels(CCommandRoot& command, const DeviceLayerPath& path);
    /// The running (bit 0) and triggered (bit 1) bits of the recorder status 0x2017 as the Bool.
    bool IsRecorderRunning(CCommandRoot& command, const DeviceLayerPath& path);
    bool IsRecorderTriggered(CCommandRoot& command, const DeviceLayerPath& path);
    bool ReadDataBuffer(CCommandRoot& command, const DeviceLayerPath& path);
};

}  // namespace arvo
