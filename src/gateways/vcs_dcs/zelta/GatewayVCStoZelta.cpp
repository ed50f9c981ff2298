// src/gateways/vcs_dcs/zelta/GatewayVCStoZelta.cpp
#include "gateways/vcs_dcs/zelta/GatewayVCStoZelta.h"

#include "catalogue/Command_DCS_Zelta.h"
#include "constants/CiaObjects.h"
#include "core/CommandRoot.h"
#include "core/DeviceCommandIds.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "core/Layer.h"
#include "gateways/dcs_ps/SegmentedReadRule.h"
#include "gateways/vcs_dcs/common/GatewayWaitClock.h"
#include "gateways/vcs_dcs/common/ObjectSegments.h"

namespace arvo {

namespace {

constexpr uint32_t kExpeditedLimit = 4;
// A download segment carries up to 59 bytes; the device answers it with the bytes it took and so
// sets the pace (a claim above the segment counts as the segment). A segment that moves nothing,
// or a last one taken in part, ends the transfer "Command failed" with the abort code 0xFFFFFFFF,
// the host's; the aborts of an object too large or of one whose length came without the last
// mark carry 0. The abort of the host's stop is tried three times, then the transfer stops
// anyway: an abort the device keeps refusing must not hold the caller (and the gateway lock) for
// ever. The bytes moved before the stop are reported.
constexpr SSegmentValues kZeltaSegmentValues = {
    .control = {.countMask = 0, .toggleBit = k_Zelta_ToggleBit, .lastBit = k_Zelta_LastSegmentBit},
    .maxSegmentBytes = k_Zelta_MaxDownloadSegment,
    .countsTaken = true,
    .maxIdleSegments = 1,
    .failedSegmentCode = k_Error_CommandFailed,
    .shortLastSegmentFails = true,
    .countsAfterUserAbort = true,
    .userAbortCode = 0xFFFFFFFF,
    .faultAbortCode = 0x00000000,
    .failedSegmentAbortsAsUser = true,
    .userAbortAttempts = 3};
constexpr uint32_t kStateWaitLimitMs = 2000;
constexpr uint32_t kRebootWaitMs = 8000;
constexpr uint32_t kRebootPollPauseMs = 10;
constexpr uint32_t kStoreTimeoutMs = 5000;

// The seven object-dictionary commands, numbered as the ARVO's in the family's group; the
// controller has no CAN-frame, NMT or LSS command.
SDeviceCommandIds ZeltaDeviceCommands()
{
    SDeviceCommandIds ids = ArvoNumberedDeviceCommands(k_DcsGroup_Zelta);
    ids.sendCanFrame = ids.requestCanFrame = ids.readCanFrame = k_NoDeviceCommand;
    ids.sendNmtService = ids.sendLssFrame = ids.readLssFrame = k_NoDeviceCommand;
    return ids;
}

// Fills node, index and subindex, the head of every object command but the segment ones.
void SetObjectAddress(CCommandRoot& command, uint8_t node, uint16_t index, uint8_t subIndex)
{
    command.SetParameterData(0, &node, sizeof node);
    command.SetParameterData(1, &index, sizeof index);
    command.SetParameterData(2, &subIndex, sizeof subIndex);
}

}  // namespace

CGatewayVCStoZelta::CGatewayVCStoZelta()
    : TGatewayObjectAccess(ZeltaDeviceCommands(), &MakeDeviceCommand<CCommand_DCS_Zelta>,
                           SObjectValueRules{.countCode = k_Error_Internal, .countFails = true})
{
    SetLayers(k_Layer_Application, k_Layer_Device);
}

CGatewayVCStoZelta::~CGatewayVCStoZelta() = default;

// ---- single commands ----

bool CGatewayVCStoZelta::ReadObjectExpedited(const DeviceLayerPath& path, uint8_t node, uint16_t index,
                                             uint8_t subIndex, void* buffer, uint32_t bufferSize, CErrorInfo* errorInfo)
{
    CCommandRoot* command = PrepareDeviceCommand(m_objectCommands.readObject, path);
    if (command == nullptr) {
        return false;
    }
    SetObjectAddress(*command, node, index, subIndex);
    command->SetParameterData(3, &bufferSize, sizeof bufferSize);
    const bool result = RunDeviceCommand(*command, path, errorInfo);
    if (bufferSize > 0) {
        command->GetReturnParameterData(1, buffer, bufferSize);
    }
    return result;
}

bool CGatewayVCStoZelta::WriteObjectExpedited(const DeviceLayerPath& path, uint8_t node, uint16_t index,
                                              uint8_t subIndex, const void* data, uint32_t length,
                                              CErrorInfo* errorInfo)
{
    CCommandRoot* command = PrepareDeviceCommand(m_objectCommands.writeObject, path);
    if (command == nullptr) {
        return false;
    }
    SetObjectAddress(*command, node, index, subIndex);
    command->SetParameterData(3, data, length);
    command->SetParameterData(4, &length, sizeof length);
    return RunDeviceCommand(*command, path, errorInfo);
}

bool CGatewayVCStoZelta::InitiateSegmentedRead(const DeviceLayerPath& path, uint8_t node, uint16_t index,
                                               uint8_t subIndex, uint32_t& objectLength, CErrorInfo* errorInfo)
{
    objectLength = 0;
    CCommandRoot* command = PrepareDeviceCommand(m_objectCommands.initiateSegmentedRead, path);
    if (command == nullptr) {
        return false;
    }
    SetObjectAddress(*command, node, index, subIndex);
    const bool result = RunDeviceCommand(*command, path, errorInfo);
    command->GetReturnParameterData(1, &objectLength, sizeof objectLength);
    return result;
}

bool CGatewayVCStoZelta::InitiateSegmentedWrite(const DeviceLayerPath& path, uint8_t node, uint16_t index,
                                                uint8_t subIndex, uint32_t objectLength, CErrorInfo* errorInfo)
{
    CCommandRoot* command = PrepareDeviceCommand(m_objectCommands.initiateSegmentedWrite, path);
    if (command == nullptr) {
        return false;
    }
    SetObjectAddress(*command, node, index, subIndex);
    command->SetParameterData(3, &objectLength, sizeof objectLength);
    return RunDeviceCommand(*command, path, errorInfo);
}

bool CGatewayVCStoZelta::SegmentRead(const DeviceLayerPath& path, bool& lastSegment, uint8_t* position,
                                     uint32_t spaceLeft, uint32_t& segmentCount, CErrorInfo* errorInfo, uint8_t toggle)
{
    lastSegment = false;
    segmentCount = 0;
    CCommandRoot* command = PrepareDeviceCommand(m_objectCommands.segmentRead, path);
    if (command == nullptr) {
        return false;
    }
    // The serial gateway sends the second argument as the request's control byte.
    const uint8_t zero = 0;
    command->SetParameterData(0, &zero, sizeof zero);
    command->SetParameterData(1, &toggle, sizeof toggle);
    const bool result = RunDeviceCommand(*command, path, errorInfo);
    uint8_t length = 0;
    uint8_t control = 0;
    command->GetReturnParameterData(1, &length, sizeof length);
    command->GetReturnParameterData(2, &control, sizeof control);
    if (spaceLeft > 0) {
        command->GetReturnParameterData(3, position, spaceLeft);
    }
    segmentCount = length;
    lastSegment = (control & k_Zelta_LastSegmentBit) != 0;
    return result;
}

bool CGatewayVCStoZelta::SegmentWrite(const DeviceLayerPath& path, const uint8_t* position, uint32_t count,
                                      uint8_t control, uint32_t& written, CErrorInfo* errorInfo)
{
    written = 0;
    CCommandRoot* command = PrepareDeviceCommand(m_objectCommands.segmentWrite, path);
    if (command == nullptr) {
        return false;
    }
    const auto length = static_cast<uint8_t>(count);
    const uint8_t dummy = 0;
    command->SetParameterData(0, &length, sizeof length);
    command->SetParameterData(1, &control, sizeof control);
    command->SetParameterData(2, position, count);
    command->SetParameterData(3, &dummy, sizeof dummy);
    const bool result = RunDeviceCommand(*command, path, errorInfo);
    uint8_t taken = 0;
    command->GetReturnParameterData(1, &taken, sizeof taken);
    written = taken;
    return result;
}

bool CGatewayVCStoZelta::AbortSegmentedTransfer(const DeviceLayerPath& path, uint8_t node, uint16_t index,
                                                uint8_t subIndex, uint32_t abortCode)
{
    CCommandRoot* command = PrepareDeviceCommand(m_objectCommands.abortSegmentedTransfer, path);
    if (command == nullptr) {
        return false;
    }
    SetObjectAddress(*command, node, index, subIndex);
    command->SetParameterData(3, &abortCode, sizeof abortCode);
    return RunDeviceCommand(*command, path, nullptr);
}

SSegmentSteps CGatewayVCStoZelta::TransferSteps(const DeviceLayerPath& path, uint8_t node, uint16_t index,
                                                uint8_t subIndex, CErrorInfo* errorInfo)
{
    static constexpr SSegmentControl kControl = kZeltaSegmentValues.control;
    SSegmentSteps steps = SegmentSteps(errorInfo);
    steps.readSegment = [this, &path, errorInfo](bool toggle, uint8_t* position, uint32_t room) {
        SUploadSegment segment;
        segment.read =
            SegmentRead(path, segment.last, position, room, segment.carried, errorInfo, kControl.Request(toggle));
        return segment;
    };
    steps.writeSegment = [this, &path, errorInfo](bool toggle, const uint8_t* position, uint32_t count, bool last) {
        SDownloadSegment segment;
        segment.written =
            SegmentWrite(path, position, count, kControl.Download(count, toggle, last), segment.taken, errorInfo);
        return segment;
    };
    steps.abort = [this, &path, node, index, subIndex](uint32_t code) {
        return AbortSegmentedTransfer(path, node, index, subIndex, code);
    };
    return steps;
}

// ---- object access of any length ----

bool CGatewayVCStoZelta::ReadObjectBytes(const DeviceLayerPath& path, const SObjectAddress& address, uint16_t index,
                                         uint8_t subIndex, void* buffer, uint32_t length, uint32_t& bytesRead,
                                         CErrorInfo& errorInfo)
{
    bytesRead = 0;
    if (path.manager == nullptr) {
        ReportError(&errorInfo, k_Error_Internal);
        return false;
    }
    if (length <= kExpeditedLimit) {
        // The answer's length is not compared with the size: a shorter one leaves zeros behind.
        if (!ReadObjectExpedited(path, address.node, index, subIndex, buffer, length, &errorInfo)) {
            return false;
        }
        bytesRead = length;
        return true;
    }
    if (SegmentedTransferLocked(&errorInfo)) {
        return false;
    }
    return ReadSegmented(path, address.node, index, subIndex, static_cast<uint8_t*>(buffer), length, bytesRead,
                         &errorInfo);
}

bool CGatewayVCStoZelta::ReadSegmented(const DeviceLayerPath& path, uint8_t node, uint16_t index, uint8_t subIndex,
                                       uint8_t* buffer, uint32_t bufferSize, uint32_t& bytesRead, CErrorInfo* errorInfo)
{
    uint32_t objectLength = 0;
    if (!InitiateSegmentedRead(path, node, index, subIndex, objectLength, errorInfo)) {
        return false;
    }
    const SSegmentSteps steps = TransferSteps(path, node, index, subIndex, errorInfo);
    if (segmented_read::ExceedsBuffer(objectLength, 0, bufferSize)) {
        return FailSegmentedTransfer(kZeltaSegmentValues, steps, k_Error_BufferTooSmall);
    }
    // The segments go until the object's length came (a device that tells none: nothing).
    return ReadObjectSegments(kZeltaSegmentValues, steps, buffer, objectLength, true, bytesRead);
}

bool CGatewayVCStoZelta::WriteObjectBytes(const DeviceLayerPath& path, const SObjectAddress& address, uint16_t index,
                                          uint8_t subIndex, const void* data, uint32_t length, uint32_t& bytesWritten,
                                          CErrorInfo& errorInfo)
{
    bytesWritten = 0;
    if (path.manager == nullptr) {
        ReportError(&errorInfo, k_Error_Internal);
        return false;
    }
    if (length <= kExpeditedLimit) {
        if (!WriteObjectExpedited(path, address.node, index, subIndex, data, length, &errorInfo)) {
            return false;
        }
        bytesWritten = length;
        return true;
    }
    if (SegmentedTransferLocked(&errorInfo)) {
        return false;
    }
    return WriteSegmented(path, address.node, index, subIndex, static_cast<const uint8_t*>(data), length, bytesWritten,
                          &errorInfo);
}

bool CGatewayVCStoZelta::WriteSegmented(const DeviceLayerPath& path, uint8_t node, uint16_t index, uint8_t subIndex,
                                        const uint8_t* data, uint32_t length, uint32_t& bytesWritten,
                                        CErrorInfo* errorInfo)
{
    if (!InitiateSegmentedWrite(path, node, index, subIndex, length, errorInfo)) {
        return false;
    }
    return WriteObjectSegments(kZeltaSegmentValues, TransferSteps(path, node, index, subIndex, errorInfo), data, length,
                               bytesWritten);
}

// ---- exact counts ----

bool CGatewayVCStoZelta::ReadExactly(const DeviceLayerPath& path, uint8_t node, uint16_t index, uint8_t subIndex,
                                     void* buffer, uint32_t size, CErrorInfo* errorInfo)
{
    uint32_t count = 0;
    CErrorInfo dropped;
    if (!ReadObjectBytes(path, ObjectsOfNode(node), index, subIndex, buffer, size, count,
                         errorInfo != nullptr ? *errorInfo : dropped)) {
        return false;
    }
    if (count != size) {
        ReportError(errorInfo, k_Error_Internal);
        return false;
    }
    return true;
}

bool CGatewayVCStoZelta::WriteExactly(const DeviceLayerPath& path, uint8_t node, uint16_t index, uint8_t subIndex,
                                      const void* data, uint32_t size, CErrorInfo* errorInfo)
{
    uint32_t count = 0;
    CErrorInfo dropped;
    if (!WriteObjectBytes(path, ObjectsOfNode(node), index, subIndex, data, size, count,
                          errorInfo != nullptr ? *errorInfo : dropped)) {
        return false;
    }
    if (count != size) {
        ReportError(errorInfo, k_Error_Internal);
        return false;
    }
    return true;
}

bool CGatewayVCStoZelta::ReadStatus(const DeviceLayerPath& path, uint8_t node, uint16_t& status, CErrorInfo* errorInfo)
{
    status = 0;
    return ReadExactly(path, node, k_Zelta_StatusObject, 0x00, &status, sizeof status, errorInfo);
}

// ---- device routines ----

bool CGatewayVCStoZelta::WriteControlWord(const DeviceLayerPath& path, uint8_t node, uint16_t value,
                                          CErrorInfo* errorInfo)
{
    return WriteExactly(path, node, k_Zelta_ControlObject, 0x00, &value, sizeof value, errorInfo);
}

bool CGatewayVCStoZelta::WriteStoreCommand(const DeviceLayerPath& path, uint8_t node, uint8_t subIndex, uint32_t value,
                                           CErrorInfo* errorInfo)
{
    const uint8_t bytes[] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                             static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)};
    return WriteExactly(path, node, k_Zelta_StoreObject, subIndex, bytes, sizeof bytes, errorInfo);
}

