// src/gateways/vcs_dcs/arvo4/GatewayDriveToArvo4.h
#pragma once

// The ARVO4 drive gateway: the dispatch over every application-layer command id the family
// serves, with one handler per command. No virtual device creates it by itself; the Vavad 2,
// Drive 3, Controller and Axis gateways of the family derive from it and hand it the commands
// they do not serve themselves.

#include "gateways/vcs_dcs/arvo4/GatewayVCStoArvo4.h"
#include "gateways/vcs_dcs/common/Cia402Drive.h"
#include "gateways/vcs_dcs/common/Cia402Profile.h"
#include "gateways/vcs_dcs/common/ObjectCommandEngine.h"

#include <cstdint>
#include <memory>
#include <string>

namespace arvo {

class CDiagnosisHistory;

class CGatewayDriveToArvo4 : public CGatewayVCStoArvo4, public CCia402Drive {
public:
    CGatewayDriveToArvo4();
    ~CGatewayDriveToArvo4() override;

    /// A fresh drive gateway with the same layers and settings; history, locking mode and
    /// recorder channels start anew.
    std::unique_ptr<CGateway> Clone() const override;
    /// Layer test, the trace pair under "CGatewayDriveToArvo4", then the dispatch.
    bool ProcessCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                        uint64_t transactionHandle) override;
    /// Producer "GatewayDriveToArvo4" at the application layer; false without error handling.
    bool InitErrorHandling() override;

    /// Runs the handler of the command id under the gateway lock; an id without a handler keeps
    /// the status Idle and gives false. Always inline (defined with the table in
    /// Arvo4DriveHandlers.h): both processings of the family's drive levels end in it on every
    /// command, and its frame cost as much as it does.
    [[gnu::always_inline]] inline bool DispatchCommand(CCommandRoot* command, CLayerManagerBase* lowerManager,
                                                       uint64_t lowerHandle, uint64_t transactionHandle);

    CDiagnosisHistory* GetDiagnosisHistory() const { return m_diagnosisHistory.get(); }

    // Handlers: each reads its arguments, runs the device steps, sets the status and then
    // writes its return values (zero after a failure).
    // Restore, CAN frames, NMT and LSS.
    bool Restore(CCommandRoot& command, const DeviceLayerPath& path);
    bool RequestCANFrame(CCommandRoot& command, const DeviceLayerPath& path);
    bool SendCANFrame(CCommandRoot& command, const DeviceLayerPath& path);
    bool ReadCANFrame(CCommandRoot& command, const DeviceLayerPath& path);
    bool SendNMTService(CCommandRoot& command, const DeviceLayerPath& path);
    bool SendLSSFrame(CCommandRoot& command, const DeviceLayerPath& path);
    bool ReadLSSFrame(CCommandRoot& command, const DeviceLayerPath& path);

    // The current set value (the other set values and actual values are rows: Arvo4ObjectRows.h).
    bool GetCurrentMust(CCommandRoot& command, const DeviceLayerPath& path);
    bool SetCurrentMust(CCommandRoot& command, const DeviceLayerPath& path);

    // Device errors and device information.
    bool GetNbOfDeviceErrors(CCommandRoot& command, const DeviceLayerPath& path);
    bool GetDeviceErrorCode(CCommandRoot& command, const DeviceLayerPath& path);
    bool GetVersion(CCommandRoot& command, const DeviceLayerPath& path);
    /// Whether the device keeps its errors in the diagnosis history (0x2010 reads 2); an
    /// unreadable selector counts as no and reports nothing.
    bool UsesDiagnosisHistory(const DeviceLayerPath& path);
    /// Refreshes the copy of the diagnosis history from the device.
    bool ReadDiagnosisHistory(const DeviceLayerPath& path, CErrorInfo& errorInfo);

    // Device state machine and operation mode.
    bool SetEnableState(CCommandRoot& command, const DeviceLayerPath& path);
    bool SetOperationMode(CCommandRoot& command, const DeviceLayerPath& path);
    /// Resets a drive in fault (acknowledging its diagnosis messages first); no wait for the
    /// state to leave fault. Success without a write when the drive is not in fault.
    bool ClearFault(const DeviceLayerPath& path, CErrorInfo& errorInfo);

