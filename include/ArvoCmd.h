/*
 * ArvoCmd.h - the public interface of libArvoCmd64.so.
 *
 * A host program opens a communication path to a motion controller with VCS_OpenDevice, gets a
 * key handle back and passes that handle first to every other call. Every call returns a
 * nonzero value on success (the open calls return the key handle, 0 on failure) and reports
 * through its last argument, which may be null, a 32-bit error code: 0 or one of the ARVO_E_*
 * codes below, or a code a controller answered (VCS_GetErrorInfo gives the text of any code).
 * Text out-arguments come with a buffer size that counts the terminating zero.
 *
 * Plain C: compiles as C99 and as C++.
 */
/* The declarations below are laid out by hand. */
/* clang-format off */
#ifndef ARVOCMD_H
#define ARVOCMD_H

#include <stdint.h>

#if defined(__GNUC__) || defined(__clang__)
#define ARVO_API __attribute__((visibility("default")))
#else
#define ARVO_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* ---------------------------------------------------------------------------------------------
 * Types
 * ------------------------------------------------------------------------------------------- */

/** Key handle of an open communication path; pointer-sized and opaque, 0 is never valid. */
typedef void* ArvoHandle;
/** A 32-bit flag: nonzero means true (also every call's result). */
typedef int ArvoBool;

/* ---------------------------------------------------------------------------------------------
 * Error codes (written through pErrorCode)
 * ------------------------------------------------------------------------------------------- */

/** "No error". */
#define ARVO_E_NO_ERROR                             0x00000000u
/** "Internal error". */
#define ARVO_E_INTERNAL                             0x10000001u
/** "Null pointer". */
#define ARVO_E_NULL_POINTER                         0x10000002u
/** "Handle not valid". */
#define ARVO_E_HANDLE_NOT_VALID                     0x10000003u
/** "Bad virtual device name". */
#define ARVO_E_BAD_VIRTUAL_DEVICE_NAME              0x10000004u
/** "Bad device name". */
#define ARVO_E_BAD_DEVICE_NAME                      0x10000005u
/** "Bad protocol stack name". */
#define ARVO_E_BAD_PROTOCOL_STACK_NAME              0x10000006u
/** "Bad interface name". */
#define ARVO_E_BAD_INTERFACE_NAME                   0x10000007u
/** "Bad port name". */
#define ARVO_E_BAD_PORT_NAME                        0x10000008u
/** "Library not loaded". */
#define ARVO_E_LIBRARY_NOT_LOADED                   0x10000009u
/** "Command failed". */
#define ARVO_E_COMMAND_FAILED                       0x1000000Au
/** "Timeout". */
#define ARVO_E_TIMEOUT                              0x1000000Bu
/** "Bad parameter" (also a text buffer too short for its text). */
#define ARVO_E_BAD_PARAMETER                        0x1000000Cu
/** "Command aborted by user". */
#define ARVO_E_COMMAND_ABORTED_BY_USER              0x1000000Du
/** "Buffer too small". */
#define ARVO_E_BUFFER_TOO_SMALL                     0x1000000Eu
/** "No communication found". */
#define ARVO_E_NO_COMMUNICATION_FOUND               0x1000000Fu
/** "Function not supported". */
#define ARVO_E_FUNCTION_NOT_SUPPORTED               0x10000010u
/** "Parameter already used". */
#define ARVO_E_PARAMETER_ALREADY_USED               0x10000011u
/** "Bad virtual device handle". */
#define ARVO_E_BAD_VIRTUAL_DEVICE_HANDLE            0x10000012u
/** "Bad device handle". */
#define ARVO_E_BAD_DEVICE_HANDLE                    0x10000013u
/** "Bad protocol stack handle". */
#define ARVO_E_BAD_PROTOCOL_STACK_HANDLE            0x10000014u
/** "Bad interface handle". */
#define ARVO_E_BAD_INTERFACE_HANDLE                 0x10000015u
/** "Bad port handle". */
#define ARVO_E_BAD_PORT_HANDLE                      0x10000016u
/** "Address parameters are not correct". */
#define ARVO_E_BAD_ADDRESS_PARAMETER                0x10000017u
/** "Variable info file is not initialized". */
#define ARVO_E_VARIABLE_INFO_NOT_INITIALIZED        0x10000018u
/** "Variable name not found". */
#define ARVO_E_VARIABLE_NAME_NOT_FOUND              0x10000019u
/** "Bad device state". */
#define ARVO_E_BAD_DEVICE_STATE                     0x10000020u
/** "Bad file content". */
#define ARVO_E_BAD_FILE_CONTENT                     0x10000021u
/** "Path does not exist". */
#define ARVO_E_PATH_DOES_NOT_EXIST                  0x10000022u
/** "No logic supply voltage". */
#define ARVO_E_NO_LOGIC_SUPPLY_VOLTAGE              0x10000025u
/** "Gateway not supported". */
#define ARVO_E_GATEWAY_NOT_SUPPORTED                0x10000026u
/** "Serial number update failed". */
#define ARVO_E_SERIAL_NUMBER_UPDATE_FAILED          0x10000027u
/** "Communication interface is not supported". */
#define ARVO_E_INTERFACE_NOT_SUPPORTED              0x10000028u
/** "Firmware version does not support functionality". */
#define ARVO_E_FIRMWARE_VERSION_NOT_SUPPORTED       0x10000029u
/** "Firmware file does not match hardware version". */
#define ARVO_E_FIRMWARE_HARDWARE_MISMATCH           0x1000002Au
/** "Firmware file does not match or is corrupt". */
#define ARVO_E_FIRMWARE_FILE_CORRUPT                0x1000002Bu
/** "Parameter access denied". */
#define ARVO_E_PARAMETER_ACCESS_DENIED              0x1000002Cu
/** "Data recorder not configured". */
#define ARVO_E_DATA_RECORDER_NOT_CONFIGURED         0x1000002Du
/** "File format not supported". */
#define ARVO_E_FILE_FORMAT_NOT_SUPPORTED            0x1000002Eu
/** "Failed saving data". */
#define ARVO_E_FAILED_SAVING_DATA                   0x1000002Fu

/** "Opening interface error". */
#define ARVO_E_OPENING_INTERFACE                    0x20000001u
/** "Closing interface error". */
#define ARVO_E_CLOSING_INTERFACE                    0x20000002u
/** "Interface is not open". */
#define ARVO_E_INTERFACE_NOT_OPEN                   0x20000003u
/** "Opening port error". */
#define ARVO_E_OPENING_PORT                         0x20000004u
/** "Closing port error". */
#define ARVO_E_CLOSING_PORT                         0x20000005u
/** "Port is not open". */
#define ARVO_E_PORT_NOT_OPEN                        0x20000006u
/** "Resetting port error". */
#define ARVO_E_RESETTING_PORT                       0x20000007u
/** "Configuring port settings error". */
#define ARVO_E_SETTING_PORT_SETTINGS                0x20000008u
/** "Configuring port mode error". */
#define ARVO_E_SETTING_PORT_MODE                    0x20000009u
/** "Getting port mode configuration". */
#define ARVO_E_GETTING_PORT_MODE                    0x2000000Au
/** "Access denied". */
#define ARVO_E_ACCESS_DENIED                        0x2000000Bu
/** "RS232 write data error". */
#define ARVO_E_RS232_WRITE_DATA                     0x21000001u
/** "RS232 read data error". */
#define ARVO_E_RS232_READ_DATA                      0x21000002u
/** "CAN receive frame error". */
#define ARVO_E_CAN_RECEIVE_FRAME                    0x22000001u
/** "CAN transmit frame error". */
#define ARVO_E_CAN_TRANSMIT_FRAME                   0x22000002u
/** "USB write data error". */
#define ARVO_E_USB_WRITE_DATA                       0x23000001u
/** "USB read data error". */
#define ARVO_E_USB_READ_DATA                        0x23000002u
/** "USB rescanning devices error". */
#define ARVO_E_USB_RESCAN                           0x23000003u
/** "USB reloading devices error". */
#define ARVO_E_USB_RELOAD                           0x23000004u
/** "HID write data error". */
#define ARVO_E_HID_WRITE_DATA                       0x24000001u
/** "HID read data error". */
#define ARVO_E_HID_READ_DATA                        0x24000002u
/** "Error writing EtherCAT Frame". */
#define ARVO_E_ETHERCAT_WRITE_FRAME                 0x25000001u
/** "Error reading EtherCAT Frame". */
#define ARVO_E_ETHERCAT_READ_FRAME                  0x25000002u
/** "Error writing TwinCAT-ADS Frame". */
#define ARVO_E_ADS_WRITE_FRAME                      0x26000001u
/** "Error reading TwinCAT-ADS Frame". */
#define ARVO_E_ADS_READ_FRAME                       0x26000002u

