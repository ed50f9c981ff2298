// src/gateways/vcs_dcs/arvo4/GatewayDriveToArvo4_DataRecorder.cpp
//
// Handlers of the data recorder. The device records up to four channels into its recorder
// objects; the gateway keeps its own copy of the channel layout and the trigger type in the
// recorder channel table, and answers the sample counts from that table alone. The read-out
// repacks the device's four sample buffers (one 4-byte slot per sample) into one block per
// channel in channel order, each sample taking 2 bytes per 16-bit word of its channel.
#include "gateways/vcs_dcs/arvo4/GatewayDriveToArvo4.h"

#include "constants/CiaObjects.h"
#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "gateways/vcs_dcs/arvo4/Arvo4ObjectRows.h"
#include "gateways/vcs_dcs/common/ObjectValueFit.h"
#include "gateways/vcs_dcs/common/CommandAnswer.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <new>
#include <vector>

namespace arvo {

namespace {

constexpr uint16_t kChannelObject = 0x31E0;
constexpr uint16_t kSamplingPeriod = k_Arvo4_RecorderSamplingPeriod;
constexpr uint16_t kTriggerSettings = k_Arvo4_RecorderTriggerSettings;
constexpr uint8_t kPrecedingSamplesSubIndex = k_Arvo4_RecorderPrecedingSamplesSubIndex;
constexpr uint16_t kRecorderControl = k_Arvo4_RecorderControl;
constexpr uint8_t kControlSubIndex = k_Arvo4_RecorderControlSubIndex;
constexpr uint8_t kStatusSubIndex = k_Arvo4_RecorderStatusSubIndex;
constexpr uint16_t kDriveToArvo4DataRecorderRecorderStop = k_Arvo4_RecorderStop;
constexpr uint16_t kRecorderStart = 1;
constexpr uint16_t kRecorderIdle = 0;
constexpr uint16_t kRunningBit = 0;
constexpr uint16_t kTriggeredBit = 1;
constexpr uint16_t kFirstSampleBuffer = 0x31E6;
constexpr uint8_t kChannels = 4;
constexpr uint32_t kBufferReadLimit = 2000;
constexpr uint32_t kSlotBytes = 4;
constexpr uint32_t kSampleMemoryBytes = 1024;
constexpr uint16_t kPeriodScale = 10;

constexpr uint16_t kDigitalInputStates = 0x3141;
constexpr uint32_t kStatuswordTrigger = uint32_t{k_Cia402_Statusword} << 16;  // the index above sub-index 0
constexpr uint32_t kDigitalInputTrigger = 0x31410100;

// The settings one trigger type writes to 0x31E2/1..5, in that order. The digital input trigger
// compares with the inputs' present state, read between the code and the compare value.
struct TriggerSettings {
    uint8_t type;
    uint32_t object;
    uint8_t code;
    uint32_t compare;
    bool compareWithPresentInputs;
    uint32_t setting4;
    uint32_t setting5;
};

constexpr TriggerSettings kTriggers[] = {
    {1, kStatuswordTrigger, 9, k_Statusword_SetPointAcknowledge, false, 0,
     k_Statusword_SetPointAcknowledge},                                                            // movement start
    {2, kStatuswordTrigger, 8, k_Statusword_Fault, false, 0, k_Statusword_Fault},                  // error
    {4, kDigitalInputTrigger, 13, 0, true, 0, 0xFFFFFFFF},                                         // digital input
    {8, kStatuswordTrigger, 9, k_Statusword_TargetReached, false, 0, k_Statusword_TargetReached},  // end of movement
};

const TriggerSettings* FindTrigger(uint8_t type)
{
    const auto* end = std::end(kTriggers);
    const auto* row =
        std::find_if(std::begin(kTriggers), end, [type](const TriggerSettings& t) { return t.type == type; });
    return row != end ? row : nullptr;
}

uint32_t ChannelObjectValue(uint16_t index, uint8_t subIndex)
{
    return uint32_t{index} << 16 | uint32_t{subIndex} << 8;
}

bool IsChannelNumber(uint32_t channel)
{
    return channel >= 1 && channel <= kChannels;
}

// Where one buffer read landed in the scratch buffer.
struct Portion {
    uint32_t offset = 0;
    uint32_t length = 0;
};

}  // namespace

// ---- recorder parameters ----

bool CGatewayDriveToArvo4::SetRecorderParameter(CCommandRoot& command, const DeviceLayerPath& path)
{
    uint16_t samplingPeriod = 0;
    uint16_t precedingSamples = 0;
    command.GetParameterData(0, &samplingPeriod, sizeof samplingPeriod);
    command.GetParameterData(1, &precedingSamples, sizeof precedingSamples);
    CErrorInfo errorInfo;
    const uint32_t devicePeriod = uint32_t{samplingPeriod} * kPeriodScale;
    if (!FitsUnsignedObject(devicePeriod, sizeof(uint16_t))) {
        ReportError(&errorInfo, k_Error_BadParameter);
        SetCommandStatus(command, false, errorInfo);
        return false;
    }
    const bool result =
        WriteObjectUInt16(path, kSamplingPeriod, 1, static_cast<uint16_t>(devicePeriod), &errorInfo) &&
        WriteObjectUInt16(path, kTriggerSettings, kPrecedingSamplesSubIndex, precedingSamples, &errorInfo);
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayDriveToArvo4::GetRecorderParameter(CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    uint16_t devicePeriod = 0;
    uint16_t precedingSamples = 0;
    const bool result = ReadSized(path, kSamplingPeriod, 1, &devicePeriod, sizeof devicePeriod, errorInfo) &&
                        ReadSized(path, kTriggerSettings, kPrecedingSamplesSubIndex, &precedingSamples,
                                  sizeof precedingSamples, errorInfo);
    const uint16_t samplingPeriod = result ? static_cast<uint16_t>(devicePeriod / kPeriodScale) : uint16_t{0};
    if (!result)
        precedingSamples = 0;
    SetCommandStatus(command, result, errorInfo);
    command.SetReturnParameterData(0, &samplingPeriod, sizeof samplingPeriod);
    command.SetReturnParameterData(1, &precedingSamples, sizeof precedingSamples);
    return result;
}

// ---- triggers ----

bool CGatewayDriveToArvo4::ConfigureTrigger(const DeviceLayerPath& path, uint8_t triggerType, CErrorInfo& errorInfo)
{
    const TriggerSettings* trigger = FindTrigger(triggerType);
    if (trigger == nullptr) {
        return false;
    }
    uint32_t compare = trigger->compare;
    bool result = WriteObjectUInt32(path, kTriggerSettings, 1, trigger->object, &errorInfo) &&
                  WriteObjectUInt8(path, kTriggerSettings, 2, trigger->code, &errorInfo);
    if (result && trigger->compareWithPresentInputs) {
        uint16_t inputs = 0;
        result = ReadSized(path, kDigitalInputStates, 1, &inputs, sizeof inputs, errorInfo);
        compare = inputs;
    }
    result = result && WriteObjectUInt32(path, kTriggerSettings, 3, compare, &errorInfo) &&
             WriteObjectUInt32(path, kTriggerSettings, 4, trigger->setting4, &errorInfo) &&
             WriteObjectUInt32(path, kTriggerSettings, 5, trigger->setting5, &errorInfo);
    if (result) {
        GetRecorderChannels()->SetConfiguration(triggerType);
    }
    return result;
}

bool CGatewayDriveToArvo4::EnableTriggerCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    uint8_t triggerType = 0;
    command.GetParameterData(0, &triggerType, sizeof triggerType);
    CErrorInfo errorInfo;
    const bool result = ConfigureTrigger(path, triggerType, errorInfo);
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayDriveToArvo4::SetRecorderConfigurationCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    uint16_t configuration = 0;
    command.GetParameterData(0, &configuration, sizeof configuration);
    CErrorInfo errorInfo;
    // A high byte would select another trigger type than the one asked for.
    const bool fits = ArgumentFitsObject(command, 0, sizeof(uint8_t));
    if (!fits) {
        ReportError(&errorInfo, k_Error_BadParameter);
    }
    const bool result = fits && ConfigureTrigger(path, static_cast<uint8_t>(configuration), errorInfo);
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayDriveToArvo4::GetRecorderConfiguration(CCommandRoot& command, const DeviceLayerPath& /*path*/)
{
    const uint16_t configuration = GetRecorderChannels()->GetConfiguration();
    CErrorInfo errorInfo;
    SetCommandStatus(command, true, errorInfo);
    command.SetReturnParameterData(0, &configuration, sizeof configuration);
    return true;
}

bool CGatewayDriveToArvo4::DisableAllTrigger(CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    bool result = WriteObjectUInt32(path, kTriggerSettings, 1, 0, &errorInfo) &&
                  WriteObjectUInt8(path, kTriggerSettings, 2, 0, &errorInfo) &&
                  WriteObjectUInt32(path, kTriggerSettings, 3, 0, &errorInfo) &&
                  WriteObjectUInt32(path, kTriggerSettings, 4, 0, &errorInfo) &&
                  WriteObjectUInt32(path, kTriggerSettings, 5, 0, &errorInfo);
    if (result) {
        // A recorder that has already triggered is restarted so that it waits anew; an unreadable
        // status leaves it alone.
        CErrorInfo statusError;
        uint16_t status = 0;
        if (ReadSized(path, kRecorderControl, kStatusSubIndex, &status, sizeof status, statusError) &&
            (status >> kTriggeredBit & 1u) != 0) {
            // Every restart write counts: a recorder left stopped must not be reported as success.
            result = WriteObjectUInt16(path, kRecorderControl, kControlSubIndex, kRecorderIdle, &errorInfo) &&
                     WriteObjectUInt16(path, kRecorderControl, kControlSubIndex, kRecorderStart, &errorInfo) &&
                     WriteObjectUInt16(path, kRecorderControl, kControlSubIndex, kRecorderIdle, &errorInfo);
        }
    }
    if (result) {
        GetRecorderChannels()->SetConfiguration(0);
    }
    SetCommandStatus(command, result, errorInfo);
    return result;
}

// ---- recorder control ----

bool CGatewayDriveToArvo4::StartRecorder(CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    const bool result = WriteObjectUInt16(path, kRecorderControl, kControlSubIndex,
                                          kDriveToArvo4DataRecorderRecorderStop, &errorInfo) &&
                        WriteObjectUInt16(path, kRecorderControl, kControlSubIndex, kRecorderStart, &errorInfo);
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayDriveToArvo4::RecorderStatusQuery(CCommandRoot& command, const DeviceLayerPath& path, uint16_t bit)
{
    CErrorInfo errorInfo;
    uint16_t status = 0;
    const bool result = ReadSized(path, kRecorderControl, kStatusSubIndex, &status, sizeof status, errorInfo);
    return AnswerWithValue(command, result, static_cast<uint32_t>(status >> bit & 1u), errorInfo);
}

bool CGatewayDriveToArvo4::IsRecorderRunning(CCommandRoot& command, const DeviceLayerPath& path)
{
    return RecorderStatusQuery(command, path, kRunningBit);
}

bool CGatewayDriveToArvo4::IsRecorderTriggered(CCommandRoot& command, const DeviceLayerPath& path)
{
    return RecorderStatusQuery(command, path, kTriggeredBit);
}

// ---- channels ----

bool CGatewayDriveToArvo4::ActivateChannel(CCommandRoot& command, const DeviceLayerPath& path)
{
    uint8_t channel = 0;
    uint16_t objectIndex = 0;
    uint8_t objectSubIndex = 0;
    uint8_t objectSize = 0;
    command.GetParameterData(0, &channel, sizeof channel);
    command.GetParameterData(1, &objectIndex, sizeof objectIndex);
    command.GetParameterData(2, &objectSubIndex, sizeof objectSubIndex);
    command.GetParameterData(3, &objectSize, sizeof objectSize);
    CErrorInfo errorInfo;
    bool result = false;
    if (!IsChannelNumber(channel)) {
        ReportError(&errorInfo, k_Error_BadParameter);
    } else {
        result = WriteObjectUInt32(path, kChannelObject, channel, ChannelObjectValue(objectIndex, objectSubIndex),
                                   &errorInfo) &&
                 GetRecorderChannels()->SetChannel(channel - 1u, objectIndex, objectSubIndex, objectSize);
    }
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayDriveToArvo4::DeactivateAllChannels(CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    bool result = true;
    for (uint8_t channel = 1; channel <= kChannels && result; ++channel) {
        // The device takes a 2-byte zero for an empty channel.
        result = WriteObjectUInt16(path, kChannelObject, channel, 0, &errorInfo) &&
                 GetRecorderChannels()->SetChannel(channel - 1u, 0, 0, 0);
    }
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayDriveToArvo4::ActiveChannel(CCommandRoot& command, const DeviceLayerPath& path)
{
    uint8_t channel = 0;
    command.GetParameterData(0, &channel, sizeof channel);
    CErrorInfo errorInfo;
    bool result = false;
    uint16_t objectIndex = 0;
    uint8_t objectSubIndex = 0;
    const uint8_t objectSize = 0;
    if (!IsChannelNumber(channel)) {
        ReportError(&errorInfo, k_Error_BadParameter);
    } else {
        uint32_t value = 0;
        result = ReadSized(path, kChannelObject, channel, &value, sizeof value, errorInfo);
        if (result) {
            objectIndex = static_cast<uint16_t>(value >> 16);
            objectSubIndex = static_cast<uint8_t>(value >> 8);
            CRecorderChannelObjects& channels = *GetRecorderChannels();
            if (!channels.IsChannelObject(channel - 1u, objectIndex, objectSubIndex)) {
                result = channels.SetChannel(channel - 1u, objectIndex, objectSubIndex, 0);
            }
        }
    }
    SetCommandStatus(command, result, errorInfo);
    command.SetReturnParameterData(0, &objectIndex, sizeof objectIndex);
    command.SetReturnParameterData(1, &objectSubIndex, sizeof objectSubIndex);
    command.SetReturnParameterData(2, &objectSize, sizeof objectSize);
    return result;
}

bool CGatewayDriveToArvo4::GetVariable(CCommandRoot& command, const DeviceLayerPath& path)
{
    uint16_t index = 0;
    command.GetParameterData(0, &index, sizeof index);
    CErrorInfo errorInfo;
    bool result = false;
    uint16_t variableIndex = 0;
    uint16_t variableSubIndex = 0;
    constexpr uint16_t kVariableSize = 2;
    if (index >= kChannels) {
        ReportError(&errorInfo, k_Error_BadParameter);
    } else {
        uint32_t value = 0;
        result = ReadSized(path, kChannelObject, static_cast<uint8_t>(index + 1), &value, sizeof value, errorInfo);
        if (result) {
            variableIndex = static_cast<uint16_t>(value >> 16);
            variableSubIndex = static_cast<uint8_t>(value >> 8);
            CRecorderChannelObjects& channels = *GetRecorderChannels();
            const auto subIndex = static_cast<uint8_t>(variableSubIndex);
            if (!channels.IsChannelObject(index, variableIndex, subIndex)) {
                result = channels.SetChannel(index, variableIndex, subIndex, kVariableSize);
            }
        }
    }
    SetCommandStatus(command, result, errorInfo);
    command.SetReturnParameterData(0, &variableIndex, sizeof variableIndex);
    command.SetReturnParameterData(1, &variableSubIndex, sizeof variableSubIndex);
    command.SetReturnParameterData(2, &kVariableSize, sizeof kVariableSize);
    return result;
}

bool CGatewayDriveToArvo4::GetNumberOfSamplingVariables(CCommandRoot& command, const DeviceLayerPath& /*path*/)
{
    const uint16_t variables = GetRecorderChannels()->GetNumberOfChannels();
    CErrorInfo errorInfo;
    SetCommandStatus(command, true, errorInfo);
    command.SetReturnParameterData(0, &variables, sizeof variables);
    return true;
}

// ---- sample counts ----

bool CGatewayDriveToArvo4::SampleCapacity(uint16_t& capacity, CErrorInfo& errorInfo)
{
    const uint16_t totalWords = GetRecorderChannels()->GetTotalSizeInWords();
    if (totalWords == 0) {
        capacity = 0;
        ReportError(&errorInfo, k_Error_DataRecorderNotConfigured);
        return false;
    }
    capacity = static_cast<uint16_t>(kSampleMemoryBytes / (2u * totalWords));
    return true;
}

bool CGatewayDriveToArvo4::GetMaxNumberOfSamples(CCommandRoot& command, const DeviceLayerPath& /*path*/)
{
    CErrorInfo errorInfo;
    uint16_t capacity = 0;
    const bool result = SampleCapacity(capacity, errorInfo);
    SetCommandStatus(command, result, errorInfo);
    command.SetReturnParameterData(0, &capacity, sizeof capacity);
    return result;
}

bool CGatewayDriveToArvo4::ReadChannelVectorSize(CCommandRoot& command, const DeviceLayerPath& /*path*/)
{
    CErrorInfo errorInfo;
    uint16_t capacity = 0;
    const bool result = SampleCapacity(capacity, errorInfo);
    const uint32_t vectorSize = capacity;
    SetCommandStatus(command, result, errorInfo);
    command.SetReturnParameterData(0, &vectorSize, sizeof vectorSize);
    return result;
}

bool CGatewayDriveToArvo4::GetVectorStartOffset(CCommandRoot& command, const DeviceLayerPath& /*path*/)
{
    const uint16_t offset = 0;
    CErrorInfo errorInfo;
    SetCommandStatus(command, true, errorInfo);
    command.SetReturnParameterData(0, &offset, sizeof offset);
    return true;
}

// ---- read-out ----

bool CGatewayDriveToArvo4::ReadDataBuffer(CCommandRoot& command, const DeviceLayerPath& path)
{
    uint32_t bufferSize = 0;
    command.GetParameterData(0, &bufferSize, sizeof bufferSize);
    CErrorInfo errorInfo;
    std::vector<uint8_t> buffer;
    std::vector<uint8_t> scratch;
    try {
        buffer.resize(bufferSize);
        scratch.resize(kChannels * kBufferReadLimit);
    } catch (const std::bad_alloc&) {
        ReportError(&errorInfo, k_Error_Internal);
        SetCommandStatus(command, false, errorInfo);
        return false;
    }

    // Each buffer keeps its own offset and length: the device may deliver fewer samples on one
    // channel than on another, and an even split would shift samples into the wrong channel.
    std::array<Portion, kChannels> portions{};
    uint32_t filled = 0;
    bool result = true;
    for (uint8_t j = 0; j < kChannels && result; ++j) {
        uint32_t bytesRead = 0;
        result = ReadObject(path, static_cast<uint16_t>(kFirstSampleBuffer + j), 1, scratch.data() + filled,
                            kBufferReadLimit, &bytesRead, &errorInfo);
        portions[j] = Portion{filled, std::min(bytesRead, kBufferReadLimit)};
        filled += portions[j].length;
    }

    const CRecorderChannelObjects& channels = *GetRecorderChannels();
    uint16_t capacity = 0;
    uint32_t bytesWritten = 0;
    if (result) {
        result = SampleCapacity(capacity, errorInfo);
    }
    if (result) {
        const uint32_t samplesPerChannel = bufferSize / (2u * channels.GetTotalSizeInWords());
        uint32_t blockStart = 0;
        for (uint8_t j = 0; j < kChannels && result; ++j) {
            const uint32_t words = channels.GetChannelSizeInWords(j);
            if (words == 0)
                continue;
            if (words > 2) {
                ReportError(&errorInfo, k_Error_BadDataSizeReceived);
                result = false;
                break;
            }
            const uint32_t sampleBytes = 2u * words;
            const Portion& portion = portions[j];
            const uint32_t slots = (portion.length + kSlotBytes - 1) / kSlotBytes;
            const uint32_t samples = std::min(samplesPerChannel, slots);
            for (uint32_t i = 0; i < samples; ++i) {
                const uint32_t slotOffset = i * kSlotBytes;
                const uint32_t available = std::min(sampleBytes, portion.length - slotOffset);
                std::memcpy(buffer.data() + blockStart + i * sampleBytes, scratch.data() + portion.offset + slotOffset,
                            available);
            }
            bytesWritten += samples * sampleBytes;
            blockStart += samplesPerChannel * sampleBytes;
        }
    }
    if (!result) {
        capacity = 0;
        bytesWritten = 0;
    }
    const uint16_t startOffset = 0;
    SetCommandStatus(command, result, errorInfo);
    command.SetReturnParameterData(0, buffer.data(), bufferSize);
    command.SetReturnParameterData(1, &bytesWritten, sizeof bytesWritten);
    command.SetReturnParameterData(2, &startOffset, sizeof startOffset);
    command.SetReturnParameterData(3, &capacity, sizeof capacity);
    command.SetReturnParameterData(4, &capacity, sizeof capacity);
    return result;
}

}  // namespace arvo