    // Profile position and profile velocity.
    bool MoveToPosition(CCommandRoot& command, const DeviceLayerPath& path);
    bool MoveWithVelocity(CCommandRoot& command, const DeviceLayerPath& path);
    /// True when statusword bit 12 shows within the protocol-stack timeout.
    bool WaitForSetPointAcknowledge(const DeviceLayerPath& path, CErrorInfo& errorInfo);

    // Homing.
    bool FindHome(CCommandRoot& command, const DeviceLayerPath& path);
    bool GetHomingParameter(CCommandRoot& command, const DeviceLayerPath& path);
    bool SetHomingParameter(CCommandRoot& command, const DeviceLayerPath& path);
    bool DefinePosition(CCommandRoot& command, const DeviceLayerPath& path);
    bool GetHomingState(CCommandRoot& command, const DeviceLayerPath& path);

    // The cases that the dispatch runs directly.
    bool ClearFaultCase(CCommandRoot& command, const DeviceLayerPath& path);
    bool RestoreFactoryCase(CCommandRoot& command, const DeviceLayerPath& path);
    bool SetHallSensorParameterCase(CCommandRoot& command, const DeviceLayerPath& path);
    bool GotoSafeStateCase(CCommandRoot& command, const DeviceLayerPath& path);
    bool WriteStationIdCase(CCommandRoot& command, const DeviceLayerPath& path);
    bool WriteTransferRateCase(CCommandRoot& command, const DeviceLayerPath& path);

    // Configuration: velocity units.
    bool SetVelocityUnits(CCommandRoot& command, const DeviceLayerPath& path);
    bool GetVelocityUnits(CCommandRoot& command, const DeviceLayerPath& path);

    // Configuration: motor type and motor data (GetMotorType is the profile's).
    bool SetMotorType(CCommandRoot& command, const DeviceLayerPath& path);
    bool SetDcMotorParameter(CCommandRoot& command, const DeviceLayerPath& path);
    bool GetDcMotorParameter(CCommandRoot& command, const DeviceLayerPath& path);
    bool SetEcMotorParameter(CCommandRoot& command, const DeviceLayerPath& path);
    bool GetEcMotorParameter(CCommandRoot& command, const DeviceLayerPath& path);

    // Configuration: sensor type and resolution.
    bool SetSensorType(CCommandRoot& command, const DeviceLayerPath& path);
    bool GetSensorType(CCommandRoot& command, const DeviceLayerPath& path);
    bool GetMainSensorResolution(CCommandRoot& command, const DeviceLayerPath& path);
    bool GetAuxiliarySensorResolution(CCommandRoot& command, const DeviceLayerPath& path);
    /// Sets the two low bits of sensor n's kind byte in 0x3000/1 to those of the kind code.
    bool WriteSensorKind(const DeviceLayerPath& path, uint8_t sensorNumber, uint8_t kind, CErrorInfo& errorInfo);
    /// Makes sensor n (0 none) the main sensor in 0x3000/2, clearing its flags.
    bool SelectMainSensor(const DeviceLayerPath& path, uint8_t sensorNumber, CErrorInfo& errorInfo);

    // Configuration: encoder, Hall sensor and SSI encoder parameters ("SetHallSensorParameter"
    // is a case of the dispatch).
    bool SetIncEncoderParameter(CCommandRoot& command, const DeviceLayerPath& path);
    bool GetIncEncoderParameter(CCommandRoot& command, const DeviceLayerPath& path);
    bool GetHallSensorParameter(CCommandRoot& command, const DeviceLayerPath& path);
    bool SetSsiAbsEncoderParameter(CCommandRoot& command, const DeviceLayerPath& path);
    bool GetSsiAbsEncoderParameter(CCommandRoot& command, const DeviceLayerPath& path);
    bool SetSsiAbsEncoderParameterEx(CCommandRoot& command, const DeviceLayerPath& path);
    bool GetSsiAbsEncoderParameterEx(CCommandRoot& command, const DeviceLayerPath& path);

