// src/gateways/vcs_dcs/zelta/GatewayServoToZelta.cpp
#include "gateways/vcs_dcs/zelta/GatewayServoToZelta.h"

#include "core/ApplicationCommandIds.h"
#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "core/GatewayLockHold.h"
#include "constants/CiaObjects.h"
#include "core/Layer.h"
#include "gateways/vcs_dcs/common/GatewayHandlerRows.h"
#include "gateways/vcs_dcs/common/ObjectCommandEngine.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>

namespace arvo {

namespace {

const std::string kTraceName = "CGatewayServoToZelta";

// Subindexes of the version object. GetVersion returns the four words singly, while the product
// code and revision number commands each join two of them.
constexpr uint8_t kSoftwareVersion = 1;
constexpr uint8_t kHardwareVersion = 2;
constexpr uint8_t kApplicationNumber = 3;
constexpr uint8_t kApplicationVersion = 4;

// The same bit 9 that GetEnableState reports, here as a mask for the handlers that hold the status
// word themselves: 1 << 9 is 0x0200.
constexpr uint16_t kStatusEnabledBit = 0x0200;
// The state queries' bits of the status object: disabled 8, enabled 9, fault 12.
constexpr uint8_t kDisabledStatusBit[] = {8};
constexpr uint8_t kEnabledStatusBit[] = {9};
constexpr uint8_t kFaultStatusBit[] = {12};

// A host's byte count may be anything up to 4 GiB: a buffer beyond this is not attempted.
constexpr uint32_t kMaxObjectBuffer = 16u << 20;

// The version words, returned as hardware, software, application number, application version.
constexpr SObjectRow kVersionRows[] = {{k_Zelta_VersionObject, kHardwareVersion, 2, 0},
                                       {k_Zelta_VersionObject, kSoftwareVersion, 2, 1},
                                       {k_Zelta_VersionObject, kApplicationNumber, 2, 2},
                                       {k_Zelta_VersionObject, kApplicationVersion, 2, 3}};

using G = CGatewayServoToZelta;
// Turns a member function into a plain handler pointer at compile time, so the table below needs
// no wrapper function per command.
template <auto Member>
constexpr auto Runs = &handler_rows::Runs<G, Member>;

// The single place where a command id meets its handler; a new command needs a row here. Some
// bodies serve two ids: Store and WaitForRebootCase have a parameter and a scanning id, and
// SetDisableStateCase also answers GotoSafeState. The two serial number commands stay apart
// because their replies differ in width.
constexpr handler_rows::HandlerRow<G> kHandlers[] = {
    {k_Vcs_GetVersion, Runs<&G::GetVersion>},
    {k_Vcs_WaitForReboot, Runs<&G::WaitForRebootCase>},
    {k_Vcs_ClearDeviceErrors, Runs<&G::ClearDeviceErrors>},
    {k_Vcs_GotoSafeState, Runs<&G::SetDisableStateCase>},
    {k_Vcs_GetSerialNumber, Runs<&G::GetSerialNumber>},
    {k_Vcs_ParameterGetObject, Runs<&G::GetObject>},
    {k_Vcs_ParameterSetObject, Runs<&G::SetObject>},
    {k_Vcs_ParameterStore, Runs<&G::Store>},
    {k_Vcs_ParameterRestore, Runs<&G::Restore>},
    {k_Vcs_ParameterRestoreFactory, Runs<&G::RestoreFactory>},
    {k_Vcs_ScanningReadVendorId, Runs<&G::ReadVendorId>},
    {k_Vcs_ReadDeviceType, Runs<&G::ReadDeviceType>},
    {k_Vcs_ReadDeviceName, Runs<&G::ReadDeviceName>},
    {k_Vcs_ReadProductCode, Runs<&G::ReadProductCode>},
    {k_Vcs_ReadRevisionNumber, Runs<&G::ReadRevisionNumber>},
    {k_Vcs_ReadSerialNumber, Runs<&G::ReadSerialNumber>},
    {k_Vcs_ScanningStore, Runs<&G::Store>},
    {k_Vcs_ScanningWaitForReboot, Runs<&G::WaitForRebootCase>},
    {k_Vcs_GetFaultState, Runs<&G::GetFaultState>},
    {k_Vcs_ClearFault, Runs<&G::ClearFault>},
    {k_Vcs_GetDisableState, Runs<&G::GetDisableState>},
    {k_Vcs_SetDisableState, Runs<&G::SetDisableStateCase>},
    {k_Vcs_GetEnableState, Runs<&G::GetEnableState>},
    {k_Vcs_SetEnableState, Runs<&G::SetEnableState>},
    {k_Vcs_GetStoppingState, Runs<&G::GetStoppingState>},
    {k_Vcs_SetStoppingState, Runs<&G::SetStoppingState>},
};

// The type of the value decides how many bytes the host gets, so callers have to pass exactly the
// width of the parameter. T must be a plain value type, as its bytes are copied out as they lie in
// memory.
template <class T>
void SetReturn(CCommandRoot& command, int32_t index, const T& value)
{
    command.SetReturnParameterData(index, &value, sizeof value);
}

// The host expects a 32-bit flag; passing the bool itself to SetReturn would hand over just
// sizeof(bool) bytes.
void SetBoolReturn(CCommandRoot& command, bool value)
{
    const int32_t flag = value ? 1 : 0;
    SetReturn(command, 0, flag);
}

}  // namespace

CGatewayServoToZelta::CGatewayServoToZelta()
{
    // Named with its class because virtual dispatch does not reach a derived class during
    // construction; a derived gateway has to run its own initialisation.
    CGatewayServoToZelta::InitErrorHandling();
}

CGatewayServoToZelta::~CGatewayServoToZelta() = default;

// Builds a new gateway, whose constructor sets up the error handling, and then takes over layers
// and settings. Other state is not carried across here, and the caller owns the result.
std::unique_ptr<CGateway> CGatewayServoToZelta::Clone() const
{
    auto clone = std::make_unique<CGatewayServoToZelta>();
    clone->CopyLayersAndSettings(*this);
    return clone;
}

bool CGatewayServoToZelta::InitErrorHandling()
{
    return InitErrorProducer(k_Layer_Application, "GatewayServoToZelta");
}

// Entry point for every command of this gateway. It takes the lock, then runs the handler that the
// table gives for the command's id inside the trace. A null command is refused before anything
// touches it.
bool CGatewayServoToZelta::ProcessCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                                          uint64_t transactionHandle)
{
    if (command == nullptr) {
        return false;
    }
    // This family compares no layers and takes its lock before the trace.
    CGatewayLockHold hold(*this, command);
    // Bundles the three lower-layer arguments that each handler passes on. The lock object above
    // is a named local and so lives until the return; as a temporary it would be gone before the
    // handler ran.
    const DeviceLayerPath path{lowerManager, lowerHandle, transactionHandle};
    // If the lock is not held, && skips both trace and handler, and the command fails without
    // reaching the device.
    return hold.IsHeld() &&
           RunTracedCommand(command, kTraceName, [&] { return handler_rows::RunRowOf<kHandlers>(*this, *command, path); });
}

