// src/gateways/vcs_dcs/brel/GatewayDriveToBrel.h
#pragma once

// The gateway that the "DRIVE" virtual device places between an application-layer key handle
// and an ARVO P controller: it checks the layers, writes the trace lines, holds its lock for the
// whole command and runs the handler of the command id: the CiA 402 profile's, the rows of the
// family's own objects, or one of its own on the family base's primitives.

#include "gateways/vcs_dcs/brel/GatewayVCStoBrel.h"

#include <cstdint>
#include <memory>

namespace arvo {

class CGatewayDriveToBrel final : public CGatewayVCStoBrel {
public:
    CGatewayDriveToBrel();
    ~CGatewayDriveToBrel() override;

    std::unique_ptr<CGateway> Clone() const override;
    bool InitErrorHandling() override;
    bool ProcessCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                        uint64_t transactionHandle) override;

    // Handlers of the dispatch table (each sets the status and then its return values).
    bool RestoreCase(CCommandRoot& command, const DeviceLayerPath& path);
    bool SendLSSFrameCase(CCommandRoot& command, const DeviceLayerPath& path);
    bool GetDeviceErrorCode(CCommandRoot& command, const DeviceLayerPath& path);
    bool GetAnalogInput(CCommandRoot& command, const DeviceLayerPath& path);
    bool GetHomingParameter(CCommandRoot& command, const DeviceLayerPath& path);
    bool SetHomingParameter(CCommandRoot& command, const DeviceLayerPath& path);
    bool MoveToPosition(CCommandRoot& command, const DeviceLayerPath& path);

private:
    bool DispatchCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                         uint64_t transactionHandle);
    /// ReadObjectValue of one row's object.
    bool ReadRow(const DeviceLayerPath& path, const SObjectAddress& address, const SObjectRow& row, uint32_t& value,
                 CErrorInfo& errorInfo)
    {
        return ReadObjectValue(path, address, row.index, row.subIndex, row.size, value, errorInfo);
    }
};

}  // namespace arvo
