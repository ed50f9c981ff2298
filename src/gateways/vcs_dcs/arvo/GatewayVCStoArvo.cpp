// src/gateways/vcs_dcs/arvo/GatewayVCStoArvo.cpp
#include "gateways/vcs_dcs/arvo/GatewayVCStoArvo.h"

#include "catalogue/Command_DCS_Arvo.h"
#include "core/CommandRoot.h"
#include "core/DeviceCommandIds.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "core/LayerManagerBase.h"
#include "dcs/DeviceCommandSetManagerBase.h"
#include "gateways/dcs_ps/ExpeditedReadRule.h"
#include "gateways/vcs_dcs/common/NodeSegmentSteps.h"

#include <algorithm>
#include <chrono>
#include <new>

namespace arvo {

namespace {

// An expedited SDO transfer carries at most four data bytes. Sizes from 0 to 4 therefore take a
// single exchange, and from 5 on the transfer is segmented.
constexpr uint32_t kExpeditedLimit = 4;
constexpr uint32_t kMaxOldCount = 0xFFFF;  // the older commands count in 16 bits
constexpr uint32_t kAbortCode = 0xFFFFFFFF;
// A newer segment carries up to 59 bytes, its control byte the ARVO2's; the device answers a
// download segment with the bytes it took (a count above what was sent counts as all of it) and so
// sets the pace; a segment that moves nothing ends the transfer "Command failed" at once.
constexpr SSegmentValues kArvoSegmentValues = {.control = k_ArvoSegmentControl,
                                               .maxSegmentBytes = 59,
                                               .countsTaken = true,
                                               .maxIdleSegments = 1,
                                               .failedSegmentCode = k_Error_CommandFailed,
                                               .userAbortCode = kAbortCode,
                                               .faultAbortCode = kAbortCode};
// The older commands: the first request names the object and already moves data, "segmented"
// says more follows; the device moves at most what was asked, counted in 16 bits, and its count
// sets the pace of a write (a count above what was sent counts as all of it); a step that moves
// nothing while more should follow ends the transfer "Command failed" at once.
constexpr SSegmentValues kArvoOldSegmentValues = {.control = {},  // no control byte: "segmented" marks more
                                                  .maxSegmentBytes = kMaxOldCount,
                                                  .countsTaken = true,
                                                  .maxIdleSegments = 1,
                                                  .failedSegmentCode = k_Error_CommandFailed,
                                                  .userAbortCode = kAbortCode,
                                                  .faultAbortCode = kAbortCode,
                                                  .firstSegmentOpens = true};
// Below this a fallback exchange could not even get its request and answer across.
constexpr uint32_t kLeastFallbackTimeoutMs = 10;

// The ids of the older commands the family adds: write, its next segment, read, its next segment.
constexpr uint32_t kOlderCommandIds[] = {
    k_DcsArvoV1_WriteODObject,
    k_DcsArvoV1_WriteODObjectNextSegment,
    k_DcsArvoV1_ReadODObject,
    k_DcsArvoV1_ReadODObjectNextSegment,
};

// Lets the callers pass a null errorInfo when they have no interest in the error.
void CopyError(const CCommandRoot& command, CErrorInfo* errorInfo)
{
    if (errorInfo != nullptr) {
        command.GetErrorInfo(errorInfo);
    }
}

}  // namespace

CGatewayVCStoArvo::CGatewayVCStoArvo()
    : TGatewayObjectAccess(ArvoNumberedDeviceCommands(k_DcsGroup_Arvo), &MakeDeviceCommand<CCommand_DCS_Arvo>,
                           SObjectValueRules{.countCode = k_Error_Internal,
                                             .countFails = true,
                                             .shortReadKeepsBytes = true,
                                             .failedReadKeepsBytes = false})
{
    // Ties the id table to the size of the member array: an id added or removed on one side only
    // stops the build, where the loop below would otherwise run past the table or leave ids out.
    static_assert(std::size(kOlderCommandIds) == std::tuple_size_v<decltype(m_olderCommands)>);
    for (size_t i = 0; i < m_olderCommands.size(); ++i) {
        // The position in the table becomes the position in m_olderCommands, and CommandOf picks
        // the commands by these fixed positions. Reordering the ids would silently swap reads and
        // writes.
        m_olderCommands[i] = std::make_unique<CCommand_DCS_Arvo>(kOlderCommandIds[i]);
    }
}

// Defined here, where the command class is complete, as the unique_ptr members need it for
// deleting their commands.
CGatewayVCStoArvo::~CGatewayVCStoArvo() = default;

// Passes the layer parameters on to the commands named in the list. A command member added to this
// class has to be added here as well to receive them.
bool CGatewayVCStoArvo::InitLayerParameterStack(CCommandRoot* command)
{
    return HandDownLayerParameters(
        command, {m_nmtCommand.get(), m_sendLssCommand.get(), m_readLssCommand.get(), m_olderCommands[0].get(),
                  m_olderCommands[1].get(), m_olderCommands[2].get(), m_olderCommands[3].get()});
}

bool CGatewayVCStoArvo::LookUpNodeId(const CCommandRoot* command, const DeviceLayerPath& path, uint8_t& node,
                                     CErrorInfo* errorInfo) const
{
    return GetNodeId(command, path.manager, path.handle, &node, errorInfo);
}

// Turns a failed allocation into a false result, so that the caller can report an error and no
// exception leaves the gateway. Former contents are overwritten with zeros on success and dropped
// on failure.
bool CGatewayVCStoArvo::AllocateZeroed(std::vector<uint8_t>& buffer, uint32_t size)
{
    try {
        buffer.assign(size, 0);
        return true;
    } catch (const std::bad_alloc&) {
        buffer.clear();
        return false;
    }
}

// Returns a reference to the owning pointer, so ownership stays with the gateway and callers must
// not keep the command beyond it. The pointer may be null, which PrepareDeviceCommand checks.
const std::unique_ptr<CCommandRoot>& CGatewayVCStoArvo::CommandOf(DeviceCommand which) const
{
    switch (which) {
    case DeviceCommand::OldWrite:
        return m_olderCommands[0];
    case DeviceCommand::OldWriteNextSegment:
        return m_olderCommands[1];
    case DeviceCommand::OldRead:
        return m_olderCommands[2];
    case DeviceCommand::OldReadNextSegment:
        return m_olderCommands[3];
    case DeviceCommand::Write:
        return m_objectCommands.writeObject;
    case DeviceCommand::InitiateSegmentedWrite:
        return m_objectCommands.initiateSegmentedWrite;
    case DeviceCommand::SegmentWrite:
        return m_objectCommands.segmentWrite;
    case DeviceCommand::Read:
        return m_objectCommands.readObject;
    case DeviceCommand::InitiateSegmentedRead:
        return m_objectCommands.initiateSegmentedRead;
    case DeviceCommand::SegmentRead:
        return m_objectCommands.segmentRead;
    case DeviceCommand::Abort:
        return m_objectCommands.abortSegmentedTransfer;
    case DeviceCommand::SendCanFrame:
        return m_canFrameCommands.sendCanFrame;
    case DeviceCommand::RequestCanFrame:
        return m_canFrameCommands.requestCanFrame;
    case DeviceCommand::ReadCanFrame:
        return m_canFrameCommands.readCanFrame;
    case DeviceCommand::Nmt:
        return m_nmtCommand;
    case DeviceCommand::SendLss:
        return m_sendLssCommand;
    case DeviceCommand::ReadLss:
        // Leaves the switch for the return at the end, which gives the function a value on every
        // path.
        break;
    }
    return m_readLssCommand;
}

// First step of every device exchange: the caller gets the shared command object, fills in its
// parameters and passes it to RunDeviceCommand. Two uses of the same command must not overlap, as
// the second would overwrite the parameters of the first. Null means that the command or the
// manager is missing; no error is reported for it here.
CCommandRoot* CGatewayVCStoArvo::PrepareDeviceCommand(DeviceCommand which, const DeviceLayerPath& path)
{
    CCommandRoot* command = CommandOf(which).get();
    if (command == nullptr || path.manager == nullptr) {
        return nullptr;
    }
    // The object still holds the outcome of its last run. Without the reset an old error could be
    // taken for that of the coming exchange.
    command->ResetStatus();
    // Normally this is k_Timeout_Default; during a fallback attempt it is the time left over from
    // the first one. RunWithMethodFallback sets the member so that every exchange below it follows
    // without an extra argument.
    command->SetTimeout(m_attemptTimeoutMs);
    return command;
}

bool CGatewayVCStoArvo::RunDeviceCommand(CCommandRoot& command, const DeviceLayerPath& path, CErrorInfo* errorInfo)
{
    const bool result =
        path.manager != nullptr && path.manager->ExecuteCommand(&command, path.handle, path.transaction);
    // The error is copied after success as well as failure, so errorInfo reflects this exchange
    // and not an earlier one.
    CopyError(command, errorInfo);
    return result;
}

// ---- object access ----

template <class Attempt>
bool CGatewayVCStoArvo::RunWithMethodFallback(const DeviceLayerPath& path, const Attempt& attempt,
                                              CErrorInfo* errorInfo)
{
    // Taken before the first attempt, because the fallback may use only what that attempt leaves
    // of the timeout.
    const auto start = std::chrono::steady_clock::now();
    CErrorInfo first;
    // The method that worked last is tried first: 0 stands for the older commands and 1 for the
    // newer ones. The attempt is a callable, so reads and writes share this logic.
    if (attempt(m_transferMethod, path, &first)) {
        if (errorInfo != nullptr) {
            errorInfo->Assign(first);
        }
        return true;
    }
    // The other method is tried only when the locking mode is 0; in another mode the first failure
    // is final.
    if (GetLockingMode() == 0) {
        // A refusal comes at once and leaves the other method nearly the whole time-out; a first
        // attempt that ran into the time-out leaves nothing, and the call ends with its error.
        const uint32_t remainingMs = RemainingTimeoutMs(path, start);
        // With a timeout of 500 ms, a refusal after 20 ms leaves 480 ms and the other method is
        // tried. A failure after 495 ms leaves 5 ms, below the minimum of 10, and the first error
        // is reported.
        if (remainingMs >= kLeastFallbackTimeoutMs) {
            m_attemptTimeoutMs = remainingMs;
            CErrorInfo second;
            // Swaps the two method numbers: 1 - 0 is 1 and 1 - 1 is 0. The member itself is not
            // changed yet.
            const int32_t other = 1 - m_transferMethod;
            // The fallback runs on a path with transaction 0 in place of the caller's. The
            // temporary path lives until the call has returned, which matters because the segment
            // steps made inside the attempt hold a reference to it.
            const bool fellBack = attempt(other, DeviceLayerPath{path.manager, path.handle, 0}, &second);
            // Has to be put back after success and failure alike, or the shortened timeout would
            // apply to all later commands of this gateway.
            m_attemptTimeoutMs = k_Timeout_Default;
            if (fellBack) {
                // Only a success changes the preferred method, so later accesses start with it and
                // save the refused first attempt. An object that fails with both methods leaves
                // the preference alone.
                m_transferMethod = other;
                if (errorInfo != nullptr) {
                    errorInfo->Assign(second);
                }
                return true;
            }
        }
    }
    // When both methods fail, the error of the first one is reported and that of the fallback is
    // dropped. Callers that look for a certain code, such as a missing object, therefore see what
    // the preferred method returned.
    if (errorInfo != nullptr) {
        errorInfo->Assign(first);
    }
    return false;
}

uint32_t CGatewayVCStoArvo::RemainingTimeoutMs(const DeviceLayerPath& path,
                                               std::chrono::steady_clock::time_point start) const
{
    CDeviceCommandSetManagerBase* manager = DeviceManagerOf(path);
    uint32_t baudrate = 0;
    uint32_t timeoutMs = 0;
    if (manager == nullptr || !manager->GetProtocolStackSettings(path.handle, baudrate, timeoutMs, nullptr)) {
        // Without stack settings the remaining time cannot be worked out, so the default timeout
        // is used and the time already spent is not deducted.
        return k_Timeout_Default;
    }
    const auto elapsed = std::chrono::steady_clock::now() - start;
    const auto elapsedMs = std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
    // With a timeout of 500 ms and 120 ms elapsed, 380 remain. The comparison comes first because
    // the unsigned subtraction would otherwise wrap to a huge value once the time is used up.
    return elapsedMs < timeoutMs ? timeoutMs - static_cast<uint32_t>(elapsedMs) : 0;
}

// Reads up to length bytes with the preferred method and falls back to the other. Both attempts
// write to the same buffer and the same bytesRead, so after a failure the buffer may hold parts of
// a transfer and must not be used.
bool CGatewayVCStoArvo::ReadObjectBytes(const DeviceLayerPath& path, const SObjectAddress& address, uint16_t index,
                                        uint8_t subIndex, void* buffer, uint32_t length, uint32_t& bytesRead,
                                        CErrorInfo& errorInfo)
{
    auto* bytes = static_cast<uint8_t*>(buffer);
    const uint8_t node = address.node;
    auto attempt = [&](int32_t method, const DeviceLayerPath& onPath, CErrorInfo* error) {
        return method == 0 ? ReadODObjectData(onPath, node, index, subIndex, bytes, length, bytesRead, error)
                           : ReadObjectData(onPath, node, index, subIndex, bytes, length, bytesRead, error);
    };
    return RunWithMethodFallback(path, attempt, &errorInfo);
}

bool CGatewayVCStoArvo::WriteObjectBytes(const DeviceLayerPath& path, const SObjectAddress& address, uint16_t index,
                                         uint8_t subIndex, const void* data, uint32_t length, uint32_t& bytesWritten,
                                         CErrorInfo& errorInfo)
{
    // Raw bytes have no sign of their own, so they go out as unsigned. WriteValue calls
    // WriteObject directly because it has a sign flag to pass on.
    return WriteObject(path, address.node, index, subIndex, data, length, false, bytesWritten, &errorInfo);
}

bool CGatewayVCStoArvo::WriteObject(const DeviceLayerPath& path, uint8_t node, uint16_t index, uint8_t subIndex,
                                    const void* data, uint32_t length, bool signedData, uint32_t& bytesWritten,
                                    CErrorInfo* errorInfo)
{
    const auto* bytes = static_cast<const uint8_t*>(data);
    // Only the older commands take the sign flag; the newer write has no parameter for it, so
    // signedData has no effect when method 1 is used.
    auto attempt = [&](int32_t method, const DeviceLayerPath& onPath, CErrorInfo* error) {
        return method == 0
                   ? WriteODObjectData(onPath, node, index, subIndex, bytes, length, signedData, bytesWritten, error)
                   : WriteObjectData(onPath, node, index, subIndex, bytes, length, bytesWritten, error);
    };
    return RunWithMethodFallback(path, attempt, errorInfo);
}

// One exchange of an older read. The opening command needs the full object address, while the
// next-segment command takes only node and count, as the transfer is already under way. If the
// command cannot be prepared, done and segmented are not written, so the caller has to initialise
// them.
bool CGatewayVCStoArvo::RunOldRead(DeviceCommand which, const DeviceLayerPath& path, uint8_t node, uint16_t index,
                                   uint8_t subIndex, uint8_t* buffer, uint16_t count, uint16_t& done,
                                   uint16_t& segmented, CErrorInfo* errorInfo)
{
    CCommandRoot* command = PrepareDeviceCommand(which, path);
    if (command == nullptr) {
        return false;
    }
    // The older commands take node and sub-index as 16-bit values. The widened copies are needed
    // because parameters are passed by address and size; passing two bytes from a uint8_t would
    // read beyond it.
    const uint16_t node16 = node;
    command->SetParameterData(0, &node16, sizeof node16);
    if (which == DeviceCommand::OldRead) {
        const uint16_t sub16 = subIndex;
        command->SetParameterData(1, &index, sizeof index);
        command->SetParameterData(2, &sub16, sizeof sub16);
        command->SetParameterData(3, &count, sizeof count);
    } else {
        command->SetParameterData(1, &count, sizeof count);
    }
    const bool result = RunDeviceCommand(*command, path, errorInfo);
    segmented = 0;
    done = 0;
    // These are fetched after a failed run as well, and were cleared just before, so the caller
    // does not see counts from its own earlier segment.
    command->GetReturnParameterData(1, &segmented, sizeof segmented);
    command->GetReturnParameterData(2, &done, sizeof done);
    // With a count of 0 there is nothing to fetch, and the buffer pointer is left unused.
    if (count > 0) {
        command->GetReturnParameterData(3, buffer, count);
    }
    return result;
}

// Counterpart of RunOldRead for one exchange of an older write. The opening command carries the
// object address and its first data; the next-segment command carries node, count, data and sign
// flag. The parameter positions differ between the two, so they have to be changed separately.
bool CGatewayVCStoArvo::RunOldWrite(DeviceCommand which, const DeviceLayerPath& path, uint8_t node, uint16_t index,
                                    uint8_t subIndex, const uint8_t* data, uint16_t count, bool signedData,
                                    uint16_t& done, uint16_t& segmented, CErrorInfo* errorInfo)
{
    CCommandRoot* command = PrepareDeviceCommand(which, path);
    if (command == nullptr) {
        return false;
    }
    const uint16_t node16 = node;
    const int32_t signedFlag = signedData ? 1 : 0;
    command->SetParameterData(0, &node16, sizeof node16);
    if (which == DeviceCommand::OldWrite) {
        const uint16_t sub16 = subIndex;
        command->SetParameterData(1, &index, sizeof index);
        command->SetParameterData(2, &sub16, sizeof sub16);
        command->SetParameterData(3, &count, sizeof count);
        // The opening command takes the count in two places, parameters 3 and 4, and both get the
        // size of this piece.
        command->SetParameterData(4, &count, sizeof count);
        command->SetParameterData(5, data, count);
        command->SetParameterData(6, &signedFlag, sizeof signedFlag);
    } else {
        command->SetParameterData(1, &count, sizeof count);
        command->SetParameterData(2, data, count);
        command->SetParameterData(3, &signedFlag, sizeof signedFlag);
    }
    const bool result = RunDeviceCommand(*command, path, errorInfo);
    segmented = 0;
    done = 0;
    command->GetReturnParameterData(1, &segmented, sizeof segmented);
    command->GetReturnParameterData(2, &done, sizeof done);
    return result;
}

// Transfer method 0 for reads. The size is limited to what a 16-bit count can express: for a
// buffer of 70000 bytes at most 65535 are asked for. This limit also lets the steps narrow the
// room to 16 bits without loss.
bool CGatewayVCStoArvo::ReadODObjectData(const DeviceLayerPath& path, uint8_t node, uint16_t index, uint8_t subIndex,
                                         uint8_t* buffer, uint32_t size, uint32_t& bytesRead, CErrorInfo* errorInfo)
{
    if (path.manager == nullptr) {
        ReportError(errorInfo, k_Error_Internal);
        return false;
    }
    // The object's size is not announced: the steps go until the device's last one, into the
    // buffer as far as the 16-bit count reaches.
    return ReadObjectSegments(kArvoOldSegmentValues, OldTransferSteps(path, node, index, subIndex, false, errorInfo),
                              buffer, std::min(size, kMaxOldCount), false, bytesRead);
}

// Reads up to four bytes in a single exchange, without opening a transfer, so there is nothing to
// abort if it fails.
bool CGatewayVCStoArvo::ReadObjectExpedited(const DeviceLayerPath& path, uint8_t node, uint16_t index, uint8_t subIndex,
                                            uint8_t* buffer, uint32_t count, CErrorInfo* errorInfo)
{
    CCommandRoot* command = PrepareDeviceCommand(DeviceCommand::Read, path);
    if (command == nullptr) {
        return false;
    }
    command->SetParameterData(0, &index, sizeof index);
    command->SetParameterData(1, &subIndex, sizeof subIndex);
    command->SetParameterData(2, &node, sizeof node);
    command->SetParameterData(3, &count, sizeof count);
    const bool result = RunDeviceCommand(*command, path, errorInfo);
    // The data are copied out whether the run succeeded or not; the caller decides by the result
    // whether they count.
    if (count > 0) {
        command->GetReturnParameterData(1, buffer, count);
    }
    return result;
}

// Opens the upload and names the object. No data arrive with it; they follow through the segment
// commands, which is why the caller has to go on with ReadObjectSegments after a success.
bool CGatewayVCStoArvo::InitiateSegmentedRead(const DeviceLayerPath& path, uint8_t node, uint16_t index,
                                              uint8_t subIndex, CErrorInfo* errorInfo)
{
    CCommandRoot* command = PrepareDeviceCommand(DeviceCommand::InitiateSegmentedRead, path);
    if (command == nullptr) {
        return false;
    }
    command->SetParameterData(0, &index, sizeof index);
    command->SetParameterData(1, &subIndex, sizeof subIndex);
    command->SetParameterData(2, &node, sizeof node);
    return RunDeviceCommand(*command, path, errorInfo);
}

bool CGatewayVCStoArvo::ReadObjectData(const DeviceLayerPath& path, uint8_t node, uint16_t index, uint8_t subIndex,
                                       uint8_t* buffer, uint32_t size, uint32_t& bytesRead, CErrorInfo* errorInfo)
{
    if (path.manager == nullptr) {
        ReportError(errorInfo, k_Error_Internal);
        return false;
    }
    // Set before the branches, so that a refusal below leaves a count of zero and not the caller's
    // old value.
    bytesRead = 0;
    // The buffer size decides, not the size of the object: a 4-byte buffer is filled by one
    // expedited exchange, and from 5 bytes on the segmented way is taken even if the object turns
    // out shorter.
    if (size <= kExpeditedLimit) {
        // A shorter answer leaves zeros behind, and counts as what it brought.
        const bool result = ReadObjectExpedited(path, node, index, subIndex, buffer, size, errorInfo);
        bytesRead = result ? expedited_read::Count(*m_objectCommands.readObject, 1, size) : 0;
        return result;
    }
    // Only the segmented way is closed by a locking mode other than 0; expedited reads have
    // already returned above. The check comes before the opening, so no transfer is left open on
    // the device.
    if (GetLockingMode() != 0) {
        ReportError(errorInfo, k_Error_CommandAbortedByUser);
        return false;
    }
    if (!InitiateSegmentedRead(path, node, index, subIndex, errorInfo)) {
        return false;
    }
    // The upload announces no size: segments go until the last one, into the buffer.
    return ReadObjectSegments(kArvoSegmentValues, TransferSteps(path, node, index, subIndex, errorInfo), buffer, size,
                              false, bytesRead);
}

// Transfer method 0 for writes. As with the read, one call moves at most 65535 bytes, and
// bytesWritten tells the caller how many the transfer moved.
bool CGatewayVCStoArvo::WriteODObjectData(const DeviceLayerPath& path, uint8_t node, uint16_t index, uint8_t subIndex,
                                          const uint8_t* data, uint32_t length, bool signedData, uint32_t& bytesWritten,
                                          CErrorInfo* errorInfo)
{
    if (path.manager == nullptr) {
        ReportError(errorInfo, k_Error_Internal);
        return false;
    }
    return WriteObjectSegments(kArvoOldSegmentValues,
                               OldTransferSteps(path, node, index, subIndex, signedData, errorInfo), data,
                               std::min(length, kMaxOldCount), bytesWritten);
}

// Writes up to four bytes in one exchange. Here the data come before the count, as parameters 3
// and 4, whereas the read passes its count as parameter 3.
bool CGatewayVCStoArvo::WriteObjectExpedited(const DeviceLayerPath& path, uint8_t node, uint16_t index,
                                             uint8_t subIndex, const uint8_t* data, uint32_t count,
                                             CErrorInfo* errorInfo)
{
    CCommandRoot* command = PrepareDeviceCommand(DeviceCommand::Write, path);
    if (command == nullptr) {
        return false;
    }
    command->SetParameterData(0, &index, sizeof index);
    command->SetParameterData(1, &subIndex, sizeof subIndex);
    command->SetParameterData(2, &node, sizeof node);
    command->SetParameterData(3, data, count);
    command->SetParameterData(4, &count, sizeof count);
    return RunDeviceCommand(*command, path, errorInfo);
}

// Opens the download. Unlike the read, it announces the total length, so the device knows how much
// will follow before the first segment arrives.
bool CGatewayVCStoArvo::InitiateSegmentedWrite(const DeviceLayerPath& path, uint8_t node, uint16_t index,
                                               uint8_t subIndex, uint32_t objectLength, CErrorInfo* errorInfo)
{
    CCommandRoot* command = PrepareDeviceCommand(DeviceCommand::InitiateSegmentedWrite, path);
    if (command == nullptr) {
        return false;
    }
    command->SetParameterData(0, &index, sizeof index);
    command->SetParameterData(1, &subIndex, sizeof subIndex);
    command->SetParameterData(2, &node, sizeof node);
    command->SetParameterData(3, &objectLength, sizeof objectLength);
    return RunDeviceCommand(*command, path, errorInfo);
}

bool CGatewayVCStoArvo::WriteObjectData(const DeviceLayerPath& path, uint8_t node, uint16_t index, uint8_t subIndex,
                                        const uint8_t* data, uint32_t length, uint32_t& bytesWritten,
                                        CErrorInfo* errorInfo)
{
    if (path.manager == nullptr) {
        ReportError(errorInfo, k_Error_Internal);
        return false;
    }
    bytesWritten = 0;
    if (length <= kExpeditedLimit) {
        const bool result = WriteObjectExpedited(path, node, index, subIndex, data, length, errorInfo);
        // An expedited write is all or nothing: it counts as the full length after success and as
        // zero otherwise. A length of 0 also comes this way.
        bytesWritten = result ? length : 0;
        return result;
    }
    if (GetLockingMode() != 0) {
        ReportError(errorInfo, k_Error_CommandAbortedByUser);
        return false;
    }
    // If the opening is refused, the function returns without sending an abort, and errorInfo
    // holds the error of the opening exchange.
    if (!InitiateSegmentedWrite(path, node, index, subIndex, length, errorInfo)) {
        return false;
    }
    return WriteObjectSegments(kArvoSegmentValues, TransferSteps(path, node, index, subIndex, errorInfo), data, length,
                               bytesWritten);
}

// Builds the steps that both transfer methods have in common: asking for the lock, reporting an
// error and aborting. The path is captured by reference and errorInfo as a pointer, so the steps
// must not outlive the call that supplied them.
SSegmentSteps CGatewayVCStoArvo::AbortableSteps(const DeviceLayerPath& path, uint8_t node, uint16_t index,
                                                uint8_t subIndex, CErrorInfo* errorInfo)
{
    SSegmentSteps steps;
    // The mode is asked anew at each call of the step, so a lock that is set while a transfer is
    // running can be noticed between segments.
    steps.locked = [this] { return GetLockingMode() != 0; };
    steps.report = [this, errorInfo](uint32_t code) { ReportError(errorInfo, code); };
    steps.abort = [this, &path, node, index, subIndex](uint32_t code) {
        return AbortSegmentedTransfer(path, node, index, subIndex, code);
    };
    return steps;
}

SSegmentSteps CGatewayVCStoArvo::TransferSteps(const DeviceLayerPath& path, uint8_t node, uint16_t index,
                                               uint8_t subIndex, CErrorInfo* errorInfo)
{
    // Starts from the common steps and adds the segment exchange for the newer commands. The
    // object address is needed only for an abort; the segments themselves carry on the transfer
    // opened before.
    SSegmentSteps steps = AbortableSteps(path, node, index, subIndex, errorInfo);
    SetNodeSegmentSteps(
        steps, node,
        {.prepare =
             [this, &path](bool write) {
                 // All segments of one direction use the same command object. Preparing it again
                 // for each segment clears the status of the one before and applies the current
                 // timeout.
                 return PrepareDeviceCommand(write ? DeviceCommand::SegmentWrite : DeviceCommand::SegmentRead, path);
             },
         .run = [this, &path,
                 errorInfo](CCommandRoot& command) { return RunDeviceCommand(command, path, errorInfo); }});
    return steps;
}

SSegmentSteps CGatewayVCStoArvo::OldTransferSteps(const DeviceLayerPath& path, uint8_t node, uint16_t index,
                                                  uint8_t subIndex, bool signedData, CErrorInfo* errorInfo)
{
    // Unlike TransferSteps, no separate opening is needed beforehand: the first call of a segment
    // step sends the opening command itself. A set of steps therefore serves one transfer and has
    // to be built anew for the next.
    SSegmentSteps steps = AbortableSteps(path, node, index, subIndex, errorInfo);
    // The first step opens the transfer with the object's address, the later ones go on with it.
    steps.readSegment = [this, &path, node, index, subIndex, errorInfo, opened = false](
                            bool /*toggle*/, uint8_t* position, uint32_t room) mutable {
        // The flag lives in the lambda, which is mutable for that reason, and so lasts from one
        // segment to the next without a member in the gateway. The read and write steps each have
        // their own.
        const DeviceCommand which = opened ? DeviceCommand::OldReadNextSegment : DeviceCommand::OldRead;
        // Set before the exchange runs, so the opening command is sent once per set of steps,
        // whatever its outcome.
        opened = true;
        // Both must start at zero, because RunOldRead leaves them alone when it cannot prepare the
        // command. The segment then counts as failed, with nothing carried.
        uint16_t done = 0;
        uint16_t segmented = 0;
        SUploadSegment segment;
        segment.read = RunOldRead(which, path, node, index, subIndex, position, static_cast<uint16_t>(room), done,
                                  segmented, errorInfo);
        segment.carried = done;
        // The device marks every piece but the last as segmented, so a 0 ends the read. An object
        // that fits into the opening answer is finished after one exchange.
        segment.last = segmented == 0;
        return segment;
    };
    steps.writeSegment = [this, &path, node, index, subIndex, signedData, errorInfo, opened = false](
                             bool /*toggle*/, const uint8_t* position, uint32_t count, bool /*last*/) mutable {
        // For example, if the device takes 6 of 10 bytes from the opening command, the remaining 4
        // go out with the next-segment command.
        const DeviceCommand which = opened ? DeviceCommand::OldWriteNextSegment : DeviceCommand::OldWrite;
        opened = true;
        uint16_t done = 0;
        uint16_t segmented = 0;
        SDownloadSegment segment;
        segment.written = RunOldWrite(which, path, node, index, subIndex, position, static_cast<uint16_t>(count),
                                      signedData, done, segmented, errorInfo);
        // Only the taken count is passed on; the segmented mark is fetched but not used, since the
        // writer knows from its own length whether something is left.
        segment.taken = done;
        return segment;
    };
    return steps;
}

// ---- typed accesses ----

bool CGatewayVCStoArvo::WriteValue(const DeviceLayerPath& path, uint8_t node, uint16_t index, uint8_t subIndex,
                                   uint64_t value, uint32_t size, bool signedData, CErrorInfo* errorInfo)
{
    // The bytes are taken from the 64-bit value itself, so a larger size would read past it. The
    // value's first bytes in memory are sent, which on a little-endian host are the low ones:
    // 0x1234 with size 2 goes out as 34 12.
    size = std::min<uint32_t>(size, sizeof value);
    uint32_t written = 0;
    if (!WriteObject(path, node, index, subIndex, &value, size, signedData, written, errorInfo)) {
        return false;
    }
    // A transfer can succeed and still move fewer bytes than the value has. A typed value written
    // in part is not valid, so this is turned into an error here.
    if (written != size) {
        ReportError(errorInfo, k_Error_Internal);
        return false;
    }
    return true;
}

bool CGatewayVCStoArvo::ReadValue(const DeviceLayerPath& path, uint8_t node, uint16_t index, uint8_t subIndex,
                                  uint64_t& value, uint32_t size, CErrorInfo* errorInfo)
{
    // Keeps the read within the eight bytes of the local variable.
    size = std::min<uint32_t>(size, sizeof value);
    // Starts at zero so that the bytes the device does not fill are zero. Values are thus extended
    // without sign: FF FF from a 2-byte object becomes 65535, and a caller that wants a signed
    // number has to cast it.
    uint64_t read = 0;
    uint32_t count = 0;
    // ReadObjectBytes takes the error by reference, so it needs an object to write to even when
    // the caller passed null.
    CErrorInfo dropped;
    if (!ReadObjectBytes(path, ObjectsOfNode(node), index, subIndex, &read, size, count,
                         errorInfo != nullptr ? *errorInfo : dropped)) {
        return false;
    }
    // Assigned before the count is checked, so a short read hands over the bytes it brought
    // although the result is false. After a failed transfer the caller's value stays unchanged.
    value = read;
    if (count != size) {
        ReportError(errorInfo, k_Error_Internal);
        return false;
    }
    return true;
}

bool CGatewayVCStoArvo::ReadUInt16(const DeviceLayerPath& path, uint8_t node, uint16_t index, uint8_t subIndex,
                                   uint16_t& value, CErrorInfo* errorInfo)
{
    uint64_t read = 0;
    const bool result = ReadValue(path, node, index, subIndex, read, sizeof value, errorInfo);
    // Assigned regardless of the result, so the caller's former value is lost: after a failed
    // transfer it becomes zero.
    value = static_cast<uint16_t>(read);
    return result;
}

bool CGatewayVCStoArvo::WriteUInt16(const DeviceLayerPath& path, uint8_t node, uint16_t index, uint8_t subIndex,
                                    uint16_t value, CErrorInfo* errorInfo)
{
    return WriteValue(path, node, index, subIndex, value, sizeof value, false, errorInfo);
}

bool CGatewayVCStoArvo::WriteUInt32(const DeviceLayerPath& path, uint8_t node, uint16_t index, uint8_t subIndex,
                                    uint32_t value, CErrorInfo* errorInfo)
{
    // Four bytes are still within the expedited limit, so with the newer commands this takes a
    // single exchange.
    return WriteValue(path, node, index, subIndex, value, sizeof value, false, errorInfo);
}

// ---- services ----

bool CGatewayVCStoArvo::SendNMTService(const DeviceLayerPath& path, uint16_t nodeIdentifier, uint16_t commandSpecifier,
                                       CErrorInfo* errorInfo)
{
    // An NMT service is a single command and no object access, so it has neither a second method
    // nor a fallback; its first failure is final.
    CCommandRoot* command = PrepareDeviceCommand(DeviceCommand::Nmt, path);
    if (command == nullptr) {
        return false;
    }
    command->SetParameterData(0, &nodeIdentifier, sizeof nodeIdentifier);
    command->SetParameterData(1, &commandSpecifier, sizeof commandSpecifier);
    return RunDeviceCommand(*command, path, errorInfo);
}

// Reached through the abort step of both transfer methods, so transfers of the older commands are
// ended with this same command. Here the node is passed as 16 bits but the sub-index as 8, unlike
// in the older commands, where both are widened.
bool CGatewayVCStoArvo::AbortSegmentedTransfer(const DeviceLayerPath& path, uint8_t node, uint16_t index,
                                               uint8_t subIndex, uint32_t abortCode)
{
    CCommandRoot* command = PrepareDeviceCommand(DeviceCommand::Abort, path);
    if (command == nullptr) {
        return false;
    }
    const uint16_t node16 = node;
    command->SetParameterData(0, &node16, sizeof node16);
    command->SetParameterData(1, &index, sizeof index);
    command->SetParameterData(2, &subIndex, sizeof subIndex);
    command->SetParameterData(3, &abortCode, sizeof abortCode);
    // The abort's own error is not reported: passing null keeps the error that led to the abort in
    // the caller's errorInfo.
    return RunDeviceCommand(*command, path, nullptr);
}

}  // namespace arvo
