// src/gateways/vcs_dcs/common/Cia402Drive.h
#pragma once

// What the CiA 402 profile asks of a family: its object access, its values (the store object and
// signature, how long a state change is waited for), its wait clock, and its reset and reboot
// sequences, which differ from family to family in the object and in what a lost answer means.

#include "gateways/vcs_dcs/common/DeviceLayerServices.h"
#include "gateways/vcs_dcs/common/ObjectAccess.h"

#include <cstdint>

namespace arvo {

class CErrorInfo;
class CGatewayWaitClock;

/// A family's values of the profile.
struct SCia402Values {
    // The order to store the parameters: its object (0: the family stores its own way, and the
    // profile's store leaves the command Idle) and signature, the protocol-stack timeout while the
    // device writes its memory, and whether a store without a device path leaves the command Idle
    // (else it fails "Command failed").
    uint16_t storeIndex = 0;
    uint8_t storeSubIndex = 0;
    uint32_t storeSignature = 0;
    uint32_t storeStackTimeoutMs = 0;
    bool storeIdleWithoutPath = false;
    // How long a wait for a device state polls the statusword before it fails "Timeout".
    uint32_t stateWaitMs = 0;
    // Whether the family's object access reports a missing device path itself: the fault reset
    // and the store then address the command first (a command the family cannot address fails
    // with the family's code) and fail at the first access; else a command without a device path
    // fails "Command failed" before it is addressed.
    bool accessReportsMissingPath = false;
};

class CCia402Drive : public CObjectAccess {
public:
    /// The family's values; the same for every call.
    virtual const SCia402Values& Cia402Values() const = 0;
    /// The time source of the profile's waits.
    virtual CGatewayWaitClock& Cia402Clock() const = 0;
    /// The family's reset of the device at `address` for `command` ("ResetDevice" and the like, for
    /// a family that reads its node from the command): orders it and, when `waitForReboot`, waits
    /// until the device answers again. Returns whether the reset was taken (a lost answer counts
    /// where the family says so); `errorInfo` (may be null) gets the failure's code. The default,
    /// for a family that resets its own way and takes no reset from the profile: false, nothing
    /// sent.
    virtual bool Cia402Reset(const CCommandRoot& command, const DeviceLayerPath& path, const SObjectAddress& address,
                             bool waitForReboot, CErrorInfo* errorInfo);
    /// Waits until the device (at `address`, or the one `command` names) answers again after a
    /// reset, within the family's bound. Returns whether it did; `errorInfo` (may be null) gets
    /// the last poll's code. The default: false, nothing sent.
    virtual bool Cia402WaitForReboot(const CCommandRoot& command, const DeviceLayerPath& path,
                                     const SObjectAddress& address, CErrorInfo* errorInfo);
};

}  // namespace arvo
