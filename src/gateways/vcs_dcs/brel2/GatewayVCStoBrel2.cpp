// src/gateways/vcs_dcs/brel2/GatewayVCStoBrel2.cpp
//
// The family base's commands, its addressing and its object transfers.
#include "gateways/vcs_dcs/brel2/GatewayVCStoBrel2.h"

#include "catalogue/Command_DCS_Brel2.h"
#include "core/CommandRoot.h"
#include "core/DeviceCommandIds.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "core/Layer.h"
#include "core/LayerManagerBase.h"
#include "gateways/dcs_ps/ExpeditedReadRule.h"
#include "gateways/dcs_ps/SegmentedReadRule.h"
#include "gateways/vcs_dcs/brel/BrelFamily.h"
#include "gateways/vcs_dcs/common/GatewayWaitClock.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace arvo {

namespace {

// Finds the node a command addresses and moves object values of any length to and from it by
// running prepared device commands. The address fills arguments 0 to 3 of the object commands, and
// what follows from argument 4 on depends on the command. Single-command methods form the lowest
// level; ReadObjectInto and WriteObjectBytes choose between one such command and a segmented
// transfer, and ReadExactly and WriteExactly add a check of the size. A segmented transfer has to
// be opened before its segments run through the callbacks from TransferSteps.
void PutAddress(CCommandRoot& command, SObjectAddress address, uint16_t index, uint8_t subIndex)
{
    CGatewayVCStoDeviceCommands::Put(command, 0, address.network);
    CGatewayVCStoDeviceCommands::Put(command, 1, address.node);
    CGatewayVCStoDeviceCommands::Put(command, 2, index);
    CGatewayVCStoDeviceCommands::Put(command, 3, subIndex);
}

bool LookUp(const CCommandRoot& command, const DeviceLayerPath& path, bool fromCommand, const char* name, void* value,
            uint32_t size, CErrorInfo* errorInfo)
{
    // The command's own parameters are searched without an error report. The other source
    // dereferences path.manager, so callers must have ruled out null first.
    if (fromCommand) {
        return command.GetLayerParameter(k_Layer_Device, name, value, size, nullptr);
    }
    return path.manager->GetParameterData(k_Layer_Device, path.handle, name, value, size, errorInfo);
}

}  // namespace

CGatewayVCStoBrel2::CGatewayVCStoBrel2()
    : TGatewayObjectAccess(ArvoNumberedDeviceCommands(k_DcsGroup_Brel2), &MakeDeviceCommand<CCommand_DCS_Brel2>,
                           k_BrelValueRules)
{}

CGatewayVCStoBrel2::~CGatewayVCStoBrel2() = default;

// ---- addressing ----

bool CGatewayVCStoBrel2::GetNodeAddress(const CCommandRoot& command, const DeviceLayerPath& path,
                                        SObjectAddress& address, CErrorInfo* errorInfo)
{
    // The handle's settings are reached through the manager, so without one the search is not
    // started, not even in the command.
    if (path.manager == nullptr) {
        return false;
    }
    // The command's own set first, then the handle's settings: a remote node needs its network
    // from the same place, else the lookup goes on to the next source.
    for (const bool fromCommand : {true, false}) {
        // Not finding a value in the command is normal, so only the lookups in the handle's
        // settings, the last source, may record an error.
        CErrorInfo* lastError = fromCommand ? nullptr : errorInfo;
        // A missing remote node is not recorded for either source, because the local "NodeId" is
        // still to be tried.
        if (LookUp(command, path, fromCommand, "RemoteNodeId", &address.node, 1, nullptr)) {
            if (LookUp(command, path, fromCommand, "RemoteNetworkId", &address.network, 2, lastError)) {
                return true;
            }
            // In the handle's settings a remote node without a network ends the search, even if a
            // local node is set there.
            if (!fromCommand) {
                return false;
            }
            // Skips the command's own "NodeId" as well. If the command has remote node 5 without a
            // network and the settings have only local node 2, the result is node 2 on network 0.
            continue;
        }
        if (LookUp(command, path, fromCommand, "NodeId", &address.node, 1, lastError)) {
            // Network 0 stands for the directly addressed node and replaces whatever the caller's
            // address held.
            address.network = 0;
            return true;
        }
    }
    return false;
}

bool CGatewayVCStoBrel2::AddressObjects(const CCommandRoot& command, const DeviceLayerPath& path,
                                        SObjectAddress& address, CErrorInfo& errorInfo) const
{
    // Clears the caller's address first, so a failed search does not leave an old node or network
    // in it.
    address = SObjectAddress{};
    return GetNodeAddress(command, path, address, &errorInfo);
}

