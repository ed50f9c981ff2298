// src/gateways/vcs_dcs/arvo3/GatewayDrive2ToArvo3.cpp
#include "gateways/vcs_dcs/arvo3/GatewayDrive2ToArvo3.h"

#include "constants/CiaObjects.h"
#include "core/ApplicationCommandIds.h"
#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "core/Layer.h"
#include "gateways/vcs_dcs/common/Cia402Profile.h"
#include "gateways/vcs_dcs/common/GatewayHandlerRows.h"
#include "gateways/vcs_dcs/common/InterpolatedPositionRows.h"
#include "gateways/vcs_dcs/common/ManufacturerCommandRows.h"
#include "gateways/vcs_dcs/common/ObjectCommandEngine.h"
#include "gateways/vcs_dcs/common/ObjectValueFit.h"
#include "gateways/vcs_dcs/common/PvtRecord.h"

#include <new>
#include <vector>

namespace arvo {

namespace {

using namespace interpolated_position_rows;

const std::string kTraceName = "CGatewayDrive2ToArvo3";

using G = CGatewayDrive2ToArvo3;

constexpr uint16_t kRecorderControl = 0x2010;
constexpr uint16_t kTriggerConfiguration = 0x2011;
constexpr uint16_t kSamplingVariables = 0x2014;
constexpr uint16_t kChannelIndex = 0x2015;
constexpr uint16_t kChannelSubIndex = 0x2016;
constexpr uint16_t kRecorderStatus = 0x2017;
constexpr uint16_t kDataBuffer = 0x201B;
constexpr uint8_t kRecorderChannels = 4;
using manufacturer_rows::kPositionCompare;
using manufacturer_rows::kPositionCompareConfiguration;
using manufacturer_rows::kPositionCompareEnableBit;
using manufacturer_rows::kPositionCompareFirstValue;
constexpr uint16_t kDigitalOutputFunctionality = 0x2079;
using manufacturer_rows::kDigitalOutputs;
using manufacturer_rows::kMask;
using manufacturer_rows::kPolarity;
using manufacturer_rows::kPositionCompareFunctionality;
constexpr uint16_t kPvtRecord = 0x20C1;

constexpr SObjectRow kVelocityUnits[] = {{k_Cia402_VelocityDimensionIndex, 0, 1, 0},
                                         {k_Cia402_VelocityNotationIndex, 0, 1, 1}};
constexpr SObjectRow kRecorderParameter[] = {{0x2012, 0, 2, 0}, {0x2013, 0, 2, 1}};
constexpr SObjectRow kChannelVectorSize[] = {{0x2018, 0, 2, 0}};
constexpr SObjectRow kRecorderCounters[] = {{0x201A, 0, 2, 2}, {0x2018, 0, 2, 3}, {0x2019, 0, 2, 4}};

constexpr SObjectRow kStartRecorder[] = {{kRecorderControl, 0, 2, k_RowFixed, 0x0001}};
constexpr SObjectRow kStopRecorder[] = {{kRecorderControl, 0, 2, k_RowFixed, 0xFFFE}};
constexpr SObjectRow kForceTrigger[] = {{kRecorderControl, 0, 2, k_RowFixed, 0x0002}};
constexpr uint8_t kRecorderRunningBit[] = {0};
constexpr uint8_t kRecorderTriggeredBit[] = {1};

template <const auto& Rows>
constexpr auto Reads = &ReadsRows<G, Rows>;
template <const auto& Rows>
constexpr auto Writes = &WritesRows<G, Rows>;
template <auto Member>
constexpr auto Runs = &handler_rows::Runs<G, Member>;

template <uint16_t Index, uint8_t SubIndex, const auto& WordBits>
constexpr auto Bits = &ReadsBits<G, Index, SubIndex, WordBits>;

template <bool Enable>
bool PositionCompareEnable(G& gateway, CCommandRoot& command, const DeviceLayerPath& path)
{
    return gateway.ChangePositionCompareEnable(command, path, Enable);
}

template <uint8_t SubIndex>
bool Restores(G& gateway, CCommandRoot& command, const DeviceLayerPath& path)
{
    return gateway.RestoreParameters(command, path, SubIndex);
}

constexpr handler_rows::HandlerRow<G> kHandlers[] = {
    {k_Vcs_SetVelocityUnits, Writes<kVelocityUnits>},
    {k_Vcs_GetVelocityUnits, Reads<kVelocityUnits>},
    // Data recorder.
    {k_Vcs_SetRecorderParameter, Writes<kRecorderParameter>},
    {k_Vcs_GetRecorderParameter, Reads<kRecorderParameter>},
    {k_Vcs_EnableTrigger, Runs<&G::EnableTrigger>},
    {k_Vcs_DisableAllTrigger, Runs<&G::DisableAllTrigger>},
    {k_Vcs_ActivateChannel, Runs<&G::ActivateChannel>},
    {k_Vcs_DeactivateAllChannels, Runs<&G::DeactivateAllChannels>},
    {k_Vcs_StartRecorder, Writes<kStartRecorder>},
    {k_Vcs_StopRecorder, Writes<kStopRecorder>},
    {k_Vcs_ForceTrigger, Writes<kForceTrigger>},
    {k_Vcs_IsRecorderRunning, Bits<kRecorderStatus, 0, kRecorderRunningBit>},
    {k_Vcs_IsRecorderTriggered, Bits<kRecorderStatus, 0, kRecorderTriggeredBit>},
    {k_Vcs_ReadChannelVectorSize, Reads<kChannelVectorSize>},
    {k_Vcs_ReadDataBuffer, Runs<&G::ReadDataBuffer>},
    // Position compare.
    {k_Vcs_SetPositionCompareParameter, Runs<&G::SetPositionCompareParameter>},
    {k_Vcs_GetPositionCompareParameter, Runs<&G::GetPositionCompareParameter>},
    {k_Vcs_ActivatePositionCompare, Runs<&G::ActivatePositionCompare>},
    {k_Vcs_DeactivatePositionCompare, Runs<&G::DeactivatePositionCompare>},
    {k_Vcs_EnablePositionCompare, &PositionCompareEnable<true>},
    {k_Vcs_DisablePositionCompare, &PositionCompareEnable<false>},
    {k_Vcs_SetPositionCompareReferencePosition, Writes<kReferencePosition>},
    // Interpolated position mode, master encoder and step/direction.
    {k_Vcs_SetIpmBufferParameter, Writes<kIpmBufferLimits>},
    {k_Vcs_GetIpmBufferParameter, Reads<kIpmBufferParameter>},
    {k_Vcs_ClearIpmBuffer, Writes<kClearIpmBuffer>},
    {k_Vcs_GetFreeIpmBufferSize, Reads<kFreeIpmBufferSize>},
    {k_Vcs_AddPvtValueToIpmBuffer, Runs<&G::AddPvtValueToIpmBuffer>},
    {k_Vcs_StartIpmTrajectory, Writes<kStartIpmTrajectory>},
    {k_Vcs_StopIpmTrajectory, Writes<kStopIpmTrajectory>},
    {k_Vcs_GetIpmStatus, Bits<0x20C4, 1, kIpmStatusBits>},
    {k_Vcs_SetMasterEncoderParameter, Writes<kMasterEncoderParameter>},
    {k_Vcs_GetMasterEncoderParameter, Reads<kMasterEncoderParameter>},
    {k_Vcs_SetStepDirectionParameter, Writes<kMasterEncoderParameter>},
    {k_Vcs_GetStepDirectionParameter, Reads<kMasterEncoderParameter>},
    // Parameter group: the drive gateway's store and restore.
    {k_Vcs_ParameterStore, &RunsProfile<G, &CCia402Profile::Store>},
    {k_Vcs_ParameterRestore, &Restores<1>},
    {k_Vcs_ParameterRestoreFactory, &Restores<4>},
};

}  // namespace

CGatewayDrive2ToArvo3::CGatewayDrive2ToArvo3()
{
    CGatewayDrive2ToArvo3::InitErrorHandling();
}

std::unique_ptr<CGateway> CGatewayDrive2ToArvo3::Clone() const
{
    auto clone = std::make_unique<CGatewayDrive2ToArvo3>();
    clone->CopyLayersAndSettings(*this);
    return clone;
}

bool CGatewayDrive2ToArvo3::InitErrorHandling()
{
    return InitErrorProducer(k_Layer_Application, "GatewayDrive2ToArvo3");
}

bool CGatewayDrive2ToArvo3::ProcessCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                                           uint64_t transactionHandle)
{
    const auto own = [&] { return DispatchCommand(command, lowerManager, lowerHandle, transactionHandle); };
    const auto below = [&] {
        return CGatewayDriveToArvo3::ProcessCommand(command, lowerManager, lowerHandle, transactionHandle);
    };
    return RunTraced(command, lowerManager, kTraceName, [&] { return DispatchOrHandDown(command, own, below); });
}

