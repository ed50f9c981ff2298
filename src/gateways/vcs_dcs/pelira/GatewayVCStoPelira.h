// src/gateways/vcs_dcs/pelira/GatewayVCStoPelira.h
#pragma once

// Family base of the application-to-device gateways of the PELIRA drives. A PELIRA holds several
// axes in one object dictionary: this base finds the axis a command addresses ("AxisId") and
// moves each axis object into that axis's range: it is the family's object access of the CiA 402
// profile, whose state walk runs per axis, and it runs the drive's store, restore and reset
// sequences. The object, register, slave-information and state-machine
// transfers are the ARVO3 family's, run on the PELIRA device-layer commands.

#include "gateways/vcs_dcs/arvo3/GatewayVCStoArvo3.h"

#include <cstdint>

namespace arvo {

class CCommandRoot;
class CErrorInfo;

/// The 32-bit value the drive takes at object 0x2F00 as the order to reset ("rset").
inline constexpr uint32_t k_PeliraResetSignature = 0x74657372;

class CGatewayVCStoPelira : public CGatewayVCStoArvo3 {
public:
    /// The highest axis number: CiA 402 gives a drive at most eight axes (0x6000..0x9FFF), and
    /// beyond them the moved indices would wrap onto unrelated objects.
    static constexpr uint16_t k_MaxAxisId = 8;

    CGatewayVCStoPelira();
    ~CGatewayVCStoPelira() override;

    // ---- axis selection ----
    /// "AxisId" of the command's application-layer parameters, else of the gateway's settings.
    /// A missing setting or an axis beyond k_MaxAxisId gives "Bad parameter"; axis 0 fails
    /// without a code of its own.
    bool GetAxisId(const CCommandRoot* command, uint16_t& axis, CErrorInfo* errorInfo) const;
    /// The index of an axis object for the axis: 0x6000..0x67FF move by 0x800 and 0x3000..0x32FF
    /// by 0x300 per axis after the first; other indices, and every index for axis 0, stay. An
    /// axis beyond k_MaxAxisId gives index 0, which names no object.
    static uint16_t GetAxisObjectIndex(uint16_t axis, uint16_t index);

    // ---- object read with complete access ----
    /// ReadObject that asks the device layer for all subindexes in one transfer when
    /// `completeAccess` is set.
    bool ReadObject(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex, bool completeAccess, void* buffer,
                    uint32_t length, uint32_t* bytesRead, CErrorInfo* errorInfo);

    // ---- the object access and values of the CiA 402 profile: each object on the command's axis ----
    /// GetAxisId of the command into `address.axis`.
    bool AddressObjects(const CCommandRoot& command, const DeviceLayerPath& path, SObjectAddress& address,
                        CErrorInfo& errorInfo) const override;
    /// The family's object transfer on the address's axis: the family base's at the axis's index,
    /// reads without complete access. The value reads and writes are the family base's on it.
    bool ReadObjectBytes(const DeviceLayerPath& path, const SObjectAddress& address, uint16_t index, uint8_t subIndex,
                         void* buffer, uint32_t length, uint32_t& bytesRead, CErrorInfo& errorInfo) override;
    bool WriteObjectBytes(const DeviceLayerPath& path, const SObjectAddress& address, uint16_t index, uint8_t subIndex,
                          const void* data, uint32_t length, uint32_t& bytesWritten, CErrorInfo& errorInfo) override;
    /// State waits of at most 5000 ms; the PELIRA stores with a polled sequence of its own, not
    /// the profile's store.
    const SCia402Values& Cia402Values() const override;
    /// ResetDevice and WaitForReboot with the default reboot wait.
    bool Cia402Reset(const CCommandRoot& command, const DeviceLayerPath& path, const SObjectAddress& address,
                     bool waitForReboot, CErrorInfo* errorInfo) override;
    bool Cia402WaitForReboot(const CCommandRoot& command, const DeviceLayerPath& path, const SObjectAddress& address,
                             CErrorInfo* errorInfo) override;

    // ---- CiA 402 state per axis, the profile's on the axis; `errorInfo` may be null ----
    /// The axis's statusword as its state code (0 after a failure).
    bool GetDeviceState(const DeviceLayerPath& path, uint16_t axis, uint8_t& state, CErrorInfo* errorInfo);
    /// Brings the axis to switch on disabled (CCia402Profile::SetDisableState).
    bool SetDisableState(const DeviceLayerPath& path, uint16_t axis, CErrorInfo* errorInfo);
    /// Polls the axis's statusword without pause until the state, at most 5000 ms.
    bool WaitForDeviceState(const DeviceLayerPath& path, uint16_t axis, uint8_t state, CErrorInfo* errorInfo);

    // ---- device sequences ----
    /// Writes "save" to 0x2110 at the subindex and polls it until done; error bit or a missing
    /// done bit give "Parameter Store Error", busy beyond 5000 ms "Timeout".
    bool StoreParameters(const DeviceLayerPath& path, uint8_t subIndex, CErrorInfo* errorInfo);
    /// The same on 0x2111 with "load" and "Parameter Restore Error".
    bool RestoreParameters(const DeviceLayerPath& path, uint8_t subIndex, CErrorInfo* errorInfo);
    /// Writes the reset signature with a short stack timeout (a lost answer counts as success)
    /// and, when asked and reset, waits for the reboot.
    bool ResetDevice(const DeviceLayerPath& path, bool waitForReboot, uint32_t rebootTimeoutMs, CErrorInfo* errorInfo);
    /// Polls until the drive answers again; a timeout of 0 means 8000 ms.
    bool WaitForReboot(const DeviceLayerPath& path, uint32_t timeoutMs, CErrorInfo* errorInfo);

protected:
    /// Reads an object of the axis into a zeroed 32-bit value; a count other than asked records
    /// "Bad data size received" and the value read stands.
    bool ReadAxisValue(const DeviceLayerPath& path, uint16_t axis, uint16_t index, uint8_t subIndex, uint8_t size,
                       uint32_t& value, CErrorInfo* errorInfo);

private:
    /// The initial value the virtual device gave the "AxisId" setting; false without one.
    bool InitialAxisId(uint16_t& axis) const;
    /// The store and restore sequence on one object: the signature starts it, the object's bits
    /// (0 done, 1 error, 2 busy) tell its end.
    bool RunPersistence(const DeviceLayerPath& path, uint16_t object, uint8_t subIndex, uint32_t signature,
                        uint32_t failureCode, CErrorInfo* errorInfo);
};

}  // namespace arvo
