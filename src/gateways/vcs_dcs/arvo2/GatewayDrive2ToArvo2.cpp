// src/gateways/vcs_dcs/arvo2/GatewayDrive2ToArvo2.cpp
//
// The "VAVAD 2" gateway itself: construction, the processing of one command with the fall-back
// to the drive gateway, the dispatch table, position compare and the interpolated position
// buffer. The data recorder's handlers are in GatewayDrive2ToArvo2_Recorder.cpp.
#include "gateways/vcs_dcs/arvo2/GatewayDrive2ToArvo2.h"

#include "constants/CiaObjects.h"
#include "core/ApplicationCommandIds.h"
#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "core/Layer.h"
#include "gateways/vcs_dcs/arvo2/Arvo2ObjectLists.h"
#include "gateways/vcs_dcs/common/GatewayHandlerRows.h"
#include "gateways/vcs_dcs/common/InterpolatedPositionRows.h"
#include "gateways/vcs_dcs/common/ObjectCommandEngine.h"
#include "gateways/vcs_dcs/common/ObjectValueFit.h"
#include "gateways/vcs_dcs/common/PvtRecord.h"

#include <algorithm>
#include <iterator>

namespace arvo {

namespace {

using arvo2::Argument;
using arvo2::SetReturn;

const std::string kTraceName = "CGatewayDrive2ToArvo2";

constexpr uint16_t kPositionCompare = 0x207A;  // 1 configuration, 2 reference, 3..5 interval and pulse
constexpr uint8_t kPositionCompareConfiguration = 1;
constexpr uint8_t kFirstIntervalEntry = 3;
constexpr uint32_t kPositionCompareEnableBit = 0;
constexpr uint8_t kOutputMask = 2;
constexpr uint8_t kOutputPolarity = 3;
constexpr uint16_t kPositionCompareFunction = 1;
constexpr uint16_t kPvtRecord = 0x20C1;

using G = CGatewayDrive2ToArvo2;
namespace ipm = interpolated_position_rows;

template <auto Member>
constexpr auto Runs = &handler_rows::Runs<G, Member>;
template <const auto& Rows>
constexpr auto Reads = &ReadsRows<G, Rows>;
template <const auto& Rows>
constexpr auto Writes = &WritesRows<G, Rows>;
template <uint16_t Index, uint8_t SubIndex, const auto& WordBits>
constexpr auto Bits = &ReadsBits<G, Index, SubIndex, WordBits>;

// Every id this gateway serves; an id that is not here goes on to the drive gateway.
constexpr handler_rows::HandlerRow<G> kHandlers[] = {
    // Velocity units.
    {k_Vcs_SetVelocityUnits, Writes<arvo2::kVelocityUnits>},
    {k_Vcs_GetVelocityUnits, Reads<arvo2::kVelocityUnits>},
    // Data recorder.
    {k_Vcs_SetRecorderParameter, Writes<arvo2::kRecorderParameter>},
    {k_Vcs_GetRecorderParameter, Reads<arvo2::kRecorderParameter>},
    {k_Vcs_EnableTrigger, Runs<&G::EnableTrigger>},
    {k_Vcs_DisableAllTrigger, Runs<&G::DisableAllTrigger>},
    {k_Vcs_ActivateChannel, Runs<&G::ActivateChannel>},
    {k_Vcs_DeactivateAllChannels, Runs<&G::DeactivateAllChannels>},
    {k_Vcs_ActiveChannel, Runs<&G::ActiveChannel>},
    {k_Vcs_GetVariable, Runs<&G::GetVariable>},
    {k_Vcs_GetMaxNumberOfSamples, Reads<arvo2::kMaxNumberOfSamples>},
    {k_Vcs_GetNbOfRecordedSamples, Reads<arvo2::kNbOfRecordedSamples>},
    {k_Vcs_SetNbOfPrecedingSamples, Writes<arvo2::kNbOfPrecedingSamples>},
    {k_Vcs_GetNbOfPrecedingSamples, Reads<arvo2::kNbOfPrecedingSamples>},
    {k_Vcs_GetNumberOfSamplingVariables, Reads<arvo2::kNumberOfSamplingVariables>},
    {k_Vcs_GetSamplingPeriod, Reads<arvo2::kSamplingPeriod>},
    {k_Vcs_StartRecorder, Writes<arvo2::kStartRecorder>},
    {k_Vcs_StopRecorder, Writes<arvo2::kStopRecorder>},
    {k_Vcs_ForceTrigger, Writes<arvo2::kForceTrigger>},
    {k_Vcs_IsRecorderRunning, Bits<k_Arvo2_RecorderStatus, 0, arvo2::kRecorderRunningBit>},
    {k_Vcs_IsRecorderTriggered, Bits<k_Arvo2_RecorderStatus, 0, arvo2::kRecorderTriggeredBit>},
    {k_Vcs_GetRecorderStatus, Reads<arvo2::kRecorderStatus>},
    {k_Vcs_SetRecorderConfiguration, Writes<arvo2::kRecorderConfiguration>},
    {k_Vcs_GetRecorderConfiguration, Reads<arvo2::kRecorderConfiguration>},
    {k_Vcs_ReadChannelVectorSize, Reads<arvo2::kMaxNumberOfSamples>},
    {k_Vcs_GetVectorStartOffset, Reads<arvo2::kVectorStartOffset>},
    {k_Vcs_ReadDataBuffer, Runs<&G::ReadDataBuffer>},
    // Position compare.
    {k_Vcs_SetPositionCompareParameter, Runs<&G::SetPositionCompareParameter>},
    {k_Vcs_GetPositionCompareParameter, Runs<&G::GetPositionCompareParameter>},
    {k_Vcs_ActivatePositionCompare, Runs<&G::ActivatePositionCompare>},
    {k_Vcs_DeactivatePositionCompare, Runs<&G::DeactivatePositionCompare>},
    {k_Vcs_EnablePositionCompare, Runs<&G::EnablePositionCompare>},
    {k_Vcs_DisablePositionCompare, Runs<&G::DisablePositionCompare>},
    {k_Vcs_SetPositionCompareReferencePosition, Writes<ipm::kReferencePosition>},
    // Interpolated position mode.
    {k_Vcs_SetIpmBufferParameter, Writes<ipm::kIpmBufferLimits>},
    {k_Vcs_GetIpmBufferParameter, Reads<ipm::kIpmBufferParameter>},
    {k_Vcs_ClearIpmBuffer, Writes<ipm::kClearIpmBuffer>},
    {k_Vcs_GetFreeIpmBufferSize, Reads<ipm::kFreeIpmBufferSize>},
    {k_Vcs_AddPvtValueToIpmBuffer, Runs<&G::AddPvtValueToIpmBuffer>},
    {k_Vcs_StartIpmTrajectory, Writes<arvo2::kStartIpmTrajectory>},
    {k_Vcs_StopIpmTrajectory, Writes<ipm::kStopIpmTrajectory>},
    {k_Vcs_GetIpmStatus, Bits<k_Arvo2_IpmStatus, 1, ipm::kIpmStatusBits>},
    // Master encoder and step/direction share their objects.
    {k_Vcs_SetMasterEncoderParameter, Writes<ipm::kMasterEncoderParameter>},
    {k_Vcs_GetMasterEncoderParameter, Reads<ipm::kMasterEncoderParameter>},
    {k_Vcs_SetStepDirectionParameter, Writes<ipm::kMasterEncoderParameter>},
    {k_Vcs_GetStepDirectionParameter, Reads<ipm::kMasterEncoderParameter>},
};

}  // namespace

CGatewayDrive2ToArvo2::CGatewayDrive2ToArvo2()
{
    InitRecorderChannels();
    CGatewayDrive2ToArvo2::InitErrorHandling();
}

std::unique_ptr<CGateway> CGatewayDrive2ToArvo2::Clone() const
{
    auto clone = std::make_unique<CGatewayDrive2ToArvo2>();
    clone->CopyLayersAndSettings(*this);
    return clone;
}

bool CGatewayDrive2ToArvo2::InitErrorHandling()
{
    return InitErrorProducer(k_Layer_Application, "GatewayDrive2ToArvo2");
}

bool CGatewayDrive2ToArvo2::ProcessCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                                           uint64_t transactionHandle)
{
    if (!AcceptsLayers(command, lowerManager)) {
        return false;
    }
    const bool traceFlag = command != nullptr && command->GetTraceFlag();
    TraceCommandBegin(command, traceFlag, kTraceName);
    bool result = DispatchCommand(command, lowerManager, lowerHandle, transactionHandle);
    if (command != nullptr && command->GetStatus() == k_CommandStatus_Idle) {
        // The drive gateway takes the lock again itself; its trace lines stay unwritten.
        result = CGatewayDriveToArvo2::ProcessCommand(command, lowerManager, lowerHandle, transactionHandle);
    }
    TraceCommandEnd(command, traceFlag, kTraceName);
    return result;
}

