// src/gateways/vcs_dcs/vosk/VoskDrive2Handlers.cpp
#include "gateways/vcs_dcs/vosk/VoskDrive2Handlers.h"

#include "constants/CiaObjects.h"
#include "core/ApplicationCommandIds.h"
#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "gateways/vcs_dcs/common/GatewayHandlerRows.h"
#include "gateways/vcs_dcs/common/InterpolatedPositionRows.h"
#include "gateways/vcs_dcs/common/ManufacturerCommandRows.h"
#include "gateways/vcs_dcs/common/ObjectCommandEngine.h"
#include "gateways/vcs_dcs/common/ObjectValueFit.h"
#include "gateways/vcs_dcs/common/PvtRecord.h"

namespace arvo::vosk {

namespace {

using namespace interpolated_position_rows;

using G = CGatewayVCStoVosk;

using manufacturer_rows::kPositionCompare;
using manufacturer_rows::kPositionCompareConfiguration;
using manufacturer_rows::kPositionCompareEnableBit;
using manufacturer_rows::kPositionCompareFirstValue;
constexpr uint16_t kDigitalOutputConfiguration = 0x3151;
using manufacturer_rows::kDigitalOutputs;
using manufacturer_rows::kMask;
using manufacturer_rows::kPolarity;
// The output configuration value of position compare, and its bit of the output words.
constexpr uint16_t kPositionCompareOutput = manufacturer_rows::kPositionCompareFunctionality;
constexpr uint16_t kPvtRecord = 0x20C1;

// Every word read of this level must bring exactly its two bytes.
constexpr bool kExactRead = true;

// ---- position compare ----

bool SetPositionCompareParameter(G& gateway, CCommandRoot& command, const DeviceLayerPath& path)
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
    const uint32_t configuration =
        ((operationalMode & 3u) << 1) | ((intervalMode & 3u) << 3) | ((directionDependency & 3u) << 5);
    CErrorInfo errorInfo;
    bool result = gateway.WriteObjectValue(path, k_DeviceObjects, kPositionCompare, kPositionCompareConfiguration, 2,
                                           configuration, errorInfo);
    for (uint8_t i = 0; i < 3 && result; ++i) {
        result =
            gateway.WriteObjectValue(path, k_DeviceObjects, kPositionCompare,
                                     static_cast<uint8_t>(kPositionCompareFirstValue + i), 2, values[i], errorInfo);
    }
    G::SetCommandStatus(command, result, errorInfo);
    return result;
}

bool GetPositionCompareParameter(G& gateway, CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    uint32_t configuration = 0;
    uint32_t values[3] = {};
    bool result = gateway.ReadObjectValue(path, k_DeviceObjects, kPositionCompare, kPositionCompareConfiguration, 2,
                                          configuration, errorInfo);
    for (uint8_t i = 0; i < 3 && result; ++i) {
        result = gateway.ReadObjectValue(path, k_DeviceObjects, kPositionCompare,
                                         static_cast<uint8_t>(kPositionCompareFirstValue + i), 2, values[i], errorInfo);
    }
    G::SetCommandStatus(command, result, errorInfo);
    const uint8_t modes[3] = {static_cast<uint8_t>((configuration >> 1) & 3),
                              static_cast<uint8_t>((configuration >> 3) & 3),
                              static_cast<uint8_t>((configuration >> 5) & 3)};
    for (int32_t i = 0; i < 3; ++i) {
        command.SetReturnParameterData(i, &modes[i], 1);
        command.SetReturnParameterData(3 + i, &values[i], 2);
    }
    return result;
}

bool ActivatePositionCompare(G& gateway, CCommandRoot& command, const DeviceLayerPath& path)
{
    uint16_t output = 0;
    uint32_t polarity = 0;
    command.GetParameterData(0, &output, sizeof output);
    command.GetParameterData(1, &polarity, sizeof polarity);
    CErrorInfo errorInfo;
    const bool result =
        AddressesEntry(gateway, command, 0, 0, errorInfo) &&
        gateway.WriteObjectValue(path, k_DeviceObjects, kDigitalOutputConfiguration, static_cast<uint8_t>(output), 2,
                                 kPositionCompareOutput, errorInfo) &&
        gateway.UpdateBitOfWord(path, kDigitalOutputs, kPolarity, kPositionCompareOutput, polarity != 0, kExactRead,
                                errorInfo) &&
        gateway.UpdateBitOfWord(path, kDigitalOutputs, kMask, kPositionCompareOutput, true, kExactRead, errorInfo);
    G::SetCommandStatus(command, result, errorInfo);
    return result;
}

bool DeactivatePositionCompare(G& gateway, CCommandRoot& command, const DeviceLayerPath& path)
{
    uint16_t output = 0;
    command.GetParameterData(0, &output, sizeof output);
    CErrorInfo errorInfo;
    const bool result =
        AddressesEntry(gateway, command, 0, 0, errorInfo) &&
        gateway.WriteHighestConfiguration(path, kDigitalOutputConfiguration, static_cast<uint8_t>(output), errorInfo,
                                          kPositionCompareOutput) &&
        gateway.UpdateBitOfWord(path, kDigitalOutputs, kMask, kPositionCompareOutput, false, kExactRead, errorInfo);
    G::SetCommandStatus(command, result, errorInfo);
    return result;
}

template <bool Enable>
bool PositionCompareEnable(G& gateway, CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    const bool result = gateway.UpdateBitOfWord(path, kPositionCompare, kPositionCompareConfiguration,
                                                kPositionCompareEnableBit, Enable, kExactRead, errorInfo);
    G::SetCommandStatus(command, result, errorInfo);
    return result;
}

// ---- interpolated position mode ----

bool AddPvtValueToIpmBuffer(G& gateway, CCommandRoot& command, const DeviceLayerPath& path)
{
    uint32_t position = 0;
    uint32_t velocity = 0;
    uint8_t time = 0;
    command.GetParameterData(0, &position, sizeof position);
    command.GetParameterData(1, &velocity, sizeof velocity);
    command.GetParameterData(2, &time, sizeof time);
    const auto record = PvtRecordOf(position, velocity, time);
    CErrorInfo errorInfo;
    uint32_t written = 0;
    if (!record) {
        gateway.ReportError(&errorInfo, k_Error_BadParameter);
    }
    bool result = record && gateway.WriteObjectBytes(path, k_DeviceObjects, kPvtRecord, 0, record->data(),
                                                     k_PvtRecordBytes, written, errorInfo);
    if (result && written != k_PvtRecordBytes) {
        gateway.ReportError(&errorInfo, k_Error_BadDataSizeReceived);
        result = false;
    }
    G::SetCommandStatus(command, result, errorInfo);
    return result;
}

bool GetIpmStatus(G& gateway, CCommandRoot& command, const DeviceLayerPath& path)
{
    return CObjectCommandEngine::ReadBits(gateway, command, path, 0x20C4, 1, kIpmStatusBits);
}

template <const auto& Rows>
constexpr auto Reads = &ReadsRows<G, Rows>;
template <const auto& Rows>
constexpr auto Writes = &WritesRows<G, Rows>;

constexpr handler_rows::HandlerRow<G> kHandlers[] = {
    // Position compare.
    {k_Vcs_SetPositionCompareParameter, &SetPositionCompareParameter},
    {k_Vcs_GetPositionCompareParameter, &GetPositionCompareParameter},
    {k_Vcs_ActivatePositionCompare, &ActivatePositionCompare},
    {k_Vcs_DeactivatePositionCompare, &DeactivatePositionCompare},
    {k_Vcs_EnablePositionCompare, &PositionCompareEnable<true>},
    {k_Vcs_DisablePositionCompare, &PositionCompareEnable<false>},
    {k_Vcs_SetPositionCompareReferencePosition, Writes<kReferencePosition>},
    // Interpolated position mode, master encoder and step/direction.
    {k_Vcs_SetIpmBufferParameter, Writes<kIpmBufferLimits>},
    {k_Vcs_GetIpmBufferParameter, Reads<kIpmBufferParameter>},
    {k_Vcs_ClearIpmBuffer, Writes<kClearIpmBuffer>},
    {k_Vcs_GetFreeIpmBufferSize, Reads<kFreeIpmBufferSize>},
    {k_Vcs_AddPvtValueToIpmBuffer, &AddPvtValueToIpmBuffer},
    {k_Vcs_StartIpmTrajectory, Writes<kStartIpmTrajectory>},
    {k_Vcs_StopIpmTrajectory, Writes<kStopIpmTrajectory>},
    {k_Vcs_GetIpmStatus, &GetIpmStatus},
    {k_Vcs_SetMasterEncoderParameter, Writes<kMasterEncoderParameter>},
    {k_Vcs_GetMasterEncoderParameter, Reads<kMasterEncoderParameter>},
    {k_Vcs_SetStepDirectionParameter, Writes<kMasterEncoderParameter>},
    {k_Vcs_GetStepDirectionParameter, Reads<kMasterEncoderParameter>},
};

}  // namespace

bool DispatchDrive2Command(CGatewayVCStoVosk& gateway, CCommandRoot* command, const DeviceLayerPath& path)
{
    return handler_rows::DispatchFromTable<kHandlers>(gateway, command, path);
}

}  // namespace arvo::vosk