bool CGatewayVCStoBrel2::GetRemoteNetworkId(const CCommandRoot& command, const DeviceLayerPath& path, uint16_t& network)
{
    if (path.manager == nullptr) {
        return false;
    }
    // The settings are asked only when the command has no network. Finding none in either place is
    // not a failure: the network becomes 0 and the result stays true.
    if (!LookUp(command, path, true, "RemoteNetworkId", &network, 2, nullptr) &&
        !LookUp(command, path, false, "RemoteNetworkId", &network, 2, nullptr)) {
        network = 0;
    }
    return true;
}

// ---- one pre-built command ----

bool CGatewayVCStoBrel2::ExecuteReadObject(const DeviceLayerPath& path, SObjectAddress address, uint16_t index,
                                           uint8_t subIndex, void* buffer, uint32_t bufferSize, uint32_t& bytesRead,
                                           CErrorInfo* errorInfo)
{
    CCommandRoot* command = PrepareDeviceCommand(m_objectCommands.readObject, path);
    if (command == nullptr) {
        return false;
    }
    PutAddress(*command, address, index, subIndex);
    const bool result = RunDeviceCommand(*command, path, errorInfo);
    // The answer is copied out whether or not the command succeeded. ReadObjectInto depends on
    // this: when the device demands a segmented transfer, these bytes hold the object's length.
    bytesRead = expedited_read::Count(*command, 1, bufferSize);
    if (bytesRead > 0) {
        command->GetReturnParameterData(1, buffer, bytesRead);
    }
    return result;
}

bool CGatewayVCStoBrel2::ExecuteWriteObject(const DeviceLayerPath& path, SObjectAddress address, uint16_t index,
                                            uint8_t subIndex, const void* data, uint32_t length, CErrorInfo* errorInfo)
{
    CCommandRoot* command = PrepareDeviceCommand(m_objectCommands.writeObject, path);
    if (command == nullptr) {
        return false;
    }
    PutAddress(*command, address, index, subIndex);
    // The length given here is the length of the object value; there is no separate size argument.
    command->SetParameterData(4, data, length);
    return RunDeviceCommand(*command, path, errorInfo);
}

bool CGatewayVCStoBrel2::ExecuteInitiateSegmentedRead(const DeviceLayerPath& path, SObjectAddress address,
                                                      uint16_t index, uint8_t subIndex, uint32_t& objectLength,
                                                      CErrorInfo* errorInfo)
{
    CCommandRoot* command = PrepareDeviceCommand(m_objectCommands.initiateSegmentedRead, path);
    if (command == nullptr) {
        return false;
    }
    PutAddress(*command, address, index, subIndex);
    const bool result = RunDeviceCommand(*command, path, errorInfo);
    // When the answer carries no length, objectLength keeps the caller's value. ReadObjectInto
    // sets it to 0 beforehand and so recognises a device that does not indicate the size.
    if (command->GetReturnParameterLength(1) > 0) {
        CopyReturnedBytes(*command, 1, &objectLength, sizeof objectLength);
    }
    return result;
}

bool CGatewayVCStoBrel2::ExecuteInitiateSegmentedWrite(const DeviceLayerPath& path, SObjectAddress address,
                                                       uint16_t index, uint8_t subIndex, uint32_t objectLength,
                                                       CErrorInfo* errorInfo)
{
    CCommandRoot* command = PrepareDeviceCommand(m_objectCommands.initiateSegmentedWrite, path);
    if (command == nullptr) {
        return false;
    }
    PutAddress(*command, address, index, subIndex);
    // The total length is announced at the opening, before any segment is sent.
    Put(*command, 4, objectLength);
    return RunDeviceCommand(*command, path, errorInfo);
}

bool CGatewayVCStoBrel2::ExecuteAbortSegmentedTransfer(const DeviceLayerPath& path, SObjectAddress address,
                                                       uint16_t index, uint8_t subIndex, uint32_t abortCode,
                                                       CErrorInfo* errorInfo)
{
    CCommandRoot* command = PrepareDeviceCommand(m_objectCommands.abortSegmentedTransfer, path);
    if (command == nullptr) {
        return false;
    }
    PutAddress(*command, address, index, subIndex);
    Put(*command, 4, abortCode);
    return RunDeviceCommand(*command, path, errorInfo);
}

// ---- objects of any length ----

