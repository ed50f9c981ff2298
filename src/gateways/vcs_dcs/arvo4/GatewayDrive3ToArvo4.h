// src/gateways/vcs_dcs/arvo4/GatewayDrive3ToArvo4.h
#pragma once

// The gateways of the virtual device "DRIVE 3" for ARVO4 and ORBIK controllers: they serve the
// twelve EtherCAT commands (ESC registers, the EtherCAT state machine, the application-layer
// status and the identity in the slave's SII EEPROM) and hand every other command on to the
// Vavad 2 and drive levels. The ORBIK class differs only in its class identity; the controller
// and axis gateways of the family derive from the ARVO4 class.

#include "gateways/vcs_dcs/arvo4/GatewayDrive2ToArvo4.h"

#include <memory>

namespace arvo {

class CGatewayDrive3ToArvo4 : public CGatewayDrive2ToArvo4 {
public:
    CGatewayDrive3ToArvo4();

    std::unique_ptr<CGateway> Clone() const override;
    /// Layer test and the trace pair under "CGatewayDrive3ToArvo4" around the own dispatch; a
    /// command it leaves Idle goes to the Vavad 2 level.
    bool ProcessCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                        uint64_t transactionHandle) override;
    /// Producer "GatewayDrive3ToArvo4"; false without error handling.
    bool InitErrorHandling() override;

    /// Runs the handler of one of the twelve ids under the gateway lock; any other id stays Idle.
    bool DispatchCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                         uint64_t transactionHandle);

    bool ReadEscRegister(CCommandRoot& command, const DeviceLayerPath& path);
    bool WriteEscRegister(CCommandRoot& command, const DeviceLayerPath& path);
    bool InitEsm(CCommandRoot& command, const DeviceLayerPath& path);
    bool GetEsmState(CCommandRoot& command, const DeviceLayerPath& path);
    bool ReadSoftwareVersion(CCommandRoot& command, const DeviceLayerPath& path);
    bool ReadHardwareVersion(CCommandRoot& command, const DeviceLayerPath& path);
    bool ReadApplicationNumber(CCommandRoot& command, const DeviceLayerPath& path);
    bool ReadApplicationVersion(CCommandRoot& command, const DeviceLayerPath& path);
    bool ReadVendorId(CCommandRoot& command, const DeviceLayerPath& path);

    using CGatewayVCStoArvo4::InitEsm;

private:
    bool ReadSiiIdentity(CCommandRoot& command, const DeviceLayerPath& path, uint32_t wordAddress, uint16_t width);
};

class CGatewayDrive3ToOrbik : public CGatewayDrive3ToArvo4 {
public:
    std::unique_ptr<CGateway> Clone() const override;
};

}  // namespace arvo
