// Application-layer group 0x3: the data recorder.
// A table laid out by hand.
// clang-format off
// One table per definition block, in the order the group asks them; rows in id order.

#include "core/vcs_tables/ApplicationCommandTables.h"

#include "core/ParameterTypes.h"

namespace arvo::vcs_tables {

namespace {

constexpr CommandDefinition kCommands[] = {
    {0x30001, "SetRecorderParameter",
     {{0, "samplingPeriod", kTypeUInt16}, {1, "nbOfPrecedingSamples", kTypeUInt16}},
     {},
     {{false, 0, 16, 10}}},
    {0x30002, "GetRecorderParameter",
     {},
     {{0, "samplingPeriod", kTypeUInt16}, {1, "nbOfPrecedingSamples", kTypeUInt16}},
     {{true, 0, 16, 10}}},
    {0x30003, "EnableTrigger",
     {{0, "triggerType", kTypeUInt8}},
     {}},
    {0x30004, "DisableAllTrigger", {}, {}},
    {0x30005, "ActivateChannel",
     {{0, "channelNumber", kTypeUInt8}, {1, "objectIndex", kTypeUInt16}, {2, "objectSubIndex", kTypeUInt8},
      {3, "objectSize", kTypeUInt8}},
     {}},
    {0x30006, "DeactivateAllChannels", {}, {}},
    {0x30007, "ActiveChannel",
     {{0, "channelNumber", kTypeUInt8}},
     {{0, "objectIndex", kTypeUInt16}, {1, "objectSubIndex", kTypeUInt8}, {2, "objectSize", kTypeUInt8}}},
    {0x30008, "GetVariable",
     {{0, "index", kTypeUInt16}},
     {{0, "variableIndex", kTypeUInt16}, {1, "variableSubIndex", kTypeUInt16},
      {2, "variableSize", kTypeUInt16}},
     {{false, 0, 16, 1}}},
    {0x30009, "GetMaxNumberOfSamples",
     {},
     {{0, "maxNbOfSamples", kTypeUInt16}}},
    {0x3000A, "GetNbOfRecordedSamples",
     {},
     {{0, "nbOfRecordedSamples", kTypeUInt16}}},
    {0x3000B, "SetNbOfPrecedingSamples",
     {{0, "precedingSamples", kTypeUInt16}},
     {}},
    {0x3000C, "GetNbOfPrecedingSamples",
     {},
     {{0, "precedingSamples", kTypeUInt16}}},
    {0x3000D, "GetNumberOfSamplingVariables",
     {},
     {{0, "samplingVariables", kTypeUInt16}}},
    {0x3000E, "GetSamplingPeriod",
     {},
     {{0, "period", kTypeUInt16}}},
    {0x30011, "StartRecorder", {}, {}},
    {0x30012, "StopRecorder", {}, {}},
    {0x30013, "ForceTrigger", {}, {}},
    {0x30014, "IsRecorderRunning",
     {},
     {{0, "running", kTypeBool}}},
    {0x30015, "IsRecorderTriggered",
     {},
     {{0, "triggered", kTypeBool}}},
    {0x30016, "GetRecorderStatus",
     {},
     {{0, "status", kTypeUInt16}}},
    {0x30017, "SetRecorderConfiguration",
     {{0, "configuration", kTypeUInt16}},
     {}},
    {0x30018, "GetRecorderConfiguration",
     {},
     {{0, "configuration", kTypeUInt16}}},
    {0x30021, "ReadChannelVectorSize",
     {},
     {{0, "vectorSize", kTypeUInt32}},
     {{true, 0, 32, 512}}},
    {0x30022, "ReadChannelDataVector",
     {{0, "channelNumber", kTypeUInt8}, {1, "vectorSize", kTypeUInt32}},
     {{0, "dataVector", kTypeVoid}}},
    {0x30023, "GetVectorStartOffset",
     {},
     {{0, "vectorStartOffset", kTypeUInt16}}},
    {0x30031, "ReadDataBuffer",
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