// ---- the common frame ----

// ---- the object access of the object-command engine ----

bool CGatewayServoToZelta::AddressObjects(const CCommandRoot& command, const DeviceLayerPath& path,
                                          SObjectAddress& address, CErrorInfo& errorInfo) const
{
    // Cleared first, so nothing from an earlier use of the address survives. Only the node is then
    // filled in; the other fields keep their defaults.
    address = SObjectAddress{};
    return GetNodeId(&command, path.manager, path.handle, &address.node, &errorInfo);
}

// Caps the buffer for a host's object access at 16 << 20 = 16,777,216 bytes.
uint32_t CGatewayServoToZelta::ObjectBufferLimit() const
{
    return kMaxObjectBuffer;
}

bool CGatewayServoToZelta::WriteControlSequence(CCommandRoot& command, const DeviceLayerPath& path,
                                                std::initializer_list<uint16_t> values)
{
    // Resolves the node once and then writes the control words in list order. all_of stops at the
    // first write that fails, so a later word is never sent after a failed earlier one; an empty
    // list would succeed without any write.
    return CObjectCommandEngine::RunAddressed(
        *this, command, path, [&](const SObjectAddress& address, CErrorInfo& errorInfo) {
            return std::all_of(values.begin(), values.end(),
                               [&](uint16_t value) { return WriteControlWord(path, address.node, value, &errorInfo); });
        });
}

// ---- identity and version ----

bool CGatewayServoToZelta::GetVersion(CCommandRoot& command, const DeviceLayerPath& path)
{
    // The last number of each row is the return parameter. That is why the hardware version, at
    // subindex 2, comes back first, ahead of the software version at subindex 1.
    return ReadsRows<CGatewayServoToZelta, kVersionRows>(*this, command, path);
}

