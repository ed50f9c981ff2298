// src/gateways/vcs_dcs/arvo/GatewayDrive2ToArvo.cpp
#include "gateways/vcs_dcs/arvo/GatewayDrive2ToArvo.h"

#include "core/ApplicationCommandIds.h"
#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "core/GatewayLockHold.h"
#include "core/Layer.h"
#include "gateways/vcs_dcs/arvo/ArvoValueCommands.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <vector>

namespace arvo {

namespace {

const std::string kTraceName = "CGatewayDrive2ToArvo";

constexpr uint16_t kRecorderControl = 0x2010;
constexpr uint16_t kTriggerConfiguration = 0x2011;
constexpr uint16_t kSamplingVariables = 0x2014;
constexpr uint16_t kChannelObjects = 0x2015;
constexpr uint16_t kChannelSubIndices = 0x2016;
constexpr uint16_t kRecorderStatus = 0x2017;
constexpr uint16_t kVectorSize = 0x2018;
constexpr uint16_t kRecordedSamples = 0x2019;
constexpr uint16_t kVectorStartOffset = 0x201A;
constexpr uint16_t kRecordedData = 0x201B;
constexpr uint16_t kTriggerBits = 0x000F;
constexpr uint32_t kForceTriggerBit = 1;
constexpr uint16_t kStatusRunning = 0x0001;
constexpr uint16_t kStatusTriggered = 0x0002;
constexpr uint8_t kChannels = 4;

// The recorder commands that are a plain list of writes or reads.
// clang-format off
const SArvoValueCommand kRecorderValueCommands[] = {
    {k_Vcs_SetRecorderParameter, false, 2, {{{0x2012, 0, 2, 0}, {0x2013, 0, 2, 1}}}},
    {k_Vcs_GetRecorderParameter, true, 2, {{{0x2012, 0, 2, 0}, {0x2013, 0, 2, 1}}}},
    {k_Vcs_StartRecorder, false, 1, {{{kRecorderControl, 0, 2, k_RowFixed, 0x0001}}}},
    {k_Vcs_StopRecorder, false, 1, {{{kRecorderControl, 0, 2, k_RowFixed, 0x0000}}}},
    {k_Vcs_ForceTrigger, false, 1, {{{kRecorderControl, 0, 2, k_RowFixed, 0x0002}}}},
    {k_Vcs_ReadChannelVectorSize, true, 1, {{{kVectorSize, 0, 2, 0}}}},
};
// clang-format on

struct RecorderRow {
    uint32_t id;
    bool (CGatewayDrive2ToArvo::*handler)(CCommandRoot&, const DeviceLayerPath&);
};

const RecorderRow kRecorderHandlers[] = {
    {k_Vcs_EnableTrigger, &CGatewayDrive2ToArvo::EnableTrigger},
    {k_Vcs_DisableAllTrigger, &CGatewayDrive2ToArvo::DisableAllTrigger},
    {k_Vcs_ActivateChannel, &CGatewayDrive2ToArvo::ActivateChannel},
    {k_Vcs_DeactivateAllChannels, &CGatewayDrive2ToArvo::DeactivateAllChannels},
    {k_Vcs_IsRecorderRunning, &CGatewayDrive2ToArvo::IsRecorderRunning},
    {k_Vcs_IsRecorderTriggered, &CGatewayDrive2ToArvo::IsRecorderTriggered},
    {k_Vcs_ReadDataBuffer, &CGatewayDrive2ToArvo::ReadDataBuffer},
};

}  // namespace

CGatewayDrive2ToArvo::CGatewayDrive2ToArvo()
{
    CGatewayDrive2ToArvo::InitErrorHandling();
}

std::unique_ptr<CGateway> CGatewayDrive2ToArvo::Clone() const
{
    auto clone = std::make_unique<CGatewayDrive2ToArvo>();
    clone->CopyLayersAndSettings(*this);
    return clone;
}

bool CGatewayDrive2ToArvo::InitErrorHandling()
{
    return InitErrorProducer(k_Layer_Application, "GatewayDrive2ToArvo");
}

bool CGatewayDrive2ToArvo::ProcessCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                                          uint64_t transactionHandle)
{
    if (!AcceptsLayers(command, lowerManager)) {
        return false;
    }
    const bool traceFlag = command != nullptr && command->GetTraceFlag();
    TraceCommandBegin(command, traceFlag, kTraceName);
    bool result = DispatchRecorderCommand(command, lowerManager, lowerHandle, transactionHandle);
    if (command != nullptr && command->GetStatus() == k_CommandStatus_Idle) {
        result = CGatewayDriveToArvo::ProcessCommand(command, lowerManager, lowerHandle, transactionHandle);
    }
    TraceCommandEnd(command, traceFlag, kTraceName);
    return result;
}