bool CGatewayDrive2ToArvo3::DispatchCommand(CCommandRoot* command, CLayerManagerBase* lowerManager,
                                            uint64_t lowerHandle, uint64_t transactionHandle)
{
    return handler_rows::DispatchFromTable<kHandlers>(*this, command,
                                                      DeviceLayerPath{lowerManager, lowerHandle, transactionHandle});
}

// ---- data recorder ----

bool CGatewayDrive2ToArvo3::EnableTrigger(CCommandRoot& command, const DeviceLayerPath& path)
{
    uint8_t triggerType = 0;
    command.GetParameterData(0, &triggerType, sizeof triggerType);
    CErrorInfo errorInfo;
    uint32_t configuration = 0;
    bool result = ReadValue(path, kTriggerConfiguration, 0, 2, configuration, errorInfo);
    if (result) {
        // Only the four trigger types have a bit; any other value leaves the word as it is.
        if (triggerType == 1 || triggerType == 2 || triggerType == 4 || triggerType == 8) {
            configuration |= triggerType;
        }
        const auto word = static_cast<uint16_t>(configuration);
        result = WriteObjectChecked(path, kTriggerConfiguration, 0, &word, sizeof word, &errorInfo);
    }
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayDrive2ToArvo3::DisableAllTrigger(CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    uint32_t configuration = 0;
    uint32_t control = 0;
    bool result = ReadValue(path, kTriggerConfiguration, 0, 2, configuration, errorInfo);
    if (result) {
        const auto word = static_cast<uint16_t>(configuration & 0xFFF0);
        result = WriteObjectChecked(path, kTriggerConfiguration, 0, &word, sizeof word, &errorInfo) &&
                 ReadValue(path, kRecorderControl, 0, 2, control, errorInfo);
    }
    if (result) {
        const auto word = static_cast<uint16_t>(control & 0xFFFD);
        result = WriteObjectChecked(path, kRecorderControl, 0, &word, sizeof word, &errorInfo);
    }
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayDrive2ToArvo3::ActivateChannel(CCommandRoot& command, const DeviceLayerPath& path)
{
    uint8_t channel = 0;
    uint16_t objectIndex = 0;
    uint16_t objectSubIndex = 0;
    command.GetParameterData(0, &channel, sizeof channel);
    command.GetParameterData(1, &objectIndex, sizeof objectIndex);
    command.GetParameterData(2, &objectSubIndex, 1);
    const uint16_t variables = channel;
    CErrorInfo errorInfo;
    const bool result =
        WriteObjectChecked(path, kChannelIndex, channel, &objectIndex, sizeof objectIndex, &errorInfo) &&
        WriteObjectChecked(path, kChannelSubIndex, channel, &objectSubIndex, sizeof objectSubIndex, &errorInfo) &&
        WriteObjectChecked(path, kSamplingVariables, 0, &variables, sizeof variables, &errorInfo);
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayDrive2ToArvo3::DeactivateAllChannels(CCommandRoot& command, const DeviceLayerPath& path)
{
    const uint16_t zero = 0;
    CErrorInfo errorInfo;
    bool result = WriteObjectChecked(path, kSamplingVariables, 0, &zero, sizeof zero, &errorInfo);
    for (uint8_t channel = 1; channel <= kRecorderChannels && result; ++channel) {
        result = WriteObjectChecked(path, kChannelIndex, channel, &zero, sizeof zero, &errorInfo) &&
                 WriteObjectChecked(path, kChannelSubIndex, channel, &zero, sizeof zero, &errorInfo);
    }
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayDrive2ToArvo3::ReadDataBuffer(CCommandRoot& command, const DeviceLayerPath& path)
{
    uint32_t size = 0;
    command.GetParameterData(0, &size, sizeof size);
    CErrorInfo errorInfo;
    std::vector<uint8_t> buffer;
    uint32_t bytesRead = 0;
    uint32_t counters[3] = {};
    bool result = false;
    try {
        buffer.assign(size, 0);
        result = ReadObjectBytes(path, k_DeviceObjects, kDataBuffer, 0, buffer.data(), size, bytesRead, errorInfo);
    } catch (const std::bad_alloc&) {
        ReportError(&errorInfo, k_Error_Internal);
    }
    for (size_t i = 0; i < std::size(kRecorderCounters) && result; ++i) {
        result = ReadValue(path, kRecorderCounters[i].index, kRecorderCounters[i].subIndex, 2, counters[i], errorInfo);
    }
    SetCommandStatus(command, result, errorInfo);
    command.SetReturnParameterData(0, buffer.data(), static_cast<uint32_t>(buffer.size()));
    command.SetReturnParameterData(1, &bytesRead, sizeof bytesRead);
    for (size_t i = 0; i < std::size(kRecorderCounters); ++i) {
        command.SetReturnParameterData(kRecorderCounters[i].parameter, &counters[i], 2);
    }
    return result;
}

// ---- position compare ----

bool CGatewayDrive2ToArvo3::SetPositionCompareParameter(CCommandRoot& command, const DeviceLayerPath& path)
{
    uint8_t operationalMode = 0;
    uint8_t intervalMode = 0;
    uint8_t directionDependency = 0;
    uint16_t values[3] = {};
    command.GetParameterData(0, &operationalMode, 1);
    command.GetParameterData(1, &intervalMode, 1);
    command.GetParameterData(2, &directionDependency, 1);
    for (int32_t i = 0; i < 3; ++i) {
        command.GetParameterData(3 + i, &values[i], sizeof values[i]);
    }
    // Bit 0 stays clear: new parameters leave position compare disabled until it is enabled.
    const auto configuration = static_cast<uint16_t>(((operationalMode & 3) << 1) | ((intervalMode & 3) << 3) |
                                                     ((directionDependency & 3) << 5));
    CErrorInfo errorInfo;
    bool result = WriteObjectChecked(path, kPositionCompare, kPositionCompareConfiguration, &configuration,
                                     sizeof configuration, &errorInfo);
    for (uint8_t i = 0; i < 3 && result; ++i) {
        result = WriteObjectChecked(path, kPositionCompare, static_cast<uint8_t>(kPositionCompareFirstValue + i),
                                    &values[i], sizeof values[i], &errorInfo);
    }
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayDrive2ToArvo3::GetPositionCompareParameter(CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    uint32_t configuration = 0;
    uint32_t values[3] = {};
    bool result = ReadValue(path, kPositionCompare, kPositionCompareConfiguration, 2, configuration, errorInfo);
    for (uint8_t i = 0; i < 3 && result; ++i) {
        result = ReadValue(path, kPositionCompare, static_cast<uint8_t>(kPositionCompareFirstValue + i), 2, values[i],
                           errorInfo);
    }
    SetCommandStatus(command, result, errorInfo);
    const uint8_t modes[3] = {static_cast<uint8_t>((configuration >> 1) & 3),
                              static_cast<uint8_t>((configuration >> 3) & 3),
                              static_cast<uint8_t>((configuration >> 5) & 3)};
    for (int32_t i = 0; i < 3; ++i) {
        command.SetReturnParameterData(i, &modes[i], 1);
        command.SetReturnParameterData(3 + i, &values[i], 2);
    }
    return result;
}

bool CGatewayDrive2ToArvo3::ActivatePositionCompare(CCommandRoot& command, const DeviceLayerPath& path)
{
    uint16_t output = 0;
    uint32_t polarity = 0;
    command.GetParameterData(0, &output, sizeof output);
    command.GetParameterData(1, &polarity, sizeof polarity);
    CErrorInfo errorInfo;
    const bool result =
        AddressesEntry(*this, command, 0, 0, errorInfo) &&
        WriteObjectChecked(path, kDigitalOutputFunctionality, static_cast<uint8_t>(output),
                           &kPositionCompareFunctionality, sizeof kPositionCompareFunctionality, &errorInfo) &&
        UpdateBitOfWord(path, kDigitalOutputs, kPolarity, kPositionCompareFunctionality, polarity != 0 ? 1 : 0,
                        errorInfo) &&
        UpdateBitOfWord(path, kDigitalOutputs, kMask, kPositionCompareFunctionality, 1, errorInfo);
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayDrive2ToArvo3::DeactivatePositionCompare(CCommandRoot& command, const DeviceLayerPath& path)
{
    uint16_t output = 0;
    command.GetParameterData(0, &output, sizeof output);
    CErrorInfo errorInfo;
    const bool result = AddressesEntry(*this, command, 0, 0, errorInfo) &&
                        WriteHighestFunctionality(path, kDigitalOutputFunctionality, static_cast<uint8_t>(output),
                                                  errorInfo, kPositionCompareFunctionality) &&
                        UpdateBitOfWord(path, kDigitalOutputs, kMask, kPositionCompareFunctionality, 0, errorInfo);
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayDrive2ToArvo3::ChangePositionCompareEnable(CCommandRoot& command, const DeviceLayerPath& path, bool enable)
{
    CErrorInfo errorInfo;
    const bool result = UpdateBitOfWord(path, kPositionCompare, kPositionCompareConfiguration,
                                        kPositionCompareEnableBit, enable ? 1 : 0, errorInfo);
    SetCommandStatus(command, result, errorInfo);
    return result;
}

// ---- interpolated position mode ----

bool CGatewayDrive2ToArvo3::AddPvtValueToIpmBuffer(CCommandRoot& command, const DeviceLayerPath& path)
{
    uint32_t position = 0;
    uint32_t velocity = 0;
    uint8_t time = 0;
    command.GetParameterData(0, &position, sizeof position);
    command.GetParameterData(1, &velocity, sizeof velocity);
    command.GetParameterData(2, &time, sizeof time);
    const auto record = PvtRecordOf(position, velocity, time);
    CErrorInfo errorInfo;
    if (!record) {
        ReportError(&errorInfo, k_Error_BadParameter);
    }
    const bool result = record && WriteObjectChecked(path, kPvtRecord, 0, record->data(), k_PvtRecordBytes, &errorInfo);
    SetCommandStatus(command, result, errorInfo);
    return result;
}

}  // namespace arvo