/** Serial protocol V1: "Negative acknowledge received". */
#define ARVO_E_SERIAL_V1_NEGATIVE_ACKNOWLEDGE       0x31000001u
/** Serial protocol V1: "Bad CRC received". */
#define ARVO_E_SERIAL_V1_BAD_CRC                    0x31000002u
/** Serial protocol V1: "Bad data received". */
#define ARVO_E_SERIAL_V1_BAD_DATA                   0x31000003u
/** CANopen: "SDO response not received". */
#define ARVO_E_CANOPEN_SDO_RESPONSE_NOT_RECEIVED    0x32000001u
/** CANopen: "Requested CAN frame not received". */
#define ARVO_E_CANOPEN_REQUESTED_FRAME_NOT_RECEIVED 0x32000002u
/** CANopen: "CAN frame not received". */
#define ARVO_E_CANOPEN_FRAME_NOT_RECEIVED           0x32000003u
/** Infoteam serial protocol: bad acknowledge received. */
#define ARVO_E_INFOTEAM_BAD_ACKNOWLEDGE             0x33000001u
/** Infoteam serial protocol: repeat acknowledge received. */
#define ARVO_E_INFOTEAM_REPEAT_ACKNOWLEDGE          0x33000002u
/** Infoteam serial protocol: bad CRC received. */
#define ARVO_E_INFOTEAM_BAD_CRC                     0x33000003u
/** Infoteam serial protocol: bad data received. */
#define ARVO_E_INFOTEAM_BAD_DATA                    0x33000004u
/** Infoteam serial protocol: chunk size too high. */
#define ARVO_E_INFOTEAM_CHUNK_SIZE_TOO_HIGH         0x33000005u
/** Serial protocol V2: "Stuffing error". */
#define ARVO_E_SERIAL_V2_STUFFING                   0x34000001u
/** Serial protocol V2: "Destuffing error". */
#define ARVO_E_SERIAL_V2_DESTUFFING                 0x34000002u
/** Serial protocol V2: "Bad CRC received". */
#define ARVO_E_SERIAL_V2_BAD_CRC                    0x34000003u
/** Serial protocol V2: "Bad data size received". */
#define ARVO_E_SERIAL_V2_BAD_DATA_SIZE_RECEIVED     0x34000004u
/** Serial protocol V2: "Bad data size written". */
#define ARVO_E_SERIAL_V2_BAD_DATA_SIZE_WRITTEN      0x34000005u
/** Serial protocol V2: "Serial data frame not written". */
#define ARVO_E_SERIAL_V2_FRAME_NOT_WRITTEN          0x34000006u
/** Serial protocol V2: "Serial data frame not received". */
#define ARVO_E_SERIAL_V2_FRAME_NOT_RECEIVED         0x34000007u
/** EtherCAT: "EtherCAT - Failed sent frame". */
#define ARVO_E_ETHERCAT_SEND_FRAME_FAILED           0x35000001u
/** EtherCAT: "EtherCAT - Failed receive frame". */
#define ARVO_E_ETHERCAT_RECEIVE_FRAME_FAILED        0x35000002u
/** EtherCAT: "EtherCAT - Frame not received". */
#define ARVO_E_ETHERCAT_FRAME_NOT_RECEIVED          0x35000003u

/** SDO abort: "Toggle error". */
#define ARVO_E_SDO_TOGGLE                           0x05030000u
/** SDO abort: "SDO timeout". */
#define ARVO_E_SDO_TIMEOUT                          0x05040000u
/** SDO abort: "Client/server specifier error". */
#define ARVO_E_SDO_COMMAND_SPECIFIER                0x05040001u
/** SDO abort: "Invalid block size". */
#define ARVO_E_SDO_INVALID_BLOCK_SIZE               0x05040002u
/** SDO abort: "Invalid sequence". */
#define ARVO_E_SDO_INVALID_SEQUENCE                 0x05040003u
/** SDO abort: "CRC error". */
#define ARVO_E_SDO_CRC                              0x05040004u
/** SDO abort: "Out of memory error". */
#define ARVO_E_SDO_OUT_OF_MEMORY                    0x05040005u
/** SDO abort: "Access error". */
#define ARVO_E_SDO_ACCESS                           0x06010000u
/** SDO abort: "Write only". */
#define ARVO_E_SDO_WRITE_ONLY                       0x06010001u
/** SDO abort: "Read only". */
#define ARVO_E_SDO_READ_ONLY                        0x06010002u
/** SDO abort: "Object does not exist". */
#define ARVO_E_SDO_OBJECT_DOES_NOT_EXIST            0x06020000u
/** SDO abort: "PDO mapping error". */
#define ARVO_E_SDO_PDO_MAPPING                      0x06040041u
/** SDO abort: "PDO length error". */
#define ARVO_E_SDO_PDO_LENGTH                       0x06040042u
/** SDO abort: "General parameter error". */
#define ARVO_E_SDO_GENERAL_PARAMETER                0x06040043u
/** SDO abort: "General internal Incompatibility error". */
#define ARVO_E_SDO_GENERAL_INCOMPATIBILITY          0x06040047u
/** SDO abort: "Hardware error". */
#define ARVO_E_SDO_HARDWARE                         0x06060000u
/** SDO abort: "Service parameter error". */
#define ARVO_E_SDO_SERVICE_PARAMETER                0x06070010u
/** SDO abort: "Service parameter too high". */
#define ARVO_E_SDO_SERVICE_PARAMETER_TOO_HIGH       0x06070012u
/** SDO abort: "Service Parameter too low". */
#define ARVO_E_SDO_SERVICE_PARAMETER_TOO_LOW        0x06070013u
/** SDO abort: "Object subindex error". */
#define ARVO_E_SDO_OBJECT_SUBINDEX                  0x06090011u
/** SDO abort: "Value range error". */
#define ARVO_E_SDO_VALUE_RANGE                      0x06090030u
/** SDO abort: "Value too high". */
#define ARVO_E_SDO_VALUE_TOO_HIGH                   0x06090031u
/** SDO abort: "Value too low". */
#define ARVO_E_SDO_VALUE_TOO_LOW                    0x06090032u
/** SDO abort: "Maximum less minimum error". */
#define ARVO_E_SDO_MAXIMUM_LESS_MINIMUM             0x06090036u
/** SDO abort: "General error". */
#define ARVO_E_SDO_GENERAL                          0x08000000u
/** SDO abort: "Transfer or store error". */
#define ARVO_E_SDO_TRANSFER_OR_STORE                0x08000020u
/** SDO abort: "Local control error". */
#define ARVO_E_SDO_LOCAL_CONTROL                    0x08000021u
/** SDO abort: "Wrong device state". */
#define ARVO_E_SDO_WRONG_DEVICE_STATE               0x08000022u

/** "Bad data size received" (found in a device answer). */
#define ARVO_E_BAD_DATA_SIZE_RECEIVED               0x51000001u
/** "Homing Error". */
#define ARVO_E_HOMING                               0x51000002u
/** "Bad EtherCAT SII Category Type". */
#define ARVO_E_BAD_SII_CATEGORY_TYPE                0x51000003u
/** "Bad EtherCAT SII String Table". */
#define ARVO_E_BAD_SII_STRING_TABLE                 0x51000004u
/** "Parameter Store Error". */
#define ARVO_E_PARAMETER_STORE                      0x51000005u
/** "Parameter Restore Error". */
#define ARVO_E_PARAMETER_RESTORE                    0x51000006u
/** "Sensor configuration not supported". */
#define ARVO_E_SENSOR_CONFIGURATION_NOT_SUPPORTED   0x51000007u
/** "Sensor configuration unknown". */
#define ARVO_E_SENSOR_CONFIGURATION_UNKNOWN         0x51000008u
/** "Configuration not supported". */
#define ARVO_E_CONFIGURATION_NOT_SUPPORTED          0x51000009u
/** "Digital input mask not supported". */
#define ARVO_E_DIGITAL_INPUT_MASK_NOT_SUPPORTED     0x5100000Au
/** "Controller gain not supported". */
#define ARVO_E_CONTROLLER_GAIN_NOT_SUPPORTED        0x5100000Bu

/* ---------------------------------------------------------------------------------------------
 * Argument values
 * ------------------------------------------------------------------------------------------- */

/** Operation mode: profile position (VCS_SetOperationMode, VCS_GetOperationMode). */
#define ARVO_OMD_PROFILE_POSITION_MODE        ((int8_t)1)
/** Operation mode: profile velocity. */
#define ARVO_OMD_PROFILE_VELOCITY_MODE        ((int8_t)3)
/** Operation mode: homing. */
#define ARVO_OMD_HOMING_MODE                  ((int8_t)6)
/** Operation mode: interpolated position. */
#define ARVO_OMD_INTERPOLATED_POSITION_MODE   ((int8_t)7)
/** Operation mode: position (set point written directly). */
#define ARVO_OMD_POSITION_MODE                ((int8_t)-1)
/** Operation mode: velocity (set point written directly). */
#define ARVO_OMD_VELOCITY_MODE                ((int8_t)-2)
/** Operation mode: current (set point written directly). */
#define ARVO_OMD_CURRENT_MODE                 ((int8_t)-3)
/** Operation mode: master encoder. */
#define ARVO_OMD_MASTER_ENCODER_MODE          ((int8_t)-5)
/** Operation mode: step/direction. */
#define ARVO_OMD_STEP_DIRECTION_MODE          ((int8_t)-6)

/** Device state: disabled (VCS_SetState, VCS_GetState). */
#define ARVO_ST_DISABLED                      ((uint16_t)0)
/** Device state: enabled. */
#define ARVO_ST_ENABLED                       ((uint16_t)1)
/** Device state: quick stop. */
#define ARVO_ST_QUICKSTOP                     ((uint16_t)2)
/** Device state: fault (only reported by VCS_GetState, never set). */
#define ARVO_ST_FAULT                         ((uint16_t)3)

/** Homing method: the actual position becomes the home position (VCS_FindHome). */
#define ARVO_HM_ACTUAL_POSITION               ((int8_t)35)

/** NMT command specifier: start remote node (VCS_SendNMTService). */
#define ARVO_NMT_START_REMOTE_NODE            ((uint16_t)1)
/** NMT command specifier: stop remote node. */
#define ARVO_NMT_STOP_REMOTE_NODE             ((uint16_t)2)
/** NMT command specifier: enter pre-operational. */
#define ARVO_NMT_ENTER_PRE_OPERATIONAL        ((uint16_t)128)
/** NMT command specifier: reset node. */
#define ARVO_NMT_RESET_NODE                   ((uint16_t)129)
/** NMT command specifier: reset communication. */
#define ARVO_NMT_RESET_COMMUNICATION          ((uint16_t)130)

/* ---------------------------------------------------------------------------------------------
 * Communication: open, close, key handles, settings, names, selections, library information
 * ------------------------------------------------------------------------------------------- */

/** Opens a path (device, protocol stack, interface, port; names trimmed); its key handle, 0 on failure. */
ARVO_API ArvoHandle VCS_OpenDevice(const char* DeviceName, const char* ProtocolStackName,
    const char* InterfaceName, const char* PortName, unsigned int* pErrorCode);
