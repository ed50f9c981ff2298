// src/gateways/vcs_dcs/arvo4/GatewayVCStoArvo4_Communication.cpp
//
// The ARVO4's own communication settings (frame timeout, CAN bit rate, RS232 baud rate), its
// parameter store and restore, and the reset with the wait until it answers again.
#include "gateways/vcs_dcs/arvo4/GatewayVCStoArvo4.h"

#include "catalogue/Command_DCS_Arvo4.h"
#include "constants/CiaObjects.h"
#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "core/Layer.h"
#include "core/LayerParameterStack.h"
#include "dcs/DeviceCommandSetManagerBase.h"
#include "gateways/vcs_dcs/arvo4/Arvo4ObjectRows.h"
#include "gateways/vcs_dcs/common/GatewayWaitClock.h"

#include <algorithm>
#include <array>
#include <optional>

namespace arvo {

namespace {

// Serial frame timeouts live in one object per interface, so each access first looks up the
// interface name to choose between this object and the USB one.
constexpr uint16_t kRs232FrameTimeoutObject = 0x2005;
constexpr uint16_t kUsbFrameTimeoutObject = 0x2006;
constexpr uint16_t kCanBitRateObject = 0x2001;
constexpr uint16_t kRs232BaudRateObject = 0x2002;
// Polled on EtherCAT purely as a sign of life: the two bytes read are discarded, and only the
// success of the read counts.
constexpr uint16_t kAlStatusCodeRegister = 0x0134;

constexpr uint8_t kProgramControlReset = 2;
constexpr uint16_t kEsmPreOperational = 2;
// Serves as a test value: a device that accepts this index is taken to use the extended bit rate
// table, and one that refuses it the older table.
constexpr uint16_t kProbeBitRateIndex = 7;

constexpr uint32_t kStoreTimeoutMs = k_Arvo4_StoreStackTimeoutMs;
constexpr uint16_t kRestoreFrameTimeoutMs = 5000;
constexpr uint32_t kResetTimeoutMs = 2000;
constexpr uint32_t kResetPauseMs = 2000;
// Limit on the polling loop, compared after each failed poll. The fixed pause after a reset comes
// on top, as does the time the last poll itself takes.
constexpr uint32_t kRebootWaitMs = 8000;
constexpr uint32_t kRebootPollMs = 10;
constexpr int kNmtFramesPerPoll = 10;

constexpr std::string_view kStationIdName = "StationId";

// The position in this array is the value held in the device's baud rate object, so the order must
// not change: 0 is 9600, 3 is 38400, 5 is 115200.
constexpr std::array<uint32_t, 6> kRs232BaudRates = {9600, 14400, 19200, 38400, 57600, 115200};

}  // namespace

// Fetches both names through the device manager and stops at the first failure, so the interface
// name is only usable when the result is true.
bool CGatewayVCStoArvo4::ReadNamedSettings(const DeviceLayerPath& path, std::string& stack, std::string& interfaceName,
                                           CErrorInfo* errorInfo) const
{
    CDeviceCommandSetManagerBase* manager = DeviceManagerOf(path);
    return manager != nullptr && manager->GetProtocolStackName(path.handle, stack, errorInfo) &&
           manager->GetInterfaceName(path.handle, interfaceName, errorInfo);
}

// Succeeds only for a serial stack on RS232 or USB. False also covers "this connection has no such
// setting", so callers use it to decide whether there is a value to put back later.
bool CGatewayVCStoArvo4::ReadFrameTimeout(const DeviceLayerPath& path, uint16_t& timeoutMs)
{
    std::string stack;
    std::string interfaceName;
    if (!ReadNamedSettings(path, stack, interfaceName, nullptr) || !IsSerialStack(stack)) {
        return false;
    }
    uint16_t index = 0;
    if (interfaceName == "RS232") {
        index = kRs232FrameTimeoutObject;
    } else if (interfaceName == "USB") {
        index = kUsbFrameTimeoutObject;
    } else {
        return false;
    }
    // The read is best effort: its error goes into a local object and the caller sees only the
    // boolean.
    CErrorInfo dropped;
    uint32_t bytesRead = 0;
    return ReadObject(path, index, 0, &timeoutMs, sizeof timeoutMs, &bytesRead, &dropped);
}

// Counterpart of ReadFrameTimeout with the same stack and interface conditions. It reports no
// error details, and the reset and restore sequences ignore its result on purpose, since a missing
// frame timeout must not stop them.
bool CGatewayVCStoArvo4::WriteFrameTimeout(const DeviceLayerPath& path, uint16_t timeoutMs)
{
    std::string stack;
    std::string interfaceName;
    if (!ReadNamedSettings(path, stack, interfaceName, nullptr) || !IsSerialStack(stack)) {
        return false;
    }
    if (interfaceName == "RS232") {
        return WriteObjectExpedited(path, kRs232FrameTimeoutObject, 0, &timeoutMs, sizeof timeoutMs, nullptr);
    }
    if (interfaceName == "USB") {
        return WriteObjectUInt16(path, kUsbFrameTimeoutObject, 0, timeoutMs, nullptr);
    }
    return false;
}

// Derives the device's frame timeout from the timeout currently set on the protocol stack, so that
// both ends of a serial link follow the same setting.
bool CGatewayVCStoArvo4::UpdateFrameTimeoutFromStack(const DeviceLayerPath& path, CErrorInfo* errorInfo)
{
    CDeviceCommandSetManagerBase* manager = DeviceManagerOf(path);
    uint32_t baudrate = 0;
    uint32_t stackTimeoutMs = 0;
    std::string stack;
    std::string interfaceName;
    if (manager == nullptr || !manager->GetProtocolStackSettings(path.handle, baudrate, stackTimeoutMs, errorInfo) ||
        !ReadNamedSettings(path, stack, interfaceName, errorInfo)) {
        return false;
    }
    // A connection without a frame timeout object has nothing to update and counts as success,
    // unlike in ReadFrameTimeout and WriteFrameTimeout, which return false here.
    if (!IsSerialStack(stack) || (interfaceName != "RS232" && interfaceName != "USB")) {
        return true;
    }
    const uint16_t frameTimeoutMs = FrameTimeoutForStackTimeout(stackTimeoutMs);
    const uint16_t index = interfaceName == "RS232" ? kRs232FrameTimeoutObject : kUsbFrameTimeoutObject;
    return WriteObjectUInt16(path, index, 0, frameTimeoutMs, errorInfo);
}

// Finds out which bit rate table the device uses by writing a test index and then putting the old
// one back. The return value says whether the check left the device unchanged; the answer itself
// is in extended. Calling this therefore writes to the device, even on behalf of a read.
bool CGatewayVCStoArvo4::IsExtendedCanBitRateTable(const DeviceLayerPath& path, bool& extended, CErrorInfo* errorInfo)
{
    extended = false;
    uint16_t oldIndex = 0;
    uint32_t bytesRead = 0;
    CErrorInfo dropped;
    // The old index must be known before the probe is written, otherwise there would be nothing to
    // restore.
    if (!ReadObject(path, kCanBitRateObject, 0, &oldIndex, sizeof oldIndex, &bytesRead, &dropped)) {
        return true;  // nothing was changed: the older table
    }
    const uint16_t probe = kProbeBitRateIndex;
    const bool accepted = WriteObjectExpedited(path, kCanBitRateObject, 0, &probe, sizeof probe, nullptr);
    // The probe index stays in the device unless the old one goes back; a later store would
    // make the wrong bit rate permanent.
    CErrorInfo restoreError;
    // The restore is attempted even after a refused probe, but its failure matters only if the
    // probe was accepted; a refused write left the old index in place.
    if (!WriteObjectExpedited(path, kCanBitRateObject, 0, &oldIndex, sizeof oldIndex, &restoreError) && accepted) {
        if (errorInfo != nullptr) {
            errorInfo->Assign(restoreError);
        }
        // Guarantees that a failed restore reaches the caller with an error set, even if the write
        // failed without filling one in.
        if (errorInfo != nullptr && !errorInfo->HasError()) {
            ReportError(errorInfo, k_Error_CommandFailed);
        }
        return false;
    }
    extended = accepted;
    return true;
}

// The stack is tested before the interface, so a CANopen connection yields the CAN bit rate
// whatever its interface is called. On failure rate stays 0.
bool CGatewayVCStoArvo4::ReadTransferRate(const DeviceLayerPath& path, uint32_t& rate, CErrorInfo* errorInfo)
{
    rate = 0;
    std::string stack;
    std::string interfaceName;
    if (!ReadNamedSettings(path, stack, interfaceName, nullptr)) {
        return false;
    }
    uint16_t index = 0;
    if (stack == "CANopen") {
        if (!ReadUInt16Checked(path, kCanBitRateObject, 0, index, errorInfo)) {
            return false;
        }
        // Indices below 5 are converted with the extended table without asking the device; only
        // from 5 upwards does the choice of table need the probe. Index 3 costs one read, while
        // index 6 also triggers the test write and its restore.
        bool extended = true;
        if (index >= 5 && !IsExtendedCanBitRateTable(path, extended, errorInfo)) {
            return false;
        }
        rate = extended ? CanBitRateIndexToBaudrate(index) : OlderCanBitRateIndexToBaudrate(index);
        return true;
    }
    if (interfaceName == "RS232") {
        if (!ReadUInt16Checked(path, kRs232BaudRateObject, 0, index, errorInfo)) {
            return false;
        }
        // Index 4 gives 57600; 5 and anything above give 115200, so an unexpected value from the
        // device cannot index past the array.
        rate = index < 5 ? kRs232BaudRates[index] : kRs232BaudRates.back();
        return true;
    }
    return false;
}

// Rates are validated before anything is written, so an unsupported rate ends in a parameter error
// with the device untouched.
bool CGatewayVCStoArvo4::WriteTransferRate(const DeviceLayerPath& path, uint32_t rate, CErrorInfo* errorInfo)
{
    std::string stack;
    std::string interfaceName;
    if (!ReadNamedSettings(path, stack, interfaceName, nullptr)) {
        return false;
    }
    if (stack == "CANopen") {
        // A rate without index would silently become 1 Mbit/s on the device.
        if (!IsListedCanBitRate(rate)) {
            ReportError(errorInfo, k_Error_BadParameter);
            return false;
        }
        bool extended = false;
        // Only rates below 125000 need to know the table. For 125000 and above the probe is
        // skipped and the index is looked up with extended left false.
        if (rate < 125000 && !IsExtendedCanBitRateTable(path, extended, errorInfo)) {
            return false;
        }
        return WriteObjectUInt16(path, kCanBitRateObject, 0, CanBitRateToIndex(rate, extended), errorInfo);
    }
    if (interfaceName == "RS232") {
        // Likewise a serial rate the device does not know would become 9600 bit/s.
        const std::optional<uint16_t> index = SerialBitRateIndex(rate);
        if (!index) {
            ReportError(errorInfo, k_Error_BadParameter);
            return false;
        }
        return WriteObjectUInt16(path, kRs232BaudRateObject, 0, *index, errorInfo);
    }
    return false;
}

bool CGatewayVCStoArvo4::StoreParameters(const DeviceLayerPath& path, CErrorInfo* errorInfo)
{
    // Saving can take the device much longer than a normal write, so the stack timeout is raised
    // for the lifetime of this object, which covers the write below.
    CScopedStackTimeout storeTimeout(path, kStoreTimeoutMs);
    return WriteObjectUInt32(path, k_Cia301_StoreParameters, 1, k_Cia301_SaveSignature, errorInfo);
}

// Both ends get a longer timeout for the restore: the stack through the scoped object, the device
// through its frame timeout object. The device's previous frame timeout is read first and written
// back afterwards, whether or not the restore succeeded.
bool CGatewayVCStoArvo4::RestoreDefaultParameters(const DeviceLayerPath& path, bool extended, CErrorInfo* errorInfo)
{
    if (path.manager == nullptr) {
        ReportError(errorInfo, k_Error_Internal);
        return false;
    }
    uint16_t frameTimeoutMs = 0;
    const bool frameTimeoutRead = ReadFrameTimeout(path, frameTimeoutMs);
    bool result = false;
    {
        CScopedStackTimeout restoreTimeout(path, kRestoreFrameTimeoutMs);
        (void)WriteFrameTimeout(path, kRestoreFrameTimeoutMs);
        // The subindex selects what is restored: 4 for the extended variant, 1 otherwise. The
        // signature is required by CiA 301, so that a stray write cannot trigger a restore.
        result = WriteObjectUInt32(path, k_Cia301_RestoreDefaultParameters, extended ? 4 : 1, k_Cia301_LoadSignature,
                                   errorInfo);
    }
    // A frame timeout that could not be read is not written back as 0.
    if (frameTimeoutRead) {
        (void)WriteFrameTimeout(path, frameTimeoutMs);
    }
    return result;
}

bool CGatewayVCStoArvo4::ResetDevice(const CCommandRoot* command, const DeviceLayerPath& path, bool byNmt,
                                     bool waitForReboot, CErrorInfo* errorInfo)
{
    // The node id is resolved before the reset goes out, while the device can still be addressed
    // normally, and is then carried through to the wait.
    return ResetDeviceOfNode(path, RebootNode(command, path), byNmt, waitForReboot, errorInfo);
}

bool CGatewayVCStoArvo4::WaitForReboot(const CCommandRoot* command, const DeviceLayerPath& path, CErrorInfo* errorInfo)
{
    return WaitForRebootOfNode(path, RebootNode(command, path), errorInfo);
}

uint8_t CGatewayVCStoArvo4::RebootNode(const CCommandRoot* command, const DeviceLayerPath& path) const
{
    uint8_t node = 0;
    // 0 stands for "unknown" and makes the wait loop skip its NMT frames.
    return GetNodeId(command, path, node) ? node : 0;
}

// Sends the reset by NMT or by the program control object, pauses, and optionally waits for the
// device to answer again. Errors are collected locally and handed over at the end, so an expected
// missing answer does not surface as an error.
bool CGatewayVCStoArvo4::ResetDeviceOfNode(const DeviceLayerPath& path, uint8_t rebootNode, bool byNmt,
                                           bool waitForReboot, CErrorInfo* errorInfo)
{
    if (path.manager == nullptr) {
        ReportError(errorInfo, k_Error_Internal);
        return false;
    }
    uint16_t frameTimeoutMs = 0;
    const bool frameTimeoutRead = ReadFrameTimeout(path, frameTimeoutMs);
    CErrorInfo local;
    bool result = false;
    {
        CScopedStackTimeout resetTimeout(path, kResetTimeoutMs);
        (void)WriteFrameTimeout(path, static_cast<uint16_t>(kResetTimeoutMs));
        if (byNmt) {
            result = SendNmtService(path, 0, k_Nmt_ResetNode, &local);
        } else {
            const uint8_t reset = kProgramControlReset;
            result = WriteObjectExpedited(path, k_Cia301_ProgramControl, 1, &reset, sizeof reset, &local);
        }
        // Only a request that went out may go unanswered: a device resets before it answers.
        // A failure to send, or a refusal by the device, stays a failure.
        if (result || IsNoAnswerError(local.GetErrorCode())) {
            // Gives the device time to go down; a poll sent at once could still be answered by the
            // firmware that is about to restart.
            GetWaitClock().Sleep(kResetPauseMs);
            local.Reset();
            result = true;
            // The outcome of the wait is dropped: the reset counts as done once it was sent, even
            // if the device stays silent. A caller that needs to know calls WaitForReboot itself.
            if (waitForReboot) {
                (void)WaitForRebootOfNode(path, rebootNode, nullptr);
            }
        }
    }
    // Runs after the block above has ended, so this write no longer uses the reset's stack
    // timeout. It also runs after a failed reset, because the temporary value may already be in
    // the device.
    if (frameTimeoutRead) {
        (void)WriteFrameTimeout(path, frameTimeoutMs);
    }
    if (errorInfo != nullptr) {
        errorInfo->Assign(local);
    }
    return result;
}

// One attempt to get any answer. EtherCAT uses a register read because a slave in Init has no
// mailbox for object access; other stacks read the CiA 301 error register. The value read is
// ignored in both cases.
bool CGatewayVCStoArvo4::PollRebootAnswer(const DeviceLayerPath& path, bool etherCat, CErrorInfo* errorInfo)
{
    if (etherCat) {
        uint8_t statusCode[2] = {};
        uint16_t lengthRead = 0;
        return ReadRegister(path, kAlStatusCodeRegister, sizeof statusCode, statusCode, lengthRead, errorInfo);
    }
    uint8_t errorRegister = 0;
    return GetDeviceCommand(DeviceCommand::ReadObject) != nullptr &&
           ReadObjectExpedited(path, k_Cia301_ErrorRegister, 0, &errorRegister, sizeof errorRegister, errorInfo);
}

// Polls until the device answers or the limit has passed, and always makes at least one attempt.
// The register command's parameter stack is swapped for the duration, so the loop is left by
// break, never by return, to reach the code that puts it back.
bool CGatewayVCStoArvo4::WaitForRebootOfNode(const DeviceLayerPath& path, uint8_t rebootNode, CErrorInfo* errorInfo)
{
    CErrorInfo local;
    if (path.manager == nullptr) {
        // Nothing can answer without a device layer; waiting the full reboot time would only
        // hold the gateway lock.
        ReportError(errorInfo, k_Error_Internal);
        return false;
    }
    CLayerParameterStack savedStack;
    const bool stackChanged = PrepareRegisterStackForReboot(savedStack);
    const bool canOpen = IsCanOpenProtocolStack(path);
    const bool etherCat = IsEtherCatProtocolStack(path);
    const uint32_t start = GetWaitClock().GetTickCount();
    bool result = false;
    for (;;) {
        // Clears the previous attempt's error, so that after a timeout the caller gets the reason
        // of the last poll only.
        local.Reset();
        if (PollRebootAnswer(path, etherCat, &local)) {
            // A register answer shows only that the slave is back, so it is asked to enter
            // Pre-Operational, where object access works again. The request's result does not
            // affect the wait.
            if (etherCat) {
                (void)ChangeEsmState(path, kEsmPreOperational, nullptr);
            }
            result = true;
            break;
        }
        // Node id 0 would make the NMT command a broadcast that stops every node on the bus.
        if (canOpen && rebootNode != 0) {
            for (int i = 0; i < kNmtFramesPerPoll; ++i) {
                (void)SendNmtService(path, rebootNode, k_Nmt_EnterPreOperational, nullptr);
            }
        }
        // Unsigned subtraction stays correct when the tick counter wraps: with start 0xFFFFFFF0
        // and a current value of 0x10, elapsed is 32 ms.
        const uint32_t elapsed = GetWaitClock().GetTickCount() - start;
        GetWaitClock().Sleep(kRebootPollMs);
        if (elapsed >= kRebootWaitMs) {
            // A poll can fail without an error, for instance when the read command does not exist;
            // the timeout is then reported instead.
            if (!local.HasError()) {
                ReportError(&local, k_Error_Timeout);
            }
            break;
        }
    }
    if (stackChanged) {
        if (CCommandRoot* readRegister = GetDeviceCommand(DeviceCommand::ReadRegister)) {
            readRegister->SetLayerParameterStack(savedStack);
        }
    }
    if (errorInfo != nullptr) {
        errorInfo->Assign(local);
    }
    return result;
}

// Returns true only if the register command received a changed stack, which tells the caller to
// restore savedStack. On false the command is untouched, even though savedStack may already be
// filled.
bool CGatewayVCStoArvo4::PrepareRegisterStackForReboot(CLayerParameterStack& savedStack)
{
    CCommandRoot* readRegister = GetDeviceCommand(DeviceCommand::ReadRegister);
    if (readRegister == nullptr) {
        return false;
    }
    const CLayerParameterStack& current = readRegister->GetLayerParameterStack();
    savedStack.AssignLayerStack(current);
    const CLayerParameterSet* first =
        current.GetCount() > 0 && current.GetSet(0) ? current.GetSet(0)->AsLayerSet() : nullptr;
    // Only a stack whose first set belongs to the device layer is rewritten; otherwise there is no
    // station id entry here to remove.
    if (first == nullptr || first->GetLayer() != k_Layer_Device) {
        return false;
    }
    // A rebooting slave has no station id yet: the register read goes by position only.
    CLayerParameterStack working;
    // The new stack is assembled completely before it is installed, because current refers to the
    // command's own stack. The sets after the first are copied unchanged, and the device set
    // follows without its station id.
    for (size_t i = 1; i < current.GetCount(); ++i) {
        if (const CLayerParameterSet* set = current.GetSet(i) ? current.GetSet(i)->AsLayerSet() : nullptr) {
            working.PushParameterSet(*set);
        }
    }
    CLayerParameterSet withoutStation(*first);
    withoutStation.RemoveParameter(kStationIdName);
    working.PushParameterSet(withoutStation);
    readRegister->SetLayerParameterStack(working);
    m_deviceHandDown.Forget();
    return true;
}

}  // namespace arvo
