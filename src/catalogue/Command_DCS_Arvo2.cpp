#include "catalogue/Command_DCS_Arvo2.h"
// A table laid out by hand.
// clang-format off

#include "catalogue/CatalogueTable.h"
#include "core/DeviceCommandIds.h"

namespace arvo {
namespace {

using namespace catalogue_terms;

const CommandDefinition kDCSArvo2ObjectDictionaryCommands[] = {
    {k_DcsGroup_Arvo2 | k_DcsArvo_ReadObject, "ReadObject",
     {{0, "index", UInt16}, {1, "subIndex", UInt8}, {2, "nodeId", UInt8},
      {3, "objectLength", UInt32, Hidden}},
     {{0, "errorCode", UInt32}, {1, "data", Void}},
     {{false, 2, 8, 1}}},
    {k_DcsGroup_Arvo2 | k_DcsArvo_WriteObject, "WriteObject",
     {{0, "index", UInt16}, {1, "subIndex", UInt8}, {2, "nodeId", UInt8}, {3, "data", Void},
      {4, "objectLength", UInt32, Hidden}},
     {{0, "errorCode", UInt32}},
     {{false, 2, 8, 1}}},
    {k_DcsGroup_Arvo2 | k_DcsArvo_InitiateSegmentedRead, "InitiateSegmentedRead",
     {{0, "index", UInt16}, {1, "subIndex", UInt8}, {2, "nodeId", UInt8}},
     {{0, "errorCode", UInt32}},
     {{false, 2, 8, 1}}},
    {k_DcsGroup_Arvo2 | k_DcsArvo_InitiateSegmentedWrite, "InitiateSegmentedWrite",
     {{0, "index", UInt16}, {1, "subIndex", UInt8}, {2, "nodeId", UInt8}, {3, "objectLength", UInt32}},
     {{0, "errorCode", UInt32}},
     {{false, 2, 8, 1}}},
    {k_DcsGroup_Arvo2 | k_DcsArvo_SegmentRead, "SegmentRead",
     {{0, "nodeId", UInt16, Hidden}, {1, "controlByte", UInt8}, {2, "dummyByte", UInt8}},
     {{0, "errorCode", UInt32}, {1, "controlByte", UInt8}, {2, "data", Void}},
     {{false, 0, 16, 1}}},
    {k_DcsGroup_Arvo2 | k_DcsArvo_SegmentWrite, "SegmentWrite",
     {{0, "nodeId", UInt16, Hidden}, {1, "controlByte", UInt8}, {2, "data", Void}},
     {{0, "errorCode", UInt32}, {1, "controlByte", UInt8}, {2, "dummyByte", UInt8}},
     {{false, 0, 16, 1}}},
    {k_DcsGroup_Arvo2 | k_DcsArvo_AbortSegmentedTransfer, "AbortSegmentedTransfer",
     {{0, "nodeId", UInt16, Hidden}, {1, "index", UInt16}, {2, "subIndex", UInt8},
      {3, "abortCode", UInt32}},
     {},
     {{false, 0, 16, 1}}},
};

const CommandDefinition kDCSArvo2NetworkManagementCommands[] = {
    {k_DcsGroup_Arvo2 | k_DcsArvo_SendNMTService, "SendNMTService",
     {{0, "nodeIdentifier", UInt16}, {1, "commandSpecifier", UInt16}},
     {},
     {{false, 0, 16, 1}}},
};

const CommandDefinition kDCSArvo2GeneralGatewayCommands[] = {
    {k_DcsGroup_Arvo2 | k_DcsArvo_SendCANFrame, "SendCANFrame",
     {{0, "cobId", UInt16}, {1, "length", UInt16}, {2, "data", Void}},
     {{0, "errorCode", UInt32}}},
    {k_DcsGroup_Arvo2 | k_DcsArvo_RequestCANFrame, "RequestCANFrame",
     {{0, "cobId", UInt16}, {1, "length", UInt16}},
     {{0, "errorCode", UInt32}, {1, "data", Void}}},
    {k_DcsGroup_Arvo2 | k_DcsArvo_ReadCANFrame, "ReadCANFrame",
     {{0, "cobId", UInt16}, {1, "length", UInt16}, {2, "timeout", UInt32}},
     {{0, "errorCode", UInt32}, {1, "data", Void}}},
};

const CommandDefinition kDCSArvo2LayerSettingServicesCommands[] = {
    {k_DcsGroup_Arvo2 | k_DcsArvo_SendLSSFrame, "SendLSSFrame",
     {{0, "data", Void}},
     {{0, "errorCode", UInt32}}},
    {k_DcsGroup_Arvo2 | k_DcsArvo_ReadLSSFrame, "ReadLSSFrame",
     {{0, "timeout", UInt16}},
     {{0, "errorCode", UInt32}, {1, "data", Void}},
     {{false, 0, 16, 10}}},
};

}  // namespace

CCommand_DCS_Arvo2::CCommand_DCS_Arvo2(uint32_t id)
{
    InitCommand(id);
}

bool CCommand_DCS_Arvo2::InitCommand(uint32_t id)
{
    ResetToDeviceLayer();
    return InitObjectDictionaryCommand(id) ||
           InitNetworkManagementCommand(id) ||
           InitGeneralGatewayCommand(id) ||
           InitLayerSettingServicesCommand(id);
}

bool CCommand_DCS_Arvo2::InitObjectDictionaryCommand(uint32_t id)
{
    return DefineFromTable(*this, id, kDCSArvo2ObjectDictionaryCommands);
}

bool CCommand_DCS_Arvo2::InitNetworkManagementCommand(uint32_t id)
{
    return DefineFromTable(*this, id, kDCSArvo2NetworkManagementCommands);
}

bool CCommand_DCS_Arvo2::InitGeneralGatewayCommand(uint32_t id)
{
    return DefineFromTable(*this, id, kDCSArvo2GeneralGatewayCommands);
}

bool CCommand_DCS_Arvo2::InitLayerSettingServicesCommand(uint32_t id)
{
    return DefineFromTable(*this, id, kDCSArvo2LayerSettingServicesCommands);
}

}  // namespace arvo