/** Closes one device; closing the last open device releases the library's communication objects. */
ARVO_API ArvoBool VCS_CloseDevice(ArvoHandle KeyHandle, unsigned int* pErrorCode);
/** Closes every open device and sub-device. */
ARVO_API ArvoBool VCS_CloseAllDevices(unsigned int* pErrorCode);
/** Opens a sub-device behind the open gateway device DeviceHandle; its key handle, 0 on failure. */
ARVO_API ArvoHandle VCS_OpenSubDevice(ArvoHandle DeviceHandle, const char* DeviceName,
    const char* ProtocolStackName, unsigned int* pErrorCode);
/** Closes one sub-device. */
ARVO_API ArvoBool VCS_CloseSubDevice(ArvoHandle KeyHandle, unsigned int* pErrorCode);
/** Closes every sub-device of the gateway device DeviceHandle. */
ARVO_API ArvoBool VCS_CloseAllSubDevices(ArvoHandle DeviceHandle, unsigned int* pErrorCode);
/** Finds the key handle of an already open path (names compared untrimmed). */
ARVO_API ArvoBool VCS_GetKeyHandle(const char* DeviceName, const char* ProtocolStackName,
    const char* InterfaceName, const char* PortName, ArvoHandle* pKeyHandle, unsigned int* pErrorCode);
/** Sets the bit rate (bit/s) and timeout (ms) of a key handle's protocol stack. */
ARVO_API ArvoBool VCS_SetProtocolStackSettings(ArvoHandle KeyHandle, uint32_t Baudrate, uint32_t Timeout,
    unsigned int* pErrorCode);
/** Reads the bit rate (bit/s) and timeout (ms) of a key handle's protocol stack. */
ARVO_API ArvoBool VCS_GetProtocolStackSettings(ArvoHandle KeyHandle, uint32_t* pBaudrate, uint32_t* pTimeout,
    unsigned int* pErrorCode);
/** Sets the CAN bit rate of a gateway device. */
ARVO_API ArvoBool VCS_SetGatewaySettings(ArvoHandle KeyHandle, uint32_t Baudrate, unsigned int* pErrorCode);
/** Reads the CAN bit rate of a gateway device. */
ARVO_API ArvoBool VCS_GetGatewaySettings(ArvoHandle KeyHandle, uint32_t* pBaudrate, unsigned int* pErrorCode);
/** Copies the device name of a key handle into a buffer of MaxStrSize bytes. */
ARVO_API ArvoBool VCS_GetDeviceName(ArvoHandle KeyHandle, char* pDeviceName, uint16_t MaxStrSize,
    unsigned int* pErrorCode);
/** Copies the protocol stack name of a key handle into a buffer of MaxStrSize bytes. */
ARVO_API ArvoBool VCS_GetProtocolStackName(ArvoHandle KeyHandle, char* pProtocolStackName,
    uint16_t MaxStrSize, unsigned int* pErrorCode);
/** Copies the interface name of a key handle into a buffer of MaxStrSize bytes. */
ARVO_API ArvoBool VCS_GetInterfaceName(ArvoHandle KeyHandle, char* pInterfaceName, uint16_t MaxStrSize,
    unsigned int* pErrorCode);
/** Copies the port name of a key handle into a buffer of MaxStrSize bytes. */
ARVO_API ArvoBool VCS_GetPortName(ArvoHandle KeyHandle, char* pPortName, uint16_t MaxStrSize,
    unsigned int* pErrorCode);
/** Hands out the device names one per call: start with StartOfSelection nonzero, continue with 0. */
ARVO_API ArvoBool VCS_GetDeviceNameSelection(ArvoBool StartOfSelection, char* pDeviceNameSel,
    uint16_t MaxStrSize, ArvoBool* pEndOfSelection, unsigned int* pErrorCode);
/** Hands out the protocol stack names of a device one per call. */
ARVO_API ArvoBool VCS_GetProtocolStackNameSelection(const char* DeviceName, ArvoBool StartOfSelection,
    char* pProtocolStackNameSel, uint16_t MaxStrSize, ArvoBool* pEndOfSelection, unsigned int* pErrorCode);
/** Hands out the interface names of a device and protocol stack one per call. */
ARVO_API ArvoBool VCS_GetInterfaceNameSelection(const char* DeviceName, const char* ProtocolStackName,
    ArvoBool StartOfSelection, char* pInterfaceNameSel, uint16_t MaxStrSize, ArvoBool* pEndOfSelection,
    unsigned int* pErrorCode);
/** Hands out the port names of a device, protocol stack and interface one per call. */
ARVO_API ArvoBool VCS_GetPortNameSelection(const char* DeviceName, const char* ProtocolStackName,
    const char* InterfaceName, ArvoBool StartOfSelection, char* pPortSel, uint16_t MaxStrSize,
    ArvoBool* pEndOfSelection, unsigned int* pErrorCode);
/** Hands out the bit rates (bit/s) of a path one per call. */
ARVO_API ArvoBool VCS_GetBaudrateSelection(const char* DeviceName, const char* ProtocolStackName,
    const char* InterfaceName, const char* PortName, ArvoBool StartOfSelection, uint32_t* pBaudrateSel,
    ArvoBool* pEndOfSelection, unsigned int* pErrorCode);
/** Makes the interface look for its ports again before the next port name selection. */
ARVO_API ArvoBool VCS_ResetPortNameSelection(const char* DeviceName, const char* ProtocolStackName,
    const char* InterfaceName, unsigned int* pErrorCode);
/** Copies the library's product name and version text into the two buffers. */
ARVO_API ArvoBool VCS_GetDriverInfo(char* pLibraryName, uint16_t MaxStrNameSize, char* pLibraryVersion,
    uint16_t MaxStrVersionSize, unsigned int* pErrorCode);
/** Reads the hardware and software version, application number and application version of a node. */
ARVO_API ArvoBool VCS_GetVersion(ArvoHandle KeyHandle, uint16_t NodeId, uint16_t* pHardwareVersion,
    uint16_t* pSoftwareVersion, uint16_t* pApplicationNumber, uint16_t* pApplicationVersion,
    unsigned int* pErrorCode);
/** Copies the text of an error code into a buffer of MaxStrSize bytes; 0 for a code without text. */
ARVO_API ArvoBool VCS_GetErrorInfo(unsigned int ErrorCodeValue, char* pErrorInfo, uint16_t MaxStrSize);

/* ---------------------------------------------------------------------------------------------
 * Communication search
 * ------------------------------------------------------------------------------------------- */

/** Searches the offered paths in a dialog; the device found stays open under *pKeyHandle. */
ARVO_API ArvoBool VCS_FindDeviceCommunicationSettings(ArvoHandle* pKeyHandle, char* pDeviceName,
    char* pProtocolStackName, char* pInterfaceName, char* pPortName, uint16_t SizeName, uint32_t* pBaudrate,
    uint32_t* pTimeout, uint16_t* pNodeId, int DialogMode, unsigned int* pErrorCode);
/** Searches the sub-devices behind the gateway device DeviceHandle in a dialog and opens the one found. */
ARVO_API ArvoBool VCS_FindSubDeviceCommunicationSettings(ArvoHandle DeviceHandle, ArvoHandle* pKeyHandle,
    char* pDeviceName, char* pProtocolStackName, uint16_t SizeName, uint32_t* pBaudrate, uint16_t* pNodeId,
    int DialogMode, unsigned int* pErrorCode);

/* ---------------------------------------------------------------------------------------------
 * Object dictionary
 * ------------------------------------------------------------------------------------------- */

/** Reads NbOfBytesToRead bytes of object ObjectIndex/ObjectSubIndex into pData. */
ARVO_API ArvoBool VCS_GetObject(ArvoHandle KeyHandle, uint16_t NodeId, uint16_t ObjectIndex,
    uint8_t ObjectSubIndex, void* pData, uint32_t NbOfBytesToRead, uint32_t* pNbOfBytesRead,
    unsigned int* pErrorCode);
/** Writes NbOfBytesToWrite bytes from pData into object ObjectIndex/ObjectSubIndex. */
ARVO_API ArvoBool VCS_SetObject(ArvoHandle KeyHandle, uint16_t NodeId, uint16_t ObjectIndex,
    uint8_t ObjectSubIndex, const void* pData, uint32_t NbOfBytesToWrite, uint32_t* pNbOfBytesWritten,
    unsigned int* pErrorCode);
/** Restores the node's default parameters. */
ARVO_API ArvoBool VCS_Restore(ArvoHandle KeyHandle, uint16_t NodeId, unsigned int* pErrorCode);
/** Stores the node's parameters in its non-volatile memory. */
ARVO_API ArvoBool VCS_Store(ArvoHandle KeyHandle, uint16_t NodeId, unsigned int* pErrorCode);

/* ---------------------------------------------------------------------------------------------
 * Parameter export/import, firmware update, dialogs
 * ------------------------------------------------------------------------------------------- */

/** Imports a parameter file into the node (never asks before overwriting). Fails
 *  ARVO_E_BAD_PARAMETER for a file it refuses (nothing written), the device's code where the
 *  device failed, ARVO_E_FILE_FORMAT_NOT_SUPPORTED for a file kind the family has no import of,
 *  ARVO_E_COMMAND_FAILED otherwise (a Cancel too); the log's "Error" line gives the reason. */
ARVO_API ArvoBool VCS_ImportParameter(ArvoHandle KeyHandle, uint16_t NodeId, const char* ParameterFileName,
    ArvoBool ShowDlg, ArvoBool ShowMsg, unsigned int* pErrorCode);
/** Exports the node's parameters to a file, with firmware file, author and comment recorded in it.
 *  Fails with the codes VCS_ImportParameter gives: ARVO_E_BAD_PARAMETER for a file it cannot store. */
ARVO_API ArvoBool VCS_ExportParameter(ArvoHandle KeyHandle, uint16_t NodeId, const char* ParameterFileName,
    const char* BinaryFile, const char* UserID, const char* Comment, ArvoBool ShowDlg, ArvoBool ShowMsg,
    unsigned int* pErrorCode);
