// src/gateways/vcs_dcs/arvo/GatewayDriveToArvo.h
#pragma once

// The gateway the "DRIVE" virtual device plants into commands for an "ARVO": the dispatch over
// every application command the first-generation controller serves (the CiA 402 profile's
// where the ARVO's wire is the profile's, a row of the object-command engine where a command is
// a plain list of object reads or writes, else a handler of its own), and the helpers several
// handlers share (transfer rate, store, node reset, the serial-stack check).

#include "gateways/vcs_dcs/arvo/GatewayVCStoArvo.h"
#include "gateways/vcs_dcs/common/Cia402Drive.h"
#include "gateways/vcs_dcs/common/Cia402Profile.h"
#include "gateways/vcs_dcs/common/ObjectCommandEngine.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace arvo {

class CGatewayDriveToArvo : public CGatewayVCStoArvo {
public:
    CGatewayDriveToArvo();
    ~CGatewayDriveToArvo() override;

    /// A fresh gateway (own device-layer commands, transfer method 1) with the same layers and settings.
    std::unique_ptr<CGateway> Clone() const override;
    /// Layer test, the trace pair under "CGatewayDriveToArvo", then the dispatch.
    bool ProcessCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                        uint64_t transactionHandle) override;
    /// Producer "GatewayDriveToArvo" at the application layer; false without error handling.
    bool InitErrorHandling() override;

    /// Runs the handler of the command id under the gateway lock; an id without one keeps the
    /// status Idle and gives false.
    bool DispatchCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                         uint64_t transactionHandle);

    // ---- helpers ----
    /// 95 % of the protocol-stack timeout (50 ms at least) into the frame timeout of node 0.
    bool WriteFrameTimeout(const DeviceLayerPath& path, CErrorInfo* errorInfo);
    bool GetTransferRate(const DeviceLayerPath& path, uint8_t node, uint32_t& rate, CErrorInfo* errorInfo);
    /// A rate the device has no index for is refused with "Bad parameter", nothing written.
    bool SetTransferRate(const DeviceLayerPath& path, uint8_t node, uint32_t rate, CErrorInfo* errorInfo);
    /// Whether the device numbers its CAN bit rates by the current table: it takes index 7. The
    /// probed object gets its old value back; failing that is a failure of the probe.
    bool UsesCiaBitRateTable(const DeviceLayerPath& path, uint8_t node, bool& ciaTable, CErrorInfo* errorInfo);
    /// The profile's store order (Cia402Values: "save" to 0x1010/1) to the node, with the
    /// protocol-stack timeout raised to 5000 ms meanwhile.
    bool StoreParameters(const DeviceLayerPath& path, uint8_t node, CErrorInfo* errorInfo);
    /// NMT reset node; with waitForReboot a poll of up to 8000 ms for the node's first answer.
    bool ResetNode(const DeviceLayerPath& path, uint8_t node, bool waitForReboot, CErrorInfo* errorInfo);
    /// The CAN bit rates the device has an index for, in either of its two tables.
    static bool IsKnownCanBitRate(uint32_t rate);
    /// True on a "DRAVO_RS232" stack; otherwise the command fails with "Function not supported"
    /// (with the lookup's error when the stack cannot be named).
    bool CheckRs232ProtocolStack(CCommandRoot& command, const DeviceLayerPath& path, CErrorInfo* errorInfo);

    // ---- handlers: object dictionary, CAN, scanning, firmware, gateway setting ----
    /// "load" to 0x1011/1 under a 1000 ms stack timeout: the ARVO's own, the profile has no restore.
    bool Restore(CCommandRoot& command, const DeviceLayerPath& path);
    bool RequestCANFrame(CCommandRoot& command, const DeviceLayerPath& path);
    bool SendCANFrame(CCommandRoot& command, const DeviceLayerPath& path);
    bool ReadCANFrame(CCommandRoot& command, const DeviceLayerPath& path);
    bool SendNMTService(CCommandRoot& command, const DeviceLayerPath& path);
    bool SendLSSFrame(CCommandRoot& command, const DeviceLayerPath& path);
    bool ReadLSSFrame(CCommandRoot& command, const DeviceLayerPath& path);
    bool ReadDeviceName(CCommandRoot& command, const DeviceLayerPath& path);
    bool ReadTransferRate(CCommandRoot& command, const DeviceLayerPath& path);
    bool WriteTransferRate(CCommandRoot& command, const DeviceLayerPath& path);
    bool GetGatewaySetting(CCommandRoot& command, const DeviceLayerPath& path);
    bool SetGatewaySetting(CCommandRoot& command, const DeviceLayerPath& path);

    // ---- handlers: configuration ----
    bool SetIncEncoderParameter(CCommandRoot& command, const DeviceLayerPath& path);
    bool GetIncEncoderParameter(CCommandRoot& command, const DeviceLayerPath& path);
    bool SetHallSensorParameter(CCommandRoot& command, const DeviceLayerPath& path);
    bool GetHallSensorParameter(CCommandRoot& command, const DeviceLayerPath& path);
    bool SetControllerGain(CCommandRoot& command, const DeviceLayerPath& path);
    bool GetControllerGain(CCommandRoot& command, const DeviceLayerPath& path);
    /// The ARVO's own: the target as signed data and the start controlword in one step, without
    /// the profile's enable operation between them.
    bool MoveToPosition(CCommandRoot& command, const DeviceLayerPath& path);

    // ---- handlers: homing ----
    /// The ARVO's own: the homing method as signed data, and a wait for controlword bit 12 to
    /// clear between enable operation and the start, which the profile's has not.
    bool FindHome(CCommandRoot& command, const DeviceLayerPath& path);
    bool GetHomingParameter(CCommandRoot& command, const DeviceLayerPath& path);
    bool SetHomingParameter(CCommandRoot& command, const DeviceLayerPath& path);
    bool DefinePosition(CCommandRoot& command, const DeviceLayerPath& path);

    // ---- handlers: inputs, outputs, position marker, device errors ----
    bool DigitalInputConfiguration(CCommandRoot& command, const DeviceLayerPath& path);
    bool DigitalOutputConfiguration(CCommandRoot& command, const DeviceLayerPath& path);
    bool GetAnalogInput(CCommandRoot& command, const DeviceLayerPath& path);
    bool GetAnalogInputVoltage(CCommandRoot& command, const DeviceLayerPath& path);
    bool ActivatePositionMarker(CCommandRoot& command, const DeviceLayerPath& path);
    bool DeactivatePositionMarker(CCommandRoot& command, const DeviceLayerPath& path);
    bool ReadPositionMarkerCapturedPosition(CCommandRoot& command, const DeviceLayerPath& path);
    bool GetDeviceErrorCode(CCommandRoot& command, const DeviceLayerPath& path);

    // ---- handlers of the dispatch itself ----
    /// The serial number, eight bytes at 0x2004, as return value 0 (0 after a failed node lookup).
    bool GetSerialNumber(CCommandRoot& command, const DeviceLayerPath& path);
    /// "ResetDevice" of the scanning group: the profile's reset, its "waitForReboot" argument 1
    /// (argument 0, "broadcast", is not used: only the addressed node resets).
    bool ResetDeviceByScanning(CCommandRoot& command, const DeviceLayerPath& path);

    // ---- the object access and values of the CiA 402 profile: each object on the command's node
    // (the family base's transfer and value reads and writes) ----
    /// LookUpNodeId of the command into `address.node`.
    bool AddressObjects(const CCommandRoot& command, const DeviceLayerPath& path, SObjectAddress& address,
                        CErrorInfo& errorInfo) const override;
    /// WriteValue with the row's signed-data mark, which the serial protocol carries.
    bool WriteRowValue(const DeviceLayerPath& path, const SObjectAddress& address, const SObjectRow& row,
                       uint32_t value, CErrorInfo& errorInfo) override;
    /// The store order ("save" to 0x1010/1 under a 5000 ms stack timeout, Idle without a device
    /// layer) and the state wait of 1000 ms.
    const SCia402Values& Cia402Values() const override;
    CGatewayWaitClock& Cia402Clock() const override;
    /// ResetNode of the node.
    bool Cia402Reset(const CCommandRoot& command, const DeviceLayerPath& path, const SObjectAddress& address,
                     bool waitForReboot, CErrorInfo* errorInfo) override;
    /// Reads the error register (1 byte, with the transaction) every 10 ms until it answers, for
    /// 8000 ms at most; false with the last attempt's code (an answer of another size: "Internal
    /// error").
    bool Cia402WaitForReboot(const CCommandRoot& command, const DeviceLayerPath& path, const SObjectAddress& address,
                             CErrorInfo* errorInfo) override;

protected:
    /// Reads a word, sets or clears one bit, writes it back.
    bool ModifyBit(const DeviceLayerPath& path, uint8_t node, uint16_t index, uint8_t subIndex, uint32_t bit, bool set,
                   CErrorInfo& errorInfo);
    /// Writes an input's or output's function number, then sets or clears that function's bit
    /// in the three words of the function table by the command's three Bool arguments.
    bool RunFunctionConfiguration(CCommandRoot& command, const DeviceLayerPath& path, uint16_t configurationObject,
                                  uint16_t wordsObject, std::array<uint8_t, 3> wordSubIndices);
    /// Reads the word of the analog input numbered by argument 0 (sub-index of 0x207C) and sets
    /// the status.
    bool ReadAnalogInput(CCommandRoot& command, const DeviceLayerPath& path, uint16_t& value);
    /// Runs a pre-built CAN-frame command for the three CAN-frame handlers.
    bool RunCanFrameCommand(CCommandRoot& command, const DeviceLayerPath& path, DeviceCommand which);
};

}  // namespace arvo
