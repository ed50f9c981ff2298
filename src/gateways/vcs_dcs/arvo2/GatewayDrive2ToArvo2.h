// src/gateways/vcs_dcs/arvo2/GatewayDrive2ToArvo2.h
#pragma once

// The gateway of the "VAVAD 2" virtual device on an ARVO2: on top of the drive gateway it serves
// velocity units, the data recorder (with the gateway's recorder channel table), position
// compare, the interpolated position buffer, and the master encoder and step/direction
// parameters; every other command goes on to the drive gateway.

#include "gateways/vcs_dcs/arvo2/GatewayDriveToArvo2.h"

#include <cstdint>
#include <memory>

namespace arvo {

class CGatewayDrive2ToArvo2 : public CGatewayDriveToArvo2 {
public:
    CGatewayDrive2ToArvo2();

    /// A fresh gateway with the same layers and settings and an empty recorder channel table.
    std::unique_ptr<CGateway> Clone() const override;
    /// Layer test, the trace pair under "CGatewayDrive2ToArvo2", this gateway's dispatch, then
    /// the drive gateway for a command still Idle.
    bool ProcessCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                        uint64_t transactionHandle) override;
    /// Producer "GatewayDrive2ToArvo2" at the application layer; false without error handling.
    bool InitErrorHandling() override;
    /// Runs the handler of the command id under the gateway lock; an id without one stays Idle.
    bool DispatchCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                         uint64_t transactionHandle);

    // ---- data recorder ----
    /// Only the trigger kinds 1, 2, 4 and 8 change the configuration word.
    bool EnableTrigger(CCommandRoot& command, const DeviceLayerPath& path);
    /// Clears the four trigger bits and the force-trigger bit of the control word.
    bool DisableAllTrigger(CCommandRoot& command, const DeviceLayerPath& path);
    /// Channels 1 to 4; another number is refused with "Bad parameter" before any device access.
    bool ActivateChannel(CCommandRoot& command, const DeviceLayerPath& path);
    bool DeactivateAllChannels(CCommandRoot& command, const DeviceLayerPath& path);
    /// The channel's object as the device holds it; channels 1 to 4 as for ActivateChannel.
    bool ActiveChannel(CCommandRoot& command, const DeviceLayerPath& path);
    bool GetVariable(CCommandRoot& command, const DeviceLayerPath& path);
    /// The data buffer as the device sends it, zero-padded to the size asked for.
    bool ReadDataBuffer(CCommandRoot& command, const DeviceLayerPath& path);

    // ---- position compare ----
    bool SetPositionCompareParameter(CCommandRoot& command, const DeviceLayerPath& path);
    bool GetPositionCompareParameter(CCommandRoot& command, const DeviceLayerPath& path);
    bool ActivatePositionCompare(CCommandRoot& command, const DeviceLayerPath& path);
    /// Gives the output the highest other function the device takes, then clears its mask bit.
    bool DeactivatePositionCompare(CCommandRoot& command, const DeviceLayerPath& path);
    bool EnablePositionCompare(CCommandRoot& command, const DeviceLayerPath& path);
    bool DisablePositionCompare(CCommandRoot& command, const DeviceLayerPath& path);

    // ---- interpolated position mode ----
    /// One 8-byte record: position, the velocity's low 24 bits, the time.
    bool AddPvtValueToIpmBuffer(CCommandRoot& command, const DeviceLayerPath& path);

protected:
    /// The channel argument, or false with "Bad parameter" for one outside the four channels.
    bool TakeChannelNumber(const CCommandRoot& command, uint8_t& channel, CErrorInfo& errorInfo) const;
};

}  // namespace arvo