// Answers with a constant and does not contact the controller, so success here says nothing about
// whether a device is connected.
bool CGatewayServoToZelta::ReadVendorId(CCommandRoot& command, const DeviceLayerPath& /*path*/)
{
    CErrorInfo errorInfo;
    SetHandledCommandStatus(command, true, errorInfo);
    SetReturn(command, 0, k_Zelta_VendorId);
    return true;
}

// Constant answer like ReadVendorId; the path is not used.
bool CGatewayServoToZelta::ReadDeviceType(CCommandRoot& command, const DeviceLayerPath& /*path*/)
{
    CErrorInfo errorInfo;
    SetHandledCommandStatus(command, true, errorInfo);
    SetReturn(command, 0, k_Zelta_DeviceType);
    return true;
}

// The lambda fills the name by reference, and the return parameter is set after it has finished. A
// failure that leaves the name empty gives a parameter of length zero.
bool CGatewayServoToZelta::ReadDeviceName(CCommandRoot& command, const DeviceLayerPath& path)
{
    std::string name;
    const bool result = CObjectCommandEngine::RunAddressed(
        *this, command, path, [&](const SObjectAddress& address, CErrorInfo& errorInfo) {
            return CObjectCommandEngine::ReadNameObject(*this, path, address, k_Zelta_DeviceNameObject, 0, name,
                                                        errorInfo);
        });
    command.SetReturnParameterData(0, name.data(), static_cast<uint32_t>(name.size()));
    return result;
}

// Joins two 16-bit version words into one 32-bit reply, the first subindex supplying the upper
// half: 0x0120 and 0x0003 give 0x01200003.
bool CGatewayServoToZelta::AnswerVersionPair(CCommandRoot& command, const DeviceLayerPath& path, uint8_t highSubIndex,
                                             uint8_t lowSubIndex)
{
    uint32_t value = 0;
    const bool result = CObjectCommandEngine::RunAddressed(
        *this, command, path, [&](const SObjectAddress& address, CErrorInfo& errorInfo) {
            uint16_t high = 0;
            uint16_t low = 0;
            // Both words must arrive complete before the value is built. If either read fails, the
            // host receives 0 rather than a half-filled number.
            if (!ReadExactly(path, address.node, k_Zelta_VersionObject, highSubIndex, &high, sizeof high, &errorInfo) ||
                !ReadExactly(path, address.node, k_Zelta_VersionObject, lowSubIndex, &low, sizeof low, &errorInfo)) {
                return false;
            }
            // Widened before the shift, because a uint16_t is promoted to a signed int, which a
            // word of 0x8000 or more would overflow. The lower half is empty after the shift, so
            // adding cannot carry.
            value = (uint32_t(high) << 16) + low;
            return true;
        });
    SetReturn(command, 0, value);
    return result;
}

// Puts the hardware version in the upper and the application number in the lower half, the same
// split that the VOSK's GetVersion takes apart from its product code.
bool CGatewayServoToZelta::ReadProductCode(CCommandRoot& command, const DeviceLayerPath& path)
{
    return AnswerVersionPair(command, path, kHardwareVersion, kApplicationNumber);
}

// Pairs the software version, upper half, with the application version, lower half.
bool CGatewayServoToZelta::ReadRevisionNumber(CCommandRoot& command, const DeviceLayerPath& path)
{
    return AnswerVersionPair(command, path, kSoftwareVersion, kApplicationVersion);
}

// Shared by the two serial number commands, which differ just in how much of the result they
// return. ReadExactly is asked for all eight bytes, so a serial number is never built from a
// partial answer.
bool CGatewayServoToZelta::ReadSerialNumberObject(CCommandRoot& command, const DeviceLayerPath& path,
                                                  uint64_t& serialNumber)
{
    // Cleared before the read, since both callers return the value on failure too and would
    // otherwise pass on whatever it held.
    serialNumber = 0;
    return CObjectCommandEngine::RunAddressed(
        *this, command, path, [&](const SObjectAddress& address, CErrorInfo& errorInfo) {
            uint8_t bytes[8] = {};
            if (!ReadExactly(path, address.node, k_Zelta_SerialNumberObject, 0x00, bytes, sizeof bytes, &errorInfo)) {
                return false;
            }
            // On a little-endian host the first byte received becomes the lowest byte of the
            // number.
            std::memcpy(&serialNumber, bytes, sizeof serialNumber);
            return true;
        });
}

