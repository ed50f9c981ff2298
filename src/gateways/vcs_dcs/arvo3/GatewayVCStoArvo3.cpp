// src/gateways/vcs_dcs/arvo3/GatewayVCStoArvo3.cpp
//
// Construction, layer-parameter hand-over and the object, register and EtherCAT state machine
// primitives of the ARVO3 family base.
#include "gateways/vcs_dcs/arvo3/GatewayVCStoArvo3.h"

#include "catalogue/Command_DCS_Arvo3.h"
#include "core/CommandRoot.h"
#include "core/DeviceCommandIds.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "gateways/vcs_dcs/common/ObjectSegments.h"

#include <algorithm>
#include <cstring>

namespace arvo {

namespace {

// Largest value, in bytes, that ReadObjectBytes and WriteObjectBytes move with a single command,
// the same limit as a CiA 301 expedited transfer. From 5 bytes on they use segments.
constexpr uint32_t kExpeditedLimit = 4;
// A segment carries at most what the device said one can, in its initiate's answer or a segment's
// (any length while it said nothing); its counts of what a segment took and brought are checked:
// one that moves nothing while more should follow, or whose count says more than was sent or
// asked for, ends the transfer "Bad data size received" at once. The bytes moved before a stop of
// the host's are reported. Both aborts carry 0xFFFFFFFF.
constexpr SSegmentValues kArvo3SegmentValues = {.control = {},
                                                .maxSegmentBytes = UINT32_MAX,
                                                .countsTaken = true,
                                                .pacedByTaken = false,
                                                .maxIdleSegments = 1,
                                                .failedSegmentCode = k_Error_BadDataSizeReceived,
                                                .overTakenFails = true,
                                                .overCarriedFails = true,
                                                .countsAfterUserAbort = true};

// The seven object-dictionary commands in the family's group; the controller has no CAN-frame,
// NMT or LSS command, so those ids stay k_NoDeviceCommand.
constexpr SDeviceCommandIds kArvo3Numbers = {.writeObject = k_DcsEsc_WriteObject,
                                             .readObject = k_DcsEsc_ReadObject,
                                             .initiateSegmentedWrite = k_DcsEsc_InitiateSegmentedWrite,
                                             .initiateSegmentedRead = k_DcsEsc_InitiateSegmentedRead,
                                             .segmentWrite = k_DcsEsc_SegmentWrite,
                                             .segmentRead = k_DcsEsc_SegmentRead,
                                             .abortSegmentedTransfer = k_DcsEsc_AbortTransfer};

}  // namespace

// Delegates to the constructor below with the ARVO3's own command class and command group.
CGatewayVCStoArvo3::CGatewayVCStoArvo3() : CGatewayVCStoArvo3(&MakeDeviceCommand<CCommand_DCS_Arvo3>, k_DcsGroup_Arvo3)
{}

// Lets a different command class or group drive the same primitives. The object commands are set
// up by the base, the register and state machine commands here. Bases are initialised before
// members, so the maker passed to TGatewayObjectAccess is in place when the initialisers below
// call MakeCommand.
CGatewayVCStoArvo3::CGatewayVCStoArvo3(CommandMaker makeCommand, uint32_t commandGroup)
    : TGatewayObjectAccess(InCommandGroup(commandGroup, kArvo3Numbers), makeCommand,
                           SObjectValueRules{.countCode = k_Error_BadDataSizeReceived, .countFails = true}),
      m_writeRegister(MakeCommand(commandGroup | k_DcsEsc_WriteRegister)),
      m_readRegister(MakeCommand(commandGroup | k_DcsEsc_ReadRegister)),
      m_initEsm(MakeCommand(commandGroup | k_DcsEsc_InitEsm)),
      m_changeEsmState(MakeCommand(commandGroup | k_DcsEsc_ChangeEsmState))
{}

CGatewayVCStoArvo3::~CGatewayVCStoArvo3() = default;

// The list holds the four commands this constructor builds itself. A command added as a further
// member has to be added here as well, or it is left out of the hand-over.
bool CGatewayVCStoArvo3::InitLayerParameterStack(CCommandRoot* command)
{
    return HandDownLayerParameters(
        command, {m_writeRegister.get(), m_readRegister.get(), m_initEsm.get(), m_changeEsmState.get()});
}

// ---- object access ----

bool CGatewayVCStoArvo3::ReadObjectExpedited(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex,
                                             void* buffer, uint32_t length, CErrorInfo* errorInfo)
{
    // The command object is built once and used again for each read, so all its parameters are set
    // anew before it runs. A null result means there is nothing to run; the method then returns
    // false without writing to errorInfo or the buffer.
    CCommandRoot* command = PrepareDeviceCommand(m_objectCommands.readObject, path);
    if (command == nullptr) {
        return false;
    }
    command->SetParameterData(0, &index, sizeof index);
    command->SetParameterData(1, &subIndex, sizeof subIndex);
    command->SetParameterData(2, &length, sizeof length);
    const bool result = RunDeviceCommand(*command, path, errorInfo);
    // A null buffer or a length of 0 is allowed and skips the copy; the result then tells only
    // whether the read worked.
    if (buffer != nullptr && length > 0) {
        if (result) {
            command->GetReturnParameterData(1, buffer, length);
        } else {
            // The pre-built command still holds the data of the read before it.
            std::memset(buffer, 0, length);
        }
    }
    return result;
}

// Sends the whole value in one command. Here the data come before their length, at positions 2 and
// 3, whereas the segment commands below take the size first; the positions must not be swapped
// between them.
bool CGatewayVCStoArvo3::WriteObjectExpedited(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex,
                                              const void* data, uint32_t length, CErrorInfo* errorInfo)
{
    CCommandRoot* command = PrepareDeviceCommand(m_objectCommands.writeObject, path);
    if (command == nullptr) {
        return false;
    }
    command->SetParameterData(0, &index, sizeof index);
    command->SetParameterData(1, &subIndex, sizeof subIndex);
    command->SetParameterData(2, data, length);
    command->SetParameterData(3, &length, sizeof length);
    return RunDeviceCommand(*command, path, errorInfo);
}

// Adds a check for a missing manager, which is reported as an internal error, to the plain
// expedited read. It does not switch to segments for longer values, so anything above 4 bytes
// belongs in ReadObjectBytes.
bool CGatewayVCStoArvo3::ReadObjectChecked(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex, void* buffer,
                                           uint32_t length, CErrorInfo* errorInfo)
{
    if (path.manager == nullptr) {
        ReportError(errorInfo, k_Error_Internal);
        return false;
    }
    return ReadObjectExpedited(path, index, subIndex, buffer, length, errorInfo);
}

// Succeeds only if the device took exactly the number of bytes given. It goes through
// WriteObjectBytes, so it handles values of any length and gets the check for a missing manager
// from there.
bool CGatewayVCStoArvo3::WriteObjectChecked(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex,
                                            const void* data, uint32_t length, CErrorInfo* errorInfo)
{
    uint32_t written = 0;
    // WriteObjectBytes needs an error object by reference, while errorInfo may be null here. In
    // that case the details go into this local one and are lost; the return value still tells of
    // the failure.
    CErrorInfo dropped;
    if (!WriteObjectBytes(path, k_DeviceObjects, index, subIndex, data, length, written,
                          errorInfo != nullptr ? *errorInfo : dropped)) {
        return false;
    }
    // A transfer can end without an error and still have moved fewer bytes than asked. An
    // expedited write that succeeds reports the full length, so this concerns the segmented path.
    if (written != length) {
        ReportError(errorInfo, k_Error_BadDataSizeReceived);
        return false;
    }
    return true;
}

// The type of the value fixes the number of bytes sent, two here and four in WriteObjectUInt32, so
// the choice between them has to follow the width of the object.
bool CGatewayVCStoArvo3::WriteObjectUInt16(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex,
                                           uint16_t value, CErrorInfo* errorInfo)
{
    return WriteObjectChecked(path, index, subIndex, &value, sizeof value, errorInfo);
}

bool CGatewayVCStoArvo3::WriteObjectUInt32(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex,
                                           uint32_t value, CErrorInfo* errorInfo)
{
    return WriteObjectChecked(path, index, subIndex, &value, sizeof value, errorInfo);
}

// Chooses the transfer by length: up to 4 bytes expedited, more in segments. bytesRead is cleared
// first, so the early failures leave it at 0. The address argument is not used; index and
// sub-index alone name the object.
bool CGatewayVCStoArvo3::ReadObjectBytes(const DeviceLayerPath& path, const SObjectAddress& /*address*/, uint16_t index,
                                         uint8_t subIndex, void* buffer, uint32_t length, uint32_t& bytesRead,
                                         CErrorInfo& errorInfo)
{
    bytesRead = 0;
    if (path.manager == nullptr) {
        ReportError(&errorInfo, k_Error_Internal);
        return false;
    }
    if (length <= kExpeditedLimit) {
        const bool result = ReadObjectExpedited(path, index, subIndex, buffer, length, &errorInfo);
        // The expedited read delivers no count of its own, so the requested length is reported.
        if (result) {
            bytesRead = length;
        }
        return result;
    }
    // Checked before the initiate, so a locked segmented transfer is refused before anything is
    // sent. Expedited transfers have returned by now and are not affected by the lock.
    if (SegmentedTransferLocked(&errorInfo)) {
        return false;
    }
    return ReadSegments(path, index, subIndex, static_cast<uint8_t*>(buffer), length, &bytesRead, &errorInfo);
}

// Mirror of ReadObjectBytes with the same limit, the same order of checks and the same handling of
// the count: 4 bytes go out in one command, 5 bytes as a segmented transfer.
bool CGatewayVCStoArvo3::WriteObjectBytes(const DeviceLayerPath& path, const SObjectAddress& /*address*/,
                                          uint16_t index, uint8_t subIndex, const void* data, uint32_t length,
                                          uint32_t& bytesWritten, CErrorInfo& errorInfo)
{
    bytesWritten = 0;
    if (path.manager == nullptr) {
        ReportError(&errorInfo, k_Error_Internal);
        return false;
    }
    if (length <= kExpeditedLimit) {
        const bool result = WriteObjectExpedited(path, index, subIndex, data, length, &errorInfo);
        if (result) {
            bytesWritten = length;
        }
        return result;
    }
    if (SegmentedTransferLocked(&errorInfo)) {
        return false;
    }
    return WriteSegments(path, index, subIndex, static_cast<const uint8_t*>(data), length, &bytesWritten, &errorInfo);
}

// Wraps this class's segment commands as callbacks, so that the shared segment loops can run them
// without knowing the command layout. The callbacks hold path by reference and errorInfo as a
// pointer, so the returned steps must not outlive either. Both callers use them only within the
// one call they are passed to.
SSegmentSteps CGatewayVCStoArvo3::TransferSteps(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex,
                                                CErrorInfo* errorInfo)
{
    SSegmentSteps steps = SegmentSteps(errorInfo);
    steps.readSegment = [this, &path, errorInfo](bool toggle, uint8_t* position, uint32_t room) {
        SUploadSegment segment;
        bool more = false;
        segment.read = SegmentRead(path, toggle, more, position, room, segment.carried, errorInfo);
        // The device says whether more follows, while the loop wants to know whether this was the
        // last one, hence the negation. The write callback below negates in the opposite
        // direction.
        segment.last = !more;
        return segment;
    };
    steps.writeSegment = [this, &path, errorInfo](bool toggle, const uint8_t* position, uint32_t count, bool last) {
        SDownloadSegment segment;
        segment.written = SegmentWrite(path, toggle, !last, position, count, segment.taken, segment.maxNext, errorInfo);
        return segment;
    };
    // Index and sub-index are captured because the abort command has to name the object; the
    // segment commands themselves carry neither.
    steps.abort = [this, &path, index, subIndex](uint32_t code) { return AbortTransfer(path, index, subIndex, code); };
    return steps;
}

// Runs a complete segmented read: the initiate, then the segments. bytesRead is written only once
// the initiate has succeeded, and then also when a later segment fails, so it can be non-zero
// together with a false result. ReadObjectBytes has cleared it beforehand.
bool CGatewayVCStoArvo3::ReadSegments(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex, uint8_t* buffer,
                                      uint32_t length, uint32_t* bytesRead, CErrorInfo* errorInfo)
{
    if (m_objectCommands.initiateSegmentedRead == nullptr) {
        return false;
    }
    // Both are filled by the initiate: how many bytes its answer already brought and the complete
    // size the device announced. The loop needs both to know where to continue and when it is
    // done.
    uint32_t dataRead = 0;
    uint32_t completeSize = 0;
    if (!InitiateSegmentedRead(path, index, subIndex, buffer, length, dataRead, completeSize, errorInfo)) {
        return false;
    }
    // The first answer's data stand at the buffer's start; the segments follow them.
    uint32_t count = 0;
    const bool result = ReadSegmentsAfterInitiate(kArvo3SegmentValues, TransferSteps(path, index, subIndex, errorInfo),
                                                  buffer, length, dataRead, completeSize, count);
    if (bytesRead != nullptr) {
        *bytesRead = count;
    }
    return result;
}

// Runs a complete segmented write. With 10 bytes of which the initiate takes 4, the segments start
// at data + 4 with 6 bytes left; if they move all 6, 10 is reported. If they stop after 3, the
// count is 7 and the result tells whether that was a failure.
bool CGatewayVCStoArvo3::WriteSegments(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex,
                                       const uint8_t* data, uint32_t length, uint32_t* bytesWritten,
                                       CErrorInfo* errorInfo)
{
    if (m_objectCommands.initiateSegmentedWrite == nullptr) {
        return false;
    }
    uint32_t dataWritten = 0;
    uint32_t dataSizeMax = 0;
    if (!InitiateSegmentedWrite(path, index, subIndex, data, length, length, dataWritten, dataSizeMax, errorInfo)) {
        return false;
    }
    // The initiate carried the data's start; the segments carry the rest, each at most what the
    // device said one can.
    const uint32_t first = std::min(dataWritten, length);
    // A copy, because the limit learned from this device applies to this transfer only. A
    // dataSizeMax of 0 means the device named no limit, and the value from the shared constant
    // stays in force.
    SSegmentValues values = kArvo3SegmentValues;
    if (dataSizeMax != 0) {
        values.maxSegmentBytes = dataSizeMax;
    }
    uint32_t count = 0;
    const bool result = WriteObjectSegments(values, TransferSteps(path, index, subIndex, errorInfo), data + first,
                                            length - first, count);
    if (bytesWritten != nullptr) {
        *bytesWritten = first + count;
    }
    return result;
}

// Opens a segmented read. The answer can already carry data, which go to the start of the buffer;
// dataRead says how many bytes they are. Both outputs are cleared first, so they are 0 when no
// command could be prepared.
bool CGatewayVCStoArvo3::InitiateSegmentedRead(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex,
                                               void* buffer, uint32_t dataSize, uint32_t& dataRead,
                                               uint32_t& completeSize, CErrorInfo* errorInfo)
{
    dataRead = 0;
    completeSize = 0;
    CCommandRoot* command = PrepareDeviceCommand(m_objectCommands.initiateSegmentedRead, path);
    if (command == nullptr) {
        return false;
    }
    command->SetParameterData(0, &index, sizeof index);
    command->SetParameterData(1, &subIndex, sizeof subIndex);
    command->SetParameterData(2, &dataSize, sizeof dataSize);
    const bool result = RunDeviceCommand(*command, path, errorInfo);
    command->GetReturnParameterData(1, &completeSize, sizeof completeSize);
    command->GetReturnParameterData(2, &dataRead, sizeof dataRead);
    if (buffer != nullptr && dataSize > 0) {
        command->GetReturnParameterData(3, buffer, dataSize);
    }
    return result;
}

// Fetches one segment into the position given by the caller, with dataSize as the room left there.
// The toggle is the caller's to alternate; this method only passes it on.
bool CGatewayVCStoArvo3::SegmentRead(const DeviceLayerPath& path, bool toggle, bool& moreSegments, void* buffer,
                                     uint32_t dataSize, uint32_t& dataRead, CErrorInfo* errorInfo)
{
    moreSegments = false;
    dataRead = 0;
    CCommandRoot* command = PrepareDeviceCommand(m_objectCommands.segmentRead, path);
    if (command == nullptr) {
        return false;
    }
    // The command takes the flag as one byte holding 0 or 1, so it is converted and not sent as a
    // bool, whose size the language leaves open.
    const uint8_t toggleValue = toggle ? 1 : 0;
    command->SetParameterData(0, &toggleValue, sizeof toggleValue);
    command->SetParameterData(1, &dataSize, sizeof dataSize);
    const bool result = RunDeviceCommand(*command, path, errorInfo);
    uint8_t more = 0;
    command->GetReturnParameterData(1, &more, sizeof more);
    command->GetReturnParameterData(2, &dataRead, sizeof dataRead);
    if (buffer != nullptr && dataSize > 0) {
        command->GetReturnParameterData(3, buffer, dataSize);
    }
    // Any non-zero byte counts as more to come. The flag is false when no command could be
    // prepared.
    moreSegments = more != 0;
    return result;
}

// Opens a segmented write. completeSize announces the whole transfer, while dataSize is what is
// offered with this command. WriteSegments passes the full length for both and learns from
// dataWritten how much was taken. In the command the complete size comes first, the reverse of the
// argument order here.
bool CGatewayVCStoArvo3::InitiateSegmentedWrite(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex,
                                                const void* data, uint32_t dataSize, uint32_t completeSize,
                                                uint32_t& dataWritten, uint32_t& dataSizeMax, CErrorInfo* errorInfo)
{
    dataWritten = 0;
    dataSizeMax = 0;
    CCommandRoot* command = PrepareDeviceCommand(m_objectCommands.initiateSegmentedWrite, path);
    if (command == nullptr) {
        return false;
    }
    command->SetParameterData(0, &index, sizeof index);
    command->SetParameterData(1, &subIndex, sizeof subIndex);
    command->SetParameterData(2, &completeSize, sizeof completeSize);
    command->SetParameterData(3, &dataSize, sizeof dataSize);
    command->SetParameterData(4, data, dataSize);
    const bool result = RunDeviceCommand(*command, path, errorInfo);
    // The answer has the limit for the following segments at position 1 and the count taken at
    // position 2. SegmentWrite has these two the other way round.
    command->GetReturnParameterData(1, &dataSizeMax, sizeof dataSizeMax);
    command->GetReturnParameterData(2, &dataWritten, sizeof dataWritten);
    return result;
}

// Sends one segment and fetches how much of it the device took. dataWritten is cleared at the
// start, but dataSizeMax is not: it keeps the caller's value unless the device names a new limit.
bool CGatewayVCStoArvo3::SegmentWrite(const DeviceLayerPath& path, bool toggle, bool moreSegments, const void* data,
                                      uint32_t dataSize, uint32_t& dataWritten, uint32_t& dataSizeMax,
                                      CErrorInfo* errorInfo)
{
    dataWritten = 0;
    CCommandRoot* command = PrepareDeviceCommand(m_objectCommands.segmentWrite, path);
    if (command == nullptr) {
        return false;
    }
    const uint8_t toggleValue = toggle ? 1 : 0;
    const uint8_t moreValue = moreSegments ? 1 : 0;
    command->SetParameterData(0, &toggleValue, sizeof toggleValue);
    command->SetParameterData(1, &moreValue, sizeof moreValue);
    command->SetParameterData(2, &dataSize, sizeof dataSize);
    command->SetParameterData(3, data, dataSize);
    const bool result = RunDeviceCommand(*command, path, errorInfo);
    command->GetReturnParameterData(1, &dataWritten, sizeof dataWritten);
    uint32_t newMax = 0;
    // Zero means the device said nothing about the next segment. Storing it would replace a valid
    // limit by 0, so it is skipped.
    if (command->GetReturnParameterData(2, &newMax, sizeof newMax) && newMax != 0) {
        dataSizeMax = newMax;
    }
    return result;
}

// Ends a running segmented transfer with the given abort code. No error object is passed on, so a
// failing abort cannot replace the error that led to it; only the return value shows it.
bool CGatewayVCStoArvo3::AbortTransfer(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex,
                                       uint32_t abortCode)
{
    CCommandRoot* command = PrepareDeviceCommand(m_objectCommands.abortSegmentedTransfer, path);
    if (command == nullptr) {
        return false;
    }
    command->SetParameterData(0, &index, sizeof index);
    command->SetParameterData(1, &subIndex, sizeof subIndex);
    command->SetParameterData(2, &abortCode, sizeof abortCode);
    return RunDeviceCommand(*command, path, nullptr);
}

// ---- slave controller registers and EtherCAT state machine ----

bool CGatewayVCStoArvo3::WriteRegister(const DeviceLayerPath& path, uint16_t address, uint16_t length, const void* data,
                                       uint16_t* lengthWritten, CErrorInfo* errorInfo)
{
    // Returns before lengthWritten is cleared when no command can be prepared, so the caller's
    // variable then keeps its old value.
    CCommandRoot* command = PrepareDeviceCommand(m_writeRegister, path);
    if (command == nullptr) {
        return false;
    }
    command->SetParameterData(0, &address, sizeof address);
    command->SetParameterData(1, &length, sizeof length);
    command->SetParameterData(2, data, length);
    const bool result = RunDeviceCommand(*command, path, errorInfo);
    // The count is optional. A write that moved fewer bytes than asked is not turned into an error
    // here; a caller who cares has to pass lengthWritten and compare.
    if (lengthWritten != nullptr) {
        *lengthWritten = 0;
        command->GetReturnParameterData(1, lengthWritten, sizeof *lengthWritten);
    }
    return result;
}

// Reads up to length bytes from a register address. A short answer does not make the call fail and
// shows only in lengthRead; ReadRegisterExact is the variant that insists on the full length.
bool CGatewayVCStoArvo3::ReadRegister(const DeviceLayerPath& path, uint16_t address, uint16_t length, void* buffer,
                                      uint16_t* lengthRead, CErrorInfo* errorInfo)
{
    CCommandRoot* command = PrepareDeviceCommand(m_readRegister, path);
    if (command == nullptr) {
        return false;
    }
    command->SetParameterData(0, &address, sizeof address);
    command->SetParameterData(1, &length, sizeof length);
    const bool result = RunDeviceCommand(*command, path, errorInfo);
    if (lengthRead != nullptr) {
        *lengthRead = 0;
        command->GetReturnParameterData(1, lengthRead, sizeof *lengthRead);
    }
    // The data are at position 2 of the answer, after the count. The requested length is copied,
    // not the count, so only the first lengthRead bytes are what the device reports as read.
    if (buffer != nullptr && length > 0) {
        command->GetReturnParameterData(2, buffer, length);
    }
    return result;
}

// Treats a short register read as a failure: if 4 bytes are asked for and 2 arrive, an internal
// error is reported. The buffer has been written to by then, so its content counts only when the
// result is true.
bool CGatewayVCStoArvo3::ReadRegisterExact(const DeviceLayerPath& path, uint16_t address, uint16_t length, void* buffer,
                                           CErrorInfo* errorInfo)
{
    uint16_t lengthRead = 0;
    if (!ReadRegister(path, address, length, buffer, &lengthRead, errorInfo)) {
        return false;
    }
    if (lengthRead != length) {
        ReportError(errorInfo, k_Error_Internal);
        return false;
    }
    return true;
}

// Passes the slave's identity and its sync manager and FMMU settings in one command. The positions
// 0 to 8 are fixed by the command, and four neighbouring arguments share the type uint64_t, so the
// compiler does not notice if two of them are swapped.
bool CGatewayVCStoArvo3::InitEsm(const DeviceLayerPath& path, uint32_t vendorId, uint32_t productCode,
                                 uint32_t revisionNo, uint64_t smMBoxOut, uint64_t smMBoxIn, uint64_t smOutputs,
                                 uint64_t smInputs, const std::array<uint8_t, 16>& fmmu0,
                                 const std::array<uint8_t, 16>& fmmu1, CErrorInfo* errorInfo)
{
    CCommandRoot* command = PrepareDeviceCommand(m_initEsm, path);
    if (command == nullptr) {
        return false;
    }
    command->SetParameterData(0, &vendorId, sizeof vendorId);
    command->SetParameterData(1, &productCode, sizeof productCode);
    command->SetParameterData(2, &revisionNo, sizeof revisionNo);
    command->SetParameterData(3, &smMBoxOut, sizeof smMBoxOut);
    command->SetParameterData(4, &smMBoxIn, sizeof smMBoxIn);
    command->SetParameterData(5, &smOutputs, sizeof smOutputs);
    command->SetParameterData(6, &smInputs, sizeof smInputs);
    // The FMMU settings go out as 16 raw bytes each, the size of one FMMU entry in an EtherCAT
    // slave controller; the sync manager values above have 8 bytes, the size of one sync manager's
    // registers.
    command->SetParameterData(7, fmmu0.data(), static_cast<uint32_t>(fmmu0.size()));
    command->SetParameterData(8, fmmu1.data(), static_cast<uint32_t>(fmmu1.size()));
    return RunDeviceCommand(*command, path, errorInfo);
}

// Requests a state of the EtherCAT state machine. The number is passed on unchecked and the state
// is not read back here, so the result is that of the command alone.
bool CGatewayVCStoArvo3::ChangeEsmState(const DeviceLayerPath& path, uint16_t state, CErrorInfo* errorInfo)
{
    CCommandRoot* command = PrepareDeviceCommand(m_changeEsmState, path);
    if (command == nullptr) {
        return false;
    }
    command->SetParameterData(0, &state, sizeof state);
    return RunDeviceCommand(*command, path, errorInfo);
}

}  // namespace arvo
