// src/gateways/vcs_dcs/vosk/VoskHandlerBodies.h
#pragma once

// The VOSK and YELVO drive handlers of their own that do more than move values between parameters
// and objects; the drive dispatch table lists them beside its rows and the CiA 402 profile. Only the family's own
// sources include it.

#include "gateways/vcs_dcs/vosk/GatewayVCStoVosk.h"

namespace arvo::vosk {

using G = CGatewayVCStoVosk;

// ---- restore, device information and identity ----
bool Restore(G& gateway, CCommandRoot& command, const DeviceLayerPath& path);
bool GetVersion(G& gateway, CCommandRoot& command, const DeviceLayerPath& path);
bool GetDeviceErrorCode(G& gateway, CCommandRoot& command, const DeviceLayerPath& path);
bool ReadDeviceName(G& gateway, CCommandRoot& command, const DeviceLayerPath& path);
bool GetSerialNumber(G& gateway, CCommandRoot& command, const DeviceLayerPath& path);

// ---- configuration: sensor polarity bits ----
bool SetIncEncoderParameter(G& gateway, CCommandRoot& command, const DeviceLayerPath& path);
bool GetIncEncoderParameter(G& gateway, CCommandRoot& command, const DeviceLayerPath& path);
bool SetHallSensorParameter(G& gateway, CCommandRoot& command, const DeviceLayerPath& path);
bool GetHallSensorParameter(G& gateway, CCommandRoot& command, const DeviceLayerPath& path);
bool SetSsiAbsEncoderParameter(G& gateway, CCommandRoot& command, const DeviceLayerPath& path);
bool GetSsiAbsEncoderParameter(G& gateway, CCommandRoot& command, const DeviceLayerPath& path);

// ---- operation modes ----
/// Analog input n serves set point kind `configuration` (0 current, 1 velocity, 2 position) with
/// the scaling and offset of the parameter object.
bool ActivateAnalogSetpoint(G& gateway, CCommandRoot& command, const DeviceLayerPath& path, uint16_t parameterObject,
                            uint16_t configuration, uint8_t offsetSize);
bool DeactivateAnalogSetpoint(G& gateway, CCommandRoot& command, const DeviceLayerPath& path);
/// Sets or clears bit `bit` of the analog set point enable mask.
bool ChangeAnalogSetpointEnable(G& gateway, CCommandRoot& command, const DeviceLayerPath& path, uint8_t bit,
                                bool enable);

// ---- inputs and outputs ----
bool DigitalInputConfiguration(G& gateway, CCommandRoot& command, const DeviceLayerPath& path);
bool DigitalOutputConfiguration(G& gateway, CCommandRoot& command, const DeviceLayerPath& path);
bool AnalogInputConfiguration(G& gateway, CCommandRoot& command, const DeviceLayerPath& path);
bool GetAnalogInput(G& gateway, CCommandRoot& command, const DeviceLayerPath& path);
bool ActivatePositionMarker(G& gateway, CCommandRoot& command, const DeviceLayerPath& path);
bool DeactivatePositionMarker(G& gateway, CCommandRoot& command, const DeviceLayerPath& path);
bool ReadPositionMarkerCapturedPosition(G& gateway, CCommandRoot& command, const DeviceLayerPath& path);

}  // namespace arvo::vosk
