// src/gateways/vcs_dcs/arvo2/GatewayDrive2ToArvo2_Recorder.cpp
//
// The data recorder of the "VAVAD 2" gateway: control, triggers, channels (kept in step with the
// gateway's recorder channel table), status bits and the data buffer.
#include "gateways/vcs_dcs/arvo2/GatewayDrive2ToArvo2.h"

#include "core/ApplicationCommandIds.h"
#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "gateways/vcs_dcs/arvo2/Arvo2ObjectLists.h"
#include "gateways/vcs_dcs/common/ObjectValueFit.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <new>
#include <vector>

namespace arvo {

namespace {

using arvo2::Argument;
using arvo2::SetReturn;

constexpr uint16_t kChannelIndex = 0x2015;
constexpr uint16_t kChannelSubIndex = 0x2016;
constexpr uint16_t kDataBuffer = 0x201B;
constexpr uint32_t kTriggerBits = 0x000F;
constexpr uint32_t kForceTriggerBit = 1;
constexpr uint8_t kChannels = 4;

bool IsTriggerKind(uint8_t triggerType)
{
    return triggerType == 1 || triggerType == 2 || triggerType == 4 || triggerType == 8;
}

}  // namespace

bool CGatewayDrive2ToArvo2::EnableTrigger(CCommandRoot& command, const DeviceLayerPath& path)
{
    const auto triggerType = Argument<uint8_t>(command, 0);
    CErrorInfo errorInfo;
    uint8_t nodeId = 0;
    uint32_t configuration = 0;
    bool result =
        FetchNodeId(command, path, nodeId, errorInfo) &&
        ReadObjectValue(path, ObjectsOfNode(nodeId), k_Arvo2_RecorderConfiguration, 0, 2, configuration, errorInfo);
    if (result) {
        if (IsTriggerKind(triggerType)) {
            configuration |= triggerType;
        }
        result = WriteObjectValue(path, ObjectsOfNode(nodeId), k_Arvo2_RecorderConfiguration, 0, 2, configuration,
                                  errorInfo);
    }
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayDrive2ToArvo2::DisableAllTrigger(CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    uint8_t nodeId = 0;
    uint32_t configuration = 0;
    bool result =
        FetchNodeId(command, path, nodeId, errorInfo) &&
        ReadObjectValue(path, ObjectsOfNode(nodeId), k_Arvo2_RecorderConfiguration, 0, 2, configuration, errorInfo) &&
        WriteObjectValue(path, ObjectsOfNode(nodeId), k_Arvo2_RecorderConfiguration, 0, 2,
                         configuration & ~kTriggerBits, errorInfo) &&
        ModifyBit(path, nodeId, k_Arvo2_RecorderControl, 0, kForceTriggerBit, false, errorInfo);
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayDrive2ToArvo2::TakeChannelNumber(const CCommandRoot& command, uint8_t& channel,
                                              CErrorInfo& errorInfo) const
{
    channel = Argument<uint8_t>(command, 0);
    if (channel == 0 || channel > kChannels) {
        // The channel table has four entries; another number would address none of them.
        ReportError(&errorInfo, k_Error_BadParameter);
        return false;
    }
    return true;
}

bool CGatewayDrive2ToArvo2::ActivateChannel(CCommandRoot& command, const DeviceLayerPath& path)
{
    CRecorderChannelObjects* channels = GetRecorderChannels();
    if (channels == nullptr) {
        return false;  // nothing to keep the layout in: unhandled
    }
    const auto objectIndex = Argument<uint16_t>(command, 1);
    const auto objectSubIndex = Argument<uint8_t>(command, 2);
    const auto objectSize = Argument<uint8_t>(command, 3);
    CErrorInfo errorInfo;
    uint8_t channel = 0;
    uint8_t nodeId = 0;
    bool result =
        TakeChannelNumber(command, channel, errorInfo) && FetchNodeId(command, path, nodeId, errorInfo) &&
        WriteObjectValue(path, ObjectsOfNode(nodeId), kChannelIndex, channel, 2, objectIndex, errorInfo) &&
        WriteObjectValue(path, ObjectsOfNode(nodeId), kChannelSubIndex, channel, 2, objectSubIndex, errorInfo) &&
        WriteObjectValue(path, ObjectsOfNode(nodeId), k_Arvo2_SamplingVariables, 0, 2, channel, errorInfo);
    if (result) {
        result = channels->SetChannel(channel - 1u, objectIndex, objectSubIndex, objectSize);
    }
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayDrive2ToArvo2::DeactivateAllChannels(CCommandRoot& command, const DeviceLayerPath& path)
{
    CRecorderChannelObjects* channels = GetRecorderChannels();
    CErrorInfo errorInfo;
    uint8_t nodeId = 0;
    bool result = FetchNodeId(command, path, nodeId, errorInfo) &&
                  WriteObjectValue(path, ObjectsOfNode(nodeId), k_Arvo2_SamplingVariables, 0, 2, 0, errorInfo);
    for (uint8_t channel = 1; result && channel <= kChannels; ++channel) {
        result = WriteObjectValue(path, ObjectsOfNode(nodeId), kChannelIndex, channel, 2, 0, errorInfo) &&
                 WriteObjectValue(path, ObjectsOfNode(nodeId), kChannelSubIndex, channel, 2, 0, errorInfo);
        if (result && channels != nullptr) {
            static_cast<void>(channels->SetChannel(channel - 1u, 0, 0, 0));
        }
    }
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayDrive2ToArvo2::ActiveChannel(CCommandRoot& command, const DeviceLayerPath& path)
{
    CRecorderChannelObjects* channels = GetRecorderChannels();
    if (channels == nullptr) {
        return false;
    }
    CErrorInfo errorInfo;
    uint8_t channel = 0;
    uint8_t nodeId = 0;
    uint32_t objectIndex = 0;
    uint32_t subIndex = 0;
    const bool result =
        TakeChannelNumber(command, channel, errorInfo) && FetchNodeId(command, path, nodeId, errorInfo) &&
        ReadObjectValue(path, ObjectsOfNode(nodeId), kChannelIndex, channel, 2, objectIndex, errorInfo) &&
        ReadObjectValue(path, ObjectsOfNode(nodeId), kChannelSubIndex, channel, 2, subIndex, errorInfo);
    const auto index16 = static_cast<uint16_t>(objectIndex);
    const auto subIndex8 = static_cast<uint8_t>(subIndex);
    if (result && !channels->IsChannelObject(channel - 1u, index16, subIndex8)) {
        // The device does not hold the size: the entry gets 0 until the channel is activated.
        static_cast<void>(channels->SetChannel(channel - 1u, index16, subIndex8, 0));
    }
    SetCommandStatus(command, result, errorInfo);
    SetReturn(command, 0, index16);
    SetReturn(command, 1, subIndex8);
    SetReturn(command, 2, uint8_t{0});
    return result;
}

bool CGatewayDrive2ToArvo2::GetVariable(CCommandRoot& command, const DeviceLayerPath& path)
{
    const auto channel = static_cast<uint8_t>(Argument<uint16_t>(command, 0) + 1);  // index 0 is channel 1
    CErrorInfo errorInfo;
    uint8_t nodeId = 0;
    uint32_t objectIndex = 0;
    uint32_t subIndex = 0;
    const bool result =
        FetchNodeId(command, path, nodeId, errorInfo) && AddressesEntry(*this, command, 0, 1, errorInfo) &&
        ReadObjectValue(path, ObjectsOfNode(nodeId), kChannelIndex, channel, 2, objectIndex, errorInfo) &&
        ReadObjectValue(path, ObjectsOfNode(nodeId), kChannelSubIndex, channel, 2, subIndex, errorInfo);
    SetCommandStatus(command, result, errorInfo);
    SetReturn(command, 0, static_cast<uint16_t>(objectIndex));
    SetReturn(command, 1, static_cast<uint16_t>(subIndex));
    return result;
}

bool CGatewayDrive2ToArvo2::ReadDataBuffer(CCommandRoot& command, const DeviceLayerPath& path)
{
    const auto size = Argument<uint32_t>(command, 0);
    constexpr uint16_t kCounters[] = {k_Arvo2_VectorStartOffset, k_Arvo2_MaxSamples, k_Arvo2_RecordedSamples};
    CErrorInfo errorInfo;
    uint8_t nodeId = 0;
    std::vector<uint8_t> buffer;
    uint32_t bytesRead = 0;
    std::array<uint32_t, std::size(kCounters)> counters{};
    bool result = true;
    try {
        buffer.assign(size, 0);
    } catch (const std::bad_alloc&) {
        ReportError(&errorInfo, k_Error_Internal);
        result = false;
    }
    result = result && FetchNodeId(command, path, nodeId, errorInfo);
    // The device may send less than asked; the rest of the buffer stays zero.
    result = result &&
             ReadObjectBytes(path, ObjectsOfNode(nodeId), kDataBuffer, 0, buffer.data(), size, bytesRead, errorInfo);
    for (size_t i = 0; result && i < counters.size(); ++i) {
        result = ReadObjectValue(path, ObjectsOfNode(nodeId), kCounters[i], 0, 2, counters[i], errorInfo);
    }
    SetCommandStatus(command, result, errorInfo);
    command.SetReturnParameterData(0, buffer.data(), static_cast<uint32_t>(buffer.size()));
    SetReturn(command, 1, bytesRead);
    for (size_t i = 0; i < counters.size(); ++i) {
        SetReturn(command, static_cast<int32_t>(i + 2), static_cast<uint16_t>(counters[i]));
    }
    return result;
}

}  // namespace arvo