/** Downloads a firmware package into the node. */
ARVO_API ArvoBool VCS_UpdateFirmware(ArvoHandle KeyHandle, uint16_t NodeId, const char* BinaryFile,
    ArvoBool ShowDlg, ArvoBool ShowHistory, ArvoBool ShowMsg, unsigned int* pErrorCode);
/** Lets the user choose and open a path in a dialog; returns its key handle, 0 when none was opened. */
ARVO_API ArvoHandle VCS_OpenDeviceDlg(unsigned int* pErrorCode);
/** Lets the user open a sub-device behind the gateway DeviceHandle in a dialog; its key handle. */
ARVO_API ArvoHandle VCS_OpenSubDeviceDlg(ArvoHandle DeviceHandle, unsigned int* pErrorCode);
/** Shows the data recorder's recorded channels in a dialog. */
ARVO_API ArvoBool VCS_ShowChannelDataDlg(ArvoHandle KeyHandle, uint16_t NodeId, unsigned int* pErrorCode);
/** Writes the recorded channels to a file whose extension (".csv", ".rda", ".txt") selects the format. */
ARVO_API ArvoBool VCS_ExportChannelDataToFile(ArvoHandle KeyHandle, uint16_t NodeId, const char* FileName,
    unsigned int* pErrorCode);

/* ---------------------------------------------------------------------------------------------
 * Operation mode
 * ------------------------------------------------------------------------------------------- */

/** Selects the node's operation mode (ARVO_OMD_*). */
ARVO_API ArvoBool VCS_SetOperationMode(ArvoHandle KeyHandle, uint16_t NodeId, int8_t Mode,
    unsigned int* pErrorCode);
/** Reads the node's operation mode (ARVO_OMD_*). */
ARVO_API ArvoBool VCS_GetOperationMode(ArvoHandle KeyHandle, uint16_t NodeId, int8_t* pMode,
    unsigned int* pErrorCode);

/* ---------------------------------------------------------------------------------------------
 * State machine and errors
 * ------------------------------------------------------------------------------------------- */

/** Resets the node and waits for it to reboot. */
ARVO_API ArvoBool VCS_ResetDevice(ArvoHandle KeyHandle, uint16_t NodeId, unsigned int* pErrorCode);
/** Brings the node into state ARVO_ST_DISABLED, ARVO_ST_ENABLED or ARVO_ST_QUICKSTOP. */
ARVO_API ArvoBool VCS_SetState(ArvoHandle KeyHandle, uint16_t NodeId, uint16_t State,
    unsigned int* pErrorCode);
/** Enables the node. */
ARVO_API ArvoBool VCS_SetEnableState(ArvoHandle KeyHandle, uint16_t NodeId, unsigned int* pErrorCode);
/** Disables the node. */
ARVO_API ArvoBool VCS_SetDisableState(ArvoHandle KeyHandle, uint16_t NodeId, unsigned int* pErrorCode);
/** Brings the node into quick stop. */
ARVO_API ArvoBool VCS_SetQuickStopState(ArvoHandle KeyHandle, uint16_t NodeId, unsigned int* pErrorCode);
/** Clears the node's fault state. */
ARVO_API ArvoBool VCS_ClearFault(ArvoHandle KeyHandle, uint16_t NodeId, unsigned int* pErrorCode);
/** Reads the node's state (ARVO_ST_*). */
ARVO_API ArvoBool VCS_GetState(ArvoHandle KeyHandle, uint16_t NodeId, uint16_t* pState,
    unsigned int* pErrorCode);
/** Tells whether the node is enabled. */
ARVO_API ArvoBool VCS_GetEnableState(ArvoHandle KeyHandle, uint16_t NodeId, ArvoBool* pIsEnabled,
    unsigned int* pErrorCode);
/** Tells whether the node is disabled. */
ARVO_API ArvoBool VCS_GetDisableState(ArvoHandle KeyHandle, uint16_t NodeId, ArvoBool* pIsDisabled,
    unsigned int* pErrorCode);
/** Tells whether the node is in quick stop. */
ARVO_API ArvoBool VCS_GetQuickStopState(ArvoHandle KeyHandle, uint16_t NodeId, ArvoBool* pIsQuickStopped,
    unsigned int* pErrorCode);
/** Tells whether the node is in fault. */
ARVO_API ArvoBool VCS_GetFaultState(ArvoHandle KeyHandle, uint16_t NodeId, ArvoBool* pIsInFault,
    unsigned int* pErrorCode);
/** Reads the number of entries in the node's error history. */
ARVO_API ArvoBool VCS_GetNbOfDeviceError(ArvoHandle KeyHandle, uint16_t NodeId, uint8_t* pNbDeviceError,
    unsigned int* pErrorCode);
/** Reads entry ErrorNumber of the node's error history. */
ARVO_API ArvoBool VCS_GetDeviceErrorCode(ArvoHandle KeyHandle, uint16_t NodeId, uint8_t ErrorNumber,
    uint32_t* pDeviceErrorCode, unsigned int* pErrorCode);

/* ---------------------------------------------------------------------------------------------
 * Motion information
 * ------------------------------------------------------------------------------------------- */

/** Tells whether the node has reached its target. */
ARVO_API ArvoBool VCS_GetMovementState(ArvoHandle KeyHandle, uint16_t NodeId, ArvoBool* pTargetReached,
    unsigned int* pErrorCode);
/** Reads the actual position. */
ARVO_API ArvoBool VCS_GetPositionIs(ArvoHandle KeyHandle, uint16_t NodeId, int32_t* pPositionIs,
    unsigned int* pErrorCode);
/** Reads the actual velocity. */
ARVO_API ArvoBool VCS_GetVelocityIs(ArvoHandle KeyHandle, uint16_t NodeId, int32_t* pVelocityIs,
    unsigned int* pErrorCode);
/** Reads the averaged actual velocity. */
ARVO_API ArvoBool VCS_GetVelocityIsAveraged(ArvoHandle KeyHandle, uint16_t NodeId,
    int32_t* pVelocityIsAveraged, unsigned int* pErrorCode);
/** Reads the actual current. */
ARVO_API ArvoBool VCS_GetCurrentIs(ArvoHandle KeyHandle, uint16_t NodeId, int16_t* pCurrentIs,
    unsigned int* pErrorCode);
/** Reads the averaged actual current. */
ARVO_API ArvoBool VCS_GetCurrentIsAveraged(ArvoHandle KeyHandle, uint16_t NodeId, int16_t* pCurrentIsAveraged,
    unsigned int* pErrorCode);
/** Waits at most Timeout ms until the node reports its target reached. */
ARVO_API ArvoBool VCS_WaitForTargetReached(ArvoHandle KeyHandle, uint16_t NodeId, uint32_t Timeout,
    unsigned int* pErrorCode);

/* ---------------------------------------------------------------------------------------------
 * Profile position mode
 * ------------------------------------------------------------------------------------------- */

/** Switches the node to profile position mode. */
ARVO_API ArvoBool VCS_ActivateProfilePositionMode(ArvoHandle KeyHandle, uint16_t NodeId,
    unsigned int* pErrorCode);
/** Sets the velocity, acceleration and deceleration of position moves. */
ARVO_API ArvoBool VCS_SetPositionProfile(ArvoHandle KeyHandle, uint16_t NodeId, uint32_t ProfileVelocity,
    uint32_t ProfileAcceleration, uint32_t ProfileDeceleration, unsigned int* pErrorCode);
/** Reads the velocity, acceleration and deceleration of position moves. */
ARVO_API ArvoBool VCS_GetPositionProfile(ArvoHandle KeyHandle, uint16_t NodeId, uint32_t* pProfileVelocity,
    uint32_t* pProfileAcceleration, uint32_t* pProfileDeceleration, unsigned int* pErrorCode);
/** Starts a move to TargetPosition, absolute or relative, now or after the current move. */
ARVO_API ArvoBool VCS_MoveToPosition(ArvoHandle KeyHandle, uint16_t NodeId, int32_t TargetPosition,
    ArvoBool Absolute, ArvoBool Immediately, unsigned int* pErrorCode);
/** Reads the target position. */
ARVO_API ArvoBool VCS_GetTargetPosition(ArvoHandle KeyHandle, uint16_t NodeId, int32_t* pTargetPosition,
    unsigned int* pErrorCode);
/** Stops a position move. */
ARVO_API ArvoBool VCS_HaltPositionMovement(ArvoHandle KeyHandle, uint16_t NodeId, unsigned int* pErrorCode);
/** Enables the position window (width and time within which a target counts as reached). */
ARVO_API ArvoBool VCS_EnablePositionWindow(ArvoHandle KeyHandle, uint16_t NodeId, uint32_t PositionWindow,
    uint16_t PositionWindowTime, unsigned int* pErrorCode);
/** Disables the position window. */
ARVO_API ArvoBool VCS_DisablePositionWindow(ArvoHandle KeyHandle, uint16_t NodeId, unsigned int* pErrorCode);

/* ---------------------------------------------------------------------------------------------
 * Profile velocity mode
 * ------------------------------------------------------------------------------------------- */

/** Switches the node to profile velocity mode. */
ARVO_API ArvoBool VCS_ActivateProfileVelocityMode(ArvoHandle KeyHandle, uint16_t NodeId,
    unsigned int* pErrorCode);
/** Sets the acceleration and deceleration of velocity moves. */
ARVO_API ArvoBool VCS_SetVelocityProfile(ArvoHandle KeyHandle, uint16_t NodeId, uint32_t ProfileAcceleration,
    uint32_t ProfileDeceleration, unsigned int* pErrorCode);
/** Reads the acceleration and deceleration of velocity moves. */
ARVO_API ArvoBool VCS_GetVelocityProfile(ArvoHandle KeyHandle, uint16_t NodeId,
    uint32_t* pProfileAcceleration, uint32_t* pProfileDeceleration, unsigned int* pErrorCode);
/** Starts running at TargetVelocity. */
ARVO_API ArvoBool VCS_MoveWithVelocity(ArvoHandle KeyHandle, uint16_t NodeId, int32_t TargetVelocity,
    unsigned int* pErrorCode);
