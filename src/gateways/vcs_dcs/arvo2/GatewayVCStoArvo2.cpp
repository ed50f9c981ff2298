// src/gateways/vcs_dcs/arvo2/GatewayVCStoArvo2.cpp
//
// The family base's commands and its object transfers: expedited up to 4 bytes, segmented above.
#include "gateways/vcs_dcs/arvo2/GatewayVCStoArvo2.h"

#include "catalogue/Command_DCS_Arvo2.h"
#include "core/CommandRoot.h"
#include "core/DeviceCommandIds.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "core/LayerManagerBase.h"
#include "gateways/dcs_ps/ExpeditedReadRule.h"
#include "gateways/dcs_ps/SegmentedReadRule.h"
#include "gateways/vcs_dcs/common/NodeSegmentSteps.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace arvo {

namespace {

constexpr uint32_t kExpeditedLimit = 4;
// A segment carries up to 59 bytes (below the 63 its count could say); the device answers a
// download segment with the bytes it took and so sets the pace; a segment that moves nothing, or
// whose count says more than it carried, ends the transfer "Internal error" at once.
constexpr SSegmentValues kArvo2SegmentValues = {.control = k_ArvoSegmentControl,
                                                .maxSegmentBytes = 59,
                                                .countsTaken = true,
                                                .maxIdleSegments = 1,
                                                .failedSegmentCode = k_Error_Internal,
                                                .overTakenFails = true};

}  // namespace

CGatewayVCStoArvo2::CGatewayVCStoArvo2()
    : TGatewayObjectAccess(ArvoNumberedDeviceCommands(k_DcsGroup_Arvo2), &MakeDeviceCommand<CCommand_DCS_Arvo2>,
                           SObjectValueRules{.countCode = k_Error_Internal, .countFails = true})
{}

CGatewayVCStoArvo2::~CGatewayVCStoArvo2() = default;

// ---- object access ----

bool CGatewayVCStoArvo2::ReadObjectExpedited(const DeviceLayerPath& path, uint8_t nodeId, uint16_t index,
                                             uint8_t subIndex, void* buffer, uint32_t size, CErrorInfo* errorInfo)
{
    CCommandRoot* command = PrepareDeviceCommand(m_objectCommands.readObject, path);
    if (command == nullptr) {
        return false;
    }
    Put(*command, 0, index);
    Put(*command, 1, subIndex);
    Put(*command, 2, nodeId);
    Put(*command, 3, size);
    const bool result = RunDeviceCommand(*command, path, errorInfo);
    CopyReturnedBytes(*command, 1, static_cast<uint8_t*>(buffer), size);
    return result;
}

bool CGatewayVCStoArvo2::WriteObjectExpedited(const DeviceLayerPath& path, uint8_t nodeId, uint16_t index,
                                              uint8_t subIndex, const void* data, uint32_t size, CErrorInfo* errorInfo)
{
    CCommandRoot* command = PrepareDeviceCommand(m_objectCommands.writeObject, path);
    if (command == nullptr) {
        return false;
    }
    Put(*command, 0, index);
    Put(*command, 1, subIndex);
    Put(*command, 2, nodeId);
    command->SetParameterData(3, data, size);
    Put(*command, 4, size);
    return RunDeviceCommand(*command, path, errorInfo);
}

bool CGatewayVCStoArvo2::WriteUInt8(const DeviceLayerPath& path, uint8_t nodeId, uint16_t index, uint8_t subIndex,
                                    uint8_t value, CErrorInfo* errorInfo)
{
    if (path.manager == nullptr) {
        ReportError(errorInfo, k_Error_Internal);
        return false;
    }
    return WriteObjectExpedited(path, nodeId, index, subIndex, &value, sizeof value, errorInfo);
}

bool CGatewayVCStoArvo2::WriteUInt16(const DeviceLayerPath& path, uint8_t nodeId, uint16_t index, uint8_t subIndex,
                                     uint16_t value, CErrorInfo* errorInfo)
{
    const uint8_t bytes[] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)};
    if (path.manager == nullptr) {
        ReportError(errorInfo, k_Error_Internal);
        return false;
    }
    return WriteObjectExpedited(path, nodeId, index, subIndex, bytes, sizeof bytes, errorInfo);
}

bool CGatewayVCStoArvo2::WriteUInt32(const DeviceLayerPath& path, uint8_t nodeId, uint16_t index, uint8_t subIndex,
                                     uint32_t value, CErrorInfo* errorInfo)
{
    const uint8_t bytes[] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                             static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)};
    if (path.manager == nullptr) {
        ReportError(errorInfo, k_Error_Internal);
        return false;
    }
    return WriteObjectExpedited(path, nodeId, index, subIndex, bytes, sizeof bytes, errorInfo);
}

bool CGatewayVCStoArvo2::InitiateSegmentedRead(const DeviceLayerPath& path, uint8_t nodeId, uint16_t index,
                                               uint8_t subIndex, CErrorInfo* errorInfo)
{
    CCommandRoot* command = PrepareDeviceCommand(m_objectCommands.initiateSegmentedRead, path);
    if (command == nullptr) {
        return false;
    }
    Put(*command, 0, index);
    Put(*command, 1, subIndex);
    Put(*command, 2, nodeId);
    return RunDeviceCommand(*command, path, errorInfo);
}

bool CGatewayVCStoArvo2::InitiateSegmentedWrite(const DeviceLayerPath& path, uint8_t nodeId, uint16_t index,
                                                uint8_t subIndex, uint32_t size, CErrorInfo* errorInfo)
{
    CCommandRoot* command = PrepareDeviceCommand(m_objectCommands.initiateSegmentedWrite, path);
    if (command == nullptr) {
        return false;
    }
    Put(*command, 0, index);
    Put(*command, 1, subIndex);
    Put(*command, 2, nodeId);
    Put(*command, 3, size);
    return RunDeviceCommand(*command, path, errorInfo);
}

