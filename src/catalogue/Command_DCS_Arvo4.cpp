#include "catalogue/Command_DCS_Arvo4.h"
// A table laid out by hand.
// clang-format off

#include "catalogue/CatalogueTable.h"
#include "core/DeviceCommandIds.h"

namespace arvo {
namespace {

using namespace catalogue_terms;

const CommandDefinition kDCSArvo4ObjectDictionaryCommands[] = {
    {k_DcsGroup_Arvo4 | k_DcsDrive_ReadObject, "ReadObject",
     {{0, "index", UInt16}, {1, "subIndex", UInt8}, {2, "dataSize", UInt32, Hidden}},
     {{0, "errorCode", UInt32}, {1, "data", Void}}},
    {k_DcsGroup_Arvo4 | k_DcsDrive_InitiateSegmentedRead, "InitiateSegmentedRead",
     {{0, "index", UInt16}, {1, "subIndex", UInt8}, {2, "dataSize", UInt32, Hidden}},
     {{0, "errorCode", UInt32}, {1, "completeSize", UInt32}, {2, "dataRead", UInt32}, {3, "data", Void}}},
    {k_DcsGroup_Arvo4 | k_DcsDrive_SegmentedRead, "SegmentedRead",
     {{0, "controlByte", UInt8}, {1, "dataSize", UInt32}},
     {{0, "errorCode", UInt32}, {1, "controlByte", UInt8}, {2, "dataRead", UInt32}, {3, "data", Void}}},
    {k_DcsGroup_Arvo4 | k_DcsDrive_WriteObject, "WriteObject",
     {{0, "index", UInt16}, {1, "subIndex", UInt8}, {2, "data", Void}, {3, "dataSize", UInt32, Hidden}},
     {{0, "errorCode", UInt32}, {1, "dataSize", UInt32}}},
    {k_DcsGroup_Arvo4 | k_DcsDrive_InitiateSegmentedWrite, "InitiateSegmentedWrite",
     {{0, "index", UInt16}, {1, "subIndex", UInt8}, {2, "dataSize", UInt32}},
     {{0, "errorCode", UInt32}}},
    {k_DcsGroup_Arvo4 | k_DcsDrive_SegmentedWrite, "SegmentedWrite",
     {{0, "controlByte", UInt8}, {1, "data", Void}},
     {{0, "errorCode", UInt32}, {1, "controlByte", UInt8}, {2, "dataWritten", UInt32}}},
    {k_DcsGroup_Arvo4 | k_DcsDrive_AbortTransfer, "AbortTransfer",
     {{0, "index", UInt16}, {1, "subIndex", UInt8}, {2, "abortCode", UInt32}},
     {}},
};

const CommandDefinition kDCSArvo4NetworkManagementCommands[] = {
    {k_DcsGroup_Arvo4 | k_DcsDrive_SendNMTService, "SendNMTService",
     {{0, "nodeIdentifier", UInt16}, {1, "commandSpecifier", UInt16}},
     {}},
};

const CommandDefinition kDCSArvo4GeneralGatewayCommands[] = {
    {k_DcsGroup_Arvo4 | k_DcsDrive_SendCANFrame, "SendCANFrame",
     {{0, "cobId", UInt16}, {1, "length", UInt16}, {2, "data", Void}},
     {{0, "errorCode", UInt32}}},
    {k_DcsGroup_Arvo4 | k_DcsDrive_RequestCANFrame, "RequestCANFrame",
     {{0, "cobId", UInt16}, {1, "length", UInt16}},
     {{0, "errorCode", UInt32}, {1, "data", Void}}},
    {k_DcsGroup_Arvo4 | k_DcsDrive_ReadCANFrame, "ReadCANFrame",
     {{0, "cobId", UInt16}, {1, "length", UInt16}, {2, "timeout", UInt32}},
     {{0, "errorCode", UInt32}, {1, "data", Void}}},
};

const CommandDefinition kDCSArvo4LayerSettingServicesCommands[] = {
    {k_DcsGroup_Arvo4 | k_DcsDrive_SendLSSFrame, "SendLSSFrame",
     {{0, "data", Void}},
     {{0, "errorCode", UInt32}}},
    {k_DcsGroup_Arvo4 | k_DcsDrive_ReadLSSFrame, "ReadLSSFrame",
     {{0, "timeout", UInt16}},
     {{0, "errorCode", UInt32}, {1, "data", Void}},
     {{false, 0, 16, 10}}},
};

const CommandDefinition kDCSArvo4RegisterCommands[] = {
    {k_DcsGroup_Arvo4 | k_DcsDrive_ReadRegister, "ReadRegister",
     {{0, "address", UInt16}, {1, "length", UInt16}},
     {{0, "errorCode", UInt32}, {1, "lengthRead", UInt16}, {2, "data", Void}}},
    {k_DcsGroup_Arvo4 | k_DcsDrive_WriteRegister, "WriteRegister",
     {{0, "address", UInt16}, {1, "length", UInt16}, {2, "data", Void}},
     {{0, "errorCode", UInt32}, {1, "lengthWritten", UInt16}}},
};

const CommandDefinition kDCSArvo4StateMachineCommands[] = {
    {k_DcsGroup_Arvo4 | k_DcsDrive_InitEsm, "Init ESM",
     {{0, "vendorId", UInt32}, {1, "productCode", UInt32}, {2, "revisionNo", UInt32},
      {3, "sm MBoxOut", UInt64}, {4, "sm MBoxIn", UInt64}, {5, "sm Outputs", UInt64},
      {6, "sm Inputs", UInt64}, {7, "fmmu 0", Void}, {8, "fmmu 1", Void},
      {9, "eeprom BootStrap", UInt64}},
     {{0, "errorCode", UInt32}}},
    {k_DcsGroup_Arvo4 | k_DcsDrive_ChangeEsmState, "Change ESM State",
     {{0, "state", UInt16}},
     {{0, "errorCode", UInt32}}},
    {k_DcsGroup_Arvo4 | k_DcsDrive_GetEsmState, "Get ESM State",
     {},
     {{0, "state", UInt16}, {1, "errorCode", UInt32}}},
};

const CommandDefinition kFileCommands[] = {
    {k_DcsGroup_Arvo4 | k_DcsDrive_ReadFile, "ReadFile",
     {{0, "password", UInt32, Normal, 1, kSecret}, {1, "filename", Void}},
     {{0, "errorCode", UInt32}, {1, "data", Void}}},
    {k_DcsGroup_Arvo4 | k_DcsDrive_WriteFile, "WriteFile",
     {{0, "password", UInt32, Normal, 1, kSecret}, {1, "filename", Void}, {2, "data", Void}},
     {{0, "errorCode", UInt32}}},
    {k_DcsGroup_Arvo4 | k_DcsDrive_InitiateSegmentedWriteFile, "InitiateSegmentedWriteFile",
     {{0, "password", UInt32, Normal, 1, kSecret}, {1, "filename", Void}},
     {{0, "errorCode", UInt32}}},
    {k_DcsGroup_Arvo4 | k_DcsDrive_InitiateSegmentedReadFile, "InitiateSegmentedReadFile",
     {{0, "password", UInt32, Normal, 1, kSecret}, {1, "filename", Void}},
     {{0, "errorCode", UInt32}}},
    {k_DcsGroup_Arvo4 | k_DcsDrive_SegmentWriteFile, "SegmentWriteFile",
     {{0, "segmentNumber", UInt32}, {1, "moreSegments", Bool}, {2, "data", Void}},
     {{0, "errorCode", UInt32}, {1, "dataWritten", UInt32}, {2, "isBusy", Bool},
      {3, "progressInPermille", UInt32}}},
    {k_DcsGroup_Arvo4 | k_DcsDrive_SegmentReadFile, "SegmentReadFile",
     {{0, "segmentNumber", UInt32}},
     {{0, "errorCode", UInt32}, {1, "moreSegments", Bool}, {2, "data", Void}}},
};

}  // namespace

CCommand_DCS_Arvo4::CCommand_DCS_Arvo4(uint32_t id)
{
    InitCommand(id);
}

bool CCommand_DCS_Arvo4::InitCommand(uint32_t id)
{
    ResetToDeviceLayer();
    return InitObjectDictionaryCommand(id) ||
           InitNetworkManagementCommand(id) ||
           InitGeneralGatewayCommand(id) ||
           InitLayerSettingServicesCommand(id) ||
           InitRegisterCommand(id) ||
           InitStateMachineCommand(id) ||
           InitFileCommand(id);
}

bool CCommand_DCS_Arvo4::InitObjectDictionaryCommand(uint32_t id)
{
    return DefineFromTable(*this, id, kDCSArvo4ObjectDictionaryCommands);
}

bool CCommand_DCS_Arvo4::InitNetworkManagementCommand(uint32_t id)
{
    return DefineFromTable(*this, id, kDCSArvo4NetworkManagementCommands);
}

bool CCommand_DCS_Arvo4::InitGeneralGatewayCommand(uint32_t id)
{
    return DefineFromTable(*this, id, kDCSArvo4GeneralGatewayCommands);
}

bool CCommand_DCS_Arvo4::InitLayerSettingServicesCommand(uint32_t id)
{
    return DefineFromTable(*this, id, kDCSArvo4LayerSettingServicesCommands);
}

bool CCommand_DCS_Arvo4::InitRegisterCommand(uint32_t id)
{
    return DefineFromTable(*this, id, kDCSArvo4RegisterCommands);
}

bool CCommand_DCS_Arvo4::InitStateMachineCommand(uint32_t id)
{
    if (!DefineFromTable(*this, id, kDCSArvo4StateMachineCommands)) {
        return false;
    }
    // The state-machine commands share their initial values with the application layer's.
    switch (id) {
    case k_DcsGroup_Arvo4 | k_DcsDrive_InitEsm:
        return InitEsmDefaults(*this);
    case k_DcsGroup_Arvo4 | k_DcsDrive_ChangeEsmState:
        return InitChangeEsmStateDefaults(*this);
    case k_DcsGroup_Arvo4 | k_DcsDrive_GetEsmState:
        return InitGetEsmStateDefaults(*this);
    default:
        return true;
    }
}

bool CCommand_DCS_Arvo4::InitFileCommand(uint32_t id)
{
    return DefineFromTable(*this, id, kFileCommands);
}

}  // namespace arvo