/** Reads the target velocity. */
ARVO_API ArvoBool VCS_GetTargetVelocity(ArvoHandle KeyHandle, uint16_t NodeId, int32_t* pTargetVelocity,
    unsigned int* pErrorCode);
/** Stops a velocity move. */
ARVO_API ArvoBool VCS_HaltVelocityMovement(ArvoHandle KeyHandle, uint16_t NodeId, unsigned int* pErrorCode);
/** Enables the velocity window (width and time within which a velocity counts as reached). */
ARVO_API ArvoBool VCS_EnableVelocityWindow(ArvoHandle KeyHandle, uint16_t NodeId, uint32_t VelocityWindow,
    uint16_t VelocityWindowTime, unsigned int* pErrorCode);
/** Disables the velocity window. */
ARVO_API ArvoBool VCS_DisableVelocityWindow(ArvoHandle KeyHandle, uint16_t NodeId, unsigned int* pErrorCode);

/* ---------------------------------------------------------------------------------------------
 * Homing mode
 * ------------------------------------------------------------------------------------------- */

/** Switches the node to homing mode. */
ARVO_API ArvoBool VCS_ActivateHomingMode(ArvoHandle KeyHandle, uint16_t NodeId, unsigned int* pErrorCode);
/** Sets the homing acceleration, speeds, offset, current threshold and home position. */
ARVO_API ArvoBool VCS_SetHomingParameter(ArvoHandle KeyHandle, uint16_t NodeId, uint32_t HomingAcceleration,
    uint32_t SpeedSwitch, uint32_t SpeedIndex, int32_t HomeOffset, uint16_t CurrentThreshold,
    int32_t HomePosition, unsigned int* pErrorCode);
/** Reads the homing acceleration, speeds, offset, current threshold and home position. */
ARVO_API ArvoBool VCS_GetHomingParameter(ArvoHandle KeyHandle, uint16_t NodeId, uint32_t* pHomingAcceleration,
    uint32_t* pSpeedSwitch, uint32_t* pSpeedIndex, int32_t* pHomeOffset, uint16_t* pCurrentThreshold,
    int32_t* pHomePosition, unsigned int* pErrorCode);
/** Starts homing with HomingMethod (for example ARVO_HM_ACTUAL_POSITION). */
ARVO_API ArvoBool VCS_FindHome(ArvoHandle KeyHandle, uint16_t NodeId, int8_t HomingMethod,
    unsigned int* pErrorCode);
/** Stops homing. */
ARVO_API ArvoBool VCS_StopHoming(ArvoHandle KeyHandle, uint16_t NodeId, unsigned int* pErrorCode);
/** Makes the actual position of an enabled node read HomePosition; the operation mode is kept. */
ARVO_API ArvoBool VCS_DefinePosition(ArvoHandle KeyHandle, uint16_t NodeId, int32_t HomePosition,
    unsigned int* pErrorCode);
/** Waits at most Timeout ms until homing is attained. */
ARVO_API ArvoBool VCS_WaitForHomingAttained(ArvoHandle KeyHandle, uint16_t NodeId, uint32_t Timeout,
    unsigned int* pErrorCode);
/** Tells whether homing is attained and whether it ended in error. */
ARVO_API ArvoBool VCS_GetHomingState(ArvoHandle KeyHandle, uint16_t NodeId, ArvoBool* pHomingAttained,
    ArvoBool* pHomingError, unsigned int* pErrorCode);

/* ---------------------------------------------------------------------------------------------
 * Interpolated position mode
 * ------------------------------------------------------------------------------------------- */

/** Switches the node to interpolated position mode. */
ARVO_API ArvoBool VCS_ActivateInterpolatedPositionMode(ArvoHandle KeyHandle, uint16_t NodeId,
    unsigned int* pErrorCode);
/** Sets the underflow and overflow warning limits of the trajectory buffer. */
ARVO_API ArvoBool VCS_SetIpmBufferParameter(ArvoHandle KeyHandle, uint16_t NodeId,
    uint16_t UnderflowWarningLimit, uint16_t OverflowWarningLimit, unsigned int* pErrorCode);
/** Reads the warning limits and the size of the trajectory buffer. */
ARVO_API ArvoBool VCS_GetIpmBufferParameter(ArvoHandle KeyHandle, uint16_t NodeId,
    uint16_t* pUnderflowWarningLimit, uint16_t* pOverflowWarningLimit, uint32_t* pMaxBufferSize,
    unsigned int* pErrorCode);
/** Empties the trajectory buffer. */
ARVO_API ArvoBool VCS_ClearIpmBuffer(ArvoHandle KeyHandle, uint16_t NodeId, unsigned int* pErrorCode);
/** Reads the free room in the trajectory buffer. */
ARVO_API ArvoBool VCS_GetFreeIpmBufferSize(ArvoHandle KeyHandle, uint16_t NodeId, uint32_t* pBufferSize,
    unsigned int* pErrorCode);
/** Appends one position-velocity-time point (signed values pass as their bytes) to the trajectory buffer. */
ARVO_API ArvoBool VCS_AddPvtValueToIpmBuffer(ArvoHandle KeyHandle, uint16_t NodeId, uint32_t Position,
    uint32_t Velocity, uint8_t Time, unsigned int* pErrorCode);
/** Starts the trajectory. */
ARVO_API ArvoBool VCS_StartIpmTrajectory(ArvoHandle KeyHandle, uint16_t NodeId, unsigned int* pErrorCode);
/** Stops the trajectory. */
ARVO_API ArvoBool VCS_StopIpmTrajectory(ArvoHandle KeyHandle, uint16_t NodeId, unsigned int* pErrorCode);
/** Reads the trajectory's running flag and its eight warning and error flags. */
ARVO_API ArvoBool VCS_GetIpmStatus(ArvoHandle KeyHandle, uint16_t NodeId, ArvoBool* pTrajectoryRunning,
    ArvoBool* pIsUnderflowWarning, ArvoBool* pIsOverflowWarning, ArvoBool* pIsVelocityWarning,
    ArvoBool* pIsAccelerationWarning, ArvoBool* pIsUnderflowError, ArvoBool* pIsOverflowError,
    ArvoBool* pIsVelocityError, ArvoBool* pIsAccelerationError, unsigned int* pErrorCode);

/* ---------------------------------------------------------------------------------------------
 * Position mode
 * ------------------------------------------------------------------------------------------- */

/** Switches the node to position mode. */
ARVO_API ArvoBool VCS_ActivatePositionMode(ArvoHandle KeyHandle, uint16_t NodeId, unsigned int* pErrorCode);
/** Sets the position set point. */
ARVO_API ArvoBool VCS_SetPositionMust(ArvoHandle KeyHandle, uint16_t NodeId, int32_t PositionMust,
    unsigned int* pErrorCode);
/** Reads the position set point. */
ARVO_API ArvoBool VCS_GetPositionMust(ArvoHandle KeyHandle, uint16_t NodeId, int32_t* pPositionMust,
    unsigned int* pErrorCode);
/** Takes the position set point from an analog input with scaling and offset. */
ARVO_API ArvoBool VCS_ActivateAnalogPositionSetpoint(ArvoHandle KeyHandle, uint16_t NodeId,
    uint16_t AnalogInputNumber, float Scaling, int32_t Offset, unsigned int* pErrorCode);
/** Releases an analog input from the position set point. */
ARVO_API ArvoBool VCS_DeactivateAnalogPositionSetpoint(ArvoHandle KeyHandle, uint16_t NodeId,
    uint16_t AnalogInputNumber, unsigned int* pErrorCode);
/** Enables the analog position set point. */
ARVO_API ArvoBool VCS_EnableAnalogPositionSetpoint(ArvoHandle KeyHandle, uint16_t NodeId,
    unsigned int* pErrorCode);
/** Disables the analog position set point. */
ARVO_API ArvoBool VCS_DisableAnalogPositionSetpoint(ArvoHandle KeyHandle, uint16_t NodeId,
    unsigned int* pErrorCode);

/* ---------------------------------------------------------------------------------------------
 * Velocity mode
 * ------------------------------------------------------------------------------------------- */

/** Switches the node to velocity mode. */
ARVO_API ArvoBool VCS_ActivateVelocityMode(ArvoHandle KeyHandle, uint16_t NodeId, unsigned int* pErrorCode);
/** Sets the velocity set point. */
ARVO_API ArvoBool VCS_SetVelocityMust(ArvoHandle KeyHandle, uint16_t NodeId, int32_t VelocityMust,
    unsigned int* pErrorCode);
/** Reads the velocity set point. */
ARVO_API ArvoBool VCS_GetVelocityMust(ArvoHandle KeyHandle, uint16_t NodeId, int32_t* pVelocityMust,
    unsigned int* pErrorCode);
/** Takes the velocity set point from an analog input with scaling and offset. */
ARVO_API ArvoBool VCS_ActivateAnalogVelocitySetpoint(ArvoHandle KeyHandle, uint16_t NodeId,
    uint16_t AnalogInputNumber, float Scaling, int32_t Offset, unsigned int* pErrorCode);
/** Releases an analog input from the velocity set point. */
ARVO_API ArvoBool VCS_DeactivateAnalogVelocitySetpoint(ArvoHandle KeyHandle, uint16_t NodeId,
    uint16_t AnalogInputNumber, unsigned int* pErrorCode);
/** Enables the analog velocity set point. */
ARVO_API ArvoBool VCS_EnableAnalogVelocitySetpoint(ArvoHandle KeyHandle, uint16_t NodeId,
    unsigned int* pErrorCode);
/** Disables the analog velocity set point. */
ARVO_API ArvoBool VCS_DisableAnalogVelocitySetpoint(ArvoHandle KeyHandle, uint16_t NodeId,
    unsigned int* pErrorCode);

/* ---------------------------------------------------------------------------------------------
 * Current mode
 * ------------------------------------------------------------------------------------------- */

