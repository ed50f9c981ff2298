// Application-layer group 0x3: the data recorder.
// A table laid out by hand.
// clang-format off
// One table per definition block, in the order the group asks them; rows in id order.

#include "core/vcs_tables/ApplicationCommandTables.h"

#include "core/ApplicationCommandIds.h"
#include "core/ParameterTypes.h"

namespace arvo::vcs_tables {

namespace {

constexpr CommandDefinition kCommands[] = {
    {k_Vcs_SetRecorderParameter, "SetRecorderParameter",
     {{0, "samplingPeriod", kTypeUInt16}, {1, "nbOfPrecedingSamples", kTypeUInt16}},
     {},
     {{false, 0, 16, 10}}},
    {k_Vcs_GetRecorderParameter, "GetRecorderParameter",
     {},
     {{0, "samplingPeriod", kTypeUInt16}, {1, "nbOfPrecedingSamples", kTypeUInt16}},
     {{true, 0, 16, 10}}},
    {k_Vcs_EnableTrigger, "EnableTrigger",
     {{0, "triggerType", kTypeUInt8}},
     {}},
    {k_Vcs_DisableAllTrigger, "DisableAllTrigger", {}, {}},
    {k_Vcs_ActivateChannel, "ActivateChannel",
     {{0, "channelNumber", kTypeUInt8}, {1, "objectIndex", kTypeUInt16}, {2, "objectSubIndex", kTypeUInt8},
      {3, "objectSize", kTypeUInt8}},
     {}},
    {k_Vcs_DeactivateAllChannels, "DeactivateAllChannels", {}, {}},
    {k_Vcs_ActiveChannel, "ActiveChannel",
     {{0, "channelNumber", kTypeUInt8}},
     {{0, "objectIndex", kTypeUInt16}, {1, "objectSubIndex", kTypeUInt8}, {2, "objectSize", kTypeUInt8}}},
    {k_Vcs_GetVariable, "GetVariable",
     {{0, "index", kTypeUInt16}},
     {{0, "variableIndex", kTypeUInt16}, {1, "variableSubIndex", kTypeUInt16},
      {2, "variableSize", kTypeUInt16}},
     {{false, 0, 16, 1}}},
    {k_Vcs_GetMaxNumberOfSamples, "GetMaxNumberOfSamples",
     {},
     {{0, "maxNbOfSamples", kTypeUInt16}}},
    {k_Vcs_GetNbOfRecordedSamples, "GetNbOfRecordedSamples",
     {},
     {{0, "nbOfRecordedSamples", kTypeUInt16}}},
    {k_Vcs_SetNbOfPrecedingSamples, "SetNbOfPrecedingSamples",
     {{0, "precedingSamples", kTypeUInt16}},
     {}},
    {k_Vcs_GetNbOfPrecedingSamples, "GetNbOfPrecedingSamples",
     {},
     {{0, "precedingSamples", kTypeUInt16}}},
    {k_Vcs_GetNumberOfSamplingVariables, "GetNumberOfSamplingVariables",
     {},
     {{0, "samplingVariables", kTypeUInt16}}},
    {k_Vcs_GetSamplingPeriod, "GetSamplingPeriod",
     {},
     {{0, "period", kTypeUInt16}}},
    {k_Vcs_StartRecorder, "StartRecorder", {}, {}},
    {k_Vcs_StopRecorder, "StopRecorder", {}, {}},
    {k_Vcs_ForceTrigger, "ForceTrigger", {}, {}},
    {k_Vcs_IsRecorderRunning, "IsRecorderRunning",
     {},
     {{0, "running", kTypeBool}}},
    {k_Vcs_IsRecorderTriggered, "IsRecorderTriggered",
     {},
     {{0, "triggered", kTypeBool}}},
    {k_Vcs_GetRecorderStatus, "GetRecorderStatus",
     {},
     {{0, "status", kTypeUInt16}}},
    {k_Vcs_SetRecorderConfiguration, "SetRecorderConfiguration",
     {{0, "configuration", kTypeUInt16}},
     {}},
    {k_Vcs_GetRecorderConfiguration, "GetRecorderConfiguration",
     {},
     {{0, "configuration", kTypeUInt16}}},
    {k_Vcs_ReadChannelVectorSize, "ReadChannelVectorSize",
     {},
     {{0, "vectorSize", kTypeUInt32}},
     {{true, 0, 32, 512}}},
    {k_Vcs_ReadChannelDataVector, "ReadChannelDataVector",
     {{0, "channelNumber", kTypeUInt8}, {1, "vectorSize", kTypeUInt32}},
     {{0, "dataVector", kTypeVoid}}},
    {k_Vcs_GetVectorStartOffset, "GetVectorStartOffset",
     {},
     {{0, "vectorStartOffset", kTypeUInt16}}},
    {k_Vcs_ReadDataBuffer, "ReadDataBuffer",
     {{0, "bufferSizeToRead", kTypeUInt32}},
     {{0, "dataBuffer", kTypeVoid}, {1, "bufferSizeRead", kTypeUInt32}, {2, "vectorStartOffset", kTypeUInt16},
      {3, "maxNbOfSamples", kTypeUInt16}, {4, "nbOfRecordedSamples", kTypeUInt16}}},
};

}  // namespace

std::span<const CommandDefinition> DataRecorderCommands()
{
    return kCommands;
}

}  // namespace arvo::vcs_tables