bool CGatewayDrive2ToArvo::DispatchRecorderCommand(CCommandRoot* command, CLayerManagerBase* lowerManager,
                                                   uint64_t lowerHandle, uint64_t transactionHandle)
{
    if (command == nullptr) {
        return false;
    }
    const uint32_t id = command->GetCommandId();
    const auto* end = std::end(kRecorderHandlers);
    const auto* row =
        std::find_if(std::begin(kRecorderHandlers), end, [id](const RecorderRow& r) { return r.id == id; });
    const SArvoValueCommand* valueRow = FindArvoValueCommand(kRecorderValueCommands, id);
    if (row == end && valueRow == nullptr) {
        return false;
    }
    CGatewayLockHold hold(*this, command);
    if (!hold.IsHeld()) {
        return false;
    }
    const DeviceLayerPath path{lowerManager, lowerHandle, transactionHandle};
    return row != end ? (this->*(row->handler))(*command, path) : RunValueRow(*command, path, *valueRow);
}

bool CGatewayDrive2ToArvo::EnableTrigger(CCommandRoot& command, const DeviceLayerPath& path)
{
    uint8_t triggerType = 0;
    command.GetParameterData(0, &triggerType, sizeof triggerType);
    CErrorInfo errorInfo;
    uint8_t node = 0;
    if (!TakeNodeId(command, path, node, errorInfo)) {
        return false;
    }
    uint16_t word = 0;
    bool result = ReadUInt16(path, node, kTriggerConfiguration, 0, word, &errorInfo);
    if (result) {
        // One bit per trigger kind; another value leaves the word as it was.
        if (triggerType == 1 || triggerType == 2 || triggerType == 4 || triggerType == 8) {
            word = static_cast<uint16_t>(word | triggerType);
        }
        result = WriteUInt16(path, node, kTriggerConfiguration, 0, word, &errorInfo);
    }
    Finish(command, result, errorInfo);
    return result;
}

bool CGatewayDrive2ToArvo::DisableAllTrigger(CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    uint8_t node = 0;
    if (!TakeNodeId(command, path, node, errorInfo)) {
        return false;
    }
    uint16_t word = 0;
    const bool result =
        ReadUInt16(path, node, kTriggerConfiguration, 0, word, &errorInfo) &&
        WriteUInt16(path, node, kTriggerConfiguration, 0, static_cast<uint16_t>(word & ~kTriggerBits), &errorInfo) &&
        ModifyBit(path, node, kRecorderControl, 0, kForceTriggerBit, false, errorInfo);
    Finish(command, result, errorInfo);
    return result;
}