    // Configuration: controller gains.
    bool SetControllerGain(CCommandRoot& command, const DeviceLayerPath& path);
    bool GetControllerGain(CCommandRoot& command, const DeviceLayerPath& path);

    // Scanning: identity, node settings, reset and identify.
    bool ReadVendorId(CCommandRoot& command, const DeviceLayerPath& path);
    bool ReadDeviceType(CCommandRoot& command, const DeviceLayerPath& path);
    bool ReadDeviceName(CCommandRoot& command, const DeviceLayerPath& path);
    bool ReadProductCode(CCommandRoot& command, const DeviceLayerPath& path);
    bool ReadRevisionNumber(CCommandRoot& command, const DeviceLayerPath& path);
    bool ReadSerialNumber(CCommandRoot& command, const DeviceLayerPath& path);
    bool ReadNodeId(CCommandRoot& command, const DeviceLayerPath& path);
    bool WriteNodeId(CCommandRoot& command, const DeviceLayerPath& path);
    bool ReadStationId(CCommandRoot& command, const DeviceLayerPath& path);
    bool ReadTransferRate(CCommandRoot& command, const DeviceLayerPath& path);
    bool ResetDevice(CCommandRoot& command, const DeviceLayerPath& path);
    bool IsIdentifySupported(CCommandRoot& command, const DeviceLayerPath& path);
    bool StartIdentify(CCommandRoot& command, const DeviceLayerPath& path);
    bool StopIdentify(CCommandRoot& command, const DeviceLayerPath& path);

    // Gateway settings and firmware commands.
    bool GetGatewaySetting(CCommandRoot& command, const DeviceLayerPath& path);
    bool SetGatewaySetting(CCommandRoot& command, const DeviceLayerPath& path);
    bool GetSerialNumber(CCommandRoot& command, const DeviceLayerPath& path);
    bool CleanupCommunication(CCommandRoot& command, const DeviceLayerPath& path);
    /// True on the serial stacks; elsewhere the command fails with "Function not supported".
    /// False, the command left alone, without a manager or stack name.
    bool CheckSerialProtocolStack(CCommandRoot& command, const DeviceLayerPath& path, CErrorInfo& errorInfo);
    /// Keeps the frame timeout of the gateway device that the node is reached through at the new
    /// stack timeout; a directly reached device needs nothing here.
    bool UpdateFrameTimeout(CLayerManagerBase* lowerManager, uint64_t lowerHandle, uint64_t transactionHandle,
                            uint32_t timeoutMs) override;

    using CGatewayVCStoArvo4::ReadTransferRate;
    using CGatewayVCStoArvo4::ResetDevice;

