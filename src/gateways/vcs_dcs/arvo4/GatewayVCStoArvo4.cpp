// src/gateways/vcs_dcs/arvo4/GatewayVCStoArvo4.cpp
//
// Construction, layer-parameter hand-over, addressing and the object, NMT, LSS, register and
// EtherCAT primitives of the ARVO4 family base.
#include "gateways/vcs_dcs/arvo4/GatewayVCStoArvo4.h"

#include "catalogue/Command_DCS_Arvo4.h"
#include "constants/GlobalLocks.h"
#include "constants/ParameterNames.h"
#include "core/CommandRoot.h"
#include "core/DeviceCommandIds.h"
#include "core/ErrorCodes.h"
#include "core/ErrorHandling.h"
#include "core/ErrorInfo.h"
#include "core/Layer.h"
#include "core/LayerManagerBase.h"
#include "core/LayerParameterStack.h"
#include "dcs/DeviceCommandSetManagerBase.h"
#include "gateways/vcs_dcs/common/GatewayWaitClock.h"
#include "platform/QorSingleLock.h"

#include <algorithm>
#include <thread>
#include <vector>

namespace arvo {

namespace {

// Ids of the family's own commands, in the order of CGatewayVCStoArvo4::DeviceCommand from InitEsm.
constexpr uint32_t kOwnCommandIds[] = {
    k_DcsGroup_Arvo4 | k_DcsDrive_InitEsm,       k_DcsGroup_Arvo4 | k_DcsDrive_ChangeEsmState,
    k_DcsGroup_Arvo4 | k_DcsDrive_GetEsmState,   k_DcsGroup_Arvo4 | k_DcsDrive_WriteRegister,
    k_DcsGroup_Arvo4 | k_DcsDrive_ReadRegister,
};

// Limits a flush to 128 discarded frames. With a wait of 10 ms for each read, the requested waits
// add up to 1280 ms at most.
constexpr int kLssFlushRounds = 128;
constexpr uint16_t kLssFlushWaitMs = 10;
// The ARVO4's segments are the drives' (k_DriveSegmentValues) with its own codes: a segment that
// moves nothing ends the transfer "Command failed", a write segment the device says it took more
// of than it carried "Bad data size received". Its device layer holds an upload open after the
// initiate only while the announced size is ahead of what the initiate's answer carried.
constexpr SSegmentValues kArvo4SegmentValues = [] {
    // Starts from a copy, so a value not set below stays the one shared by the drives.
    SSegmentValues values = k_DriveSegmentValues;
    values.failedSegmentCode = k_Error_CommandFailed;
    values.overTakenCode = k_Error_BadDataSizeReceived;
    values.openAfterInitiateOnlyBelowSize = true;
    return values;
}();

// ESC registers of the SII EEPROM interface and the EEPROM layout of the category area.
constexpr uint16_t kSiiControlRegister = 0x0502;
constexpr uint16_t kSiiDataRegister = 0x0508;
// SII addresses count 16-bit words, not bytes. Word 0x40, where the categories begin, is therefore
// byte 128.
constexpr uint32_t kSiiSizeWord = 0x3E;
constexpr uint32_t kSiiFirstCategoryWord = 0x40;
constexpr uint16_t kSiiStringsCategory = 10;
constexpr uint32_t kSiiBusyLimitMs = 100;
// Both masks apply to the second byte read from kSiiControlRegister. As the register is sent low
// byte first, 0x20 here is bit 13 of the register and 0x01 is bit 8.
constexpr uint8_t kSiiErrorBits = 0x20 | 0x10 | 0x08;
constexpr uint8_t kSiiBusyBits = 0x80 | 0x01;

// Joins two bytes with the low one first, whatever the host's byte order: 0x34, 0x12 gives 0x1234.
// The caller must provide two readable bytes.
uint16_t ReadWord(const uint8_t* bytes)
{
    return static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
}

}  // namespace

// Meant to wrap the result of an access to an object that a device may lack. The one code for a
// missing object is cleared and turned into success; any other code leaves the result as it was.
// Without an errorInfo the cause cannot be told, so the result passes through unchanged.
bool IgnoreObjectNotExisting(CErrorInfo* errorInfo, bool result)
{
    if (errorInfo != nullptr && errorInfo->GetErrorCode() == k_Error_SdoObjectDoesNotExist) {
        errorInfo->Reset();
        return true;
    }
    return result;
}

CGatewayVCStoArvo4::CGatewayVCStoArvo4()
    : CGatewayVCStoDeviceCommands(DriveNumberedDeviceCommands(k_DcsGroup_Arvo4),
                                  &MakeDeviceCommand<CCommand_DCS_Arvo4>)
{
    // Catches an id that was added or left out on one side only. It does not catch a changed
    // order, which would put a command in another one's slot.
    static_assert(std::size(kOwnCommandIds) == kOwnCommands);
    for (size_t i = 0; i < m_ownCommands.size(); ++i) {
        m_ownCommands[i] = MakeDeviceCommand<CCommand_DCS_Arvo4>(kOwnCommandIds[i]);
    }
}

CGatewayVCStoArvo4::~CGatewayVCStoArvo4() = default;

// Fails only for a null command. Otherwise it returns true, whether the stack was handed down now
// or was already held.
bool CGatewayVCStoArvo4::InitLayerParameterStack(CCommandRoot* command)
{
    if (command == nullptr) {
        return false;
    }
    // Nearly every command brings the stack handed down last: that look makes no call, and the
    // function then saves no registers.
    const CLayerParameterStack& upper = command->GetLayerParameterStack();
    if (m_deviceHandDown.IsHeld(upper, k_Layer_Application, {})) {
        return true;
    }
    HandDownToDeviceCommands(upper);
    return true;
}

void CGatewayVCStoArvo4::HandDownToDeviceCommands(const CLayerParameterStack& upper)
{
    // An application command without layer parameters gives the device-layer commands none
    // either, so that no node id of an earlier command is carried over.
    if (!m_deviceHandDown.IsDue(upper, k_Layer_Application, {})) {
        // Nothing is due, so the device commands keep the stack they already have.
        return;
    }
    // Goes through the whole enumeration, the family's own commands included. A slot without a
    // command gives null and is skipped.
    for (size_t which = 0; which < static_cast<size_t>(DeviceCommand::Count); ++which) {
        if (CCommandRoot* deviceCommand = GetDeviceCommand(static_cast<DeviceCommand>(which))) {
            deviceCommand->SetLowerLayerParameterStack(upper, k_Layer_Application);
        }
    }
    // Marked only after the loop, when the device commands have all received the stack. Marking it
    // earlier would let the held state run ahead of them.
    m_deviceHandDown.HandedDown();
}

// The point through which the prepared commands of this class are run. Without a manager it
// returns false and records nothing, so a caller that wants an error code for that case has to
// report it itself, as WriteObject does.
bool CGatewayVCStoArvo4::RunDeviceCommand(CCommandRoot& command, const DeviceLayerPath& path,
                                          CErrorInfo* errorInfo)
{
    return path.manager != nullptr && arvo4_reads::RunOnPath(command, path, errorInfo);
}

// ---- object access ----

bool CGatewayVCStoArvo4::ReadObjectExpedited(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex,
                                             void* buffer, uint32_t length, CErrorInfo* errorInfo)
{
    return RunExpeditedRead(path, index, subIndex, buffer, length, errorInfo);
}

// Does not check the length; WriteObject sends only data up to kVCStoArvo4ExpeditedLimit this way,
// and the fixed-width writes pass the size of their type.
bool CGatewayVCStoArvo4::WriteObjectExpedited(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex,
                                              const void* data, uint32_t length, CErrorInfo* errorInfo)
{
    CCommandRoot* command = PrepareObjectCommand(DeviceCommand::WriteObject, path, index, subIndex);
    if (command == nullptr) {
        return false;
    }
    command->SetParameterData(2, data, length);
    command->SetParameterData(3, &length, sizeof length);
    return RunDeviceCommand(*command, path, errorInfo);
}

bool CGatewayVCStoArvo4::ReadObject(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex, void* buffer,
                                    uint32_t length, uint32_t* bytesRead, CErrorInfo* errorInfo)
{
    if (errorInfo == nullptr) {
        // A local error info stands in for none; made only then, not on the usual read that
        // hands its own.
        CErrorInfo local;
        return RunObjectRead(path, index, subIndex, buffer, length, bytesRead, local);
    }
    return RunObjectRead(path, index, subIndex, buffer, length, bytesRead, *errorInfo);
}

// Opens an upload and picks up what its first answer already carries. completeSize is the
// announced size and dataRead the number of bytes that came with the answer; ReadObjectSegmented
// needs both to decide whether segments follow.
bool CGatewayVCStoArvo4::InitiateSegmentedRead(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex,
                                               void* buffer, uint32_t length, uint32_t& dataRead,
                                               uint32_t& completeSize, CErrorInfo* errorInfo)
{
    CCommandRoot* command = PrepareObjectCommand(DeviceCommand::InitiateSegmentedRead, path, index, subIndex);
    if (command == nullptr) {
        return false;
    }
    command->SetParameterData(2, &length, sizeof length);
    const bool result = RunDeviceCommand(*command, path, errorInfo);
    // Cleared after the run and before the result is looked at, so a failed initiate reports zero
    // for both. If no command could be prepared, the outputs are not touched at all.
    completeSize = 0;
    dataRead = 0;
    if (result) {
        command->GetReturnParameterData(1, &completeSize, sizeof completeSize);
        command->GetReturnParameterData(2, &dataRead, sizeof dataRead);
        // A caller may pass no buffer and still learn the sizes.
        if (buffer != nullptr && length > 0) {
            command->GetReturnParameterData(3, buffer, length);
        }
    }
    return result;
}

// Builds the callbacks with which the shared segment loops reach this device. The lambdas hold
// path by reference and errorInfo as a pointer, so the returned steps must not outlive either;
// both callers use them up within a single call. Index and subindex are copied.
SSegmentSteps CGatewayVCStoArvo4::TransferSteps(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex,
                                                CErrorInfo* errorInfo)
{
    // Supplies the steps that are not replaced below.
    SSegmentSteps steps = SegmentSteps(errorInfo);
    steps.readSegment = [this, &path, errorInfo](bool toggle, uint8_t* position, uint32_t room) {
        SUploadSegment segment = ReadDriveSegment(PrepareDeviceCommand(DeviceCommand::SegmentedRead, path), path,
                                                  toggle, position, room, errorInfo);
        // What a failed segment's answer holds counts for nothing here: its upload is aborted.
        segment.last = segment.read && segment.last;
        return segment;
    };
    // The command is prepared anew for each segment, so toggle, data and the last flag never mix
    // with those of the segment before.
    steps.writeSegment = [this, &path, errorInfo](bool toggle, const uint8_t* position, uint32_t count, bool last) {
        return WriteDriveSegment(PrepareDeviceCommand(DeviceCommand::SegmentedWrite, path), path, toggle, position,
                                 count, last, errorInfo);
    };
    // The abort takes no errorInfo: its own outcome must not replace the error that made the
    // transfer stop.
    steps.abort = [this, &path, index, subIndex](uint32_t code) { return AbortTransfer(path, index, subIndex, code); };
    return steps;
}

// bytesRead is written once the initiate has succeeded, even if a later segment fails; after a
// failed initiate it keeps the caller's value. A non-null errorInfo is overwritten in both cases,
// success included, so earlier contents are lost.
bool CGatewayVCStoArvo4::ReadObjectSegmented(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex,
                                             void* buffer, uint32_t length, uint32_t* bytesRead, CErrorInfo* errorInfo)
{
    // Collects the errors of the whole transfer, so the steps below have a valid target even when
    // the caller passes none.
    CErrorInfo local;
    uint32_t dataRead = 0;
    uint32_t completeSize = 0;
    bool result = InitiateSegmentedRead(path, index, subIndex, buffer, length, dataRead, completeSize, &local);
    if (result) {
        // The first answer's data stand at the buffer's start; the segments follow them.
        uint32_t count = 0;
        result = ReadSegmentsAfterInitiate(kArvo4SegmentValues, TransferSteps(path, index, subIndex, &local),
                                           static_cast<uint8_t*>(buffer), length, dataRead, completeSize, count);
        if (bytesRead != nullptr) {
            *bytesRead = count;
        }
    }
    if (errorInfo != nullptr) {
        errorInfo->Assign(local);
    }
    return result;
}

// Only announces the total length. The data follow in the segments that WriteObject sends
// afterwards.
bool CGatewayVCStoArvo4::InitiateSegmentedWrite(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex,
                                                uint32_t totalLength, CErrorInfo* errorInfo)
{
    CCommandRoot* command = PrepareObjectCommand(DeviceCommand::InitiateSegmentedWrite, path, index, subIndex);
    if (command == nullptr) {
        return false;
    }
    command->SetParameterData(2, &totalLength, sizeof totalLength);
    return RunDeviceCommand(*command, path, errorInfo);
}

// Runs without an errorInfo, so the caller learns no more than whether the abort could be sent.
bool CGatewayVCStoArvo4::AbortTransfer(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex,
                                       uint32_t abortCode)
{
    CCommandRoot* command = PrepareObjectCommand(DeviceCommand::AbortTransfer, path, index, subIndex);
    if (command == nullptr) {
        return false;
    }
    command->SetParameterData(2, &abortCode, sizeof abortCode);
    return RunDeviceCommand(*command, path, nullptr);
}

// Chooses the transfer by length: up to kVCStoArvo4ExpeditedLimit in one expedited command, above
// it an initiate followed by segments.
bool CGatewayVCStoArvo4::WriteObject(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex, const void* data,
                                     uint32_t length, uint32_t* bytesWritten, CErrorInfo* errorInfo)
{
    // Cleared first, so the early returns below all report zero bytes.
    if (bytesWritten != nullptr) {
        *bytesWritten = 0;
    }
    if (path.manager == nullptr) {
        ReportError(errorInfo, k_Error_Internal);
        return false;
    }
    // The expedited command gives no count back. After success the requested length is reported as
    // written, which is not a figure confirmed by the device.
    if (length <= kVCStoArvo4ExpeditedLimit) {
        const bool result = WriteObjectExpedited(path, index, subIndex, data, length, errorInfo);
        if (result && bytesWritten != nullptr) {
            *bytesWritten = length;
        }
        return result;
    }
    // The lock is asked first: if it refuses, the || skips the initiate and no transfer is opened
    // on the device.
    if (SegmentedTransferLocked(errorInfo) || !InitiateSegmentedWrite(path, index, subIndex, length, errorInfo)) {
        return false;
    }
    uint32_t count = 0;
    const bool result = WriteObjectSegments(kArvo4SegmentValues, TransferSteps(path, index, subIndex, errorInfo),
                                            static_cast<const uint8_t*>(data), length, count);
    // Set after a failure as well, so the caller can see the count at which the segments stopped.
    if (bytesWritten != nullptr) {
        *bytesWritten = count;
    }
    return result;
}

// The type T sets the number of bytes sent, so the object's width must match it. It goes straight
// to the expedited write and does not pass through WriteObject, hence its own check of the
// manager.
template <class T>
bool CGatewayVCStoArvo4::WriteObjectFixed(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex, T value,
                                          CErrorInfo* errorInfo)
{
    if (path.manager == nullptr) {
        ReportError(errorInfo, k_Error_Internal);
        return false;
    }
    return WriteObjectExpedited(path, index, subIndex, &value, sizeof value, errorInfo);
}

// This and the two wrappers after it fix the width by their parameter type: one, two and four
// bytes.
bool CGatewayVCStoArvo4::WriteObjectUInt8(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex, uint8_t value,
                                          CErrorInfo* errorInfo)
{
    return WriteObjectFixed(path, index, subIndex, value, errorInfo);
}

bool CGatewayVCStoArvo4::WriteObjectUInt16(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex,
                                           uint16_t value, CErrorInfo* errorInfo)
{
    return WriteObjectFixed(path, index, subIndex, value, errorInfo);
}

bool CGatewayVCStoArvo4::WriteObjectUInt32(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex,
                                           uint32_t value, CErrorInfo* errorInfo)
{
    return WriteObjectFixed(path, index, subIndex, value, errorInfo);
}

// Changes only the bits set in mask, by reading the object, merging and writing it back. These are
// two separate transfers, and a failed read means that nothing is written.
template <class T>
bool CGatewayVCStoArvo4::ModifyObjectFixed(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex, T value,
                                           T mask, CErrorInfo* errorInfo)
{
    T old = 0;
    if (!ReadFixedChecked(path, index, subIndex, old, errorInfo)) {
        return false;
    }
    // With old 0x0203, value 0x0001 and mask 0x0003, the kept part is 0x0200 and the result
    // 0x0201. Bits of value outside the mask are dropped. The cast is needed because 16-bit
    // operands are widened to int by ~ and |.
    return WriteObjectFixed(path, index, subIndex, static_cast<T>((old & ~mask) | (value & mask)), errorInfo);
}

bool CGatewayVCStoArvo4::ModifyObjectUInt32(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex,
                                            uint32_t value, uint32_t mask, CErrorInfo* errorInfo)
{
    return ModifyObjectFixed(path, index, subIndex, value, mask, errorInfo);
}

bool CGatewayVCStoArvo4::ModifyObjectUInt16(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex,
                                            uint16_t value, uint16_t mask, CErrorInfo* errorInfo)
{
    return ModifyObjectFixed(path, index, subIndex, value, mask, errorInfo);
}

// Reads of a fixed width: a different byte count is recorded and the value is used as read.
template <class T>
bool CGatewayVCStoArvo4::ReadFixedChecked(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex, T& value,
                                          CErrorInfo* errorInfo)
{
    // Cleared first, so bytes that a short answer does not fill are zero.
    value = 0;
    uint32_t bytesRead = 0;
    if (!ReadObject(path, index, subIndex, &value, sizeof value, &bytesRead, errorInfo)) {
        return false;
    }
    // The function still returns true, so errorInfo may hold a code after a success. Callers must
    // go by the result and not by the code.
    if (bytesRead != sizeof value) {
        ReportError(errorInfo, k_Error_BadDataSizeReceived);
    }
    return true;
}

bool CGatewayVCStoArvo4::ReadUInt8Checked(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex, uint8_t& value,
                                          CErrorInfo* errorInfo)
{
    return ReadFixedChecked(path, index, subIndex, value, errorInfo);
}

bool CGatewayVCStoArvo4::ReadUInt16Checked(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex,
                                           uint16_t& value, CErrorInfo* errorInfo)
{
    return ReadFixedChecked(path, index, subIndex, value, errorInfo);
}

bool CGatewayVCStoArvo4::ReadUInt32Checked(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex,
                                           uint32_t& value, CErrorInfo* errorInfo)
{
    return ReadFixedChecked(path, index, subIndex, value, errorInfo);
}

// ---- NMT and LSS ----

bool CGatewayVCStoArvo4::SendNmtService(const DeviceLayerPath& path, uint16_t nodeIdentifier, uint16_t commandSpecifier,
                                        CErrorInfo* errorInfo)
{
    CCommandRoot* command = PrepareDeviceCommand(DeviceCommand::SendNmtService, path);
    if (command == nullptr) {
        return false;
    }
    command->SetParameterData(0, &nodeIdentifier, sizeof nodeIdentifier);
    command->SetParameterData(1, &commandSpecifier, sizeof commandSpecifier);
    return RunDeviceCommand(*command, path, errorInfo);
}

bool CGatewayVCStoArvo4::SendLssFrame(const DeviceLayerPath& path, const void* data, uint32_t length,
                                      CErrorInfo* errorInfo)
{
    // The qualification is needed: inside the class the plain name finds this member, which hides
    // the free function. The command is handed on without a null check here.
    return arvo::SendLssFrame(GetDeviceCommand(DeviceCommand::SendLssFrame), path, data, length, errorInfo);
}

// The frame is written only after a successful read. On failure it keeps what the caller put in,
// so a caller that shows it regardless has to clear it, as ReadLSSFrame does.
bool CGatewayVCStoArvo4::ReadLssFrame(const DeviceLayerPath& path, uint16_t timeoutMs, std::array<uint8_t, 8>& frame,
                                      CErrorInfo* errorInfo)
{
    CCommandRoot* command = PrepareDeviceCommand(DeviceCommand::ReadLssFrame, path);
    if (command == nullptr) {
        return false;
    }
    command->SetParameterData(0, &timeoutMs, sizeof timeoutMs);
    const bool result = RunDeviceCommand(*command, path, errorInfo);
    if (result) {
        command->GetReturnParameterData(1, frame.data(), static_cast<uint32_t>(frame.size()));
    }
    return result;
}

// Discards frames that are still queued, so that a later LSS answer is not mistaken for one of
// them. The read that ends the flush is a failed one and is given errorInfo, so a true result may
// come with an error recorded.
bool CGatewayVCStoArvo4::FlushLssFrames(const DeviceLayerPath& path, CErrorInfo* errorInfo)
{
    for (int round = 0; round < kLssFlushRounds; ++round) {
        // With no means of reading frames there is nothing to discard, which counts as flushed.
        if (GetDeviceCommand(DeviceCommand::ReadLssFrame) == nullptr || path.manager == nullptr) {
            return true;
        }
        std::array<uint8_t, 8> stale{};
        if (!ReadLssFrame(path, kLssFlushWaitMs, stale, errorInfo)) {
            return true;  // nothing arrived within the short wait: the queue is empty
        }
        // Lets other threads run between two reads while frames keep arriving.
        std::this_thread::yield();
    }
    // Frames keep coming: something on the bus answers on and on, and a selection would not hold.
    return false;
}

// ---- ESC registers and the EtherCAT state machine ----

bool CGatewayVCStoArvo4::WriteRegister(const DeviceLayerPath& path, uint16_t address, uint16_t length, const void* data,
                                       uint16_t& lengthWritten, CErrorInfo* errorInfo)
{
    // Cleared before the checks, so every failure reports zero bytes written.
    lengthWritten = 0;
    CCommandRoot* command = GetDeviceCommand(DeviceCommand::WriteRegister);
    if (path.manager == nullptr || command == nullptr) {
        return false;
    }
    // One command object serves all register writes, so the lock is held from the reset of its
    // status until its result has been fetched. ReadRegister takes the same lock, which keeps
    // reads and writes apart as well.
    CQorSingleLock registerLock(RegisterAccessLock, true);
    command->ResetStatus();
    command->SetParameterData(0, &address, sizeof address);
    command->SetParameterData(1, &length, sizeof length);
    command->SetParameterData(2, data, length);
    // Success does not mean that all bytes were taken. The caller has to compare lengthWritten
    // with the length it asked for, as ReadSiiEeprom does.
    const bool result = RunDeviceCommand(*command, path, errorInfo);
    if (result) {
        command->GetReturnParameterData(1, &lengthWritten, sizeof lengthWritten);
    }
    return result;
}

bool CGatewayVCStoArvo4::ReadRegister(const DeviceLayerPath& path, uint16_t address, uint16_t length, void* buffer,
                                      uint16_t& lengthRead, CErrorInfo* errorInfo)
{
    lengthRead = 0;
    CCommandRoot* command = GetDeviceCommand(DeviceCommand::ReadRegister);
    if (path.manager == nullptr || command == nullptr) {
        return false;
    }
    // Held until the return data have been copied; another access in between could replace them in
    // the shared command.
    CQorSingleLock registerLock(RegisterAccessLock, true);
    command->ResetStatus();
    command->SetParameterData(0, &address, sizeof address);
    command->SetParameterData(1, &length, sizeof length);
    const bool result = RunDeviceCommand(*command, path, errorInfo);
    if (result) {
        command->GetReturnParameterData(1, &lengthRead, sizeof lengthRead);
        // Copies the requested length, not lengthRead. Only the first lengthRead bytes count, and
        // ReadRegisterChecked is the variant that insists on a complete read.
        if (buffer != nullptr && length > 0) {
            command->GetReturnParameterData(2, buffer, length);
        }
    }
    return result;
}

bool CGatewayVCStoArvo4::ReadRegisterChecked(const DeviceLayerPath& path, uint16_t address, uint16_t length,
                                             void* buffer, CErrorInfo* errorInfo)
{
    uint16_t lengthRead = 0;
    if (!ReadRegister(path, address, length, buffer, lengthRead, errorInfo)) {
        return false;
    }
    // A partial read is turned into a failure, although the buffer has already been written by
    // then.
    if (lengthRead != length) {
        ReportError(errorInfo, k_Error_Internal);
        return false;
    }
    return true;
}

// The parameter positions are fixed, so a new value must not be put between the existing ones. The
// two FMMU blocks are byte containers and are passed with their own size, the other values with
// the size of their field.
bool CGatewayVCStoArvo4::InitEsm(const DeviceLayerPath& path, const EsmInitValues& values, CErrorInfo* errorInfo)
{
    CCommandRoot* command = PrepareDeviceCommand(DeviceCommand::InitEsm, path);
    if (command == nullptr) {
        return false;
    }
    command->SetParameterData(0, &values.vendorId, sizeof values.vendorId);
    command->SetParameterData(1, &values.productCode, sizeof values.productCode);
    command->SetParameterData(2, &values.revisionNo, sizeof values.revisionNo);
    command->SetParameterData(3, &values.smMBoxOut, sizeof values.smMBoxOut);
    command->SetParameterData(4, &values.smMBoxIn, sizeof values.smMBoxIn);
    command->SetParameterData(5, &values.smOutputs, sizeof values.smOutputs);
    command->SetParameterData(6, &values.smInputs, sizeof values.smInputs);
    command->SetParameterData(7, values.fmmu0.data(), static_cast<uint32_t>(values.fmmu0.size()));
    command->SetParameterData(8, values.fmmu1.data(), static_cast<uint32_t>(values.fmmu1.size()));
    command->SetParameterData(9, &values.eepromBootStrap, sizeof values.eepromBootStrap);
    return RunDeviceCommand(*command, path, errorInfo);
}

// Asks for the new state and returns the command's result. It does not read the state back.
bool CGatewayVCStoArvo4::ChangeEsmState(const DeviceLayerPath& path, uint16_t state, CErrorInfo* errorInfo)
{
    CCommandRoot* command = PrepareDeviceCommand(DeviceCommand::ChangeEsmState, path);
    if (command == nullptr) {
        return false;
    }
    command->SetParameterData(0, &state, sizeof state);
    return RunDeviceCommand(*command, path, errorInfo);
}

// ---- slave information EEPROM ----

bool CGatewayVCStoArvo4::WaitForSiiReady(const DeviceLayerPath& path, uint32_t startTick, CErrorInfo* errorInfo)
{
    // Polls without a sleep; the pace comes from the register reads themselves.
    for (;;) {
        uint8_t status[2] = {};
        uint16_t lengthRead = 0;
        if (!ReadRegister(path, kSiiControlRegister, sizeof status, status, lengthRead, errorInfo)) {
            return false;
        }
        // Errors are looked at before the busy bits, so a failed EEPROM access ends the wait at
        // once and does not run into the time limit.
        if (lengthRead != sizeof status || (status[1] & kSiiErrorBits) != 0) {
            ReportError(errorInfo, k_Error_Internal);
            return false;
        }
        if ((status[1] & kSiiBusyBits) == 0) {
            return true;
        }
        // The unsigned difference stays right when the tick counter wraps: from 0xFFFFFFF0 to
        // 0x00000010 it gives 32. As the time is checked after the status, a ready state seen past
        // the limit still counts.
        if (GetWaitClock().GetTickCount() - startTick > kSiiBusyLimitMs) {
            ReportError(errorInfo, k_Error_Internal);
            return false;
        }
    }
}

// The address counts words while length and offset count bytes. Each round requests one address,
// waits until the interface is ready and fetches up to four bytes. Bytes already copied stay in
// the buffer if a later round fails.
bool CGatewayVCStoArvo4::ReadSiiEeprom(const DeviceLayerPath& path, uint32_t wordAddress, void* buffer, uint16_t length,
                                       CErrorInfo* errorInfo)
{
    auto* target = static_cast<uint8_t*>(buffer);
    uint16_t offset = 0;
    while (offset < length) {
        uint16_t written = 0;
        // In the SII interface, writing command 0 clears error bits left by an earlier access.
        // Without it WaitForSiiReady could take an old error for one of this request.
        const uint8_t clear[2] = {0x00, 0x00};
        if (!WriteRegister(path, kSiiControlRegister, sizeof clear, clear, written, errorInfo)) {
            return false;
        }
        if (written != sizeof clear) {
            ReportError(errorInfo, k_Error_Internal);
            return false;
        }
        // Ten bytes from word 0x40 are read at offsets 0, 4 and 8, which are words 0x40, 0x42 and
        // 0x44, in chunks of 4, 4 and 2 bytes.
        const uint32_t address = wordAddress + offset / 2u;
        // One write covers the control register and the address register right behind it. The 0x01
        // sets the read command in the control register's high byte; the address follows low byte
        // first, so word 0x40 is sent as 0x40, 0, 0, 0.
        const uint8_t request[6] = {0x00,
                                    0x01,
                                    static_cast<uint8_t>(address),
                                    static_cast<uint8_t>(address >> 8),
                                    static_cast<uint8_t>(address >> 16),
                                    static_cast<uint8_t>(address >> 24)};
        if (!WriteRegister(path, kSiiControlRegister, sizeof request, request, written, errorInfo)) {
            return false;
        }
        if (written != sizeof request) {
            ReportError(errorInfo, k_Error_Internal);
            return false;
        }
        // The start tick is taken anew for each chunk, so the limit applies to a single access and
        // not to the whole read.
        if (!WaitForSiiReady(path, GetWaitClock().GetTickCount(), errorInfo)) {
            return false;
        }
        const uint16_t chunk = std::min<uint16_t>(static_cast<uint16_t>(length - offset), 4);
        if (!ReadRegisterChecked(path, kSiiDataRegister, chunk, target + offset, errorInfo)) {
            return false;
        }
        // The chunk is never larger than what is left, so offset ends exactly at length and cannot
        // wrap, even for a length of 65535.
        offset = static_cast<uint16_t>(offset + chunk);
    }
    return true;
}

// Walks the chain of categories from header to header. wordOffset is relative to
// kSiiFirstCategoryWord and points at the header, not at the data behind it. Both outputs are
// untouched when nothing is found.
bool CGatewayVCStoArvo4::FindSiiCategory(const DeviceLayerPath& path, uint16_t categoryType, uint16_t& wordOffset,
                                         uint16_t& sizeInWords, CErrorInfo* errorInfo)
{
    uint8_t sizeWord[2] = {};
    if (!ReadSiiEeprom(path, kSiiSizeWord, sizeWord, sizeof sizeWord, errorInfo)) {
        return false;
    }
    // The size word holds the number of 128-byte units less one: a value of 15 stands for 16 * 128
    // = 2048 bytes.
    const uint32_t eepromBytes = (ReadWord(sizeWord) + 1u) * 128u;
    uint32_t word = 0;
    // Goes on only while a full four-byte header fits. For the first one that takes 64 * 2 + 4 =
    // 132 bytes, so an EEPROM of 128 bytes is not searched at all.
    while ((word + kSiiFirstCategoryWord) * 2 + 4 <= eepromBytes) {
        uint8_t header[4] = {};
        if (!ReadSiiEeprom(path, kSiiFirstCategoryWord + word, header, sizeof header, errorInfo)) {
            return false;
        }
        // The top bit is not part of the category number compared here, so a category with that
        // bit set is still found.
        const uint16_t type = ReadWord(header) & 0x7FFF;
        const uint16_t size = ReadWord(header + 2);
        if (type == categoryType) {
            wordOffset = static_cast<uint16_t>(word);
            sizeInWords = size;
            return true;
        }
        // The size leaves out the two header words. A category of 10 words at offset 0 puts the
        // next header at 12, and even an empty one moves the search on by 2, so the loop always
        // ends.
        word += size + 2u;
    }
    if (errorInfo != nullptr) {
        errorInfo->SetErrorCode(k_Error_BadEtherCatSiiCategoryType);
    }
    return false;
}

// length goes in as the room in the buffer and comes out as the number of bytes to read. A
// category larger than the room is cut short without an error.
bool CGatewayVCStoArvo4::ReadSiiCategory(const DeviceLayerPath& path, uint16_t categoryType, void* buffer,
                                         uint16_t& length, CErrorInfo* errorInfo)
{
    if (buffer == nullptr || length == 0) {
        if (errorInfo != nullptr) {
            errorInfo->SetErrorCode(k_Error_Internal);
        }
        return false;
    }
    uint8_t sizeWord[2] = {};
    if (!ReadSiiEeprom(path, kSiiSizeWord, sizeWord, sizeof sizeWord, errorInfo)) {
        return false;
    }
    // Worked out again here because FindSiiCategory checks only that the header fits, not the
    // content behind it.
    const uint32_t eepromBytes = (ReadWord(sizeWord) + 1u) * 128u;
    uint16_t word = 0;
    uint16_t size = 0;
    if (!FindSiiCategory(path, categoryType, word, size, errorInfo)) {
        return false;
    }
    // The size is in words: a category of 10 words gives 20 bytes, so room for 64 comes back as 20
    // and room for 8 stays 8.
    length = static_cast<uint16_t>(std::min<uint32_t>(length, size * 2u));
    // Counts header and content from the start of the EEPROM. At offset 0 with 20 bytes of content
    // that is 128 + 4 + 20 = 152.
    if ((word + kSiiFirstCategoryWord) * 2 + 4 + length > eepromBytes) {
        if (errorInfo != nullptr) {
            errorInfo->SetErrorCode(k_Error_BadEtherCatSiiCategoryType);
        }
        return false;
    }
    // The 2u steps over the header, its type word and its size word.
    return ReadSiiEeprom(path, kSiiFirstCategoryWord + 2u + word, buffer, length, errorInfo);
}

// Strings are numbered from 1 and stored as a length byte followed by the characters, behind a
// first byte with their count. They have no index, so the ones in front must be stepped over to
// reach the wanted one.
bool CGatewayVCStoArvo4::ReadSiiString(const DeviceLayerPath& path, uint8_t stringNumber, std::string& text,
                                       CErrorInfo* errorInfo)
{
    uint16_t word = 0;
    uint16_t size = 0;
    if (!FindSiiCategory(path, kSiiStringsCategory, word, size, errorInfo)) {
        return false;
    }
    if (size == 0) {
        if (errorInfo != nullptr) {
            errorInfo->SetErrorCode(k_Error_BadEtherCatSiiStringTable);
        }
        return false;
    }
    // ReadSiiCategory takes a 16-bit length, so the byte count is capped: 65535 words would be
    // 131070 bytes and become 65535.
    uint16_t length = static_cast<uint16_t>(std::min<uint32_t>(size * 2u, 0xFFFF));
    std::vector<uint8_t> data(length);
    if (!ReadSiiCategory(path, kSiiStringsCategory, data.data(), length, errorInfo)) {
        return false;
    }
    // Trimmed to the length that ReadSiiCategory reports, so the bounds checks below count only
    // bytes that were read.
    data.resize(length);
    const size_t count = data.empty() ? 0 : data[0];
    size_t position = 1;
    for (size_t number = 1; number <= count; ++number) {
        // Checks the length byte first and then the characters behind it, before either is used.
        // For the bytes 2, 3, A, B, C, 1, X the second string starts at position 5 and needs 5 + 1
        // + 1 = 7 bytes, which just fits.
        if (position >= data.size() || position + 1 + data[position] > data.size()) {
            if (errorInfo != nullptr) {
                errorInfo->SetErrorCode(k_Error_BadEtherCatSiiStringTable);
            }
            return false;
        }
        const size_t stringLength = data[position];
        if (number == stringNumber) {
            // The stored string has no terminating zero, so its length is passed explicitly.
            text.assign(reinterpret_cast<const char*>(&data[position + 1]), stringLength);
            return true;
        }
        position += 1 + stringLength;
    }
    // Reached for number 0 or one above the count. The text is unchanged and no error code is set
    // here, unlike for a damaged table.
    return false;
}

// ---- addressing ----

bool CGatewayVCStoArvo4::GetNodeId(const CCommandRoot* command, const DeviceLayerPath& path, uint8_t& nodeId) const
{
    uint8_t value = 0;
    // The command's own layer parameters come first, and the manager's value for the handle is
    // asked only if they hold no node id. Either source may be missing.
    const bool found =
        (command != nullptr && command->GetLayerParameter(k_Layer_Device, k_NodeId, &value, 1, nullptr)) ||
        (path.manager != nullptr &&
         path.manager->GetParameterData(k_Layer_Device, path.handle, k_NodeId, &value, 1, nullptr));
    if (!found) {
        return false;
    }
    nodeId = value;
    // 255 counts as no valid node id. It is still stored in nodeId, so callers must look at the
    // result before using it.
    return value != 255;
}

// Asks the manager alone and ignores what a command carries, for callers that need the node the
// handle itself stands for. The 255 rule is the same as in GetNodeId.
bool CGatewayVCStoArvo4::GetHandleNodeId(const DeviceLayerPath& path, uint8_t& nodeId) const
{
    uint8_t value = 0;
    if (path.manager == nullptr ||
        !path.manager->GetParameterData(k_Layer_Device, path.handle, k_NodeId, &value, 1, nullptr)) {
        return false;
    }
    nodeId = value;
    return value != 255;
}

}  // namespace arvo
