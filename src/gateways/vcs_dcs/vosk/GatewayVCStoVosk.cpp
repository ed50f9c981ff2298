// src/gateways/vcs_dcs/vosk/GatewayVCStoVosk.cpp
//
// Construction, layer-parameter hand-over and the object transfers of the VOSK family base.
#include "gateways/vcs_dcs/vosk/GatewayVCStoVosk.h"

#include "catalogue/Command_DCS_Vosk.h"
#include "core/CommandRoot.h"
#include "core/DeviceCommandIds.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "core/LayerManagerBase.h"
#include "gateways/dcs_ps/ExpeditedReadRule.h"
#include "gateways/dcs_ps/SegmentedReadRule.h"

#include <algorithm>
#include <cstring>

namespace arvo {

namespace {

constexpr uint32_t kExpeditedLimit = 4;
constexpr uint32_t kMaxSegmentBytes = 255;
constexpr uint32_t kAbortCode = 0xFFFFFFFF;
// The segment control byte as the VOSK and YELVO gateways below read it, on every stack.
constexpr uint8_t kSegmentToggle = 0x01;
constexpr uint8_t kLastSegment = 0x02;

// The VOSK group's device-layer commands, numbered as the drives' are.
constexpr SDeviceCommandIds kVoskNumbers = {.writeObject = k_DcsDrive_WriteObject,
                                            .readObject = k_DcsDrive_ReadObject,
                                            .initiateSegmentedWrite = k_DcsDrive_InitiateSegmentedWrite,
                                            .initiateSegmentedRead = k_DcsDrive_InitiateSegmentedRead,
                                            .segmentWrite = k_DcsDrive_SegmentedWrite,
                                            .segmentRead = k_DcsDrive_SegmentedRead,
                                            .abortSegmentedTransfer = k_DcsDrive_AbortTransfer,
                                            .sendCanFrame = k_DcsDrive_SendCANFrame,
                                            .requestCanFrame = k_DcsDrive_RequestCANFrame,
                                            .readCanFrame = k_DcsDrive_ReadCANFrame,
                                            .sendNmtService = k_DcsDrive_SendNMTService,
                                            .sendLssFrame = k_DcsDrive_SendLSSFrame,
                                            .readLssFrame = k_DcsDrive_ReadLSSFrame};

template <class Value>
Value Returned(const CCommandRoot& command, int32_t index)
{
    Value value{};
    command.GetReturnParameterData(index, &value, sizeof value);
    return value;
}

}  // namespace

CGatewayVCStoVosk::CGatewayVCStoVosk() : CGatewayVCStoVosk(&MakeDeviceCommand<CCommand_DCS_Vosk>)
{}

CGatewayVCStoVosk::CGatewayVCStoVosk(CommandMaker makeCommand)
    : CGatewayVCStoDeviceCommands(InCommandGroup(k_DcsGroup_Vosk, kVoskNumbers), makeCommand)
{}

CGatewayVCStoVosk::~CGatewayVCStoVosk() = default;

// ---- object access ----

bool CGatewayVCStoVosk::ReadObjectExpedited(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex, void* buffer,
                                            uint32_t length, CErrorInfo* errorInfo)
{
    CCommandRoot* command = PrepareDeviceCommand(m_objectCommands.readObject, path);
    if (command == nullptr) {
        return false;
    }
    command->SetParameterData(0, &index, sizeof index);
    command->SetParameterData(1, &subIndex, sizeof subIndex);
    command->SetParameterData(2, &length, sizeof length);
    const bool result = RunDeviceCommand(*command, path, errorInfo);
    if (result) {
        CopyReturnedBytes(*command, 1, static_cast<uint8_t*>(buffer), length);
    } else if (buffer != nullptr && length > 0) {
        // The pre-built command still holds the data of the read before it.
        std::memset(buffer, 0, length);
    }
    return result;
}

bool CGatewayVCStoVosk::ReadObject(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex, void* buffer,
                                   uint32_t length, uint32_t* bytesRead, CErrorInfo* errorInfo)
{
    CErrorInfo local;
    if (path.manager == nullptr) {
        ReportError(errorInfo, k_Error_Internal);
        return false;
    }
    if (bytesRead != nullptr) {
        *bytesRead = 0;
    }
    bool result = false;
    bool segmented = length > kExpeditedLimit;
    if (!segmented) {
        if (m_objectCommands.readObject == nullptr) {
            return false;
        }
        result = ReadObjectExpedited(path, index, subIndex, buffer, length, &local);
        if (result && bytesRead != nullptr) {
            *bytesRead = expedited_read::Count(*m_objectCommands.readObject, 1, length);
        }
        segmented = !result && local.GetErrorCode() == k_Error_SegmentedTransferRequired;
    }
    if (segmented) {
        if (GetLockingMode() != 0) {
            local.Reset();
            ReportError(&local, k_Error_CommandAbortedByUser);
            result = false;
        } else {
            local.Reset();
            result = ReadObjectSegmented(path, index, subIndex, buffer, length, bytesRead, &local);
        }
    }
    if (errorInfo != nullptr) {
        errorInfo->Assign(local);
    }
    return result;
}

bool CGatewayVCStoVosk::ReadObjectSized(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex, void* buffer,
                                        uint32_t length, CErrorInfo* errorInfo)
{
    uint32_t bytesRead = 0;
    if (!ReadObject(path, index, subIndex, buffer, length, &bytesRead, errorInfo)) {
        return false;
    }
    if (bytesRead != length) {
        ReportError(errorInfo, k_Error_BadDataSizeReceived);  // recorded; the value is still used
    }
    return true;
}

bool CGatewayVCStoVosk::AbortedByLockingMode(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex,
                                             CErrorInfo* errorInfo)
{
    if (GetLockingMode() == 0 || !AbortTransfer(path, index, subIndex)) {
        return false;
    }
    ReportError(errorInfo, k_Error_CommandAbortedByUser);
    return true;
}

bool CGatewayVCStoVosk::ReadObjectSegmented(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex, void* buffer,
                                            uint32_t length, uint32_t* bytesRead, CErrorInfo* errorInfo)
{
    if (errorInfo != nullptr) {
        errorInfo->Reset();
    }
    CCommandRoot* initiate = PrepareDeviceCommand(m_objectCommands.initiateSegmentedRead, path);
    if (initiate == nullptr) {
        return false;
    }
    auto* bytes = static_cast<uint8_t*>(buffer);
    initiate->SetParameterData(0, &index, sizeof index);
    initiate->SetParameterData(1, &subIndex, sizeof subIndex);
    if (!RunDeviceCommand(*initiate, path, errorInfo)) {
        return false;
    }
    const auto completeSize = Returned<uint32_t>(*initiate, 1);
    const auto firstCount = Returned<uint32_t>(*initiate, 2);
    CopyReturnedBytes(*initiate, 3, bytes, length);
    if (segmented_read::ExceedsBuffer(completeSize, firstCount, length)) {
        // The object does not fit: its start is never passed as the whole.
        return FailBufferTooSmall(path, index, subIndex, errorInfo);
    }
    uint32_t total = firstCount;
    bool last = false;
    bool deviceSaidMore = false;  // a segment came without the last-segment mark
    bool result = true;
    uint8_t toggle = 0;
    while (!last && total < length && (completeSize == 0 || total < completeSize)) {
        if (AbortedByLockingMode(path, index, subIndex, errorInfo)) {
            result = false;
            break;
        }
        CCommandRoot* segment = PrepareDeviceCommand(m_objectCommands.segmentRead, path);
        if (segment == nullptr) {
            result = false;
            break;
        }
        const uint32_t remaining = length - total;
        segment->SetParameterData(0, &toggle, sizeof toggle);
        segment->SetParameterData(1, &remaining, sizeof remaining);
        result = RunDeviceCommand(*segment, path, errorInfo);
        last = (Returned<uint8_t>(*segment, 1) & kLastSegment) != 0;
        if (!result) {
            if (!last) {
                (void)AbortTransfer(path, index, subIndex);
            }
            break;
        }
        const uint32_t received = Returned<uint32_t>(*segment, 2);
        // A segment that moves nothing and is not the last would loop for ever under the gateway
        // lock.
        if (received == 0 && !last) {
            (void)AbortTransfer(path, index, subIndex);
            ReportError(errorInfo, k_Error_BadDataSizeReceived);
            result = false;
            break;
        }
        if (received > remaining) {
            // The segment holds more than the buffer has room for: the object does not fit.
            result = FailBufferTooSmall(path, index, subIndex, errorInfo, !last);
            break;
        }
        CopyReturnedBytes(*segment, 3, bytes + total, received);
        total += received;
        toggle ^= kSegmentToggle;
        deviceSaidMore = !last;
    }
    if (result && !last) {
        // The buffer is full or the announced size came without the last-segment mark: the
        // device's upload is still open and is ended here.
        (void)AbortTransfer(path, index, subIndex);
        if (!segmented_read::HoldsWholeObject(completeSize, total, deviceSaidMore)) {
            // The buffer is full while the device has more: what it holds is only the object's start.
            ReportError(errorInfo, k_Error_BufferTooSmall);
            result = false;
        }
    }
    if (bytesRead != nullptr) {
        *bytesRead = total;
    }
    return result;
}

bool CGatewayVCStoVosk::FailBufferTooSmall(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex,
                                           CErrorInfo* errorInfo, bool open)
{
    if (open) {
        (void)AbortTransfer(path, index, subIndex);
    }
    ReportError(errorInfo, k_Error_BufferTooSmall);
    return false;
}

bool CGatewayVCStoVosk::WriteObjectExpedited(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex,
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

bool CGatewayVCStoVosk::WriteObject(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex, const void* data,
                                    uint32_t length, uint32_t* bytesWritten, CErrorInfo* errorInfo)
{
    if (path.manager == nullptr) {
        ReportError(errorInfo, k_Error_Internal);
        return false;
    }
    if (bytesWritten != nullptr) {
        *bytesWritten = 0;
    }
    if (length <= kExpeditedLimit) {
        const bool result = WriteObjectExpedited(path, index, subIndex, data, length, errorInfo);
        if (result && bytesWritten != nullptr) {
            *bytesWritten = length;
        }
        return result;
    }
    if (GetLockingMode() != 0) {
        ReportError(errorInfo, k_Error_CommandAbortedByUser);
        return false;
    }
    return WriteObjectSegmented(path, index, subIndex, static_cast<const uint8_t*>(data), length, bytesWritten,
                                errorInfo);
}

bool CGatewayVCStoVosk::WriteObjectSegmented(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex,
                                             const uint8_t* data, uint32_t length, uint32_t* bytesWritten,
                                             CErrorInfo* errorInfo)
{
    if (!InitiateSegmentedWrite(path, index, subIndex, length, errorInfo)) {
        return false;
    }
    uint32_t total = 0;
    uint32_t segmentLimit = kMaxSegmentBytes;
    uint8_t toggle = 0;
    bool result = true;
    while (total < length) {
        if (AbortedByLockingMode(path, index, subIndex, errorInfo)) {
            result = false;
            break;
        }
        CCommandRoot* command = PrepareDeviceCommand(m_objectCommands.segmentWrite, path);
        if (command == nullptr) {
            result = false;
            break;
        }
        const uint32_t remaining = length - total;
        const uint32_t segment = std::min(remaining, segmentLimit);
        const auto control = static_cast<uint8_t>(toggle | (remaining <= segment ? kLastSegment : 0));
        command->SetParameterData(0, &control, sizeof control);
        command->SetParameterData(1, data + total, segment);
        result = RunDeviceCommand(*command, path, errorInfo);
        if (!result) {
            break;
        }
        const auto taken = Returned<uint32_t>(*command, 2);
        // A device that takes nothing would have the transfer repeat for ever; one that claims
        // more than was sent would move the position past the data.
        if (taken == 0 || taken > segment) {
            (void)AbortTransfer(path, index, subIndex);
            ReportError(errorInfo, k_Error_BadDataSizeReceived);
            result = false;
            break;
        }
        total += taken;
        segmentLimit = std::min(segmentLimit, taken);  // the device's pace for the segments to come
        toggle ^= kSegmentToggle;
    }
    if (bytesWritten != nullptr) {
        *bytesWritten = total;
    }
    return result;
}

bool CGatewayVCStoVosk::InitiateSegmentedWrite(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex,
                                               uint32_t length, CErrorInfo* errorInfo)
{
    CCommandRoot* command = PrepareDeviceCommand(m_objectCommands.initiateSegmentedWrite, path);
    if (command == nullptr) {
        return false;
    }
    command->SetParameterData(0, &index, sizeof index);
    command->SetParameterData(1, &subIndex, sizeof subIndex);
    command->SetParameterData(2, &length, sizeof length);
    return RunDeviceCommand(*command, path, errorInfo);
}

bool CGatewayVCStoVosk::AbortTransfer(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex)
{
    CCommandRoot* command = PrepareDeviceCommand(m_objectCommands.abortSegmentedTransfer, path);
    if (command == nullptr) {
        return false;
    }
    command->SetParameterData(0, &index, sizeof index);
    command->SetParameterData(1, &subIndex, sizeof subIndex);
    command->SetParameterData(2, &kAbortCode, sizeof kAbortCode);
    return RunDeviceCommand(*command, path, nullptr);
}

namespace {

template <class Value>
bool WriteTyped(CGatewayVCStoVosk& gateway, const DeviceLayerPath& path, uint16_t index, uint8_t subIndex, Value value,
                CErrorInfo* errorInfo)
{
    if (path.manager == nullptr) {
        gateway.ReportError(errorInfo, k_Error_Internal);
        return false;
    }
    return gateway.WriteObjectExpedited(path, index, subIndex, &value, sizeof value, errorInfo);
}

}  // namespace

bool CGatewayVCStoVosk::WriteObjectUInt8(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex, uint8_t value,
                                         CErrorInfo* errorInfo)
{
    return WriteTyped(*this, path, index, subIndex, value, errorInfo);
}

bool CGatewayVCStoVosk::WriteObjectUInt16(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex, uint16_t value,
                                          CErrorInfo* errorInfo)
{
    return WriteTyped(*this, path, index, subIndex, value, errorInfo);
}

bool CGatewayVCStoVosk::WriteObjectUInt32(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex, uint32_t value,
                                          CErrorInfo* errorInfo)
{
    return WriteTyped(*this, path, index, subIndex, value, errorInfo);
}

bool CGatewayVCStoVosk::WriteObjectInt8(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex, int8_t value,
                                        CErrorInfo* errorInfo)
{
    return WriteTyped(*this, path, index, subIndex, value, errorInfo);
}

bool CGatewayVCStoVosk::WriteObjectInt16(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex, int16_t value,
                                         CErrorInfo* errorInfo)
{
    return WriteTyped(*this, path, index, subIndex, value, errorInfo);
}

bool CGatewayVCStoVosk::WriteObjectInt32(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex, int32_t value,
                                         CErrorInfo* errorInfo)
{
    return WriteTyped(*this, path, index, subIndex, value, errorInfo);
}

// ---- NMT ----

bool CGatewayVCStoVosk::SendNmtEnterPreOperational(const DeviceLayerPath& path)
{
    CCommandRoot* command = PrepareDeviceCommand(m_nmtCommand, path);
    if (command == nullptr) {
        return false;
    }
    const uint16_t enterPreOperational = 0x80;
    command->SetParameterData(0, &enterPreOperational, sizeof enterPreOperational);
    return RunDeviceCommand(*command, path, nullptr);
}

}  // namespace arvo