    // ---- the object access and values of the CiA 402 profile: the device itself, no address ----
    /// The family base's reset through the program control object (ResetDeviceOfNode), the node
    /// the command's NMT frames wake (RebootNode) woken by the wait.
    bool Cia402Reset(const CCommandRoot& command, const DeviceLayerPath& path, const SObjectAddress& address,
                     bool waitForReboot, CErrorInfo* errorInfo) override;
    /// The family base's wait (WaitForRebootOfNode) for the node the command's NMT frames wake.
    bool Cia402WaitForReboot(const CCommandRoot& command, const DeviceLayerPath& path, const SObjectAddress& address,
                             CErrorInfo* errorInfo) override;
    /// The sized read (RunSizedRead): "Internal error" without a device layer; a count other than
    /// `size` is recorded and the value kept, the read counting as done.
    bool ReadObjectValue(const DeviceLayerPath& path, const SObjectAddress& address, uint16_t index, uint8_t subIndex,
                         uint8_t size, uint32_t& value, CErrorInfo& errorInfo) override;
    /// An expedited write of `size` bytes, its count unchecked; "Internal error" without a device
    /// layer.
    bool WriteObjectValue(const DeviceLayerPath& path, const SObjectAddress& address, uint16_t index, uint8_t subIndex,
                          uint8_t size, uint32_t value, CErrorInfo& errorInfo) override;
    /// ReadObject and WriteObject of the family base (segmented above four bytes).
    bool ReadObjectBytes(const DeviceLayerPath& path, const SObjectAddress& address, uint16_t index, uint8_t subIndex,
                         void* buffer, uint32_t length, uint32_t& bytesRead, CErrorInfo& errorInfo) override;
    bool WriteObjectBytes(const DeviceLayerPath& path, const SObjectAddress& address, uint16_t index, uint8_t subIndex,
                          const void* data, uint32_t length, uint32_t& bytesWritten, CErrorInfo& errorInfo) override;
    void ReportObjectError(CErrorInfo& errorInfo, uint32_t code) const override;
    /// The store order ("save" to 0x1010/1 under a 5000 ms stack timeout, Idle without a device
    /// layer); the ARVO4 waits for its states its own way, so no state wait is given.
    const SCia402Values& Cia402Values() const override;
    CGatewayWaitClock& Cia402Clock() const override;
    // Digital and analog inputs and outputs. Input and output numbers 0 and above 32 are refused
    // ("Bad parameter") before any device access: the polarity bit is 1 shifted by number - 1.
    bool DigitalInputConfiguration(CCommandRoot& command, const DeviceLayerPath& path);
    bool DigitalOutputConfiguration(CCommandRoot& command, const DeviceLayerPath& path);
    bool AnalogOutputConfiguration(CCommandRoot& command, const DeviceLayerPath& path);
    bool GetAllDigitalInputs(CCommandRoot& command, const DeviceLayerPath& path);
    bool GetAllDigitalOutputs(CCommandRoot& command, const DeviceLayerPath& path);
    bool GetAnalogInput(CCommandRoot& command, const DeviceLayerPath& path);
    bool GetAnalogInputVoltage(CCommandRoot& command, const DeviceLayerPath& path);
    bool SetAllDigitalOutputs(CCommandRoot& command, const DeviceLayerPath& path);
    bool SetAnalogOutput(CCommandRoot& command, const DeviceLayerPath& path);
    bool SetAnalogOutputVoltage(CCommandRoot& command, const DeviceLayerPath& path);
    bool SetAnalogOutputState(CCommandRoot& command, const DeviceLayerPath& path);

    // Data recorder: parameters, triggers, channels, sample counts, control and read-out. The
    // channel layout and the trigger type live in the gateway's recorder channel table.
    bool SetRecorderParameter(CCommandRoot& command, const DeviceLayerPath& path);
    bool GetRecorderParameter(CCommandRoot& command, const DeviceLayerPath& path);
    bool EnableTriggerCase(CCommandRoot& command, const DeviceLayerPath& path);
    bool DisableAllTrigger(CCommandRoot& command, const DeviceLayerPath& path);
    bool ActivateChannel(CCommandRoot& command, const DeviceLayerPath& path);
    bool DeactivateAllChannels(CCommandRoot& command, const DeviceLayerPath& path);
    bool ActiveChannel(CCommandRoot& command, const DeviceLayerPath& path);
    bool GetVariable(CCommandRoot& command, const DeviceLayerPath& path);
    /// Serves "GetMaxNumberOfSamples" and "GetNbOfRecordedSamples" alike.
    bool GetMaxNumberOfSamples(CCommandRoot& command, const DeviceLayerPath& path);
    bool GetNumberOfSamplingVariables(CCommandRoot& command, const DeviceLayerPath& path);
    bool StartRecorder(CCommandRoot& command, const DeviceLayerPath& path);
    bool IsRecorderRunning(CCommandRoot& command, const DeviceLayerPath& path);
    bool IsRecorderTriggered(CCommandRoot& command, const DeviceLayerPath& path);
    bool SetRecorderConfigurationCase(CCommandRoot& command, const DeviceLayerPath& path);
    bool GetRecorderConfiguration(CCommandRoot& command, const DeviceLayerPath& path);
    bool ReadChannelVectorSize(CCommandRoot& command, const DeviceLayerPath& path);
    bool GetVectorStartOffset(CCommandRoot& command, const DeviceLayerPath& path);
    bool ReadDataBuffer(CCommandRoot& command, const DeviceLayerPath& path);
    /// Writes the trigger settings of trigger type 1, 2, 4 or 8 and keeps the type in the channel
    /// table; any other type writes nothing and fails without an error code.
    bool ConfigureTrigger(const DeviceLayerPath& path, uint8_t triggerType, CErrorInfo& errorInfo);

private:
    /// Reads an object of `width` bytes; another byte count is recorded and the value kept.
    bool ReadSized(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex, void* value, uint32_t width,
                   CErrorInfo& errorInfo);
    /// What ReadSized does. Always inline (defined below): ReadObjectValue, which every value
    /// command of the engine and the profile takes, runs it without a call of its own.
    [[gnu::always_inline]] inline bool RunSizedRead(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex,
                                                    void* value, uint32_t width, CErrorInfo& errorInfo);
    /// An expedited write that reports "Internal error" without a device layer.
    bool WriteExpedited(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex, const void* data,
                        uint32_t length, CErrorInfo& errorInfo);
    /// The motor data of both Get handlers; the brushless one adds the pole pairs.
    bool GetMotorParameter(CCommandRoot& command, const DeviceLayerPath& path, bool withPolePairs);
    /// The SSI settings of both Get handlers; the extended one adds the special bits, timeout
    /// and power-up time.
    bool GetSsiSettings(CCommandRoot& command, const DeviceLayerPath& path, bool extended);
    /// Reads a CAN frame through `which` (COB-ID and length from arguments 0 and 1, the timeout
    /// as its third argument when given) into return value 0.
    bool ReceiveCANFrame(CCommandRoot& command, const DeviceLayerPath& path, DeviceCommand which,
                         const uint32_t* timeoutMs);
    /// Runs a pre-built CAN-frame command the caller gave its arguments; fails without it or
    /// without a manager.
    bool RunCanFrameCommand(CCommandRoot* deviceCommand, const DeviceLayerPath& path, CErrorInfo& errorInfo);