/** Switches the node to current mode. */
ARVO_API ArvoBool VCS_ActivateCurrentMode(ArvoHandle KeyHandle, uint16_t NodeId, unsigned int* pErrorCode);
/** Sets the current set point. */
ARVO_API ArvoBool VCS_SetCurrentMust(ArvoHandle KeyHandle, uint16_t NodeId, int16_t CurrentMust,
    unsigned int* pErrorCode);
/** Reads the current set point. */
ARVO_API ArvoBool VCS_GetCurrentMust(ArvoHandle KeyHandle, uint16_t NodeId, int16_t* pCurrentMust,
    unsigned int* pErrorCode);
/** Takes the current set point from an analog input with scaling and offset. */
ARVO_API ArvoBool VCS_ActivateAnalogCurrentSetpoint(ArvoHandle KeyHandle, uint16_t NodeId,
    uint16_t AnalogInputNumber, float Scaling, int16_t Offset, unsigned int* pErrorCode);
/** Releases an analog input from the current set point. */
ARVO_API ArvoBool VCS_DeactivateAnalogCurrentSetpoint(ArvoHandle KeyHandle, uint16_t NodeId,
    uint16_t AnalogInputNumber, unsigned int* pErrorCode);
/** Enables the analog current set point. */
ARVO_API ArvoBool VCS_EnableAnalogCurrentSetpoint(ArvoHandle KeyHandle, uint16_t NodeId,
    unsigned int* pErrorCode);
/** Disables the analog current set point. */
ARVO_API ArvoBool VCS_DisableAnalogCurrentSetpoint(ArvoHandle KeyHandle, uint16_t NodeId,
    unsigned int* pErrorCode);

/* ---------------------------------------------------------------------------------------------
 * Master encoder and step/direction modes
 * ------------------------------------------------------------------------------------------- */

/** Switches the node to master encoder mode. */
ARVO_API ArvoBool VCS_ActivateMasterEncoderMode(ArvoHandle KeyHandle, uint16_t NodeId,
    unsigned int* pErrorCode);
/** Sets the scaling, polarity and limits of master encoder mode. */
ARVO_API ArvoBool VCS_SetMasterEncoderParameter(ArvoHandle KeyHandle, uint16_t NodeId,
    uint16_t ScalingNumerator, uint16_t ScalingDenominator, uint8_t Polarity, uint32_t MaxVelocity,
    uint32_t MaxAcceleration, unsigned int* pErrorCode);
/** Reads the scaling, polarity and limits of master encoder mode. */
ARVO_API ArvoBool VCS_GetMasterEncoderParameter(ArvoHandle KeyHandle, uint16_t NodeId,
    uint16_t* pScalingNumerator, uint16_t* pScalingDenominator, uint8_t* pPolarity, uint32_t* pMaxVelocity,
    uint32_t* pMaxAcceleration, unsigned int* pErrorCode);
/** Switches the node to step/direction mode. */
ARVO_API ArvoBool VCS_ActivateStepDirectionMode(ArvoHandle KeyHandle, uint16_t NodeId,
    unsigned int* pErrorCode);
/** Sets the scaling, polarity and limits of step/direction mode. */
ARVO_API ArvoBool VCS_SetStepDirectionParameter(ArvoHandle KeyHandle, uint16_t NodeId,
    uint16_t ScalingNumerator, uint16_t ScalingDenominator, uint8_t Polarity, uint32_t MaxVelocity,
    uint32_t MaxAcceleration, unsigned int* pErrorCode);
/** Reads the scaling, polarity and limits of step/direction mode. */
ARVO_API ArvoBool VCS_GetStepDirectionParameter(ArvoHandle KeyHandle, uint16_t NodeId,
    uint16_t* pScalingNumerator, uint16_t* pScalingDenominator, uint8_t* pPolarity, uint32_t* pMaxVelocity,
    uint32_t* pMaxAcceleration, unsigned int* pErrorCode);

/* ---------------------------------------------------------------------------------------------
 * Motor, sensor and velocity-unit configuration
 * ------------------------------------------------------------------------------------------- */

/** Sets the motor type. */
ARVO_API ArvoBool VCS_SetMotorType(ArvoHandle KeyHandle, uint16_t NodeId, uint16_t MotorType,
    unsigned int* pErrorCode);
/** Sets the nominal current, maximal output current and thermal time constant of a DC motor. */
ARVO_API ArvoBool VCS_SetDcMotorParameter(ArvoHandle KeyHandle, uint16_t NodeId, uint16_t NominalCurrent,
    uint16_t MaxOutputCurrent, uint16_t ThermalTimeConstant, unsigned int* pErrorCode);
/** Sets the currents, thermal time constant and pole pairs of an EC motor. */
ARVO_API ArvoBool VCS_SetEcMotorParameter(ArvoHandle KeyHandle, uint16_t NodeId, uint16_t NominalCurrent,
    uint16_t MaxOutputCurrent, uint16_t ThermalTimeConstant, uint8_t NbOfPolePairs, unsigned int* pErrorCode);
/** Reads the motor type. */
ARVO_API ArvoBool VCS_GetMotorType(ArvoHandle KeyHandle, uint16_t NodeId, uint16_t* pMotorType,
    unsigned int* pErrorCode);
/** Reads the nominal current, maximal output current and thermal time constant of a DC motor. */
ARVO_API ArvoBool VCS_GetDcMotorParameter(ArvoHandle KeyHandle, uint16_t NodeId, uint16_t* pNominalCurrent,
    uint16_t* pMaxOutputCurrent, uint16_t* pThermalTimeConstant, unsigned int* pErrorCode);
/** Reads the currents, thermal time constant and pole pairs of an EC motor. */
ARVO_API ArvoBool VCS_GetEcMotorParameter(ArvoHandle KeyHandle, uint16_t NodeId, uint16_t* pNominalCurrent,
    uint16_t* pMaxOutputCurrent, uint16_t* pThermalTimeConstant, uint8_t* pNbOfPolePairs,
    unsigned int* pErrorCode);
/** Sets the position sensor type. */
ARVO_API ArvoBool VCS_SetSensorType(ArvoHandle KeyHandle, uint16_t NodeId, uint16_t SensorType,
    unsigned int* pErrorCode);
/** Sets the resolution and polarity of an incremental encoder. */
ARVO_API ArvoBool VCS_SetIncEncoderParameter(ArvoHandle KeyHandle, uint16_t NodeId,
    uint32_t EncoderResolution, ArvoBool InvertedPolarity, unsigned int* pErrorCode);
/** Sets the polarity of the Hall sensors. */
ARVO_API ArvoBool VCS_SetHallSensorParameter(ArvoHandle KeyHandle, uint16_t NodeId, ArvoBool InvertedPolarity,
    unsigned int* pErrorCode);
/** Sets the data rate, turn bits and polarity of an SSI absolute encoder. */
ARVO_API ArvoBool VCS_SetSsiAbsEncoderParameter(ArvoHandle KeyHandle, uint16_t NodeId, uint16_t DataRate,
    uint16_t NbOfMultiTurnDataBits, uint16_t NbOfSingleTurnDataBits, ArvoBool InvertedPolarity,
    unsigned int* pErrorCode);
/** Sets an SSI absolute encoder's parameters with special data bits, timeout and power-up time. */
ARVO_API ArvoBool VCS_SetSsiAbsEncoderParameterEx(ArvoHandle KeyHandle, uint16_t NodeId, uint16_t DataRate,
    uint16_t NbOfMultiTurnDataBits, uint16_t NbOfSingleTurnDataBits, uint16_t NbOfSpecialDataBits,
    ArvoBool InvertedPolarity, uint16_t Timeout, uint16_t PowerupTime, unsigned int* pErrorCode);
/** Reads the position sensor type. */
ARVO_API ArvoBool VCS_GetSensorType(ArvoHandle KeyHandle, uint16_t NodeId, uint16_t* pSensorType,
    unsigned int* pErrorCode);
/** Reads the resolution and polarity of an incremental encoder. */
ARVO_API ArvoBool VCS_GetIncEncoderParameter(ArvoHandle KeyHandle, uint16_t NodeId,
    uint32_t* pEncoderResolution, ArvoBool* pInvertedPolarity, unsigned int* pErrorCode);
/** Reads the polarity of the Hall sensors. */
ARVO_API ArvoBool VCS_GetHallSensorParameter(ArvoHandle KeyHandle, uint16_t NodeId,
    ArvoBool* pInvertedPolarity, unsigned int* pErrorCode);
/** Reads the data rate, turn bits and polarity of an SSI absolute encoder. */
ARVO_API ArvoBool VCS_GetSsiAbsEncoderParameter(ArvoHandle KeyHandle, uint16_t NodeId, uint16_t* pDataRate,
    uint16_t* pNbOfMultiTurnDataBits, uint16_t* pNbOfSingleTurnDataBits, ArvoBool* pInvertedPolarity,
    unsigned int* pErrorCode);
/** Reads an SSI absolute encoder's parameters with special data bits, timeout and power-up time. */
ARVO_API ArvoBool VCS_GetSsiAbsEncoderParameterEx(ArvoHandle KeyHandle, uint16_t NodeId, uint16_t* pDataRate,
    uint16_t* pNbOfMultiTurnDataBits, uint16_t* pNbOfSingleTurnDataBits, uint16_t* pNbOfSpecialDataBits,
    ArvoBool* pInvertedPolarity, uint16_t* pTimeout, uint16_t* pPowerupTime, unsigned int* pErrorCode);
/** Sets the dimension and notation index of the velocity unit. */
ARVO_API ArvoBool VCS_SetVelocityUnits(ArvoHandle KeyHandle, uint16_t NodeId, uint8_t VelDimension,
    int8_t VelNotation, unsigned int* pErrorCode);
/** Reads the dimension and notation index of the velocity unit. */
ARVO_API ArvoBool VCS_GetVelocityUnits(ArvoHandle KeyHandle, uint16_t NodeId, uint8_t* pVelDimension,
    uint8_t* pVelNotation, unsigned int* pErrorCode);
