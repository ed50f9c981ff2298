// src/gateways/vcs_dcs/arvo4/GatewayDrive2ToArvo4.h
#pragma once

// The gateways of the virtual device "VAVAD 2" for ARVO4 and ORBIK controllers: they serve
// the commands of the drive gateway, under their own trace and producer names, and on
// "EtherCAT-CoE" the application-layer state change and AL status read that a program
// download over EtherCAT needs. The ORBIK class differs only in its class identity.

#include "gateways/vcs_dcs/arvo4/GatewayDriveToArvo4.h"

#include <cstdint>
#include <memory>

namespace arvo {

class CGatewayDrive2ToArvo4 : public CGatewayDriveToArvo4 {
public:
    CGatewayDrive2ToArvo4();

    std::unique_ptr<CGateway> Clone() const override;
    /// Layer test and the trace pair under "CGatewayDrive2ToArvo4"; a command still Idle goes
    /// to the drive gateway's dispatch.
    bool ProcessCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                        uint64_t transactionHandle) override;
    /// Producer "GatewayDrive2ToArvo4"; false without error handling.
    bool InitErrorHandling() override;

    /// "Change ESM State" (k_Vcs_ChangeEsmState): the device layer's state change; 0x10000001 without it.
    bool ChangeEsmStateCase(CCommandRoot& command, const DeviceLayerPath& path);
    /// "readApplicationLayerStatus" (k_Vcs_ReadApplicationLayerStatus): the AL Status register, 2 bytes.
    bool ReadApplicationLayerStatus(CCommandRoot& command, const DeviceLayerPath& path);
    /// "readApplicationLayerStatusCode" (k_Vcs_ReadApplicationLayerStatusCode): the AL Status Code register, 2 bytes.
    bool ReadApplicationLayerStatusCode(CCommandRoot& command, const DeviceLayerPath& path);

protected:
    bool ReadAlStatusRegister(CCommandRoot& command, const DeviceLayerPath& path, uint16_t address);

private:
    /// Runs k_Vcs_ChangeEsmState or k_Vcs_ReadApplicationLayerStatus under the gateway lock when the path is "EtherCAT-CoE"; any
    /// other command or stack stays Idle.
    bool DispatchEtherCatState(CCommandRoot* command, const DeviceLayerPath& path);
};

class CGatewayDrive2ToOrbik : public CGatewayDrive2ToArvo4 {
public:
    std::unique_ptr<CGateway> Clone() const override;
};

}  // namespace arvo
