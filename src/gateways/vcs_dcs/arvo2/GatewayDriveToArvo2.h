// src/gateways/vcs_dcs/arvo2/GatewayDriveToArvo2.h
#pragma once

// The ARVO2 drive gateway: the dispatch over the application-layer command ids the family
// serves, with the common frame of its handlers (node id, device steps, status, return values).
// The CiA 402 profile's commands come from the shared profile and the value commands are rows of
// the object-command engine, both over the ARVO2's object access (each object on the command's
// node); what the ARVO2 does its own way stays here. The "VAVAD 2" gateway of the family derives
// from it and hands it what it does not serve.

#include "gateways/vcs_dcs/arvo2/GatewayVCStoArvo2.h"

#include <cstdint>
#include <initializer_list>
#include <memory>

namespace arvo {

class CGatewayDriveToArvo2 : public CGatewayVCStoArvo2 {
public:
    CGatewayDriveToArvo2();
    ~CGatewayDriveToArvo2() override;

    /// A fresh drive gateway with the same layers and settings.
    std::unique_ptr<CGateway> Clone() const override;
    /// Layer test, the trace pair under "CGatewayDriveToArvo2", then the dispatch.
    bool ProcessCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                        uint64_t transactionHandle) override;
    /// Producer "GatewayDriveToArvo2" at the application layer; false without error handling.
    bool InitErrorHandling() override;
    /// Writes the new frame timeout into the gateway node through which the device is reached;
    /// nothing to do for a device addressed directly.
    bool UpdateFrameTimeout(CLayerManagerBase* lowerManager, uint64_t lowerHandle, uint64_t transactionHandle,
                            uint32_t timeoutMs) override;

    /// Runs the handler of the command id under the gateway lock, after handing down the layer
    /// parameters; an id without a handler keeps the status Idle and gives false.
    bool DispatchCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                         uint64_t transactionHandle);

    // Handlers: each gets the node id, runs its device steps, sets the status and then writes
    // its return values (what was read, zero where nothing was). The commands that only move
    // values are the engine's rows (Arvo2ObjectLists.h), the profile's commands the profile's.

    // Object dictionary.
    bool Store(CCommandRoot& command, const DeviceLayerPath& path);
    /// "Restore" and "RestoreFactory": "load" under a long stack and frame timeout.
    bool Restore(CCommandRoot& command, const DeviceLayerPath& path);
    /// RequestCANFrame, SendCANFrame and ReadCANFrame on the family base's own commands.
    bool CanFrameCase(CCommandRoot& command, const DeviceLayerPath& path);
    bool SendNMTServiceCase(CCommandRoot& command, const DeviceLayerPath& path);
    bool SendLSSFrameCase(CCommandRoot& command, const DeviceLayerPath& path);
    bool ReadLSSFrameCase(CCommandRoot& command, const DeviceLayerPath& path);
    bool ReadTransferRateCase(CCommandRoot& command, const DeviceLayerPath& path);
    /// The profile's reset, with the wait flag after "broadcast".
    bool ScanningResetDeviceCase(CCommandRoot& command, const DeviceLayerPath& path);

    // Scanning, identification and the gateway's CAN bit rate.
    bool GetSerialNumber(CCommandRoot& command, const DeviceLayerPath& path);
    /// The whole name in segments, else its first four characters expedited.
    bool ReadDeviceName(CCommandRoot& command, const DeviceLayerPath& path);
    bool IsIdentifySupported(CCommandRoot& command, const DeviceLayerPath& path);
    /// LSS switch state selective with every node stopped; the selected node answers 0x44.
    bool StartIdentify(CCommandRoot& command, const DeviceLayerPath& path);
    /// LSS switch state global, then every node to pre-operational.
    bool StopIdentify(CCommandRoot& command, const DeviceLayerPath& path);
    bool GetGatewaySetting(CCommandRoot& command, const DeviceLayerPath& path);
    /// Serial stacks only; a bit rate the device cannot run at is refused before any write.
    bool SetGatewaySetting(CCommandRoot& command, const DeviceLayerPath& path);

    // ---- the object access and values of the CiA 402 profile: each object on the command's node
    // (the family base's transfer and value reads and writes) ----
    /// FetchNodeId of the command into `address.node`.
    bool AddressObjects(const CCommandRoot& command, const DeviceLayerPath& path, SObjectAddress& address,
                        CErrorInfo& errorInfo) const override;
    /// True: "GetObject" and "SetObject" have their buffer before the node id.
    bool TakesObjectBufferFirst() const override;
    /// State waits of at most 5000 ms; "save" to 0x1010/1 under a 5000 ms stack timeout, Idle
    /// without a device path (the scanning store's way); a missing device path is the object
    /// access's "Internal error", after the node id.
    const SCia402Values& Cia402Values() const override;
    CGatewayWaitClock& Cia402Clock() const override;
    /// ResetNode and WaitForReboot of the node.
    bool Cia402Reset(const CCommandRoot& command, const DeviceLayerPath& path, const SObjectAddress& address,
                     bool waitForReboot, CErrorInfo* errorInfo) override;
    bool Cia402WaitForReboot(const CCommandRoot& command, const DeviceLayerPath& path, const SObjectAddress& address,
                             CErrorInfo* errorInfo) override;
    /// The profile's wait for a device state code of the node (at most k_StateWaitMs); a target
    /// of not ready to switch on, where the wait starts, is met without a read. `errorInfo` may
    /// be null. Returns whether the state came; "Timeout" or the read's code otherwise.
    bool WaitForDeviceState(const DeviceLayerPath& path, uint8_t nodeId, uint8_t targetState, CErrorInfo* errorInfo);
    bool FindHome(CCommandRoot& command, const DeviceLayerPath& path);
    bool GetHomingParameter(CCommandRoot& command, const DeviceLayerPath& path);
    bool MoveToPosition(CCommandRoot& command, const DeviceLayerPath& path);
    bool ActivateAnalogSetpoint(CCommandRoot& command, const DeviceLayerPath& path);
    bool DeactivateAnalogSetpoint(CCommandRoot& command, const DeviceLayerPath& path);
    /// Enable and Disable of the three analog setpoints: one bit of the execution mask.
    bool AnalogSetpointMaskCase(CCommandRoot& command, const DeviceLayerPath& path);

    // Configuration: the sensors and the controller gain by number.
    /// Types 4 and 5 are both stored as 4, with the SSI variant (0 or 1) written beside.
    bool SetSensorType(CCommandRoot& command, const DeviceLayerPath& path);
    bool SetIncEncoderParameter(CCommandRoot& command, const DeviceLayerPath& path);
    bool GetIncEncoderParameter(CCommandRoot& command, const DeviceLayerPath& path);
    bool SetHallSensorParameter(CCommandRoot& command, const DeviceLayerPath& path);
    bool GetHallSensorParameter(CCommandRoot& command, const DeviceLayerPath& path);
    bool SetSsiAbsEncoderParameter(CCommandRoot& command, const DeviceLayerPath& path);
    bool GetSsiAbsEncoderParameter(CCommandRoot& command, const DeviceLayerPath& path);
    /// A value above 16 bits is refused with "Bad parameter" before any device access.
    bool SetControllerGain(CCommandRoot& command, const DeviceLayerPath& path);
    bool GetControllerGain(CCommandRoot& command, const DeviceLayerPath& path);

    // Inputs, outputs, position marker and device errors.
    bool DigitalInputConfiguration(CCommandRoot& command, const DeviceLayerPath& path);
    bool DigitalOutputConfiguration(CCommandRoot& command, const DeviceLayerPath& path);
    bool AnalogInputConfiguration(CCommandRoot& command, const DeviceLayerPath& path);
    /// The raw value (GetAnalogInput) or the same value signed (GetAnalogInputVoltage).
    bool GetAnalogInput(CCommandRoot& command, const DeviceLayerPath& path);
    bool GetAnalogInputState(CCommandRoot& command, const DeviceLayerPath& path);
    /// SetAnalogOutput and SetAnalogOutputVoltage: a value the 16-bit output holds.
    bool SetAnalogOutput(CCommandRoot& command, const DeviceLayerPath& path);
    bool ActivatePositionMarker(CCommandRoot& command, const DeviceLayerPath& path);
    bool DeactivatePositionMarker(CCommandRoot& command, const DeviceLayerPath& path);
    bool ReadPositionMarkerCapturedPosition(CCommandRoot& command, const DeviceLayerPath& path);
    bool GetDeviceErrorCode(CCommandRoot& command, const DeviceLayerPath& path);

    // Cases of the dispatch itself.
    bool StopHomingCase(CCommandRoot& command, const DeviceLayerPath& path);
    bool WriteTransferRateCase(CCommandRoot& command, const DeviceLayerPath& path);
    /// The profile's store and wait for the reboot under the scanning group's ids.
    bool ScanningStoreCase(CCommandRoot& command, const DeviceLayerPath& path);
    bool ScanningWaitForRebootCase(CCommandRoot& command, const DeviceLayerPath& path);

