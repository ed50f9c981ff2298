#include "catalogue/Command_DCS_Vosk.h"
// A table laid out by hand.
// clang-format off

#include "catalogue/CatalogueTable.h"

namespace arvo {
namespace {

using namespace catalogue_terms;

const CommandDefinition kDCSVoskObjectDictionaryCommands[] = {
    {0x80010, "ReadObject",
     {{0, "index", UInt16}, {1, "subIndex", UInt8}, {2, "dataSize", UInt32, Hidden}},
     {{0, "errorCode", UInt32}, {1, "data", Void}}},
    {0x80011, "InitiateSegmentedRead",
     {{0, "index", UInt16}, {1, "subIndex", UInt8}},
     {{0, "errorCode", UInt32}, {1, "completeSize", UInt32}, {2, "dataRead", UInt32}, {3, "data", Void}}},
    {0x80012, "SegmentedRead",
     {{0, "controlByte", UInt8}, {1, "dataSize", UInt32}},
     {{0, "errorCode", UInt32}, {1, "controlByte", UInt8}, {2, "dataRead", UInt32}, {3, "data", Void}}},
    {0x80013, "WriteObject",
     {{0, "index", UInt16}, {1, "subIndex", UInt8}, {2, "data", Void}, {3, "dataSize", UInt32, Hidden}},
     {{0, "errorCode", UInt32}, {1, "dataSize", UInt32}}},
    {0x80014, "InitiateSegmentedWrite",
     {{0, "index", UInt16}, {1, "subIndex", UInt8}, {2, "dataSize", UInt32}},
     {{0, "errorCode", UInt32}}},
    {0x80015, "SegmentedWrite",
     {{0, "controlByte", UInt8}, {1, "data", Void}},
     {{0, "errorCode", UInt32}, {1, "controlByte", UInt8}, {2, "dataWritten", UInt32}}},
    {0x80016, "AbortTransfer",
     {{0, "index", UInt16}, {1, "subIndex", UInt8}, {2, "abortCode", UInt32}},
     {}},
};

const CommandDefinition kDCSVoskNetworkManagementCommands[] = {
    {0x80020, "SendNMTService",
     {{0, "commandSpecifier", UInt16}},
     {}},
};

const CommandDefinition kDCSVoskGeneralGatewayCommands[] = {
    {0x80030, "SendCANFrame",
     {{0, "cobId", UInt16}, {1, "length", UInt16}, {2, "data", Void}},
     {{0, "errorCode", UInt32}}},
    {0x80031, "RequestCANFrame",
     {{0, "cobId", UInt16}, {1, "length", UInt16}},
     {{0, "errorCode", UInt32}, {1, "data", Void}}},
    {0x80032, "ReadCANFrame",
     {{0, "cobId", UInt16}, {1, "length", UInt16}, {2, "timeout", UInt32}},
     {{0, "errorCode", UInt32}, {1, "data", Void}}},
};

const CommandDefinition kDCSVoskLayerSettingServicesCommands[] = {
    {0x80040, "SendLSSFrame",
     {{0, "data", Void}},
     {{0, "errorCode", UInt32}}},
    {0x80041, "ReadLSSFrame",
     {{0, "timeout", UInt16}},
     {{0, "errorCode", UInt32}, {1, "data", Void}},
     {{false, 0, 16, 10}}},
};

// One body for both families, so that the two classes cannot drift apart.
bool DefineVoskYelvoCommand(CCommandRoot& command, uint32_t id)
{
    return DefineFromTable(command, id, kDCSVoskObjectDictionaryCommands) ||
           DefineFromTable(command, id, kDCSVoskNetworkManagementCommands) ||
           DefineFromTable(command, id, kDCSVoskGeneralGatewayCommands) ||
           DefineFromTable(command, id, kDCSVoskLayerSettingServicesCommands);
}

}  // namespace

CCommand_DCS_Vosk::CCommand_DCS_Vosk(uint32_t id)
{
    InitCommand(id);
}

bool CCommand_DCS_Vosk::InitCommand(uint32_t id)
{
    ResetToDeviceLayer();
    return DefineVoskYelvoCommand(*this, id);
}

bool CCommand_DCS_Vosk::InitObjectDictionaryCommand(uint32_t id)
{
    return DefineFromTable(*this, id, kDCSVoskObjectDictionaryCommands);
}

bool CCommand_DCS_Vosk::InitNetworkManagementCommand(uint32_t id)
{
    return DefineFromTable(*this, id, kDCSVoskNetworkManagementCommands);
}

bool CCommand_DCS_Vosk::InitGeneralGatewayCommand(uint32_t id)
{
    return DefineFromTable(*this, id, kDCSVoskGeneralGatewayCommands);
}

bool CCommand_DCS_Vosk::InitLayerSettingServicesCommand(uint32_t id)
{
    return DefineFromTable(*this, id, kDCSVoskLayerSettingServicesCommands);
}

CCommand_DCS_Yelvo::CCommand_DCS_Yelvo(uint32_t id)
{
    InitCommand(id);
}

bool CCommand_DCS_Yelvo::InitCommand(uint32_t id)
{
    ResetToDeviceLayer();
    return DefineVoskYelvoCommand(*this, id);
}

}  // namespace arvo
