// src/core/ErrorCodes.h
#pragma once

#include <cstdint>

// Named error codes, so that no layer writes a bare number. The high byte groups them: 0x10
// general, 0x20..0x27 interface, port and transport, 0x31..0x35 protocols, 0x51 faults the
// library finds in device answers, 0x05..0x0F codes the devices answer themselves. Their texts
// come from GetErrorText (core/ErrorText.h); the few codes marked "no text" read "Unknown Error".

namespace arvo {

// General errors.
inline constexpr uint32_t k_Error_NoError = 0x00000000;
inline constexpr uint32_t k_Error_Internal = 0x10000001;
inline constexpr uint32_t k_Error_NullPointer = 0x10000002;
inline constexpr uint32_t k_Error_HandleNotValid = 0x10000003;
inline constexpr uint32_t k_Error_BadVirtualDeviceName = 0x10000004;
inline constexpr uint32_t k_Error_BadDeviceName = 0x10000005;
inline constexpr uint32_t k_Error_BadProtocolStackName = 0x10000006;
inline constexpr uint32_t k_Error_BadInterfaceName = 0x10000007;
inline constexpr uint32_t k_Error_BadPortName = 0x10000008;
inline constexpr uint32_t k_Error_LibraryNotLoaded = 0x10000009;
inline constexpr uint32_t k_Error_CommandFailed = 0x1000000A;
inline constexpr uint32_t k_Error_Timeout = 0x1000000B;
inline constexpr uint32_t k_Error_BadParameter = 0x1000000C;
inline constexpr uint32_t k_Error_CommandAbortedByUser = 0x1000000D;
inline constexpr uint32_t k_Error_BufferTooSmall = 0x1000000E;
inline constexpr uint32_t k_Error_NoCommunicationFound = 0x1000000F;
inline constexpr uint32_t k_Error_FunctionNotSupported = 0x10000010;
inline constexpr uint32_t k_Error_ParameterAlreadyUsed = 0x10000011;
inline constexpr uint32_t k_Error_BadVirtualDeviceHandle = 0x10000012;
inline constexpr uint32_t k_Error_BadDeviceHandle = 0x10000013;
inline constexpr uint32_t k_Error_BadProtocolStackHandle = 0x10000014;
inline constexpr uint32_t k_Error_BadInterfaceHandle = 0x10000015;
inline constexpr uint32_t k_Error_BadPortHandle = 0x10000016;
inline constexpr uint32_t k_Error_BadAddressParameter = 0x10000017;
inline constexpr uint32_t k_Error_VariableInfoFileNotInitialized = 0x10000018;
inline constexpr uint32_t k_Error_VariableNameNotFound = 0x10000019;
inline constexpr uint32_t k_Error_BadDeviceState = 0x10000020;
inline constexpr uint32_t k_Error_BadFileContent = 0x10000021;
inline constexpr uint32_t k_Error_PathDoesNotExist = 0x10000022;
// No text: the lower layer's signal that an object must be read by a segmented transfer.
inline constexpr uint32_t k_Error_SegmentedTransferRequired = 0x10000023;
inline constexpr uint32_t k_Error_NoLogicSupplyVoltage = 0x10000025;
inline constexpr uint32_t k_Error_GatewayNotSupported = 0x10000026;
inline constexpr uint32_t k_Error_SerialNumberUpdateFailed = 0x10000027;
inline constexpr uint32_t k_Error_InterfaceNotSupported = 0x10000028;
inline constexpr uint32_t k_Error_FirmwareNotSupportingFunctionality = 0x10000029;
inline constexpr uint32_t k_Error_FirmwareNotMatchingHardware = 0x1000002A;
inline constexpr uint32_t k_Error_FirmwareFileCorrupt = 0x1000002B;
inline constexpr uint32_t k_Error_ParameterAccessDenied = 0x1000002C;
inline constexpr uint32_t k_Error_DataRecorderNotConfigured = 0x1000002D;
inline constexpr uint32_t k_Error_FileFormatNotSupported = 0x1000002E;
inline constexpr uint32_t k_Error_FailedSavingData = 0x1000002F;

// Interface and port errors.
inline constexpr uint32_t k_Error_OpeningInterface = 0x20000001;
inline constexpr uint32_t k_Error_ClosingInterface = 0x20000002;
inline constexpr uint32_t k_Error_InterfaceNotOpen = 0x20000003;
inline constexpr uint32_t k_Error_OpeningPort = 0x20000004;
inline constexpr uint32_t k_Error_ClosingPort = 0x20000005;
inline constexpr uint32_t k_Error_PortNotOpen = 0x20000006;
inline constexpr uint32_t k_Error_ResettingPort = 0x20000007;
inline constexpr uint32_t k_Error_ConfiguringPortSettings = 0x20000008;
inline constexpr uint32_t k_Error_ConfiguringPortMode = 0x20000009;
inline constexpr uint32_t k_Error_GettingPortModeConfiguration = 0x2000000A;
inline constexpr uint32_t k_Error_AccessDenied = 0x2000000B;

// Transport write and read errors.
inline constexpr uint32_t k_Error_Rs232WriteData = 0x21000001;
inline constexpr uint32_t k_Error_Rs232ReadData = 0x21000002;
inline constexpr uint32_t k_Error_CanReceiveFrame = 0x22000001;
inline constexpr uint32_t k_Error_CanTransmitFrame = 0x22000002;
inline constexpr uint32_t k_Error_UsbWriteData = 0x23000001;
inline constexpr uint32_t k_Error_UsbReadData = 0x23000002;
inline constexpr uint32_t k_Error_UsbRescanningDevices = 0x23000003;
inline constexpr uint32_t k_Error_UsbReloadingDevices = 0x23000004;
inline constexpr uint32_t k_Error_HidWriteData = 0x24000001;
inline constexpr uint32_t k_Error_HidReadData = 0x24000002;
inline constexpr uint32_t k_Error_EtherCatWriteFrame = 0x25000001;
inline constexpr uint32_t k_Error_EtherCatReadFrame = 0x25000002;
// No text: an EtherCAT socket frame of length 0.
inline constexpr uint32_t k_Error_EtherCatFrameEmpty = 0x25000003;
// No text: an EtherCAT socket frame longer than a datagram can carry.
inline constexpr uint32_t k_Error_EtherCatFrameTooLong = 0x25000004;
inline constexpr uint32_t k_Error_AdsWriteFrame = 0x26000001;
inline constexpr uint32_t k_Error_AdsReadFrame = 0x26000002;
// No text: named-pipe write and read failures.
inline constexpr uint32_t k_Error_NamedPipeWrite = 0x27000001;
inline constexpr uint32_t k_Error_NamedPipeRead = 0x27000002;

// Protocol errors.
inline constexpr uint32_t k_Error_SerialV1NegativeAcknowledge = 0x31000001;
inline constexpr uint32_t k_Error_SerialV1BadCrc = 0x31000002;
inline constexpr uint32_t k_Error_SerialV1BadData = 0x31000003;
inline constexpr uint32_t k_Error_CanOpenSdoResponseNotReceived = 0x32000001;
inline constexpr uint32_t k_Error_CanOpenRequestedFrameNotReceived = 0x32000002;
inline constexpr uint32_t k_Error_CanOpenFrameNotReceived = 0x32000003;
inline constexpr uint32_t k_Error_InfoteamBadAcknowledge = 0x33000001;
inline constexpr uint32_t k_Error_InfoteamRepeatAcknowledge = 0x33000002;
inline constexpr uint32_t k_Error_InfoteamBadCrc = 0x33000003;
inline constexpr uint32_t k_Error_InfoteamBadData = 0x33000004;
inline constexpr uint32_t k_Error_InfoteamChunkSizeTooHigh = 0x33000005;
inline constexpr uint32_t k_Error_SerialV2Stuffing = 0x34000001;
inline constexpr uint32_t k_Error_SerialV2Destuffing = 0x34000002;
inline constexpr uint32_t k_Error_SerialV2BadCrc = 0x34000003;
inline constexpr uint32_t k_Error_SerialV2BadDataSizeReceived = 0x34000004;
inline constexpr uint32_t k_Error_SerialV2BadDataSizeWritten = 0x34000005;
inline constexpr uint32_t k_Error_SerialV2FrameNotWritten = 0x34000006;
inline constexpr uint32_t k_Error_SerialV2FrameNotReceived = 0x34000007;
inline constexpr uint32_t k_Error_EtherCatFailedSendFrame = 0x35000001;
inline constexpr uint32_t k_Error_EtherCatFailedReceiveFrame = 0x35000002;
inline constexpr uint32_t k_Error_EtherCatFrameNotReceived = 0x35000003;

// SDO abort codes the library itself raises or tests for.
inline constexpr uint32_t k_Error_SdoToggle = 0x05030000;
inline constexpr uint32_t k_Error_SdoTimeout = 0x05040000;
inline constexpr uint32_t k_Error_SdoObjectDoesNotExist = 0x06020000;
inline constexpr uint32_t k_Error_SdoObjectSubIndex = 0x06090011;
inline constexpr uint32_t k_Error_SdoValueRange = 0x06090030;
inline constexpr uint32_t k_Error_SdoGeneral = 0x08000000;

// Device answers the library tests for.
inline constexpr uint32_t k_Error_DeviceSegmentedTransferRequired = 0x0F00FFC2;
inline constexpr uint32_t k_Error_DeviceObjectDoesNotExist = 0x0F00FFF5;

// Faults the library finds in device answers.
inline constexpr uint32_t k_Error_BadDataSizeReceived = 0x51000001;
inline constexpr uint32_t k_Error_Homing = 0x51000002;
inline constexpr uint32_t k_Error_BadEtherCatSiiCategoryType = 0x51000003;
inline constexpr uint32_t k_Error_BadEtherCatSiiStringTable = 0x51000004;
inline constexpr uint32_t k_Error_ParameterStore = 0x51000005;
inline constexpr uint32_t k_Error_ParameterRestore = 0x51000006;
inline constexpr uint32_t k_Error_SensorConfigurationNotSupported = 0x51000007;
inline constexpr uint32_t k_Error_SensorConfigurationUnknown = 0x51000008;
inline constexpr uint32_t k_Error_ConfigurationNotSupported = 0x51000009;
inline constexpr uint32_t k_Error_DigitalInputMaskNotSupported = 0x5100000A;
inline constexpr uint32_t k_Error_ControllerGainNotSupported = 0x5100000B;

}  // namespace arvo
