#include "catalogue/Command_DCS_Brel.h"
// A table laid out by hand.
// clang-format off

#include "catalogue/CatalogueTable.h"
#include "core/DeviceCommandIds.h"

namespace arvo {
namespace {

using namespace catalogue_terms;

const CommandDefinition kDCSBrelObjectDictionaryCommands[] = {
    {k_DcsGroup_Brel | k_DcsArvo_ReadObject, "ReadObject",
     {{0, "portNumber", UInt8}, {1, "index", UInt16}, {2, "subIndex", UInt8}, {3, "nodeId", UInt8}},
     {{0, "errorCode", UInt32}, {1, "data", Void}},
     {{false, 3, 8, 1}}},
    {k_DcsGroup_Brel | k_DcsArvo_WriteObject, "WriteObject",
     {{0, "portNumber", UInt8}, {1, "index", UInt16}, {2, "subIndex", UInt8}, {3, "nodeId", UInt8},
      {4, "data", Void}},
     {{0, "errorCode", UInt32}},
     {{false, 3, 8, 1}}},
    {k_DcsGroup_Brel | k_DcsArvo_InitiateSegmentedRead, "InitiateSegmentedRead",
     {{0, "portNumber", UInt8}, {1, "index", UInt16}, {2, "subIndex", UInt8}, {3, "nodeId", UInt8}},
     {{0, "errorCode", UInt32}, {1, "objectLength", UInt32}},
     {{false, 3, 8, 1}}},
    {k_DcsGroup_Brel | k_DcsArvo_InitiateSegmentedWrite, "InitiateSegmentedWrite",
     {{0, "portNumber", UInt8}, {1, "index", UInt16}, {2, "subIndex", UInt8}, {3, "nodeId", UInt8},
      {4, "objectLength", UInt32}},
     {{0, "errorCode", UInt32}},
     {{false, 3, 8, 1}}},
    {k_DcsGroup_Brel | k_DcsArvo_SegmentRead, "SegmentRead",
     {{0, "portNumber", UInt8}},
     {{0, "errorCode", UInt32}, {1, "controlByte", UInt8}, {2, "data", Void}}},
    {k_DcsGroup_Brel | k_DcsArvo_SegmentWrite, "SegmentWrite",
     {{0, "portNumber", UInt8}, {1, "controlByte", UInt8}, {2, "data", Void}},
     {{0, "errorCode", UInt32}}},
    {k_DcsGroup_Brel | k_DcsArvo_AbortSegmentedTransfer, "AbortSegmentedTransfer",
     {{0, "nodeId", UInt16, Hidden}, {1, "index", UInt16}, {2, "subIndex", UInt8},
      {3, "abortCode", UInt32}},
     {},
     {{false, 0, 16, 1}}},
};

const CommandDefinition kDCSBrelNetworkManagementCommands[] = {
    {k_DcsGroup_Brel | k_DcsArvo_SendNMTService, "SendNMTService",
     {{0, "portNumber", UInt8}, {1, "nodeIdentifier", UInt16}, {2, "commandSpecifier", UInt16}},
     {{0, "errorCode", UInt32}},
     {{false, 1, 16, 1}}},
};

const CommandDefinition kDCSBrelGeneralGatewayCommands[] = {
    {k_DcsGroup_Brel | k_DcsArvo_SendCANFrame, "SendCANFrame",
     {{0, "portNumber", UInt8}, {1, "cobId", UInt16}, {2, "length", UInt16}, {3, "data", Void}},
     {{0, "errorCode", UInt32}}},
    {k_DcsGroup_Brel | k_DcsArvo_RequestCANFrame, "RequestCANFrame",
     {{0, "portNumber", UInt8}, {1, "cobId", UInt16}, {2, "length", UInt16}},
     {{0, "errorCode", UInt32}, {1, "data", Void}}},
    {k_DcsGroup_Brel | k_DcsArvo_ReadCANFrame, "ReadCANFrame",
     {{0, "portNumber", UInt8}, {1, "cobId", UInt16}, {2, "length", UInt16}, {3, "timeout", UInt32}},
     {{0, "errorCode", UInt32}, {1, "data", Void}}},
};

const CommandDefinition kDCSBrelLayerSettingServicesCommands[] = {
    {k_DcsGroup_Brel | k_DcsArvo_SendLSSFrame, "SendLSSFrame",
     {{0, "portNumber", UInt8}, {1, "data", Void}},
     {{0, "errorCode", UInt32}}},
    {k_DcsGroup_Brel | k_DcsArvo_ReadLSSFrame, "ReadLSSFrame",
     {{0, "portNumber", UInt8}, {1, "timeout", UInt16}},
     {{0, "errorCode", UInt32}, {1, "data", Void}},
     {{false, 1, 16, 10}}},
};

const CommandDefinition kDeviceControlCommands[] = {
    {k_DcsGroup_Brel | k_DcsArvo_Login, "Login",
     {{0, "maxReceiveSize", UInt16}},
     {{0, "errorCode", UInt8}},
     {{false, 0, 16, 257}}},
    {k_DcsGroup_Brel | k_DcsArvo_Logout, "Logout",
     {},
     {{0, "errorCode", UInt8}}},
    {k_DcsGroup_Brel | k_DcsArvo_SetState, "SetState",
     {{0, "runCommand", UInt8}},
     {{0, "errorCode", UInt8}}},
};

}  // namespace

CCommand_DCS_Brel::CCommand_DCS_Brel(uint32_t id)
{
    InitCommand(id);
}

bool CCommand_DCS_Brel::InitCommand(uint32_t id)
{
    ResetToDeviceLayer();
    return InitObjectDictionaryCommand(id) ||
           InitNetworkManagementCommand(id) ||
           InitGeneralGatewayCommand(id) ||
           InitLayerSettingServicesCommand(id) ||
           InitDeviceControlCommand(id);
}

bool CCommand_DCS_Brel::InitObjectDictionaryCommand(uint32_t id)
{
    return DefineFromTable(*this, id, kDCSBrelObjectDictionaryCommands);
}

bool CCommand_DCS_Brel::InitNetworkManagementCommand(uint32_t id)
{
    return DefineFromTable(*this, id, kDCSBrelNetworkManagementCommands);
}

bool CCommand_DCS_Brel::InitGeneralGatewayCommand(uint32_t id)
{
    return DefineFromTable(*this, id, kDCSBrelGeneralGatewayCommands);
}

bool CCommand_DCS_Brel::InitLayerSettingServicesCommand(uint32_t id)
{
    return DefineFromTable(*this, id, kDCSBrelLayerSettingServicesCommands);
}

bool CCommand_DCS_Brel::InitDeviceControlCommand(uint32_t id)
{
    return DefineFromTable(*this, id, kDeviceControlCommands);
}

}  // namespace arvo