// Returns all 64 bits; ReadSerialNumber gives the lower half of the same object.
bool CGatewayServoToZelta::GetSerialNumber(CCommandRoot& command, const DeviceLayerPath& path)
{
    uint64_t serialNumber = 0;
    const bool result = ReadSerialNumberObject(command, path, serialNumber);
    SetReturn(command, 0, serialNumber);
    return result;
}

bool CGatewayServoToZelta::ReadSerialNumber(CCommandRoot& command, const DeviceLayerPath& path)
{
    uint64_t serialNumber = 0;
    const bool result = ReadSerialNumberObject(command, path, serialNumber);
    // The cast sets the width of the reply to four bytes as well as cutting the value:
    // 0x0000000123456789 is returned as 0x23456789.
    SetReturn(command, 0, static_cast<uint32_t>(serialNumber));
    return result;
}

// ---- object access ----

bool CGatewayServoToZelta::GetObject(CCommandRoot& command, const DeviceLayerPath& path)
{
    return CObjectCommandEngine::GetObject(*this, command, path);
}

bool CGatewayServoToZelta::SetObject(CCommandRoot& command, const DeviceLayerPath& path)
{
    return CObjectCommandEngine::SetObject(*this, command, path);
}

// ---- store, restore, reboot ----

bool CGatewayServoToZelta::Store(CCommandRoot& command, const DeviceLayerPath& path)
{
    // With no manager the command fails before RunAddressed is entered, so the return value is the
    // only sign of it from this method.
    return path.manager != nullptr &&
           CObjectCommandEngine::RunAddressed(*this, command, path,
                                              [&](const SObjectAddress& address, CErrorInfo& errorInfo) {
                                                  return StoreParameters(path, address.node, &errorInfo);
                                              });
}

// Common body of both restore commands, which differ only in the subindex they write to. The
// controller must not be enabled, so the status is read first and a failed read also prevents the
// restore.
bool CGatewayServoToZelta::RestoreAt(CCommandRoot& command, const DeviceLayerPath& path, uint8_t subIndex)
{
    return path.manager != nullptr &&
           CObjectCommandEngine::RunAddressed(
               *this, command, path, [&](const SObjectAddress& address, CErrorInfo& errorInfo) {
                   uint16_t status = 0;
                   if (!ReadStatus(path, address.node, status, &errorInfo)) {
                       return false;
                   }
                   // Only the enabled bit counts here: a status of 0x0200 is refused with "bad
                   // device state", while one with that bit clear goes on to the write.
                   if ((status & kStatusEnabledBit) != 0) {
                       errorInfo.SetErrorCode(k_Error_BadDeviceState);
                       return false;
                   }
                   // CiA 301 requires a signature in the restore object, so that a stray write
                   // cannot reset the parameters. The subindex decides which set is restored.
                   return WriteStoreCommand(path, address.node, subIndex, k_Cia301_LoadSignature, &errorInfo);
               });
}

bool CGatewayServoToZelta::Restore(CCommandRoot& command, const DeviceLayerPath& path)
{
    return RestoreAt(command, path, k_Zelta_RestoreDefaultsSubIndex);
}

bool CGatewayServoToZelta::RestoreFactory(CCommandRoot& command, const DeviceLayerPath& path)
{
    // Same steps and same refusal while enabled as Restore; only the subindex differs.
    return RestoreAt(command, path, k_Zelta_RestoreFactorySubIndex);
}

bool CGatewayServoToZelta::WaitForRebootCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    // "rebootTimeout" is not read: the wait is fixed.
    return CObjectCommandEngine::RunAddressed(*this, command, path,
                                              [&](const SObjectAddress& address, CErrorInfo& errorInfo) {
                                                  return WaitForReboot(path, address.node, &errorInfo);
                                              });
}

// ---- state machine ----

bool CGatewayServoToZelta::ClearDeviceErrors(CCommandRoot& command, const DeviceLayerPath& path)
{
    // Sends the clear command alone, without disabling first; ClearFault is the variant that does
    // both.
    return WriteControlSequence(command, path, {k_Zelta_ControlClearFault});
}