bool CGatewayVCStoZelta::WaitForState(const DeviceLayerPath& path, uint8_t node, uint16_t targetPattern,
                                      CErrorInfo* errorInfo)
{
    if (targetPattern == 0) {
        return true;
    }
    const uint32_t start = GetWaitClock().GetTickCount();
    for (;;) {
        uint16_t status = 0;
        if (!ReadStatus(path, node, status, errorInfo)) {
            return false;
        }
        // The state read last counts, even when it came after the limit.
        if ((status & k_Zelta_StatePatternMask) == targetPattern) {
            return true;
        }
        if (GetWaitClock().GetTickCount() - start > kStateWaitLimitMs) {
            ReportError(errorInfo, k_Error_Timeout);
            return false;
        }
    }
}

bool CGatewayVCStoZelta::SetDisableState(const DeviceLayerPath& path, uint8_t node, CErrorInfo* errorInfo)
{
    uint16_t status = 0;
    if (!ReadStatus(path, node, status, errorInfo)) {
        return false;
    }
    const uint16_t pattern = status & k_Zelta_StatePatternMask;
    if (pattern != k_Zelta_PatternEnabled) {
        return pattern == k_Zelta_PatternFault || pattern == k_Zelta_PatternDisabled;
    }
    uint16_t control = 0;
    if (!ReadExactly(path, node, k_Zelta_ControlObject, 0x00, &control, sizeof control, errorInfo)) {
        return false;
    }
    return WriteControlWord(path, node, static_cast<uint16_t>(control & ~k_Zelta_ControlEnable), errorInfo);
}