bool CGatewayVCStoBrel2::ReadObject(const DeviceLayerPath& path, SObjectAddress address, uint16_t index,
                                    uint8_t subIndex, std::vector<uint8_t>& buffer, bool wholeObject,
                                    uint32_t& bytesRead, CErrorInfo* errorInfo)
{
    // Lengths are 32 bits wide in the transfers, so a larger vector is used only up to that limit.
    const auto size = static_cast<uint32_t>(std::min<size_t>(buffer.size(), UINT32_MAX));
    // Only a whole-object read passes the vector itself, which allows it to be resized; otherwise
    // its size is a fixed limit.
    return ReadObjectInto(path, address, index, subIndex, buffer.data(), size, wholeObject ? &buffer : nullptr,
                          bytesRead, errorInfo);
}

bool CGatewayVCStoBrel2::ReadObjectBytes(const DeviceLayerPath& path, const SObjectAddress& address, uint16_t index,
                                         uint8_t subIndex, void* buffer, uint32_t length, uint32_t& bytesRead,
                                         CErrorInfo& errorInfo)
{
    auto* bytes = static_cast<uint8_t*>(buffer);
    // The null pointer marks a buffer of fixed size, so an object longer than length is refused
    // and not cut short.
    const bool result = ReadObjectInto(path, address, index, subIndex, bytes, length, nullptr, bytesRead, &errorInfo);
    if (!result && bytesRead < length) {
        // A transfer that failed part-way hands on no bytes beyond those it counted.
        std::fill(bytes + bytesRead, bytes + length, uint8_t{0});
    }
    return result;
}

bool CGatewayVCStoBrel2::ReadObjectInto(const DeviceLayerPath& path, SObjectAddress address, uint16_t index,
                                        uint8_t subIndex, uint8_t* buffer, uint32_t size,
                                        std::vector<uint8_t>* wholeObject, uint32_t& bytesRead, CErrorInfo* errorInfo)
{
    // Set before the first exit, so that each early failure reports no bytes.
    bytesRead = 0;
    if (path.manager == nullptr) {
        ReportError(errorInfo, k_Error_Internal);
        return false;
    }
    // A small fixed buffer is served by a single read and never enters the segmented path.
    if (wholeObject == nullptr && size <= k_Brel_ExpeditedLimit) {
        // A buffer of 0 bytes takes nothing: the probe goes to a buffer of its own.
        std::array<uint8_t, k_Brel_ExpeditedLimit> probe{};
        uint32_t count = 0;
        CErrorInfo local;
        const bool result = ExecuteReadObject(path, address, index, subIndex, probe.data(), size, count, &local);
        if (result) {
            // Limits the copy to the caller's buffer, whatever count the read reported.
            bytesRead = std::min(count, size);
            std::copy_n(probe.begin(), bytesRead, buffer);
        } else if (local.GetErrorCode() == k_Error_DeviceSegmentedTransferRequired) {
            // The device has already opened an upload that this small buffer cannot take, so it
            // has to be closed again. The result of the abort is ignored, because the size error
            // set next is the one to report.
            static_cast<void>(
                ExecuteAbortSegmentedTransfer(path, address, index, subIndex, k_Error_BadDataSizeReceived, nullptr));
            local.Reset();
            ReportError(&local, k_Error_BadDataSizeReceived);
        }
        // Copied on success as well, so the caller's errorInfo reflects this read and not an
        // earlier one.
        if (errorInfo != nullptr) {
            *errorInfo = local;
        }
        return result;
    }
    // Checked before the first command is sent, since the read below can make the device open a
    // segmented upload.
    if (SegmentedTransferLocked(errorInfo)) {
        return false;
    }
    uint32_t objectLength = 0;
    std::array<uint8_t, k_Brel_ExpeditedLimit> probe{};
    uint32_t count = 0;
    CErrorInfo local;
    bool opened = false;
    bool sizeKnown = true;
    // The object may be short even if the buffer is large, so a single read is tried first. A
    // 2-byte object read into a 100-byte buffer is finished here with bytesRead 2.
    if (ExecuteReadObject(path, address, index, subIndex, probe.data(), k_Brel_ExpeditedLimit, count, &local)) {
        if (wholeObject != nullptr) {
            // Needs count to be no larger than the probe, which is the size passed to the read
            // above.
            wholeObject->assign(probe.begin(), probe.begin() + count);
            // The assignment may move the vector's storage, so the pointer has to be taken
            // afterwards.
            buffer = wholeObject->data();
            size = count;
        }
        bytesRead = std::min(count, size);
        std::copy_n(probe.begin(), bytesRead, buffer);
        if (errorInfo != nullptr) {
            *errorInfo = local;
        }
        return true;
    }
    if (local.GetErrorCode() == k_Error_DeviceSegmentedTransferRequired) {
        // The device opened the upload already; the answer's data hold the object's length.
        objectLength = static_cast<uint32_t>(probe[0] | (probe[1] << 8) | (probe[2] << 16)) |
                       (static_cast<uint32_t>(probe[3]) << 24);
        opened = true;
    } else {
        // After any other error the upload is opened explicitly. The first error stays in local
        // and is dropped, so the caller sees the outcome of this attempt.
        opened = ExecuteInitiateSegmentedRead(path, address, index, subIndex, objectLength, errorInfo);
        // The buffer size stands in for the missing length, and sizeKnown tells the segment loop
        // that it is an assumption. A whole-object read has no such size to fall back on and fails
        // below.
        if (opened && objectLength == 0 && wholeObject == nullptr && size > 0) {
            objectLength = size;  // a device that does not indicate the size
            sizeKnown = false;
        }
        opened = opened && objectLength > 0;
    }
    if (!opened) {
        return false;
    }
    // Built once the upload is open, because the failure path below needs the abort step too.
    const SSegmentSteps steps = TransferSteps(path, address, index, subIndex, errorInfo);
    // An object longer than a fixed buffer is refused before any segment is fetched: 300 bytes do
    // not go into a buffer of 100. A shorter object is accepted.
    if (wholeObject == nullptr && segmented_read::ExceedsBuffer(objectLength, 0, size)) {
        return FailSegmentedTransfer(k_Brel2SegmentValues, steps, k_Error_BufferTooSmall);
    }
    if (wholeObject != nullptr) {
        // The length was supplied by the device, so it is bounded before memory is allocated for
        // it, and the open upload is aborted.
        if (objectLength > k_MaxWholeObjectBytes) {
            static_cast<void>(
                ExecuteAbortSegmentedTransfer(path, address, index, subIndex, k_Error_BadDataSizeReceived, nullptr));
            ReportError(errorInfo, k_Error_BadDataSizeReceived);
            return false;
        }
        wholeObject->assign(objectLength, 0);
        buffer = wholeObject->data();
        size = objectLength;
    }
    // The smaller length ends the loop's work: a 12-byte object in a 100-byte buffer asks for 12
    // bytes.
    return ReadObjectSegments(k_Brel2SegmentValues, steps, buffer, std::min(size, objectLength), sizeKnown, bytesRead);
}

