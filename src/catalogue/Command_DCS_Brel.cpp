#include "catalogue/Command_DCS_Brel.h"
// A table laid out by hand.
// clang-format off

#include "catalogue/CatalogueTable.h"

namespace arvo {
namespace {

using namespace catalogue_terms;

const CommandDefinition kDCSBrelObjectDictionaryCommands[] = {
    {0x10010, "ReadObject",
     {{0, "portNumber", UInt8}, {1, "index", UInt16}, {2, "subIndex", UInt8}, {3, "nodeId", UInt8}},
     {{0, "errorCode", UInt32}, {1, "data", Void}},
     {{false, 3, 8, 1}}},
    {0x10011, "WriteObject",
     {{0, "portNumber", UInt8}, {1, "index", UInt16}, {2, "subIndex", UInt8}, {3, "nodeId", UInt8},
      {4, "data", Void}},
     {{0, "errorCode", UInt32}},
     {{false, 3, 8, 1}}},
    {0x10012, "InitiateSegmentedRead",
     {{0, "portNumber", UInt8}, {1, "index", UInt16}, {2, "subIndex", UInt8}, {3, "nodeId", UInt8}},
     {{0, "errorCode", UInt32}, {1, "objectLength", UInt32}},
     {{false, 3, 8, 1}}},
    {0x10013, "InitiateSegmentedWrite",
     {{0, "portNumber", UInt8}, {1, "index", UInt16}, {2, "subIndex", UInt8}, {3, "nodeId", UInt8},
      {4, "objectLength", UInt32}},
     {{0, "errorCode", UInt32}},
     {{false, 3, 8, 1}}},
    {0x10014, "SegmentRead",
     {{0, "portNumber", UInt8}},
     {{0, "errorCode", UInt32}, {1, "controlByte", UInt8}, {2, "data", Void}}},
    {0x10015, "SegmentWrite",
     {{0, "portNumber", UInt8}, {1, "controlByte", UInt8}, {2, "data", Void}},
     {{0, "errorCode", UInt32}}},
    {0x10016, "AbortSegmentedTransfer",
     {{0, "nodeId", UInt16, Hidden}, {1, "index", UInt16}, {2, "subIndex", UInt8},
      {3, "abortCode", UInt32}},
     {},
     {{false, 0, 16, 1}}},
};

const CommandDefinition kDCSBrelNetworkManagementCommands[] = {
    {0x1000E, "SendNMTService",
     {{0, "portNumber", UInt8}, {1, "nodeIdentifier", UInt16}, {2, "commandSpecifier", UInt16}},
     {{0, "errorCode", UInt32}},
     {{false, 1, 16, 1}}},
};

const CommandDefinition kDCSBrelGeneralGatewayCommands[] = {
    {0x10020, "SendCANFrame",
     {{0, "portNumber", UInt8}, {1, "cobId", UInt16}, {2, "length", UInt16}, {3, "data", Void}},
     {{0, "errorCode", UInt32}}},
    {0x10021, "RequestCANFrame",
     {{0, "portNumber", UInt8}, {1, "cobId", UInt16}, {2, "length", UInt16}},
     {{0, "errorCode", UInt32}, {1, "data", Void}}},
    {0x10022, "ReadCANFrame",
     {{0, "portNumber", UInt8}, {1, "cobId", UInt16}, {2, "length", UInt16}, {3, "timeout", UInt32}},
     {{0, "errorCode", UInt32}, {1, "data", Void}}},
};

const CommandDefinition kDCSBrelLayerSettingServicesCommands[] = {
    {0x10030, "SendLSSFrame",
     {{0, "portNumber", UInt8}, {1, "data", Void}},
     {{0, "errorCode", UInt32}}},
    {0x10031, "ReadLSSFrame",
     {{0, "portNumber", UInt8}, {1, "timeout", UInt16}},
     {{0, "errorCode", UInt32}, {1, "data", Void}},
     {{false, 1, 16, 10}}},
};

const CommandDefinition kDeviceControlCommands[] = {
    {0x10040, "Login",
     {{0, "maxReceiveSize", UInt16}},
     {{0, "errorCode", UInt8}},
     {{false, 0, 16, 257}}},
    {0x10041, "Logout",
     {},
     {{0, "errorCode", UInt8}}},
    {0x10042, "SetState",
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
