// src/gateways/vcs_dcs/pelira/GatewayUnitToPelira.h
#pragma once

// The PELIRA Drive3 gateway addressed to one unit of a multi-axis drive: the controller as a
// whole or one axis. A small dispatcher of its own runs first (device errors, safe state,
// parameter store and restore of that unit); every command it leaves Idle goes on to the Drive3
// gateway. The controller and axis gateways say only which unit they address.

#include "gateways/vcs_dcs/pelira/GatewayDrive3ToPelira.h"

#include <cstdint>
#include <string>

namespace arvo {

class CCommandRoot;
class CErrorInfo;

class CGatewayUnitToPelira : public CGatewayDrive3ToPelira {
public:
    /// Layer test, this level's dispatch, then the Drive3 gateway for a command still Idle.
    bool ProcessCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                        uint64_t transactionHandle) override;
    /// Under the gateway lock, between two trace lines: the handler of the id; an id this level
    /// lacks leaves the command Idle and gives false.
    bool DispatchCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                         uint64_t transactionHandle);

    // ---- handlers, on the unit this gateway addresses ----
    /// The controller acknowledges the whole diagnosis history first; then the unit's axis is
    /// reset from fault (controlword 0, then 0x80), and left alone in any other state.
    bool ClearDeviceErrors(CCommandRoot& command, const DeviceLayerPath& path);
    /// Reads the diagnosis history and counts the messages of the unit's diagnosis code.
    bool GetNbOfDeviceErrors(CCommandRoot& command, const DeviceLayerPath& path);
    /// The n-th device error of the unit in the copy the last count left; no device access.
    bool GetDeviceErrorCode(CCommandRoot& command, const DeviceLayerPath& path);
    /// Controller: Pre-Operational on "EtherCAT-CoE", nothing elsewhere. Axis: the axis switched
    /// on disabled.
    bool GotoSafeState(CCommandRoot& command, const DeviceLayerPath& path);
    /// The unit's parameters stored ("save" to 0x2110) or restored ("load" to 0x2111); Idle
    /// without a device-layer manager.
    bool Store(CCommandRoot& command, const DeviceLayerPath& path);
    bool Restore(CCommandRoot& command, const DeviceLayerPath& path);
    /// Every unit's parameters at once (subindex 1); the controller gateway's only.
    bool StoreAll(CCommandRoot& command, const DeviceLayerPath& path);
    bool RestoreAll(CCommandRoot& command, const DeviceLayerPath& path);

protected:
    /// True for the controller as a whole, false for the axis that "AxisId" selects.
    virtual bool AddressesController() const = 0;
    /// The name its trace lines carry.
    virtual std::string TraceName() const = 0;

private:
    // What the unit maps to on the drive.
    struct Unit {
        uint16_t axis = 0;      // 0: the controller, whose indices are those of the first axis
        uint16_t codeBase = 0;  // its diagnosis code is codeBase + codeStep - 1
        uint8_t codeStep = 0;
        uint8_t storeSubIndex = 0;  // of 0x2110 and 0x2111
    };
    /// The controller's unit, or the axis's from "AxisId" (false with the lookup's error).
    bool SelectUnit(const CCommandRoot& command, Unit& unit, CErrorInfo& errorInfo) const;
    /// Store or restore of the unit's subindex, or of `fixedSubIndex` when it is nonzero.
    bool RunPersistenceCase(CCommandRoot& command, const DeviceLayerPath& path, bool store, uint8_t fixedSubIndex);
    void WriteDispatchTrace(const CCommandRoot& command, bool after) const;
};

}  // namespace arvo
