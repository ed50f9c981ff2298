// src/gateways/vcs_dcs/common/DeviceLayerServices.h
#pragma once

// What the controller families' application-to-device gateways share about the device layer
// below them: the path a handler runs its device-layer commands on, the CiA 402 state code of a
// statusword, the CAN bit-rate index tables, the serial frame timeout derived from the stack
// timeout, the stack timeout changed for the span of one operation, and the LSS frame send.

#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace arvo {

class CDeviceCommandSetManagerBase;
class CLayerManagerBase;

/// The device-layer manager, handle and transaction handle that a handler was given; every
/// primitive runs its device-layer commands there.
struct DeviceLayerPath {
    CLayerManagerBase* manager = nullptr;
    uint64_t handle = 0;
    uint64_t transaction = 0;
};

/// A family's pre-built device-layer command with status and error reset, ready for its
/// arguments; null without the command or without a manager on the path.
CCommandRoot* PrepareDeviceCommand(const std::unique_ptr<CCommandRoot>& command, const DeviceLayerPath& path);
/// Runs a prepared command on the path; its error replaces the caller's when one is given.
bool RunDeviceCommand(CCommandRoot& command, const DeviceLayerPath& path, CErrorInfo* errorInfo);
/// Sets a handled command's status; a failure without a code gets "command failed", since a host
/// would read error code 0 as success. Inline: every handler ends with it, mostly on a success
/// without error, which is a store and two tests.
inline void SetHandledCommandStatus(CCommandRoot& command, bool result, CErrorInfo& errorInfo)
{
    if (!result && errorInfo.GetErrorCode() == k_Error_NoError) {
        errorInfo.SetErrorCode(k_Error_CommandFailed);
    }
    command.SetStatus(result, &errorInfo);
}
/// The return parameter's bytes into the caller's buffer, zero-filled first so that a shorter
/// answer leaves no stale bytes; nothing without a buffer.
void CopyReturnedBytes(const CCommandRoot& command, int32_t index, void* buffer, uint32_t size);

// CiA 402 device states as DeviceStateFromStatusword gives them.
inline constexpr uint8_t k_State_NotReadyToSwitchOn = 0x00;
inline constexpr uint8_t k_State_SwitchOnDisabled = 0x40;
inline constexpr uint8_t k_State_ReadyToSwitchOn = 0x21;
inline constexpr uint8_t k_State_SwitchedOn = 0x23;
inline constexpr uint8_t k_State_OperationEnabled = 0x27;
inline constexpr uint8_t k_State_QuickStopActive = 0x07;
inline constexpr uint8_t k_State_FaultReactionActive = 0x0F;
inline constexpr uint8_t k_State_Fault = 0x08;

/// The state code of a statusword: the low byte with bit 5 cleared in the states that do not
/// define it, masked with 0x6F.
uint8_t DeviceStateFromStatusword(uint16_t statusword);
/// What bringing a drive to switch on disabled asks in a state: nothing (fault, already there),
/// the disable-voltage controlword (ready, switched on, enabled, quick stop), or refusal (any
/// other state: the drive cannot be brought there safely by a controlword).
enum class ESafeStateStep { Done, DisableVoltage, Refuse };
ESafeStateStep SafeStateStepFor(uint8_t state);
/// The CAN bit rate of a bit-rate index in bit/s (the table of current firmware).
uint32_t CanBitRateIndexToBaudrate(uint16_t index);
/// The CAN bit rate of an index of the older table: 5 and 6 are 50 and 20 kbit/s.
uint32_t OlderCanBitRateIndexToBaudrate(uint16_t index);
/// The bit-rate index of a CAN bit rate in bit/s; 0 (1 Mbit/s) for a rate the table lacks. Below
/// 125 kbit/s the older table (extendedTable false) keeps 50 and 20 kbit/s at 5 and 6.
uint16_t CanBitRateToIndex(uint32_t rate, bool extendedTable);
/// Whether the rate is one the bit-rate table lists (1 Mbit/s down to 20 kbit/s, or automatic):
/// any other would silently become 1 Mbit/s on the device.
bool IsListedCanBitRate(uint32_t rate);
/// The index of a listed CAN bit rate in the table of current firmware; none for a rate the table
/// lacks.
std::optional<uint16_t> ListedCanBitRateIndex(uint32_t rate);
/// The index of a serial bit rate in the families' table (9600, 14400, 19200, 38400, 57600 and
/// 115200 bit/s at 0 to 5); none for any other rate, which a device would take as 9600 bit/s.
std::optional<uint16_t> SerialBitRateIndex(uint32_t rate);
/// The code an analog input's configuration holds while it feeds the set point that a
/// deactivation command ends: 0 for the current (k_Vcs_DeactivateAnalogCurrentSetpoint), 1 for
/// the velocity (k_Vcs_DeactivateAnalogVelocitySetpoint) and 2 for the position set point
/// (k_Vcs_DeactivateAnalogPositionSetpoint); -1 for any other id. A deactivation never settles on it.
int32_t AnalogSetpointCodeOfDeactivation(uint32_t commandId);
/// Whether the stack name is one of the serial stacks, "DRAVO_RS232" or "DRAVO SERIAL V2".
bool IsSerialStack(const std::string& stack);
/// Whether the handle runs on the stack of exactly that name.
bool HasProtocolStackName(const DeviceLayerPath& path, const std::string& wanted);
/// Whether the handle runs on the stack "EtherCAT-CoE" (exact name).
bool IsEtherCatProtocolStack(const DeviceLayerPath& path);
/// Whether the handle runs on the stack "CANopen" (exact name).
bool IsCanOpenProtocolStack(const DeviceLayerPath& path);
/// The device frame timeout for a stack timeout: 95 % of it, at least 50 ms, at most 0xFFFF ms.
uint16_t FrameTimeoutForStackTimeout(uint32_t stackTimeoutMs);
/// The path's manager as the device-layer manager it is, or null.
CDeviceCommandSetManagerBase* DeviceManagerOf(const DeviceLayerPath& path);
/// Whether a failure only says that no answer came after the request went out, as a device
/// that restarts before it answers gives it (a bad handle, a closed port or the device's own
/// refusal do not).
bool IsNoAnswerError(uint32_t code);

/// Runs a family's pre-built "SendLSSFrame" command with exactly the given bytes as its "data":
/// status and error reset first, the command's error copied into the caller's error info after.
/// False without command or manager.
bool SendLssFrame(CCommandRoot* lssCommand, const DeviceLayerPath& path, const void* data, uint32_t length,
                  CErrorInfo* errorInfo);

/// An analog set point scaling as "%.3f" text with a point whatever the host's locale; empty for
/// a value that is not finite or too large to format.
std::string FormatAnalogScaling(double value);

// The handle's protocol-stack timeout changed for the span of one operation and set back after
// it. Settings that could not be read are neither changed nor written back: writing guessed ones
// would break the path.
class CScopedStackTimeout {
public:
    CScopedStackTimeout(const DeviceLayerPath& path, uint32_t timeoutMs);
    ~CScopedStackTimeout();
    CScopedStackTimeout(const CScopedStackTimeout&) = delete;
    CScopedStackTimeout& operator=(const CScopedStackTimeout&) = delete;

    /// Whether the settings were read (and so will be put back).
    bool IsSaved() const { return m_saved; }

private:
    CDeviceCommandSetManagerBase* m_manager;
    uint64_t m_handle;
    uint32_t m_baudrate = 0;
    uint32_t m_timeoutMs = 0;
    bool m_saved = false;
};

}  // namespace arvo
