// src/gateways/vcs_dcs/brel/GatewayPlcToBrel.h
#pragma once

// The gateway that the "PLC" virtual device places between an application-layer key handle and
// an ARVO P controller: it serves the commands that address the controller as a node of a CAN
// network (object access, raw CAN frames, NMT and LSS, identity, device errors, the node id,
// store, restore and reset) on the family base's primitives. A command whose path has no port
// at all takes port 0 for node 0 and port 1 for any other node.

#include "gateways/vcs_dcs/brel/GatewayVCStoBrel.h"

#include <cstdint>
#include <memory>

namespace arvo {

class CGatewayPlcToBrel final : public CGatewayVCStoBrel {
public:
    CGatewayPlcToBrel();
    ~CGatewayPlcToBrel() override;

    std::unique_ptr<CGateway> Clone() const override;
    bool InitErrorHandling() override;
    /// The node first; then the port, which without any "PortNumber" is 0 for node 0 and 1 for
    /// any other node.
    bool LookUpAddress(const CCommandRoot& command, const DeviceLayerPath& path, uint8_t& port, uint8_t& node,
                       CErrorInfo& errorInfo) const override;
    bool ProcessCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                        uint64_t transactionHandle) override;

    // Handlers of the dispatch table.
    bool StoreCase(CCommandRoot& command, const DeviceLayerPath& path);
    bool RestoreCase(CCommandRoot& command, const DeviceLayerPath& path);
    bool SendLSSFrameCase(CCommandRoot& command, const DeviceLayerPath& path);
    bool GetDeviceErrorCode(CCommandRoot& command, const DeviceLayerPath& path);
    bool ReadDeviceName(CCommandRoot& command, const DeviceLayerPath& path);
    bool ResetDeviceWithBroadcastCase(CCommandRoot& command, const DeviceLayerPath& path);

private:
    bool DispatchCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                         uint64_t transactionHandle);
};

}  // namespace arvo
