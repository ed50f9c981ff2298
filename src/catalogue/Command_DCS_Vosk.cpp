#include "catalogue/Command_DCS_Vosk.h"
// A table laid out by hand.
// clang-format off

#include "catalogue/CatalogueTable.h"
#include "core/DeviceCommandIds.h"

namespace arvo {
namespace {

using namespace catalogue_terms;

const CommandDefinition kDCSVoskObjectDictionaryCommands[] = {
    {k_DcsGroup_Vosk | k_DcsDrive_ReadObject, "ReadObject",
     {{0, "index", UInt16}, {1, "subIndex", UInt8}, {2, "dataSize", UInt32, Hidden}},
     {{0, "errorCode", UInt32}, {1, "data", Void}}},
    {k_DcsGroup_Vosk | k_DcsDrive_InitiateSegmentedRead, "InitiateSegmentedRead",
     {{0, "index", UInt16}, {1, "subIndex", UInt8}},
     {{0, "errorCode", UInt32}, {1, "completeSize", UInt32}, {2, "dataRead", UInt32}, {3, "data", Void}}},
    {k_DcsGroup_Vosk | k_DcsDrive_SegmentedRead, "SegmentedRead",
     {{0, "controlByte", UInt8}, {1, "dataSize", UInt32}},
     {{0, "errorCode", UInt32}, {1, "controlByte", UInt8}, {2, "dataRead", UInt32}, {3, "data", Void}}},
    {k_DcsGroup_Vosk | k_DcsDrive_WriteObject, "WriteObject",
     {{0, "index", UInt16}, {1, "subIndex", UInt8}, {2, "data", Void}, {3, "dataSize", UInt32, Hidden}},
     {{0, "errorCode", UInt32}, {1, "dataSize", UInt32}}},
    {k_DcsGroup_Vosk | k_DcsDrive_InitiateSegmentedWrite, "InitiateSegmentedWrite",
     {{0, "index", UInt16}, {1, "subIndex", UInt8}, {2, "dataSize", UInt32}},
     {{0, "errorCode", UInt32}}},
    {k_DcsGroup_Vosk | k_DcsDrive_SegmentedWrite, "SegmentedWrite",
     {{0, "controlByte", UInt8}, {1, "data", Void}},
     {{0, "errorCode", UInt32}, {1, "controlByte", UInt8}, {2, "dataWritten", UInt32}}},
    {k_DcsGroup_Vosk | k_DcsDrive_AbortTransfer, "AbortTransfer",
     {{0, "index", UInt16}, {1, "subIndex", UInt8}, {2, "abortCode", UInt32}},
     {}},
};

const CommandDefinition kDCSVoskNetworkManagementCommands[] = {
    {k_DcsGroup_Vosk | k_DcsDrive_SendNMTService, "SendNMTService",
     {{0, "commandSpecifier", UInt16}},
     {}},
};

const CommandDefinition kDCSVoskGeneralGatewayCommands[] = {
    {k_DcsGroup_Vosk | k_DcsDrive_SendCANFrame, "SendCANFrame",
     {{0, "cobId", UInt16}, {1, "length", UInt16}, {2, "data", Void}},
     {{0, "errorCode", UInt32}}},
    {k_DcsGroup_Vosk | k_DcsDrive_RequestCANFrame, "RequestCANFrame",
     {{0, "cobId", UInt16}, {1, "length", UInt16}},
     {{0, "errorCode", UInt32}, {1, "data", Void}}},
    {k_DcsGroup_Vosk | k_DcsDrive_ReadCANFrame, "ReadCANFrame",
     {{0, "cobId", UInt16}, {1, "length", UInt16}, {2, "timeout", UInt32}},
     {{0, "errorCode", UInt32}, {1, "data", Void}}},
};

const CommandDefinition kDCSVoskLayerSettingServicesCommands[] = {
    {k_DcsGroup_Vosk | k_DcsDrive_SendLSSFrame, "SendLSSFrame",
     {{0, "data", Void}},
     {{0, "errorCode", UInt32}}},
    {k_DcsGroup_Vosk | k_DcsDrive_ReadLSSFrame, "ReadLSSFrame",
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