/** Sets motor type, continuous and peak current, pole pairs and thermal time constant at once. */
ARVO_API ArvoBool VCS_SetMotorParameter(ArvoHandle KeyHandle, uint16_t NodeId, uint16_t MotorType,
    uint16_t ContinuousCurrent, uint16_t PeakCurrent, uint8_t PolePair, uint16_t ThermalTimeConstant,
    unsigned int* pErrorCode);
/** Sets the encoder counts and the position sensor type at once. */
ARVO_API ArvoBool VCS_SetEncoderParameter(ArvoHandle KeyHandle, uint16_t NodeId, uint16_t Counts,
    uint16_t PositionSensorType, unsigned int* pErrorCode);
/** Reads motor type, continuous and peak current, pole pairs and thermal time constant at once. */
ARVO_API ArvoBool VCS_GetMotorParameter(ArvoHandle KeyHandle, uint16_t NodeId, uint16_t* pMotorType,
    uint16_t* pContinuousCurrent, uint16_t* pPeakCurrent, uint8_t* pPolePair, uint16_t* pThermalTimeConstant,
    unsigned int* pErrorCode);
/** Reads the encoder counts and the position sensor type at once. */
ARVO_API ArvoBool VCS_GetEncoderParameter(ArvoHandle KeyHandle, uint16_t NodeId, uint16_t* pCounts,
    uint16_t* pPositionSensorType, unsigned int* pErrorCode);

/* ---------------------------------------------------------------------------------------------
 * Limits, controller gains and regulators
 * ------------------------------------------------------------------------------------------- */

/** Sets the maximal following error. */
ARVO_API ArvoBool VCS_SetMaxFollowingError(ArvoHandle KeyHandle, uint16_t NodeId, uint32_t MaxFollowingError,
    unsigned int* pErrorCode);
/** Reads the maximal following error. */
ARVO_API ArvoBool VCS_GetMaxFollowingError(ArvoHandle KeyHandle, uint16_t NodeId,
    uint32_t* pMaxFollowingError, unsigned int* pErrorCode);
/** Sets the maximal profile velocity. */
ARVO_API ArvoBool VCS_SetMaxProfileVelocity(ArvoHandle KeyHandle, uint16_t NodeId,
    uint32_t MaxProfileVelocity, unsigned int* pErrorCode);
/** Reads the maximal profile velocity. */
ARVO_API ArvoBool VCS_GetMaxProfileVelocity(ArvoHandle KeyHandle, uint16_t NodeId,
    uint32_t* pMaxProfileVelocity, unsigned int* pErrorCode);
/** Sets the maximal acceleration. */
ARVO_API ArvoBool VCS_SetMaxAcceleration(ArvoHandle KeyHandle, uint16_t NodeId, uint32_t MaxAcceleration,
    unsigned int* pErrorCode);
/** Reads the maximal acceleration. */
ARVO_API ArvoBool VCS_GetMaxAcceleration(ArvoHandle KeyHandle, uint16_t NodeId, uint32_t* pMaxAcceleration,
    unsigned int* pErrorCode);
/** Sets one gain, chosen by controller and gain identifier, to a 64-bit value. */
ARVO_API ArvoBool VCS_SetControllerGain(ArvoHandle KeyHandle, uint16_t NodeId, uint16_t Controller,
    uint16_t Gain, uint64_t Value, unsigned int* pErrorCode);
/** Reads one gain, chosen by controller and gain identifier. */
ARVO_API ArvoBool VCS_GetControllerGain(ArvoHandle KeyHandle, uint16_t NodeId, uint16_t Controller,
    uint16_t Gain, uint64_t* pValue, unsigned int* pErrorCode);
/** Sets the P, I and D gains of the position regulator. */
ARVO_API ArvoBool VCS_SetPositionRegulatorGain(ArvoHandle KeyHandle, uint16_t NodeId, uint16_t P, uint16_t I,
    uint16_t D, unsigned int* pErrorCode);
/** Sets the velocity and acceleration feed forward of the position regulator. */
ARVO_API ArvoBool VCS_SetPositionRegulatorFeedForward(ArvoHandle KeyHandle, uint16_t NodeId,
    uint16_t VelocityFeedForward, uint16_t AccelerationFeedForward, unsigned int* pErrorCode);
/** Reads the P, I and D gains of the position regulator. */
ARVO_API ArvoBool VCS_GetPositionRegulatorGain(ArvoHandle KeyHandle, uint16_t NodeId, uint16_t* pP,
    uint16_t* pI, uint16_t* pD, unsigned int* pErrorCode);
/** Reads the velocity and acceleration feed forward of the position regulator. */
ARVO_API ArvoBool VCS_GetPositionRegulatorFeedForward(ArvoHandle KeyHandle, uint16_t NodeId,
    uint16_t* pVelocityFeedForward, uint16_t* pAccelerationFeedForward, unsigned int* pErrorCode);
/** Sets the P and I gains of the velocity regulator. */
ARVO_API ArvoBool VCS_SetVelocityRegulatorGain(ArvoHandle KeyHandle, uint16_t NodeId, uint16_t P, uint16_t I,
    unsigned int* pErrorCode);
/** Sets the velocity and acceleration feed forward of the velocity regulator. */
ARVO_API ArvoBool VCS_SetVelocityRegulatorFeedForward(ArvoHandle KeyHandle, uint16_t NodeId,
    uint16_t VelocityFeedForward, uint16_t AccelerationFeedForward, unsigned int* pErrorCode);
/** Reads the P and I gains of the velocity regulator. */
ARVO_API ArvoBool VCS_GetVelocityRegulatorGain(ArvoHandle KeyHandle, uint16_t NodeId, uint16_t* pP,
    uint16_t* pI, unsigned int* pErrorCode);
/** Reads the velocity and acceleration feed forward of the velocity regulator. */
ARVO_API ArvoBool VCS_GetVelocityRegulatorFeedForward(ArvoHandle KeyHandle, uint16_t NodeId,
    uint16_t* pVelocityFeedForward, uint16_t* pAccelerationFeedForward, unsigned int* pErrorCode);
/** Sets the P and I gains of the current regulator. */
ARVO_API ArvoBool VCS_SetCurrentRegulatorGain(ArvoHandle KeyHandle, uint16_t NodeId, uint16_t P, uint16_t I,
    unsigned int* pErrorCode);
/** Reads the P and I gains of the current regulator. */
ARVO_API ArvoBool VCS_GetCurrentRegulatorGain(ArvoHandle KeyHandle, uint16_t NodeId, uint16_t* pP,
    uint16_t* pI, unsigned int* pErrorCode);

/* ---------------------------------------------------------------------------------------------
 * Inputs and outputs
 * ------------------------------------------------------------------------------------------- */

/** Configures a digital input: function, mask, polarity and execution mask. */
ARVO_API ArvoBool VCS_DigitalInputConfiguration(ArvoHandle KeyHandle, uint16_t NodeId,
    uint16_t DigitalInputNb, uint16_t Configuration, ArvoBool Mask, ArvoBool Polarity, ArvoBool ExecutionMask,
    unsigned int* pErrorCode);
/** Configures a digital output: function, state, mask and polarity. */
ARVO_API ArvoBool VCS_DigitalOutputConfiguration(ArvoHandle KeyHandle, uint16_t NodeId,
    uint16_t DigitalOutputNb, uint16_t Configuration, ArvoBool State, ArvoBool Mask, ArvoBool Polarity,
    unsigned int* pErrorCode);
/** Configures an analog input: function and execution mask. */
ARVO_API ArvoBool VCS_AnalogInputConfiguration(ArvoHandle KeyHandle, uint16_t NodeId, uint16_t AnalogInputNb,
    uint16_t Configuration, ArvoBool ExecutionMask, unsigned int* pErrorCode);
/** Configures the function of an analog output. */
ARVO_API ArvoBool VCS_AnalogOutputConfiguration(ArvoHandle KeyHandle, uint16_t NodeId,
    uint16_t AnalogOutputNb, uint16_t Configuration, unsigned int* pErrorCode);
/** Reads all digital inputs as one bit field. */
ARVO_API ArvoBool VCS_GetAllDigitalInputs(ArvoHandle KeyHandle, uint16_t NodeId, uint16_t* pInputs,
    unsigned int* pErrorCode);
/** Reads all digital outputs as one bit field. */
ARVO_API ArvoBool VCS_GetAllDigitalOutputs(ArvoHandle KeyHandle, uint16_t NodeId, uint16_t* pOutputs,
    unsigned int* pErrorCode);
/** Writes all digital outputs as one bit field. */
ARVO_API ArvoBool VCS_SetAllDigitalOutputs(ArvoHandle KeyHandle, uint16_t NodeId, uint16_t Outputs,
    unsigned int* pErrorCode);
/** Reads the raw value of an analog input. */
ARVO_API ArvoBool VCS_GetAnalogInput(ArvoHandle KeyHandle, uint16_t NodeId, uint16_t InputNumber,
    uint16_t* pAnalogValue, unsigned int* pErrorCode);
/** Reads the voltage of an analog input. */
ARVO_API ArvoBool VCS_GetAnalogInputVoltage(ArvoHandle KeyHandle, uint16_t NodeId, uint16_t InputNumber,
    int32_t* pVoltageValue, unsigned int* pErrorCode);
/** Reads the state of the analog input with a configuration. */
ARVO_API ArvoBool VCS_GetAnalogInputState(ArvoHandle KeyHandle, uint16_t NodeId, uint16_t Configuration,
    int32_t* pStateValue, unsigned int* pErrorCode);
/** Writes the raw value of an analog output. */
ARVO_API ArvoBool VCS_SetAnalogOutput(ArvoHandle KeyHandle, uint16_t NodeId, uint16_t OutputNumber,
    uint16_t AnalogValue, unsigned int* pErrorCode);
/** Writes the voltage of an analog output. */
ARVO_API ArvoBool VCS_SetAnalogOutputVoltage(ArvoHandle KeyHandle, uint16_t NodeId, uint16_t OutputNumber,
    int32_t VoltageValue, unsigned int* pErrorCode);
/** Writes the state of the analog output with a configuration. */
ARVO_API ArvoBool VCS_SetAnalogOutputState(ArvoHandle KeyHandle, uint16_t NodeId, uint16_t Configuration,
    int32_t StateValue, unsigned int* pErrorCode);

