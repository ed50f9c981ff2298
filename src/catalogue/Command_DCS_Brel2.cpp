#include "catalogue/Command_DCS_Brel2.h"
// A table laid out by hand.
// clang-format off

#include "catalogue/CatalogueTable.h"
#include "core/DeviceCommandIds.h"

namespace arvo {
namespace {

using namespace catalogue_terms;

const CommandDefinition kObjectDictionaryCommands[] = {
    {k_DcsGroup_Brel2 | k_DcsArvo_ReadObject, "ReadObject",
     {{0, "networkId", UInt16}, {1, "nodeId", UInt8}, {2, "index", UInt16}, {3, "subIndex", UInt8}},
     {{0, "errorCode", UInt32}, {1, "data", Void}},
     {{false, 1, 8, 1}}},
    {k_DcsGroup_Brel2 | k_DcsArvo_WriteObject, "WriteObject",
     {{0, "networkId", UInt16}, {1, "nodeId", UInt8}, {2, "index", UInt16}, {3, "subIndex", UInt8},
      {4, "data", Void}},
     {{0, "errorCode", UInt32}},
     {{false, 1, 8, 1}}},
    {k_DcsGroup_Brel2 | k_DcsArvo_InitiateSegmentedRead, "InitiateSegmentedRead",
     {{0, "networkId", UInt16}, {1, "nodeId", UInt8}, {2, "index", UInt16}, {3, "subIndex", UInt8}},
     {{0, "errorCode", UInt32}, {1, "objectLength", UInt32}},
     {{false, 1, 8, 1}}},
    {k_DcsGroup_Brel2 | k_DcsArvo_InitiateSegmentedWrite, "InitiateSegmentedWrite",
     {{0, "networkId", UInt16}, {1, "nodeId", UInt8}, {2, "index", UInt16}, {3, "subIndex", UInt8},
      {4, "objectLength", UInt32}},
     {{0, "errorCode", UInt32}},
     {{false, 1, 8, 1}}},
    {k_DcsGroup_Brel2 | k_DcsArvo_SegmentRead, "SegmentRead",
     {{0, "controlByte", UInt8}, {1, "dummyByte", UInt8, Hidden}},
     {{0, "errorCode", UInt32}, {1, "length", UInt8}, {2, "controlByte", UInt8}, {3, "data", Void}}},
    {k_DcsGroup_Brel2 | k_DcsArvo_SegmentWrite, "SegmentWrite",
     {{0, "length", UInt8}, {1, "controlByte", UInt8}, {2, "data", Void}},
     {{0, "errorCode", UInt32}, {1, "lengthWritten", UInt8}, {2, "controlByte", UInt8}}},
    {k_DcsGroup_Brel2 | k_DcsArvo_AbortSegmentedTransfer, "AbortSegmentedTransfer",
     {{0, "networkId", UInt16}, {1, "nodeId", UInt8}, {2, "index", UInt16}, {3, "subIndex", UInt8},
      {4, "abortCode", UInt32}},
     {}},
};

const CommandDefinition kNetworkManagementCommands[] = {
    {k_DcsGroup_Brel2 | k_DcsArvo_SendNMTService, "SendNMTService",
     {{0, "networkId", UInt16}, {1, "nodeIdentifier", UInt8}, {2, "commandSpecifier", UInt8}},
     {{0, "errorCode", UInt32}},
     {{false, 1, 8, 1}}},
};

const CommandDefinition kGeneralGatewayCommands[] = {
    {k_DcsGroup_Brel2 | k_DcsArvo_SendCANFrame, "SendCANFrame",
     {{0, "networkId", UInt16}, {1, "cobId", UInt16}, {2, "length", UInt16}, {3, "data", Void}},
     {{0, "errorCode", UInt32}}},
    {k_DcsGroup_Brel2 | k_DcsArvo_RequestCANFrame, "RequestCANFrame",
     {{0, "networkId", UInt16}, {1, "cobId", UInt16}, {2, "length", UInt16}},
     {{0, "errorCode", UInt32}, {1, "data", Void}}},
    {k_DcsGroup_Brel2 | k_DcsArvo_ReadCANFrame, "ReadCANFrame",
     {{0, "networkId", UInt16}, {1, "cobId", UInt16}, {2, "length", UInt16}, {3, "timeout", UInt32}},
     {{0, "errorCode", UInt32}, {1, "data", Void}}},
};

const CommandDefinition kLayerSettingServicesCommands[] = {
    {k_DcsGroup_Brel2 | k_DcsArvo_SendLSSFrame, "SendLSSFrame",
     {{0, "networkId", UInt16}, {1, "data", Void}},
     {{0, "errorCode", UInt32}}},
    {k_DcsGroup_Brel2 | k_DcsArvo_ReadLSSFrame, "ReadLSSFrame",
     {{0, "networkId", UInt16}, {1, "timeout", UInt16}},
     {{0, "errorCode", UInt32}, {1, "data", Void}},
     {{false, 1, 16, 10}}},
};

const CommandDefinition kHistoryCommands[] = {
    {k_DcsGroup_Brel2 | k_DcsArvo_OpcsHistGetRange, "OpcsHistGetRange",
     {{0, "nbOfHistElements", UInt16}, {1, "elementIds", Void}},
     {{0, "errorCode", UInt32}, {1, "sizeOfHistData", UInt32}}},
    {k_DcsGroup_Brel2 | k_DcsArvo_OpcsHistGetRangeResult, "OpcsHistGetRangeResult",
     {{0, "histDataOffset", UInt32}, {1, "sizeOfHistData", UInt16}, {2, "done", UInt8}},
     {{0, "errorCode", UInt32}, {1, "histData", Void}}},
};

}  // namespace

CCommand_DCS_Brel2::CCommand_DCS_Brel2(uint32_t id)
{
    InitCommand(id);
}

bool CCommand_DCS_Brel2::InitCommand(uint32_t id)
{
    ResetToDeviceLayer();
    return InitObjectDictionaryCommand(id) ||
           InitNetworkManagementCommand(id) ||
           InitGeneralGatewayCommand(id) ||
           InitLayerSettingServicesCommand(id) ||
           InitHistoryCommand(id);
}

bool CCommand_DCS_Brel2::InitObjectDictionaryCommand(uint32_t id)
{
    return DefineFromTable(*this, id, kObjectDictionaryCommands);
}

bool CCommand_DCS_Brel2::InitNetworkManagementCommand(uint32_t id)
{
    return DefineFromTable(*this, id, kNetworkManagementCommands);
}

bool CCommand_DCS_Brel2::InitGeneralGatewayCommand(uint32_t id)
{
    return DefineFromTable(*this, id, kGeneralGatewayCommands);
}

bool CCommand_DCS_Brel2::InitLayerSettingServicesCommand(uint32_t id)
{
    return DefineFromTable(*this, id, kLayerSettingServicesCommands);
}

bool CCommand_DCS_Brel2::InitHistoryCommand(uint32_t id)
{
    return DefineFromTable(*this, id, kHistoryCommands);
}

}  // namespace arvo