bool CGatewayDrive2ToArvo::ActivateChannel(CCommandRoot& command, const DeviceLayerPath& path)
{
    uint8_t channel = 0;
    uint16_t objectIndex = 0;
    uint8_t objectSubIndex = 0;  // argument 3, "objectSize", is not used
    command.GetParameterData(0, &channel, sizeof channel);
    command.GetParameterData(1, &objectIndex, sizeof objectIndex);
    command.GetParameterData(2, &objectSubIndex, sizeof objectSubIndex);
    CErrorInfo errorInfo;
    uint8_t node = 0;
    if (!TakeNodeId(command, path, node, errorInfo)) {
        return false;
    }
    const bool result = WriteUInt16(path, node, kChannelObjects, channel, objectIndex, &errorInfo) &&
                        WriteUInt16(path, node, kChannelSubIndices, channel, objectSubIndex, &errorInfo) &&
                        WriteUInt16(path, node, kSamplingVariables, 0, channel, &errorInfo);
    Finish(command, result, errorInfo);
    return result;
}

bool CGatewayDrive2ToArvo::DeactivateAllChannels(CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    uint8_t node = 0;
    if (!TakeNodeId(command, path, node, errorInfo)) {
        return false;
    }
    bool result = WriteUInt16(path, node, kSamplingVariables, 0, 0, &errorInfo);
    for (uint8_t channel = 1; result && channel <= kChannels; ++channel) {
        result = WriteUInt16(path, node, kChannelObjects, channel, 0, &errorInfo) &&
                 WriteUInt16(path, node, kChannelSubIndices, channel, 0, &errorInfo);
    }
    Finish(command, result, errorInfo);
    return result;
}

bool CGatewayDrive2ToArvo::ReadStatusBit(CCommandRoot& command, const DeviceLayerPath& path, uint16_t mask)
{
    CErrorInfo errorInfo;
    uint8_t node = 0;
    uint16_t status = 0;
    const bool result = LookUpNodeId(&command, path, node, &errorInfo) &&
                        ReadUInt16(path, node, kRecorderStatus, 0, status, &errorInfo);
    Finish(command, result, errorInfo);
    const uint32_t flag = (status & mask) != 0 ? 1 : 0;
    command.SetReturnParameterData(0, &flag, sizeof flag);
    return result;
}

bool CGatewayDrive2ToArvo::IsRecorderRunning(CCommandRoot& command, const DeviceLayerPath& path)
{
    return ReadStatusBit(command, path, kStatusRunning);
}

bool CGatewayDrive2ToArvo::IsRecorderTriggered(CCommandRoot& command, const DeviceLayerPath& path)
{
    return ReadStatusBit(command, path, kStatusTriggered);
}

bool CGatewayDrive2ToArvo::ReadDataBuffer(CCommandRoot& command, const DeviceLayerPath& path)
{
    uint32_t toRead = 0;
    command.GetParameterData(0, &toRead, sizeof toRead);
    CErrorInfo errorInfo;
    uint32_t bytesRead = 0;
    std::array<uint16_t, 3> counts{};  // start offset, maximum and recorded samples
    std::vector<uint8_t> buffer;
    uint8_t node = 0;
    bool result = LookUpNodeId(&command, path, node, &errorInfo);
    if (result && !AllocateZeroed(buffer, toRead)) {
        ReportError(&errorInfo, k_Error_Internal);
        result = false;
    }
    if (result) {
        result = ReadObject(path, node, kRecordedData, 0, buffer.data(), toRead, bytesRead, &errorInfo);
        constexpr uint16_t kCountObjects[] = {kVectorStartOffset, kVectorSize, kRecordedSamples};
        for (size_t i = 0; result && i < counts.size(); ++i) {
            result = ReadUInt16(path, node, kCountObjects[i], 0, counts[i], &errorInfo);
        }
    }
    Finish(command, result, errorInfo);
    command.SetReturnParameterData(0, buffer.data(), static_cast<uint32_t>(buffer.size()));
    command.SetReturnParameterData(1, &bytesRead, sizeof bytesRead);
    for (size_t i = 0; i < counts.size(); ++i) {
        command.SetReturnParameterData(static_cast<int32_t>(i + 2), &counts[i], sizeof counts[i]);
    }
    return result;
}

}  // namespace arvo
