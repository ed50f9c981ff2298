#include "catalogue/Command_DCS_Arvo.h"
// A table laid out by hand.
// clang-format off

#include "catalogue/CatalogueTable.h"
#include "core/DeviceCommandIds.h"

namespace arvo {
namespace {

using namespace catalogue_terms;

const CommandDefinition kObjectDictionaryCommands[] = {
    {k_DcsArvoV1_ReadODObject, "ReadODObject",
     {{0, "nodeId", UInt16}, {1, "index", UInt16}, {2, "subIndex", UInt16},
      {3, "nbOfBytesToRead", UInt16, Hidden}},
     {{0, "errorCode", UInt16}, {1, "segmentedRead", UInt16}, {2, "nbOfBytesRead", UInt16},
      {3, "data", Void}},
     {{false, 0, 16, 1}}},
    {k_DcsArvoV1_ReadODObjectNextSegment, "ReadODObjectNextSegment",
     {{0, "nodeId", UInt16, Hidden}, {1, "nbOfBytesToRead", UInt16, Hidden}},
     {{0, "errorCode", UInt16}, {1, "segmentedRead", UInt16}, {2, "nbOfBytesRead", UInt16},
      {3, "data", Void}},
     {{false, 0, 16, 1}}},
    {k_DcsArvoV1_WriteODObject, "WriteODObject",
     {{0, "nodeId", UInt16}, {1, "index", UInt16}, {2, "subIndex", UInt16},
      {3, "nbOfBytesToWrite", UInt16}, {4, "segmentByteLength", UInt16}, {5, "data", Void},
      {6, "signedDataType", Int32, Hidden}},
     {{0, "errorCode", UInt16}, {1, "segmentedWrite", UInt16}, {2, "nbOfBytesWritten", UInt16}},
     {{false, 0, 16, 1}}},
    {k_DcsArvoV1_WriteODObjectNextSegment, "WriteODObjectNextSegment",
     {{0, "nodeId", UInt16, Hidden}, {1, "nbOfBytesToWrite", UInt16}, {2, "data", Void},
      {3, "signedDataType", Int32, Hidden}},
     {{0, "errorCode", UInt16}, {1, "segmentedWrite", UInt16}, {2, "nbOfBytesWritten", UInt16}},
     {{false, 0, 16, 1}}},
    {k_DcsArvoV1_ReadObject, "ReadObject",
     {{0, "index", UInt16}, {1, "subIndex", UInt8}, {2, "nodeId", UInt8},
      {3, "objectLength", UInt32, Hidden}},
     {{0, "errorCode", UInt32}, {1, "data", Void}},
     {{false, 2, 8, 1}}},
    {k_DcsArvoV1_WriteObject, "WriteObject",
     {{0, "index", UInt16}, {1, "subIndex", UInt8}, {2, "nodeId", UInt8}, {3, "data", Void},
      {4, "objectLength", UInt32, Hidden}},
     {{0, "errorCode", UInt32}},
     {{false, 2, 8, 1}}},
    {k_DcsArvoV1_InitiateSegmentedRead, "InitiateSegmentedRead",
     {{0, "index", UInt16}, {1, "subIndex", UInt8}, {2, "nodeId", UInt8}},
     {{0, "errorCode", UInt32}},
     {{false, 2, 8, 1}}},
    {k_DcsArvoV1_InitiateSegmentedWrite, "InitiateSegmentedWrite",
     {{0, "index", UInt16}, {1, "subIndex", UInt8}, {2, "nodeId", UInt8}, {3, "objectLength", UInt32}},
     {{0, "errorCode", UInt32}},
     {{false, 2, 8, 1}}},
    {k_DcsArvoV1_SegmentRead, "SegmentRead",
     {{0, "nodeId", UInt16, Hidden}, {1, "controlByte", UInt8}, {2, "dummyByte", UInt8}},
     {{0, "errorCode", UInt32}, {1, "controlByte", UInt8}, {2, "data", Void}},
     {{false, 0, 16, 1}}},
    {k_DcsArvoV1_SegmentWrite, "SegmentWrite",
     {{0, "nodeId", UInt16, Hidden}, {1, "controlByte", UInt8}, {2, "data", Void}},
     {{0, "errorCode", UInt32}, {1, "controlByte", UInt8}, {2, "dummyByte", UInt8}},
     {{false, 0, 16, 1}}},
    {k_DcsArvoV1_AbortSegmentedTransfer, "AbortSegmentedTransfer",
     {{0, "nodeId", UInt16, Hidden}, {1, "index", UInt16}, {2, "subIndex", UInt8},
      {3, "abortCode", UInt32}},
     {},
     {{false, 0, 16, 1}}},
};

const CommandDefinition kNetworkManagementCommands[] = {
    {k_DcsArvoV1_SendNMTService, "SendNMTService",
     {{0, "nodeIdentifier", UInt16}, {1, "commandSpecifier", UInt16}},
     {},
     {{false, 0, 16, 1}}},
};

const CommandDefinition kGeneralGatewayCommands[] = {
    {k_DcsArvoV1_SendCANFrame, "SendCANFrame",
     {{0, "cobId", UInt16}, {1, "length", UInt16}, {2, "data", Void}},
     {}},
    {k_DcsArvoV1_RequestCANFrame, "RequestCANFrame",
     {{0, "cobId", UInt16}, {1, "length", UInt16}},
     {{0, "errorCode", UInt32}, {1, "data", Void}}},
    {k_DcsArvoV1_ReadCANFrame, "ReadCANFrame",
     {{0, "cobId", UInt16}, {1, "length", UInt16}, {2, "timeout", UInt32}},
     {{0, "errorCode", UInt32}, {1, "data", Void}}},
};

const CommandDefinition kLayerSettingServicesCommands[] = {
    {k_DcsArvoV1_SendLSSFrame, "SendLSSFrame",
     {{0, "data", Void}},
     {{0, "errorCode", UInt32}}},
    {k_DcsArvoV1_ReadLSSFrame, "ReadLSSFrame",
     {{0, "timeout", UInt16}},
     {{0, "errorCode", UInt32}, {1, "data", Void}},
     {{false, 0, 16, 10}}},
};

}  // namespace

CCommand_DCS_Arvo::CCommand_DCS_Arvo(uint32_t id)
{
    InitCommand(id);
}

bool CCommand_DCS_Arvo::InitCommand(uint32_t id)
{
    ResetToDeviceLayer();
    return InitObjectDictionaryCommand(id) ||
           InitNetworkManagementCommand(id) ||
           InitGeneralGatewayCommand(id) ||
           InitLayerSettingServicesCommand(id);
}

bool CCommand_DCS_Arvo::InitObjectDictionaryCommand(uint32_t id)
{
    return DefineFromTable(*this, id, kObjectDictionaryCommands);
}

bool CCommand_DCS_Arvo::InitNetworkManagementCommand(uint32_t id)
{
    return DefineFromTable(*this, id, kNetworkManagementCommands);
}

bool CCommand_DCS_Arvo::InitGeneralGatewayCommand(uint32_t id)
{
    return DefineFromTable(*this, id, kGeneralGatewayCommands);
}

bool CCommand_DCS_Arvo::InitLayerSettingServicesCommand(uint32_t id)
{
    return DefineFromTable(*this, id, kLayerSettingServicesCommands);
}

}  // namespace arvo