bool CGatewayVCStoZelta::StoreParameters(const DeviceLayerPath& path, uint8_t node, CErrorInfo* errorInfo)
{
    uint16_t status = 0;
    if (!ReadStatus(path, node, status, errorInfo)) {
        return false;
    }
    if ((status & k_Zelta_PatternEnabled) != 0) {
        if (errorInfo != nullptr) {
            errorInfo->SetErrorCode(k_Error_BadDeviceState);
        }
        return false;
    }
    // Storing takes the controller a while; the old timeout is back after the write, whatever
    // its outcome.
    CScopedStackTimeout storeTimeout(path, kStoreTimeoutMs);
    return WriteStoreCommand(path, node, k_Zelta_StoreSubIndex, k_Cia301_SaveSignature, errorInfo);
}

bool CGatewayVCStoZelta::WaitForReboot(const DeviceLayerPath& path, uint8_t node, CErrorInfo* errorInfo)
{
    const uint32_t start = GetWaitClock().GetTickCount();
    for (;;) {
        if (errorInfo != nullptr) {
            errorInfo->Reset();
        }
        uint8_t probe = 0;
        if (m_objectCommands.readObject &&
            ReadObjectExpedited(path, node, k_Zelta_RebootProbeObject, k_Zelta_RebootProbeSubIndex, &probe,
                                sizeof probe, errorInfo)) {
            return true;
        }
        const uint32_t elapsed = GetWaitClock().GetTickCount() - start;
        GetWaitClock().Sleep(kRebootPollPauseMs);
        if (elapsed >= kRebootWaitMs) {
            return false;
        }
    }
}

}  // namespace arvo