bool CGatewayVCStoArvo2::AbortSegmentedTransfer(const DeviceLayerPath& path, uint8_t nodeId, uint16_t index,
                                                uint8_t subIndex, uint32_t abortCode)
{
    CCommandRoot* command = PrepareDeviceCommand(m_objectCommands.abortSegmentedTransfer, path);
    if (command == nullptr) {
        return false;
    }
    Put(*command, 0, static_cast<uint16_t>(nodeId));
    Put(*command, 1, index);
    Put(*command, 2, subIndex);
    Put(*command, 3, abortCode);
    return RunDeviceCommand(*command, path, nullptr);
}

SSegmentSteps CGatewayVCStoArvo2::TransferSteps(const DeviceLayerPath& path, uint8_t nodeId, uint16_t index,
                                                uint8_t subIndex, CErrorInfo* errorInfo)
{
    SSegmentSteps steps = SegmentSteps(errorInfo);
    SetNodeSegmentSteps(
        steps, nodeId,
        {.prepare =
             [this, &path](bool write) {
                 return PrepareDeviceCommand(write ? m_objectCommands.segmentWrite : m_objectCommands.segmentRead,
                                             path);
             },
         .run = [&path, errorInfo](CCommandRoot& command) { return RunDeviceCommand(command, path, errorInfo); }});
    steps.abort = [this, &path, nodeId, index, subIndex](uint32_t code) {
        return AbortSegmentedTransfer(path, nodeId, index, subIndex, code);
    };
    return steps;
}

bool CGatewayVCStoArvo2::ReadObjectBytes(const DeviceLayerPath& path, const SObjectAddress& address, uint16_t index,
                                         uint8_t subIndex, void* buffer, uint32_t length, uint32_t& bytesRead,
                                         CErrorInfo& errorInfo)
{
    bytesRead = 0;
    if (path.manager == nullptr) {
        ReportError(&errorInfo, k_Error_Internal);
        return false;
    }
    const uint8_t nodeId = address.node;
    if (length <= kExpeditedLimit) {
        const bool result = ReadObjectExpedited(path, nodeId, index, subIndex, buffer, length, &errorInfo);
        if (result) {
            bytesRead = expedited_read::Count(*m_objectCommands.readObject, 1, length);
        }
        return result;
    }
    if (SegmentedTransferLocked(&errorInfo) || !InitiateSegmentedRead(path, nodeId, index, subIndex, &errorInfo)) {
        return false;
    }
    // The family's upload announces no size: segments go until the last one, into the buffer.
    const SSegmentSteps steps = TransferSteps(path, nodeId, index, subIndex, &errorInfo);
    return ReadObjectSegments(kArvo2SegmentValues, steps, static_cast<uint8_t*>(buffer), length, false, bytesRead);
}

bool CGatewayVCStoArvo2::WriteObjectBytes(const DeviceLayerPath& path, const SObjectAddress& address, uint16_t index,
                                          uint8_t subIndex, const void* data, uint32_t length, uint32_t& bytesWritten,
                                          CErrorInfo& errorInfo)
{
    bytesWritten = 0;
    if (path.manager == nullptr) {
        ReportError(&errorInfo, k_Error_Internal);
        return false;
    }
    const uint8_t nodeId = address.node;
    if (length <= kExpeditedLimit) {
        const bool result = WriteObjectExpedited(path, nodeId, index, subIndex, data, length, &errorInfo);
        if (result) {
            bytesWritten = length;
        }
        return result;
    }
    if (SegmentedTransferLocked(&errorInfo) ||
        !InitiateSegmentedWrite(path, nodeId, index, subIndex, length, &errorInfo)) {
        return false;
    }
    const SSegmentSteps steps = TransferSteps(path, nodeId, index, subIndex, &errorInfo);
    return WriteObjectSegments(kArvo2SegmentValues, steps, static_cast<const uint8_t*>(data), length, bytesWritten);
}

// ---- NMT and LSS ----

bool CGatewayVCStoArvo2::SendNMTService(const DeviceLayerPath& path, uint16_t nodeIdentifier, uint16_t commandSpecifier,
                                        CErrorInfo* errorInfo)
{
    CCommandRoot* command = PrepareDeviceCommand(m_nmtCommand, path);
    if (command == nullptr) {
        return false;
    }
    Put(*command, 0, nodeIdentifier);
    Put(*command, 1, commandSpecifier);
    return RunDeviceCommand(*command, path, errorInfo);
}

bool CGatewayVCStoArvo2::SendLSSFrame(const DeviceLayerPath& path, const void* data, uint32_t length,
                                      CErrorInfo* errorInfo)
{
    return ::arvo::SendLssFrame(m_sendLssCommand.get(), path, data, length, errorInfo);
}

bool CGatewayVCStoArvo2::ReadLSSFrame(const DeviceLayerPath& path, uint16_t timeoutMs, std::array<uint8_t, 8>& data,
                                      CErrorInfo* errorInfo)
{
    CCommandRoot* command = PrepareDeviceCommand(m_readLssCommand, path);
    if (command == nullptr) {
        return false;
    }
    Put(*command, 0, timeoutMs);
    const bool result = RunDeviceCommand(*command, path, errorInfo);
    CopyReturnedBytes(*command, 1, data.data(), static_cast<uint32_t>(data.size()));
    return result;
}

}  // namespace arvo
