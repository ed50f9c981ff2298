// src/constants/CiaObjects.h
#pragma once

// The standard objects the gateways reach on a device, named once: the communication objects of
// CiA 301 and the drive profile's objects of CiA 402, with the controlword commands and the
// statusword bits of the profile. A family's own objects (0x2000..0x5FFF) stay with its family.

#include <cstdint>

namespace arvo {

// ---- CiA 301 communication objects ----
inline constexpr uint16_t k_Cia301_DeviceType = 0x1000;
inline constexpr uint16_t k_Cia301_ErrorRegister = 0x1001;
inline constexpr uint16_t k_Cia301_ErrorHistory = 0x1003;  // the pre-defined error field
inline constexpr uint16_t k_Cia301_CobIdSync = 0x1005;
inline constexpr uint16_t k_Cia301_DeviceName = 0x1008;
inline constexpr uint16_t k_Cia301_StoreParameters = 0x1010;
inline constexpr uint16_t k_Cia301_RestoreDefaultParameters = 0x1011;
inline constexpr uint16_t k_Cia301_CobIdEmergency = 0x1014;
inline constexpr uint16_t k_Cia301_Identity = 0x1018;  // 1 vendor, 2 product, 3 revision, 4 serial
inline constexpr uint16_t k_Cia301_VerifyConfiguration = 0x1020;  // 1 configuration date, 2 time
inline constexpr uint16_t k_Cia301_SdoServerParameter = 0x1200;
// The PDOs' communication and mapping objects, one per PDO from the first.
inline constexpr uint16_t k_Cia301_RpdoCommunicationFirst = 0x1400;
inline constexpr uint16_t k_Cia301_RpdoMappingFirst = 0x1600;
inline constexpr uint16_t k_Cia301_RpdoMappingLast = 0x17FF;
inline constexpr uint16_t k_Cia301_TpdoCommunicationFirst = 0x1800;
inline constexpr uint16_t k_Cia301_TpdoMappingFirst = 0x1A00;
inline constexpr uint16_t k_Cia301_TpdoMappingLast = 0x1BFF;
inline constexpr uint16_t k_Cia301_DiagnosisHistory = 0x10F3;
inline constexpr uint16_t k_Cia301_ProgramData = 0x1F50;
inline constexpr uint16_t k_Cia301_ProgramControl = 0x1F51;
// The sub-indices of the identity object.
inline constexpr uint8_t k_Cia301_IdentityVendorId = 1;
inline constexpr uint8_t k_Cia301_IdentityProductCode = 2;
inline constexpr uint8_t k_Cia301_IdentityRevisionNumber = 3;
inline constexpr uint8_t k_Cia301_IdentitySerialNumber = 4;
// What the store and restore objects take as the order to act: "save" and "load" read as a
// little-endian 32-bit value.
inline constexpr uint32_t k_Cia301_SaveSignature = 0x65766173;
inline constexpr uint32_t k_Cia301_LoadSignature = 0x64616F6C;
// The NMT command specifiers of CiA 301 (the first byte of an NMT frame on COB-ID 0).
inline constexpr uint8_t k_Nmt_StartRemoteNode = 0x01;
inline constexpr uint8_t k_Nmt_StopRemoteNode = 0x02;
inline constexpr uint8_t k_Nmt_EnterPreOperational = 0x80;
inline constexpr uint8_t k_Nmt_ResetNode = 0x81;
inline constexpr uint8_t k_Nmt_ResetCommunication = 0x82;

// ---- CiA 402 drive objects ----
inline constexpr uint16_t k_Cia402_First = 0x6000;  // the profile's objects of the first axis
inline constexpr uint16_t k_Cia402_Last = 0x67FF;
inline constexpr uint16_t k_Cia402_QuickStopOptionCode = 0x605A;
inline constexpr uint16_t k_Cia402_ShutdownOptionCode = 0x605B;
inline constexpr uint16_t k_Cia402_DisableOperationOptionCode = 0x605C;
inline constexpr uint16_t k_Cia402_Controlword = 0x6040;
inline constexpr uint16_t k_Cia402_Statusword = 0x6041;
inline constexpr uint16_t k_Cia402_ModesOfOperation = 0x6060;
inline constexpr uint16_t k_Cia402_ModesOfOperationDisplay = 0x6061;
inline constexpr uint16_t k_Cia402_PositionActualValue = 0x6064;
inline constexpr uint16_t k_Cia402_FollowingErrorWindow = 0x6065;  // the largest following error
inline constexpr uint16_t k_Cia402_PositionWindow = 0x6067;
inline constexpr uint16_t k_Cia402_PositionWindowTime = 0x6068;
inline constexpr uint16_t k_Cia402_VelocityActualValue = 0x606C;
inline constexpr uint16_t k_Cia402_VelocityWindow = 0x606D;
inline constexpr uint16_t k_Cia402_VelocityWindowTime = 0x606E;
inline constexpr uint16_t k_Cia402_TargetTorque = 0x6071;
inline constexpr uint16_t k_Cia402_TorqueActualValue = 0x6077;
inline constexpr uint16_t k_Cia402_CurrentActualValue = 0x6078;
inline constexpr uint16_t k_Cia402_TargetPosition = 0x607A;
inline constexpr uint16_t k_Cia402_PositionRangeLimit = 0x607B;
inline constexpr uint16_t k_Cia402_HomeOffset = 0x607C;
inline constexpr uint16_t k_Cia402_SoftwarePositionLimit = 0x607D;
inline constexpr uint16_t k_Cia402_MaxProfileVelocity = 0x607F;
inline constexpr uint16_t k_Cia402_MaxMotorSpeed = 0x6080;
inline constexpr uint16_t k_Cia402_ProfileVelocity = 0x6081;
inline constexpr uint16_t k_Cia402_ProfileAcceleration = 0x6083;
inline constexpr uint16_t k_Cia402_ProfileDeceleration = 0x6084;
inline constexpr uint16_t k_Cia402_QuickStopDeceleration = 0x6085;
inline constexpr uint16_t k_Cia402_PositionNotationIndex = 0x6089;
inline constexpr uint16_t k_Cia402_PositionDimensionIndex = 0x608A;
inline constexpr uint16_t k_Cia402_VelocityNotationIndex = 0x608B;
inline constexpr uint16_t k_Cia402_VelocityDimensionIndex = 0x608C;
inline constexpr uint16_t k_Cia402_AccelerationNotationIndex = 0x608D;
inline constexpr uint16_t k_Cia402_AccelerationDimensionIndex = 0x608E;
inline constexpr uint16_t k_Cia402_HomingMethod = 0x6098;
inline constexpr uint16_t k_Cia402_HomingSpeeds = 0x6099;  // 1 switch search, 2 zero search
inline constexpr uint16_t k_Cia402_HomingAcceleration = 0x609A;
inline constexpr uint16_t k_Cia402_SiUnitVelocity = 0x60A9;
inline constexpr uint16_t k_Cia402_VelocityOffset = 0x60B1;
inline constexpr uint16_t k_Cia402_InterpolationTimePeriod = 0x60C2;
inline constexpr uint16_t k_Cia402_InterpolationDataConfiguration = 0x60C4;
inline constexpr uint16_t k_Cia402_MaxAcceleration = 0x60C5;
inline constexpr uint16_t k_Cia402_AdditionalPositionActualValue = 0x60E4;
inline constexpr uint16_t k_Cia402_AdditionalVelocityActualValue = 0x60E5;
inline constexpr uint16_t k_Cia402_CurrentControlParameters = 0x60F6;
inline constexpr uint16_t k_Cia402_VelocityControlParameters = 0x60F9;
inline constexpr uint16_t k_Cia402_PositionControlParameters = 0x60FB;
inline constexpr uint16_t k_Cia402_DigitalInputs = 0x60FD;
inline constexpr uint16_t k_Cia402_DigitalOutputs = 0x60FE;
inline constexpr uint16_t k_Cia402_TargetVelocity = 0x60FF;
inline constexpr uint16_t k_Cia402_MotorType = 0x6402;
inline constexpr uint16_t k_Cia402_MotorData = 0x6410;

// ---- CiA 402 controlword commands ----
inline constexpr uint16_t k_Controlword_DisableVoltage = 0x0000;
inline constexpr uint16_t k_Controlword_QuickStop = 0x0002;
inline constexpr uint16_t k_Controlword_Shutdown = 0x0006;
inline constexpr uint16_t k_Controlword_SwitchOn = 0x0007;
inline constexpr uint16_t k_Controlword_EnableOperation = 0x000F;
inline constexpr uint16_t k_Controlword_Start = 0x001F;  // enabled, rising bit 4: a new set point, the homing start
inline constexpr uint16_t k_Controlword_FaultReset = 0x0080;
inline constexpr uint16_t k_Controlword_Halt = 0x010F;  // enabled, bit 8 the halt
// The controlword's bits of the profile modes.
inline constexpr uint16_t k_Controlword_Immediately = 0x0020;  // a new set point replaces the one running
inline constexpr uint16_t k_Controlword_Relative = 0x0040;     // the target is relative
inline constexpr uint16_t k_Controlword_HaltBit = 0x0100;

// ---- CiA 402 statusword bits ----
inline constexpr uint16_t k_Statusword_Fault = 0x0008;
inline constexpr uint16_t k_Statusword_QuickStop = 0x0020;
inline constexpr uint16_t k_Statusword_TargetReached = 0x0400;
// Bit 12, of the mode: the set point acknowledged in profile position, homing attained in homing.
inline constexpr uint16_t k_Statusword_SetPointAcknowledge = 0x1000;

}  // namespace arvo