bool CGatewayDrive2ToArvo2::DispatchCommand(CCommandRoot* command, CLayerManagerBase* lowerManager,
                                            uint64_t lowerHandle, uint64_t transactionHandle)
{
    return handler_rows::DispatchFromTable<kHandlers>(*this, command,
                                                      DeviceLayerPath{lowerManager, lowerHandle, transactionHandle});
}

// ---- position compare ----

bool CGatewayDrive2ToArvo2::SetPositionCompareParameter(CCommandRoot& command, const DeviceLayerPath& path)
{
    const auto operationalMode = Argument<uint8_t>(command, 0);
    const auto intervalMode = Argument<uint8_t>(command, 1);
    const auto directionDependency = Argument<uint8_t>(command, 2);
    // Bit 0 (enable) stays clear: new parameters leave position compare off until it is enabled.
    const uint32_t configuration =
        ((operationalMode & 3u) << 1) | ((intervalMode & 3u) << 3) | ((directionDependency & 3u) << 5);
    CErrorInfo errorInfo;
    uint8_t nodeId = 0;
    bool result = FetchNodeId(command, path, nodeId, errorInfo) &&
                  WriteObjectValue(path, ObjectsOfNode(nodeId), kPositionCompare, kPositionCompareConfiguration, 2,
                                   configuration, errorInfo);
    for (uint8_t i = 0; result && i < 3; ++i) {
        result = WriteObjectValue(path, ObjectsOfNode(nodeId), kPositionCompare,
                                  static_cast<uint8_t>(kFirstIntervalEntry + i), 2, Argument<uint16_t>(command, 3 + i),
                                  errorInfo);
    }
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayDrive2ToArvo2::GetPositionCompareParameter(CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    uint8_t nodeId = 0;
    uint32_t configuration = 0;
    uint32_t values[3] = {};
    bool result = FetchNodeId(command, path, nodeId, errorInfo) &&
                  ReadObjectValue(path, ObjectsOfNode(nodeId), kPositionCompare, kPositionCompareConfiguration, 2,
                                  configuration, errorInfo);
    for (uint8_t i = 0; result && i < 3; ++i) {
        result = ReadObjectValue(path, ObjectsOfNode(nodeId), kPositionCompare,
                                 static_cast<uint8_t>(kFirstIntervalEntry + i), 2, values[i], errorInfo);
    }
    SetCommandStatus(command, result, errorInfo);
    for (int32_t i = 0; i < 3; ++i) {
        SetReturn(command, i, static_cast<uint8_t>((configuration >> (1 + 2 * i)) & 3));
        SetReturn(command, 3 + i, static_cast<uint16_t>(values[i]));
    }
    return result;
}

bool CGatewayDrive2ToArvo2::ActivatePositionCompare(CCommandRoot& command, const DeviceLayerPath& path)
{
    const auto output = static_cast<uint8_t>(Argument<uint16_t>(command, 0));
    const bool polarity = Argument<uint32_t>(command, 1) != 0;
    CErrorInfo errorInfo;
    uint8_t nodeId = 0;
    const bool result =
        FetchNodeId(command, path, nodeId, errorInfo) && AddressesEntry(*this, command, 0, 0, errorInfo) &&
        WriteObjectValue(path, ObjectsOfNode(nodeId), k_Arvo2_OutputFunction, output, 2, kPositionCompareFunction,
                         errorInfo) &&
        ModifyBit(path, nodeId, k_Arvo2_OutputWords, kOutputPolarity, kPositionCompareFunction, polarity, errorInfo) &&
        ModifyBit(path, nodeId, k_Arvo2_OutputWords, kOutputMask, kPositionCompareFunction, true, errorInfo);
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayDrive2ToArvo2::DeactivatePositionCompare(CCommandRoot& command, const DeviceLayerPath& path)
{
    const auto output = static_cast<uint8_t>(Argument<uint16_t>(command, 0));
    CErrorInfo errorInfo;
    uint8_t nodeId = 0;
    const bool result =
        FetchNodeId(command, path, nodeId, errorInfo) && AddressesEntry(*this, command, 0, 0, errorInfo) &&
        WriteInactiveFunction(path, nodeId, k_Arvo2_OutputFunction, output, kPositionCompareFunction, errorInfo) &&
        ModifyBit(path, nodeId, k_Arvo2_OutputWords, kOutputMask, kPositionCompareFunction, false, errorInfo);
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayDrive2ToArvo2::EnablePositionCompare(CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    uint8_t nodeId = 0;
    const bool result = FetchNodeId(command, path, nodeId, errorInfo) &&
                        ModifyBit(path, nodeId, kPositionCompare, kPositionCompareConfiguration,
                                  kPositionCompareEnableBit, true, errorInfo);
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayDrive2ToArvo2::DisablePositionCompare(CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    uint8_t nodeId = 0;
    const bool result = FetchNodeId(command, path, nodeId, errorInfo) &&
                        ModifyBit(path, nodeId, kPositionCompare, kPositionCompareConfiguration,
                                  kPositionCompareEnableBit, false, errorInfo);
    SetCommandStatus(command, result, errorInfo);
    return result;
}

// ---- interpolated position mode ----

bool CGatewayDrive2ToArvo2::AddPvtValueToIpmBuffer(CCommandRoot& command, const DeviceLayerPath& path)
{
    const auto position = Argument<uint32_t>(command, 0);
    const auto velocity = Argument<uint32_t>(command, 1);
    const auto time = Argument<uint8_t>(command, 2);
    const auto record = PvtRecordOf(position, velocity, time);
    CErrorInfo errorInfo;
    uint8_t nodeId = 0;
    uint32_t written = 0;
    bool result = FetchNodeId(command, path, nodeId, errorInfo);
    if (result && !record) {
        ReportError(&errorInfo, k_Error_BadParameter);
        result = false;
    }
    result = result && WriteObjectBytes(path, ObjectsOfNode(nodeId), kPvtRecord, 0, record->data(), k_PvtRecordBytes,
                                        written, errorInfo);
    if (result && written != k_PvtRecordBytes) {
        ReportError(&errorInfo, k_Error_Internal);
        result = false;
    }
    SetCommandStatus(command, result, errorInfo);
    return result;
}

}  // namespace arvo
