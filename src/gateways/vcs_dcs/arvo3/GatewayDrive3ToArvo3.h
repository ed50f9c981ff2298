// src/gateways/vcs_dcs/arvo3/GatewayDrive3ToArvo3.h
#pragma once

// The ARVO3 gateway that the "DRIVE 3" virtual device builds: the EtherCAT commands (slave
// controller registers, the EtherCAT state machine, application-layer status and the version
// numbers, from the slave information on "EtherCAT-CoE" and from the version object elsewhere)
// on top of the Drive2 level, which takes every other command.

#include "gateways/vcs_dcs/arvo3/GatewayDrive2ToArvo3.h"

#include <cstdint>
#include <memory>

namespace arvo {

class CGatewayDrive3ToArvo3 : public CGatewayDrive2ToArvo3 {
public:
    CGatewayDrive3ToArvo3();

    std::unique_ptr<CGateway> Clone() const override;
    /// Layer test, the trace pair under "CGatewayDrive3ToArvo3", this level's dispatch, then the
    /// Drive2 level for a command still Idle.
    bool ProcessCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                        uint64_t transactionHandle) override;
    /// Producer "GatewayDrive3ToArvo3" at the application layer.
    bool InitErrorHandling() override;
    bool DispatchCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                         uint64_t transactionHandle);

    // The register and state-machine commands run the family base's handlers.
    /// SII word `siiWord` on "EtherCAT-CoE", else 0x2003 at the subindex; Idle without a manager.
    bool ReadVersionNumber(CCommandRoot& command, const DeviceLayerPath& path, uint32_t siiWord, uint8_t subIndex);
};

}  // namespace arvo
