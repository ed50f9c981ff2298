// src/gateways/vcs_dcs/arvo3/GatewayDrive2ToArvo3.h
#pragma once

// The ARVO3 gateway level that adds velocity units, the data recorder, position compare, the
// interpolated position buffer, master encoder and step/direction parameters and the parameter
// group's store and restore to the drive gateway, which takes every other command. No virtual
// device builds it by itself; the Drive3 gateway derives from it.

#include "gateways/vcs_dcs/arvo3/GatewayDriveToArvo3.h"

#include <cstdint>
#include <memory>

namespace arvo {

class CGatewayDrive2ToArvo3 : public CGatewayDriveToArvo3 {
public:
    CGatewayDrive2ToArvo3();

    std::unique_ptr<CGateway> Clone() const override;
    /// Layer test, the trace pair under "CGatewayDrive2ToArvo3", this level's dispatch, then the
    /// drive gateway for a command still Idle.
    bool ProcessCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                        uint64_t transactionHandle) override;
    /// Producer "GatewayDrive2ToArvo3" at the application layer.
    bool InitErrorHandling() override;
    bool DispatchCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                         uint64_t transactionHandle);

    // ---- data recorder ----
    bool EnableTrigger(CCommandRoot& command, const DeviceLayerPath& path);
    bool DisableAllTrigger(CCommandRoot& command, const DeviceLayerPath& path);
    bool ActivateChannel(CCommandRoot& command, const DeviceLayerPath& path);
    bool DeactivateAllChannels(CCommandRoot& command, const DeviceLayerPath& path);
    bool ReadDataBuffer(CCommandRoot& command, const DeviceLayerPath& path);

    // ---- position compare ----
    bool SetPositionCompareParameter(CCommandRoot& command, const DeviceLayerPath& path);
    bool GetPositionCompareParameter(CCommandRoot& command, const DeviceLayerPath& path);
    bool ActivatePositionCompare(CCommandRoot& command, const DeviceLayerPath& path);
    bool DeactivatePositionCompare(CCommandRoot& command, const DeviceLayerPath& path);
    /// Sets (enable) or clears bit 0 of the configuration word.
    bool ChangePositionCompareEnable(CCommandRoot& command, const DeviceLayerPath& path, bool enable);

    // ---- interpolated position mode ----
    bool AddPvtValueToIpmBuffer(CCommandRoot& command, const DeviceLayerPath& path);
};

}  // namespace arvo
