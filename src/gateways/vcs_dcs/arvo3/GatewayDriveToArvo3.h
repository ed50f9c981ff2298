// src/gateways/vcs_dcs/arvo3/GatewayDriveToArvo3.h
#pragma once

// The ARVO3 drive gateway: the dispatch over every application-layer command id the family's
// drive kind serves, the CiA 402 profile's (CCia402Profile) and the family's own, each one a table
// of object transfers or a handler of its own. The Drive2, Drive3, Controller and Axis gateways of
// the family derive from it and hand it the commands they do not serve themselves.

#include "gateways/vcs_dcs/arvo3/GatewayVCStoArvo3.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace arvo {

class CGatewayDriveToArvo3 : public CGatewayVCStoArvo3 {
public:
    CGatewayDriveToArvo3();
    ~CGatewayDriveToArvo3() override;

    /// A fresh drive gateway with the same layers and settings; the locking mode starts at 0.
    std::unique_ptr<CGateway> Clone() const override;
    /// Layer test, the trace pair under "CGatewayDriveToArvo3", then the dispatch.
    bool ProcessCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                        uint64_t transactionHandle) override;
    /// Producer "GatewayDriveToArvo3" at the application layer; false without error handling.
    bool InitErrorHandling() override;

    /// Runs the handler of the command id under the gateway lock, the family's own or else the
    /// CiA 402 profile's; an id without a handler keeps the status Idle and gives false.
    bool DispatchCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                         uint64_t transactionHandle);

    using Handler = bool (*)(CGatewayDriveToArvo3& gateway, CCommandRoot& command, const DeviceLayerPath& path);
    /// The family's own handler of a command id, null for an id this gateway leaves to the CiA 402
    /// profile or to others.
    static Handler FindHandler(uint32_t commandId);

    // ---- persistence, device information and identity ----
    /// Writes "load" to 0x2F11 at the subindex (1 the parameters, 4 the factory parameters).
    bool RestoreParameters(CCommandRoot& command, const DeviceLayerPath& path, uint8_t subIndex);
    bool GetSerialNumber(CCommandRoot& command, const DeviceLayerPath& path);
    /// SII word `siiWord` on "EtherCAT-CoE", else 0x1018 at the subindex; Idle without a manager.
    bool ReadIdentityValue(CCommandRoot& command, const DeviceLayerPath& path, uint32_t siiWord, uint8_t subIndex);
    bool ReadDeviceType(CCommandRoot& command, const DeviceLayerPath& path);
    bool ReadDeviceName(CCommandRoot& command, const DeviceLayerPath& path);

    // ---- device errors ----
    bool GetDeviceErrorCode(CCommandRoot& command, const DeviceLayerPath& path);

    // ---- configuration: sensor polarity bits ----
    bool SetIncEncoderParameter(CCommandRoot& command, const DeviceLayerPath& path);
    bool GetIncEncoderParameter(CCommandRoot& command, const DeviceLayerPath& path);
    bool SetHallSensorParameter(CCommandRoot& command, const DeviceLayerPath& path);
    bool GetHallSensorParameter(CCommandRoot& command, const DeviceLayerPath& path);
    bool SetSsiAbsEncoderParameter(CCommandRoot& command, const DeviceLayerPath& path);
    bool GetSsiAbsEncoderParameter(CCommandRoot& command, const DeviceLayerPath& path);

    // ---- operation modes ----
    /// Analog input n serves set point kind `functionality` (0 current, 1 velocity, 2 position)
    /// with the scaling and offset of the parameter object.
    bool ActivateAnalogSetpoint(CCommandRoot& command, const DeviceLayerPath& path, uint16_t parameterObject,
                                uint16_t functionality, uint8_t offsetSize);
    bool DeactivateAnalogSetpoint(CCommandRoot& command, const DeviceLayerPath& path);
    /// Sets or clears bit `bit` of the analog set point enable mask.
    bool ChangeAnalogSetpointEnable(CCommandRoot& command, const DeviceLayerPath& path, uint8_t bit, bool enable,
                                    bool countedRead);

    // ---- inputs and outputs ----
    bool DigitalInputConfiguration(CCommandRoot& command, const DeviceLayerPath& path);
    bool DigitalOutputConfiguration(CCommandRoot& command, const DeviceLayerPath& path);
    bool GetAnalogInput(CCommandRoot& command, const DeviceLayerPath& path);
    bool ActivatePositionMarker(CCommandRoot& command, const DeviceLayerPath& path);
    bool DeactivatePositionMarker(CCommandRoot& command, const DeviceLayerPath& path);
    bool ReadPositionMarkerCapturedPosition(CCommandRoot& command, const DeviceLayerPath& path);

protected:
    /// Reads the 16-bit word, sets (flag nonzero) or clears the bit, writes the word back.
    bool UpdateBitOfWord(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex, uint32_t bit, int32_t flag,
                         CErrorInfo& errorInfo);
    /// Writes 15, then 14 ... 0 to a functionality object until the controller takes one; the
    /// function being deactivated (`skipped`, when one is given) is passed over.
    bool WriteHighestFunctionality(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex, CErrorInfo& errorInfo,
                                   int32_t skipped = -1);
    /// Reads one 1..4-byte object into a zeroed 32-bit value (ReadObjectValue).
    bool ReadValue(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex, uint8_t size, uint32_t& value,
                   CErrorInfo& errorInfo);

private:
    bool ReadObjectDeviceName(const DeviceLayerPath& path, std::string& name, CErrorInfo& errorInfo);
};

}  // namespace arvo
