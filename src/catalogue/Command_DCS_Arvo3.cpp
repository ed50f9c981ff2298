#include "catalogue/Command_DCS_Arvo3.h"
// A table laid out by hand.
// clang-format off

#include "catalogue/CatalogueTable.h"
#include "core/DeviceCommandIds.h"

namespace arvo {
namespace {

using namespace catalogue_terms;

const CommandDefinition kDCSArvo3ObjectDictionaryCommands[] = {
    {k_DcsGroup_Arvo3 | k_DcsEsc_ReadObject, "ReadObject",
     {{0, "index", UInt16}, {1, "subIndex", UInt8}, {2, "dataSize", UInt32, Hidden}},
     {{0, "errorCode", UInt32}, {1, "data", Void}}},
    {k_DcsGroup_Arvo3 | k_DcsEsc_WriteObject, "WriteObject",
     {{0, "index", UInt16}, {1, "subIndex", UInt8}, {2, "data", Void}, {3, "dataSize", UInt32, Hidden}},
     {{0, "errorCode", UInt32}, {1, "dataSize", UInt32}}},
    {k_DcsGroup_Arvo3 | k_DcsEsc_InitiateSegmentedRead, "InitiateSegmentedRead",
     {{0, "index", UInt16}, {1, "subIndex", UInt8}, {2, "dataSize", UInt32}},
     {{0, "errorCode", UInt32}, {1, "completeSize", UInt32}, {2, "dataRead", UInt32}, {3, "data", Void}}},
    {k_DcsGroup_Arvo3 | k_DcsEsc_InitiateSegmentedWrite, "InitiateSegmentedWrite",
     {{0, "index", UInt16}, {1, "subIndex", UInt8}, {2, "completeSize", UInt32},
      {3, "dataSize", UInt32}, {4, "data", Void}},
     {{0, "errorCode", UInt32}, {1, "dataSizeMax", UInt32}, {2, "dataWritten", UInt32}}},
    {k_DcsGroup_Arvo3 | k_DcsEsc_SegmentRead, "SegmentRead",
     {{0, "toggle", Bool}, {1, "dataSize", UInt32}},
     {{0, "errorCode", UInt32}, {1, "moreSegments", Bool}, {2, "dataRead", UInt32}, {3, "data", Void}}},
    {k_DcsGroup_Arvo3 | k_DcsEsc_SegmentWrite, "SegmentWrite",
     {{0, "toggle", Bool}, {1, "moreSegments", Bool}, {2, "dataSize", UInt32}, {3, "data", Void}},
     {{0, "errorCode", UInt32}, {1, "dataWritten", UInt32}, {2, "dataSizeMax", UInt32}}},
    {k_DcsGroup_Arvo3 | k_DcsEsc_AbortTransfer, "AbortTransfer",
     {{0, "index", UInt16}, {1, "subIndex", UInt8}, {2, "abortCode", UInt32}},
     {}},
};

const CommandDefinition kRegisterCommands[] = {
    {k_DcsGroup_Arvo3 | k_DcsEsc_ReadRegister, "ReadRegister",
     {{0, "address", UInt16}, {1, "length", UInt16}},
     {{0, "errorCode", UInt32}, {1, "lengthRead", UInt16}, {2, "data", Void}}},
    {k_DcsGroup_Arvo3 | k_DcsEsc_WriteRegister, "WriteRegister",
     {{0, "address", UInt16}, {1, "length", UInt16}, {2, "data", Void}},
     {{0, "errorCode", UInt32}, {1, "lengthWritten", UInt16}}},
};

const CommandDefinition kStateMachineCommands[] = {
    {k_DcsGroup_Arvo3 | k_DcsEsc_InitEsm, "Init ESM",
     {{0, "vendorId", UInt32}, {1, "productCode", UInt32}, {2, "revisionNo", UInt32},
      {3, "sm MBoxOut", UInt64}, {4, "sm MBoxIn", UInt64}, {5, "sm Outputs", UInt64},
      {6, "sm Inputs", UInt64}, {7, "fmmu 0", Void}, {8, "fmmu 1", Void}},
     {{0, "errorCode", UInt32}}},
    {k_DcsGroup_Arvo3 | k_DcsEsc_ChangeEsmState, "Change ESM State",
     {{0, "state", UInt16}},
     {{0, "errorCode", UInt32}}},
};

}  // namespace

CCommand_DCS_Arvo3::CCommand_DCS_Arvo3(uint32_t id)
{
    InitCommand(id);
}

bool CCommand_DCS_Arvo3::InitCommand(uint32_t id)
{
    ResetToDeviceLayer();
    return InitObjectDictionaryCommand(id) ||
           InitRegisterCommand(id) ||
           InitStateMachineCommand(id);
}

bool CCommand_DCS_Arvo3::InitObjectDictionaryCommand(uint32_t id)
{
    return DefineFromTable(*this, id, kDCSArvo3ObjectDictionaryCommands);
}

bool CCommand_DCS_Arvo3::InitRegisterCommand(uint32_t id)
{
    return DefineFromTable(*this, id, kRegisterCommands);
}

bool CCommand_DCS_Arvo3::InitStateMachineCommand(uint32_t id)
{
    if (!DefineFromTable(*this, id, kStateMachineCommands)) {
        return false;
    }
    // The state-machine commands share their initial values with the application layer's.
    switch (id) {
    case k_DcsGroup_Arvo3 | k_DcsEsc_InitEsm:
        return InitEsmDefaults(*this);
    case k_DcsGroup_Arvo3 | k_DcsEsc_ChangeEsmState:
        return InitChangeEsmStateDefaults(*this);
    default:
        return true;
    }
}

}  // namespace arvo