protected:
    /// The node id of the command (or the handle); on failure its reason is in the error info.
    bool FetchNodeId(const CCommandRoot& command, const DeviceLayerPath& path, uint8_t& nodeId,
                     CErrorInfo& errorInfo) const;
    /// Reads LSS frames until none is pending; false when they keep coming.
    bool DrainLssFrames(const DeviceLayerPath& path, CErrorInfo& errorInfo);
    /// Writes a changed index into the gateway device, then frame timeout, store and reset.
    bool ApplyGatewayBitRate(const DeviceLayerPath& path, uint16_t newIndex, CErrorInfo& errorInfo);
    /// Reads the 16-bit word, sets or clears one bit (none from bit 16 on) and writes it back.
    bool ModifyBit(const DeviceLayerPath& path, uint8_t nodeId, uint16_t index, uint8_t subIndex, uint32_t bit,
                   bool set, CErrorInfo& errorInfo);
    /// Writes the highest function code from 15 down that the device takes, never `activeCode`;
    /// false, with the last refusal, when it takes none.
    bool WriteInactiveFunction(const DeviceLayerPath& path, uint8_t nodeId, uint16_t index, uint8_t subIndex,
                               uint16_t activeCode, CErrorInfo& errorInfo);
    /// The function code (argument 1) of an input or output (argument 0), then its bit in each
    /// flag word, set or cleared by the flags from argument 2 on.
    bool RunFunctionConfiguration(CCommandRoot& command, const DeviceLayerPath& path, uint16_t functionObject,
                                  uint16_t wordsObject, std::initializer_list<uint8_t> wordSubIndices);
    /// The object of a controller gain; "Controller gain not supported" for a pair without one.
    static bool FindGainObject(uint16_t controller, uint16_t gain, uint16_t& index, uint8_t& subIndex,
                               CErrorInfo& errorInfo);
};

}  // namespace arvo