/* ---------------------------------------------------------------------------------------------
 * Position compare
 * ------------------------------------------------------------------------------------------- */

/** Sets the modes, direction dependency, interval and pulse width of position compare. */
ARVO_API ArvoBool VCS_SetPositionCompareParameter(ArvoHandle KeyHandle, uint16_t NodeId,
    uint8_t OperationalMode, uint8_t IntervalMode, uint8_t DirectionDependency, uint16_t IntervalWidth,
    uint16_t IntervalRepetitions, uint16_t PulseWidth, unsigned int* pErrorCode);
/** Reads the modes, direction dependency, interval and pulse width of position compare. */
ARVO_API ArvoBool VCS_GetPositionCompareParameter(ArvoHandle KeyHandle, uint16_t NodeId,
    uint8_t* pOperationalMode, uint8_t* pIntervalMode, uint8_t* pDirectionDependency,
    uint16_t* pIntervalWidth, uint16_t* pIntervalRepetitions, uint16_t* pPulseWidth,
    unsigned int* pErrorCode);
/** Lets position compare drive a digital output with a polarity. */
ARVO_API ArvoBool VCS_ActivatePositionCompare(ArvoHandle KeyHandle, uint16_t NodeId,
    uint16_t DigitalOutputNumber, ArvoBool Polarity, unsigned int* pErrorCode);
/** Releases a digital output from position compare. */
ARVO_API ArvoBool VCS_DeactivatePositionCompare(ArvoHandle KeyHandle, uint16_t NodeId,
    uint16_t DigitalOutputNumber, unsigned int* pErrorCode);
/** Enables position compare. */
ARVO_API ArvoBool VCS_EnablePositionCompare(ArvoHandle KeyHandle, uint16_t NodeId, unsigned int* pErrorCode);
/** Disables position compare. */
ARVO_API ArvoBool VCS_DisablePositionCompare(ArvoHandle KeyHandle, uint16_t NodeId, unsigned int* pErrorCode);
/** Sets the reference position of position compare. */
ARVO_API ArvoBool VCS_SetPositionCompareReferencePosition(ArvoHandle KeyHandle, uint16_t NodeId,
    int32_t ReferencePosition, unsigned int* pErrorCode);

/* ---------------------------------------------------------------------------------------------
 * Position marker
 * ------------------------------------------------------------------------------------------- */

/** Sets the edge type and mode of the position marker. */
ARVO_API ArvoBool VCS_SetPositionMarkerParameter(ArvoHandle KeyHandle, uint16_t NodeId,
    uint8_t PositionMarkerEdgeType, uint8_t PositionMarkerMode, unsigned int* pErrorCode);
/** Reads the edge type and mode of the position marker. */
ARVO_API ArvoBool VCS_GetPositionMarkerParameter(ArvoHandle KeyHandle, uint16_t NodeId,
    uint8_t* pPositionMarkerEdgeType, uint8_t* pPositionMarkerMode, unsigned int* pErrorCode);
/** Lets a digital input capture positions, with a polarity. */
ARVO_API ArvoBool VCS_ActivatePositionMarker(ArvoHandle KeyHandle, uint16_t NodeId,
    uint16_t DigitalInputNumber, ArvoBool Polarity, unsigned int* pErrorCode);
/** Releases a digital input from the position marker. */
ARVO_API ArvoBool VCS_DeactivatePositionMarker(ArvoHandle KeyHandle, uint16_t NodeId,
    uint16_t DigitalInputNumber, unsigned int* pErrorCode);
/** Reads the number of captured positions. */
ARVO_API ArvoBool VCS_ReadPositionMarkerCounter(ArvoHandle KeyHandle, uint16_t NodeId, uint16_t* pCount,
    unsigned int* pErrorCode);
/** Reads captured position number CounterIndex. */
ARVO_API ArvoBool VCS_ReadPositionMarkerCapturedPosition(ArvoHandle KeyHandle, uint16_t NodeId,
    uint16_t CounterIndex, int32_t* pCapturedPosition, unsigned int* pErrorCode);
/** Resets the counter of captured positions. */
ARVO_API ArvoBool VCS_ResetPositionMarkerCounter(ArvoHandle KeyHandle, uint16_t NodeId,
    unsigned int* pErrorCode);

/* ---------------------------------------------------------------------------------------------
 * Data recorder
 * ------------------------------------------------------------------------------------------- */

/** Sets the sampling period and the number of samples kept before the trigger. */
ARVO_API ArvoBool VCS_SetRecorderParameter(ArvoHandle KeyHandle, uint16_t NodeId, uint16_t SamplingPeriod,
    uint16_t NbOfPrecedingSamples, unsigned int* pErrorCode);
/** Reads the sampling period and the number of samples kept before the trigger. */
ARVO_API ArvoBool VCS_GetRecorderParameter(ArvoHandle KeyHandle, uint16_t NodeId, uint16_t* pSamplingPeriod,
    uint16_t* pNbOfPrecedingSamples, unsigned int* pErrorCode);
/** Enables a recorder trigger. */
ARVO_API ArvoBool VCS_EnableTrigger(ArvoHandle KeyHandle, uint16_t NodeId, uint8_t TriggerType,
    unsigned int* pErrorCode);
/** Disables every recorder trigger. */
ARVO_API ArvoBool VCS_DisableAllTriggers(ArvoHandle KeyHandle, uint16_t NodeId, unsigned int* pErrorCode);
/** Records object ObjectIndex/ObjectSubIndex of ObjectSize bytes on channel 1 to 4. */
ARVO_API ArvoBool VCS_ActivateChannel(ArvoHandle KeyHandle, uint16_t NodeId, uint8_t ChannelNumber,
    uint16_t ObjectIndex, uint8_t ObjectSubIndex, uint8_t ObjectSize, unsigned int* pErrorCode);
/** Deactivates every recorder channel. */
ARVO_API ArvoBool VCS_DeactivateAllChannels(ArvoHandle KeyHandle, uint16_t NodeId, unsigned int* pErrorCode);
/** Starts the recorder. */
ARVO_API ArvoBool VCS_StartRecorder(ArvoHandle KeyHandle, uint16_t NodeId, unsigned int* pErrorCode);
/** Stops the recorder. */
ARVO_API ArvoBool VCS_StopRecorder(ArvoHandle KeyHandle, uint16_t NodeId, unsigned int* pErrorCode);
/** Triggers the recorder now. */
ARVO_API ArvoBool VCS_ForceTrigger(ArvoHandle KeyHandle, uint16_t NodeId, unsigned int* pErrorCode);
/** Tells whether the recorder runs. */
ARVO_API ArvoBool VCS_IsRecorderRunning(ArvoHandle KeyHandle, uint16_t NodeId, ArvoBool* pRunning,
    unsigned int* pErrorCode);
/** Tells whether the recorder has triggered. */
ARVO_API ArvoBool VCS_IsRecorderTriggered(ArvoHandle KeyHandle, uint16_t NodeId, ArvoBool* pTriggered,
    unsigned int* pErrorCode);
/** Reads the size of one channel's data vector. */
ARVO_API ArvoBool VCS_ReadChannelVectorSize(ArvoHandle KeyHandle, uint16_t NodeId, uint32_t* pVectorSize,
    unsigned int* pErrorCode);
/** Reads the recorded samples of one channel into a buffer of VectorBufferSize bytes. */
ARVO_API ArvoBool VCS_ReadChannelDataVector(ArvoHandle KeyHandle, uint16_t NodeId, uint8_t ChannelNumber,
    void* pDataVectorBuffer, uint32_t VectorBufferSize, unsigned int* pErrorCode);
/** Reads the raw recorder buffer with its start offset and sample counts. */
ARVO_API ArvoBool VCS_ReadDataBuffer(ArvoHandle KeyHandle, uint16_t NodeId, void* pDataBuffer,
    uint32_t BufferSizeToRead, uint32_t* pBufferSizeRead, uint16_t* pVectorStartOffset,
    uint16_t* pMaxNbOfSamples, uint16_t* pNbOfRecordedSamples, unsigned int* pErrorCode);
/** Cuts one channel's samples out of a raw buffer that VCS_ReadDataBuffer read; sends no command. */
ARVO_API ArvoBool VCS_ExtractChannelDataVector(ArvoHandle KeyHandle, uint16_t NodeId, uint8_t ChannelNumber,
    const void* pDataBuffer, uint32_t BufferSize, void* pDataVector, uint32_t VectorSize,
    uint16_t VectorStartOffset, uint16_t MaxNbOfSamples, uint16_t NbOfRecordedSamples,
    unsigned int* pErrorCode);

/* ---------------------------------------------------------------------------------------------
 * CAN frames and NMT
 * ------------------------------------------------------------------------------------------- */

/** Sends a CAN frame of Length data bytes with identifier CobId. */
ARVO_API ArvoBool VCS_SendCANFrame(ArvoHandle KeyHandle, uint16_t CobId, uint16_t Length, const void* pData,
    unsigned int* pErrorCode);
/** Waits at most Timeout ms for a CAN frame with identifier CobId; writes exactly Length bytes. */
ARVO_API ArvoBool VCS_ReadCANFrame(ArvoHandle KeyHandle, uint16_t CobId, uint16_t Length, void* pData,
    uint32_t Timeout, unsigned int* pErrorCode);
/** Sends a remote request for identifier CobId and writes exactly Length bytes of the answer. */
ARVO_API ArvoBool VCS_RequestCANFrame(ArvoHandle KeyHandle, uint16_t CobId, uint16_t Length, void* pData,
    unsigned int* pErrorCode);
/** Sends an NMT service (ARVO_NMT_*) to node NodeId (0 addresses all nodes). */
ARVO_API ArvoBool VCS_SendNMTService(ArvoHandle KeyHandle, uint16_t NodeId, uint16_t CommandSpecifier,
    unsigned int* pErrorCode);

#ifdef __cplusplus
}
#endif

#endif /* ARVOCMD_H */