SSegmentSteps CGatewayVCStoBrel2::TransferSteps(const DeviceLayerPath& path, SObjectAddress address, uint16_t index,
                                                uint8_t subIndex, CErrorInfo* errorInfo)
{
    // The base supplies the set, and the three callbacks assigned below tie it to this gateway's
    // commands. They hold path by reference and errorInfo as a pointer, so the steps must not
    // outlive the transfer they were made for.
    SSegmentSteps steps = SegmentSteps(errorInfo);
    // Static storage lets the lambdas use it without capturing it.
    static constexpr SSegmentControl kControl = k_Brel2SegmentValues.control;
    steps.readSegment = [this, &path, errorInfo](bool toggle, uint8_t* position, uint32_t room) {
        SUploadSegment segment;
        CCommandRoot* command = PrepareDeviceCommand(m_objectCommands.segmentRead, path);
        if (command == nullptr) {
            return segment;
        }
        Put(*command, 0, kControl.Request(toggle));
        Put(*command, 1, uint8_t{0});
        segment.read = RunDeviceCommand(*command, path, errorInfo);
        // Both start at 0, so an answer without these fields counts as carrying no bytes.
        uint8_t length = 0;
        uint8_t control = 0;
        CopyReturnedBytes(*command, 1, &length, 1);
        CopyReturnedBytes(*command, 2, &control, 1);
        // The length the device states is limited to the bytes that arrived: 7 stated and 5
        // received count as 5.
        segment.carried = std::min<uint32_t>(length, command->GetReturnParameterLength(3));
        segment.last = kControl.IsLast(control);
        // The copy is also limited by the room left at position, while carried keeps the count
        // from before that limit.
        CopyReturnedBytes(*command, 3, position, std::min(room, segment.carried));
        return segment;
    };
    steps.writeSegment = [this, &path, errorInfo](bool toggle, const uint8_t* position, uint32_t count, bool last) {
        SDownloadSegment segment;
        CCommandRoot* command = PrepareDeviceCommand(m_objectCommands.segmentWrite, path);
        if (command == nullptr) {
            return segment;
        }
        // The count travels in one byte, so a segment must not exceed 255 bytes.
        Put(*command, 0, static_cast<uint8_t>(count));
        Put(*command, 1, kControl.Download(count, toggle, last));
        command->SetParameterData(2, position, count);
        segment.written = RunDeviceCommand(*command, path, errorInfo);
        // After a failed command the answer is not read, and taken keeps its default. After a
        // successful one it is the device's own count, which may differ from the count sent.
        if (segment.written) {
            uint8_t taken = 0;
            CopyReturnedBytes(*command, 1, &taken, 1);
            segment.taken = taken;
        }
        return segment;
    };
    // The abort's own error is dropped, so that it cannot overwrite the error that made the abort
    // necessary.
    steps.abort = [this, &path, address, index, subIndex](uint32_t code) {
        return ExecuteAbortSegmentedTransfer(path, address, index, subIndex, code, nullptr);
    };
    return steps;
}

