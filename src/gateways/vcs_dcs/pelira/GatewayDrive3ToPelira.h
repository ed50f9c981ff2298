// src/gateways/vcs_dcs/pelira/GatewayDrive3ToPelira.h
#pragma once

// The PELIRA gateway that the "DRIVE 3" virtual device builds: the EtherCAT commands of the drive
// as a whole (slave controller registers, the EtherCAT state machine, application-layer status,
// version numbers) and, on the axis that "AxisId" selects, the current pulse and tuning starts
// and the cyclic synchronous torque mode. Every other command goes to the Drive2 level.

#include "gateways/vcs_dcs/pelira/GatewayDrive2ToPelira.h"

#include <cstdint>
#include <memory>

namespace arvo {

class CGatewayDrive3ToPelira : public CGatewayDrive2ToPelira {
public:
    CGatewayDrive3ToPelira();

    /// A fresh Drive3 gateway with the same layers, settings and wait clock.
    std::unique_ptr<CGateway> Clone() const override;
    /// Layer test, the trace pair under "CGatewayDrive3ToPelira", this level's dispatch, then
    /// the Drive2 level for a command still Idle.
    bool ProcessCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                        uint64_t transactionHandle) override;
    /// Producer "GatewayDrive3ToPelira" at the application layer.
    bool InitErrorHandling() override;
    /// Under the gateway lock: the "IN" line, the handler of the id, the "OUT" line; both lines
    /// are written for every command that gets here, an id this level lacks (left Idle) too.
    bool DispatchCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                         uint64_t transactionHandle);

    // ---- torque arithmetic (currents and nominal current in the same unit) ----
    /// The target torque in thousandths of the nominal current, rounded half away from zero; 0
    /// for a nominal current of 0 or less. False when the torque lies beyond 16 bits.
    static bool TorqueOfCurrent(int16_t current, int16_t nominalCurrent, int16_t& torque);
    /// The current of a torque in thousandths of the nominal current, held within 16 bits.
    static int16_t CurrentOfTorque(int16_t torque, int16_t nominalCurrent);

    // ---- handlers ----
    /// SII word on "EtherCAT-CoE", else the high or low half of the identity subindex; Idle
    /// without a manager.
    bool ReadVersionNumber(CCommandRoot& command, const DeviceLayerPath& path, uint32_t siiWord, uint8_t subIndex,
                           bool highHalf);
    /// Enable operation, then the rising bit 4 of the controlword; the axis's mode decides
    /// whether the drive runs a current pulse or its tuning.
    bool StartAxisProcedure(CCommandRoot& command, const DeviceLayerPath& path);
    bool InitCyclicSyncTorqueMode(CCommandRoot& command, const DeviceLayerPath& path);
    bool SetTargetTorque(CCommandRoot& command, const DeviceLayerPath& path);
    /// The torque object (target or actual) as a current.
    bool GetTorqueAsCurrent(CCommandRoot& command, const DeviceLayerPath& path, uint16_t torqueObject);

private:
    void WriteDispatchTrace(const CCommandRoot& command, bool outputLine) const;
};

}  // namespace arvo