    /// One identity value: SII word `siiWord` on "EtherCAT-CoE" (0: the EEPROM has none), else
    /// the object of 4 bytes.
    bool ReadIdentityValue(CCommandRoot& command, const DeviceLayerPath& path, uint32_t siiWord, uint16_t index,
                           uint8_t subIndex);
    bool ReadSiiDeviceName(const DeviceLayerPath& path, std::string& name, CErrorInfo& errorInfo);
    bool ReadObjectDeviceName(const DeviceLayerPath& path, std::string& name, CErrorInfo& errorInfo);
    /// Runs the work with the handle's "NodeId" set to its "GatewayNodeId", and sets it back after.
    template <class Work>
    bool OnGatewayDevice(const DeviceLayerPath& path, Work work);

    /// Writes the set value of analog output `number` to the object its configuration selects.
    bool SetAnalogOutputValue(const DeviceLayerPath& path, uint16_t number, uint32_t value, CErrorInfo& errorInfo);
    /// Reads the recorder status and answers whether the bit is set as return value 0.
    bool RecorderStatusQuery(CCommandRoot& command, const DeviceLayerPath& path, uint16_t bit);
    /// Samples per channel that 1024 bytes hold for the table's layout; "Data recorder not
    /// configured" and 0 without a channel.
    bool SampleCapacity(uint16_t& capacity, CErrorInfo& errorInfo);

    /// Increments per turn of sensor n (1..3) from its decoded type; false for n 0 or above 3.
    bool DeriveSensorResolution(const DeviceLayerPath& path, uint8_t sensorNumber, uint32_t& resolution);

    std::unique_ptr<CDiagnosisHistory> m_diagnosisHistory;
};

inline bool CGatewayDriveToArvo4::RunSizedRead(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex,
                                               void* value, uint32_t width, CErrorInfo& errorInfo)
{
    uint32_t bytesRead = 0;
    if (!RunObjectRead(path, index, subIndex, value, width, &bytesRead, errorInfo)) {
        return false;
    }
    if (bytesRead != width) {
        ReportError(&errorInfo, k_Error_BadDataSizeReceived);
    }
    return true;
}

}  // namespace arvo
