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

#include <cstring>

namespace arvo {

namespace {

constexpr uint32_t kExpeditedLimit = 4;
// A value read of another count than its size records "Bad data size received" and still
// succeeds, the bytes that came taken as the value, as the family's value commands always did.
constexpr SObjectValueRules kVoskValueRules = {
    .countCode = k_Error_BadDataSizeReceived, .countFails = false, .failedReadKeepsBytes = true};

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
    : TGatewayObjectAccess(DriveNumberedDeviceCommands(k_DcsGroup_Vosk), makeCommand, kVoskValueRules)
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

bool CGatewayVCStoVosk::ReadObjectBytes(const DeviceLayerPath& path, const SObjectAddress& /*address*/, uint16_t index,
                                        uint8_t subIndex, void* buffer, uint32_t length, uint32_t& bytesRead,
                                        CErrorInfo& errorInfo)
{
    bytesRead = 0;
    CErrorInfo local;
    if (path.manager == nullptr) {
        ReportError(&errorInfo, k_Error_Internal);
        return false;
    }
    bool result = false;
    bool segmented = length > kExpeditedLimit;
    if (!segmented) {
        if (m_objectCommands.readObject == nullptr) {
            return false;
        }
        result = ReadObjectExpedited(path, index, subIndex, buffer, length, &local);
        if (result) {
            bytesRead = expedited_read::Count(*m_objectCommands.readObject, 1, length);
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
            result = ReadObjectSegmented(path, index, subIndex, buffer, length, &bytesRead, &local);
        }
    }
    errorInfo.Assign(local);
    return result;
}

SSegmentSteps CGatewayVCStoVosk::TransferSteps(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex,
                                               CErrorInfo* errorInfo)
{
    SSegmentSteps steps = SegmentSteps(errorInfo);
    steps.readSegment = [this, &path, errorInfo](bool toggle, uint8_t* position, uint32_t room) {
        return ReadDriveSegment(PrepareDeviceCommand(m_objectCommands.segmentRead, path), path, toggle, position, room,
                                errorInfo);
    };
    steps.writeSegment = [this, &path, errorInfo](bool toggle, const uint8_t* position, uint32_t count, bool last) {
        return WriteDriveSegment(PrepareDeviceCommand(m_objectCommands.segmentWrite, path), path, toggle, position,
                                 count, last, errorInfo);
    };
    steps.abort = [this, &path, index, subIndex](uint32_t code) { return AbortTransfer(path, index, subIndex, code); };
    return steps;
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
    // The first answer's data stand at the buffer's start; the segments follow them.
    uint32_t count = 0;
    const bool result = ReadSegmentsAfterInitiate(k_DriveSegmentValues, TransferSteps(path, index, subIndex, errorInfo),
                                                  bytes, length, firstCount, completeSize, count);
    if (bytesRead != nullptr) {
        *bytesRead = count;
    }
    return result;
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

bool CGatewayVCStoVosk::WriteObjectBytes(const DeviceLayerPath& path, const SObjectAddress& /*address*/, uint16_t index,
                                         uint8_t subIndex, const void* data, uint32_t length, uint32_t& bytesWritten,
                                         CErrorInfo& errorInfo)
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
    return WriteObjectSegmented(path, index, subIndex, static_cast<const uint8_t*>(data), length, &bytesWritten,
                                &errorInfo);
}

bool CGatewayVCStoVosk::WriteObjectSegmented(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex,
                                             const uint8_t* data, uint32_t length, uint32_t* bytesWritten,
                                             CErrorInfo* errorInfo)
{
    if (!InitiateSegmentedWrite(path, index, subIndex, length, errorInfo)) {
        return false;
    }
    uint32_t count = 0;
    const bool result =
        WriteObjectSegments(k_DriveSegmentValues, TransferSteps(path, index, subIndex, errorInfo), data, length, count);
    if (bytesWritten != nullptr) {
        *bytesWritten = count;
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

bool CGatewayVCStoVosk::AbortTransfer(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex, uint32_t abortCode)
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
