// src/gateways/vcs_dcs/brel/GatewayVCStoBrel.cpp
//
// The family base's commands and its object transfers: expedited up to 4 bytes, segmented above.
#include "gateways/vcs_dcs/brel/GatewayVCStoBrel.h"

#include "catalogue/Command_DCS_Brel.h"
#include "core/CommandRoot.h"
#include "core/DeviceCommandIds.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "core/LayerManagerBase.h"
#include "gateways/dcs_ps/ExpeditedReadRule.h"
#include "gateways/dcs_ps/SegmentedReadRule.h"
#include "gateways/vcs_dcs/brel/BrelFamily.h"
#include "gateways/vcs_dcs/common/GatewayWaitClock.h"

#include <algorithm>
#include <cstring>

namespace arvo {

namespace {

// The port and the object of a read, write or initiate, at their places in the family's commands.
void PutObject(CCommandRoot& command, uint8_t port, uint16_t index, uint8_t subIndex, uint8_t node)
{
    CGatewayVCStoDeviceCommands::Put(command, 0, port);
    CGatewayVCStoDeviceCommands::Put(command, 1, index);
    CGatewayVCStoDeviceCommands::Put(command, 2, subIndex);
    CGatewayVCStoDeviceCommands::Put(command, 3, node);
}

}  // namespace

CGatewayVCStoBrel::CGatewayVCStoBrel()
    : TGatewayObjectAccess(ArvoNumberedDeviceCommands(k_DcsGroup_Brel), &MakeDeviceCommand<CCommand_DCS_Brel>,
                           k_BrelValueRules)
{}

CGatewayVCStoBrel::~CGatewayVCStoBrel() = default;

// ---- object access ----

bool CGatewayVCStoBrel::ReadObject(const DeviceLayerPath& path, uint8_t port, uint8_t node, uint16_t index,
                                   uint8_t subIndex, void* buffer, uint32_t size, uint32_t& bytesRead,
                                   CErrorInfo* errorInfo)
{
    CCommandRoot* command = PrepareDeviceCommand(m_objectCommands.readObject, path);
    if (command == nullptr) {
        return false;
    }
    PutObject(*command, port, index, subIndex, node);
    const bool result = RunDeviceCommand(*command, path, errorInfo);
    // A failed read may still hold the answer of the one before it.
    bytesRead = result ? expedited_read::Count(*command, 1, size) : 0;
    if (bytesRead > 0) {
        command->GetReturnParameterData(1, buffer, bytesRead);
    }
    return result;
}

bool CGatewayVCStoBrel::WriteObject(const DeviceLayerPath& path, uint8_t port, uint8_t node, uint16_t index,
                                    uint8_t subIndex, const void* data, uint32_t length, CErrorInfo* errorInfo)
{
    CCommandRoot* command = PrepareDeviceCommand(m_objectCommands.writeObject, path);
    if (command == nullptr) {
        return false;
    }
    PutObject(*command, port, index, subIndex, node);
    command->SetParameterData(4, data, length);
    return RunDeviceCommand(*command, path, errorInfo);
}

// ---- segmented transfers ----

bool CGatewayVCStoBrel::InitiateSegmentedRead(const DeviceLayerPath& path, uint8_t port, uint8_t node, uint16_t index,
                                              uint8_t subIndex, uint32_t& objectLength, CErrorInfo* errorInfo)
{
    CCommandRoot* command = PrepareDeviceCommand(m_objectCommands.initiateSegmentedRead, path);
    if (command == nullptr) {
        return false;
    }
    PutObject(*command, port, index, subIndex, node);
    const bool result = RunDeviceCommand(*command, path, errorInfo);
    CopyReturnedBytes(*command, 1, &objectLength, sizeof objectLength);
    return result;
}

bool CGatewayVCStoBrel::InitiateSegmentedWrite(const DeviceLayerPath& path, uint8_t port, uint8_t node, uint16_t index,
                                               uint8_t subIndex, uint32_t objectLength, CErrorInfo* errorInfo)
{
    CCommandRoot* command = PrepareDeviceCommand(m_objectCommands.initiateSegmentedWrite, path);
    if (command == nullptr) {
        return false;
    }
    PutObject(*command, port, index, subIndex, node);
    Put(*command, 4, objectLength);
    return RunDeviceCommand(*command, path, errorInfo);
}

bool CGatewayVCStoBrel::SegmentWrite(const DeviceLayerPath& path, uint8_t port, const void* data, uint32_t count,
                                     CErrorInfo* errorInfo)
{
    CCommandRoot* command = PrepareDeviceCommand(m_objectCommands.segmentWrite, path);
    if (command == nullptr) {
        return false;
    }
    count = std::min(count, k_BrelSegmentValues.maxSegmentBytes);
    Put(*command, 0, port);
    // The family's download segments carry no last-segment mark.
    Put(*command, 1, k_BrelSegmentValues.control.Download(count, false, false));
    command->SetParameterData(2, data, count);
    return RunDeviceCommand(*command, path, errorInfo);
}

bool CGatewayVCStoBrel::AbortSegmentedTransfer(const DeviceLayerPath& path, uint8_t node, uint16_t index,
                                               uint8_t subIndex, uint32_t abortCode)
{
    CCommandRoot* command = PrepareDeviceCommand(m_objectCommands.abortSegmentedTransfer, path);
    if (command == nullptr) {
        return false;
    }
    Put(*command, 0, static_cast<uint16_t>(node));
    Put(*command, 1, index);
    Put(*command, 2, subIndex);
    Put(*command, 3, abortCode);
    return RunDeviceCommand(*command, path, nullptr);
}

SSegmentSteps CGatewayVCStoBrel::TransferSteps(const DeviceLayerPath& path, uint8_t port, uint8_t node, uint16_t index,
                                               uint8_t subIndex, CErrorInfo* errorInfo)
{
    SSegmentSteps steps = SegmentSteps(errorInfo);
    steps.readSegment = [this, &path, port, errorInfo](bool /*toggle*/, uint8_t* position, uint32_t room) {
        SUploadSegment segment;
        CCommandRoot* command = PrepareDeviceCommand(m_objectCommands.segmentRead, path);
        if (command == nullptr) {
            return segment;
        }
        Put(*command, 0, port);
        segment.read = RunDeviceCommand(*command, path, errorInfo);
        uint8_t control = 0;
        CopyReturnedBytes(*command, 1, &control, sizeof control);
        segment.carried = k_BrelSegmentValues.control.Count(control);
        segment.last = k_BrelSegmentValues.control.IsLast(control);
        CopyReturnedBytes(*command, 2, position, std::min(segment.carried, room));
        return segment;
    };
    // The family's segment write carries no mark of the last segment (SegmentWrite), and its
    // answer no count.
    steps.writeSegment = [this, &path, port, errorInfo](bool /*toggle*/, const uint8_t* position, uint32_t count,
                                                        bool /*last*/) {
        return SDownloadSegment{SegmentWrite(path, port, position, count, errorInfo), count};
    };
    steps.abort = [this, &path, node, index, subIndex](uint32_t code) {
        return AbortSegmentedTransfer(path, node, index, subIndex, code);
    };
    return steps;
}

bool CGatewayVCStoBrel::ReadObjectBytes(const DeviceLayerPath& path, const SObjectAddress& address, uint16_t index,
                                        uint8_t subIndex, void* buffer, uint32_t length, uint32_t& bytesRead,
                                        CErrorInfo& errorInfo)
{
    bytesRead = 0;
    if (path.manager == nullptr) {
        ReportError(&errorInfo, k_Error_Internal);
        return false;
    }
    const uint8_t port = PortOf(address);
    const uint8_t node = address.node;
    if (length <= k_Brel_ExpeditedLimit) {
        uint32_t read = 0;
        if (!HasReadCommand() || !ReadObject(path, port, node, index, subIndex, buffer, length, read, &errorInfo)) {
            return false;
        }
        bytesRead = read;
        return true;
    }
    uint32_t objectLength = 0;
    if (SegmentedTransferLocked(&errorInfo) ||
        !InitiateSegmentedRead(path, port, node, index, subIndex, objectLength, &errorInfo)) {
        return false;
    }
    const SSegmentSteps steps = TransferSteps(path, port, node, index, subIndex, &errorInfo);
    if (segmented_read::ExceedsBuffer(objectLength, 0, length)) {
        return FailSegmentedTransfer(k_BrelSegmentValues, steps, k_Error_BufferTooSmall);
    }
    // A device that does not indicate the size is read until the buffer is full.
    const bool sizeKnown = objectLength != 0;
    return ReadObjectSegments(k_BrelSegmentValues, steps, static_cast<uint8_t*>(buffer),
                              sizeKnown ? objectLength : length, sizeKnown, bytesRead);
}

bool CGatewayVCStoBrel::WriteObjectBytes(const DeviceLayerPath& path, const SObjectAddress& address, uint16_t index,
                                         uint8_t subIndex, const void* data, uint32_t length, uint32_t& bytesWritten,
                                         CErrorInfo& errorInfo)
{
    bytesWritten = 0;
    if (path.manager == nullptr) {
        ReportError(&errorInfo, k_Error_Internal);
        return false;
    }
    const uint8_t port = PortOf(address);
    const uint8_t node = address.node;
    if (length <= k_Brel_ExpeditedLimit) {
        if (!WriteObject(path, port, node, index, subIndex, data, length, &errorInfo)) {
            return false;
        }
        bytesWritten = length;
        return true;
    }
    if (SegmentedTransferLocked(&errorInfo) ||
        !InitiateSegmentedWrite(path, port, node, index, subIndex, length, &errorInfo)) {
        return false;
    }
    return WriteObjectSegments(k_BrelSegmentValues, TransferSteps(path, port, node, index, subIndex, &errorInfo),
                               static_cast<const uint8_t*>(data), length, bytesWritten);
}

}  // namespace arvo