bool CGatewayServoToZelta::ClearFault(CCommandRoot& command, const DeviceLayerPath& path)
{
    // Disables the controller before the fault is cleared. If the disable word cannot be written,
    // the clear word is not sent and the fault stays in place.
    return WriteControlSequence(command, path, {k_Zelta_ControlDisable, k_Zelta_ControlClearFault});
}

// Adapts SetDisableState to the handler signature by resolving the node first. It also runs for
// GotoSafeState, so a change here affects both commands.
bool CGatewayServoToZelta::SetDisableStateCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    return CObjectCommandEngine::RunAddressed(*this, command, path,
                                              [&](const SObjectAddress& address, CErrorInfo& errorInfo) {
                                                  return SetDisableState(path, address.node, &errorInfo);
                                              });
}

bool CGatewayServoToZelta::GetFaultState(CCommandRoot& command, const DeviceLayerPath& path)
{
    // Tests bit 12, mask 0x1000, of the status object. The neighbouring queries differ only in the
    // bit they pass.
    return CObjectCommandEngine::ReadBits(*this, command, path, k_Zelta_StatusObject, 0, kFaultStatusBit);
}

bool CGatewayServoToZelta::GetDisableState(CCommandRoot& command, const DeviceLayerPath& path)
{
    // Disabled has a bit of its own, 8, and is not derived as the opposite of enabled. A status
    // with neither bit set answers no to both queries.
    return CObjectCommandEngine::ReadBits(*this, command, path, k_Zelta_StatusObject, 0, kDisabledStatusBit);
}

bool CGatewayServoToZelta::GetEnableState(CCommandRoot& command, const DeviceLayerPath& path)
{
    return CObjectCommandEngine::ReadBits(*this, command, path, k_Zelta_StatusObject, 0, kEnabledStatusBit);
}

// Decides by the current state what to do, so the status is read first and nothing is written if
// that fails. Only the disabled pattern leads to a control word.
bool CGatewayServoToZelta::SetEnableState(CCommandRoot& command, const DeviceLayerPath& path)
{
    return CObjectCommandEngine::RunAddressed(
        *this, command, path, [&](const SObjectAddress& address, CErrorInfo& errorInfo) {
            uint16_t status = 0;
            if (!ReadStatus(path, address.node, status, &errorInfo)) {
                return false;
            }
            // Masked, because the status word also has bits outside the state pattern that would
            // keep an equal comparison from matching.
            switch (status & k_Zelta_StatePatternMask) {
            case k_Zelta_PatternDisabled:
                // The write only requests the change. Success is reported after the enabled
                // pattern has been seen, so a following command can rely on the state.
                return WriteControlWord(path, address.node, k_Zelta_ControlEnable, &errorInfo) &&
                       WaitForState(path, address.node, k_Zelta_PatternEnabled, &errorInfo);
            case k_Zelta_PatternEnabled:
                // Already enabled counts as success without another control word, so the command
                // can be repeated.
                return true;
            default:
                return false;  // fault, or a pattern from which enabling is not defined
            }
        });
}

// The status is read only to find out whether the controller answers; its value is dropped. The
// result reports that access, and the flag returned is false in every case.
bool CGatewayServoToZelta::GetStoppingState(CCommandRoot& command, const DeviceLayerPath& path)
{
    const bool result = CObjectCommandEngine::RunAddressed(
        *this, command, path, [&](const SObjectAddress& address, CErrorInfo& errorInfo) {
            uint16_t status = 0;
            return ReadStatus(path, address.node, status, &errorInfo);
        });
    SetBoolReturn(command, false);  // the controller shows no stopping state
    return result;
}

// Sends the stop word only to an enabled controller. If it is not enabled there is nothing to stop
// and the command succeeds after the status read alone.
bool CGatewayServoToZelta::SetStoppingState(CCommandRoot& command, const DeviceLayerPath& path)
{
    return CObjectCommandEngine::RunAddressed(
        *this, command, path, [&](const SObjectAddress& address, CErrorInfo& errorInfo) {
            uint16_t status = 0;
            // The status read has to come first: on failure && ends the expression, so a status
            // still at its initial 0 is not taken for "not enabled". No state is awaited after the
            // write, unlike in SetEnableState, so success does not mean standstill.
            return ReadStatus(path, address.node, status, &errorInfo) &&
                   ((status & kStatusEnabledBit) == 0 ||
                    WriteControlWord(path, address.node, k_Zelta_ControlStop, &errorInfo));
        });
}

}  // namespace arvo