bool CGatewayVCStoBrel2::WriteObjectBytes(const DeviceLayerPath& path, const SObjectAddress& address, uint16_t index,
                                          uint8_t subIndex, const void* data, uint32_t length, uint32_t& bytesWritten,
                                          CErrorInfo& errorInfo)
{
    bytesWritten = 0;
    if (path.manager == nullptr) {
        ReportError(&errorInfo, k_Error_Internal);
        return false;
    }
    // Short values, including empty ones, go out in one command.
    if (length <= k_Brel_ExpeditedLimit) {
        if (!ExecuteWriteObject(path, address, index, subIndex, data, length, &errorInfo)) {
            return false;
        }
        // The single write is all or nothing: success counts the full length, and a failure leaves
        // the count at 0.
        bytesWritten = length;
        return true;
    }
    // The order matters: the lock is checked first, so no download is opened on the device when
    // segmented transfers are refused.
    if (SegmentedTransferLocked(&errorInfo) ||
        !ExecuteInitiateSegmentedWrite(path, address, index, subIndex, length, &errorInfo)) {
        return false;
    }
    return WriteObjectSegments(k_Brel2SegmentValues, TransferSteps(path, address, index, subIndex, &errorInfo),
                               static_cast<const uint8_t*>(data), length, bytesWritten);
}

bool CGatewayVCStoBrel2::ReadExactly(const DeviceLayerPath& path, SObjectAddress address, uint16_t index,
                                     uint8_t subIndex, void* value, uint32_t size, CErrorInfo* errorInfo)
{
    if (value == nullptr) {
        ReportError(errorInfo, k_Error_Internal);
        return false;
    }
    // The data go to a buffer of their own first, so value stays unchanged unless the full size
    // arrives.
    std::vector<uint8_t> buffer(size, 0);
    uint32_t read = 0;
    if (!ReadObject(path, address, index, subIndex, buffer, false, read, errorInfo)) {
        return false;
    }
    // Fewer bytes than asked for are an error: a 2-byte object read with size 4 gives read 2 and
    // fails.
    if (read != size) {
        ReportError(errorInfo, k_Error_Internal);
        return false;
    }
    // The bytes are copied in the order received. A caller that passes a wider integer must have
    // zeroed it, as the process bit handlers do.
    std::memcpy(value, buffer.data(), size);
    return true;
}

bool CGatewayVCStoBrel2::WriteExactly(const DeviceLayerPath& path, SObjectAddress address, uint16_t index,
                                      uint8_t subIndex, uint64_t value, uint32_t size, CErrorInfo* errorInfo)
{
    std::array<uint8_t, 8> bytes{};
    // Lays the value out low byte first, independent of the host's byte order: 0x1234 with size 2
    // becomes 34 12. The block holds eight bytes, so size must not be larger than 8.
    for (uint32_t i = 0; i < size && i < bytes.size(); ++i) {
        bytes[i] = static_cast<uint8_t>(value >> (8 * i));
    }
    uint32_t written = 0;
    // WriteObjectBytes needs an error object by reference, so this one takes the error when the
    // caller passed null.
    CErrorInfo dropped;
    if (!WriteObjectBytes(path, address, index, subIndex, bytes.data(), size, written,
                          errorInfo != nullptr ? *errorInfo : dropped)) {
        return false;
    }
    // A transfer that reports success but a different count is still treated as a failure, so true
    // means that the whole value was written.
    if (written != size) {
        ReportError(errorInfo, k_Error_Internal);
        return false;
    }
    return true;
}

}  // namespace arvo
