#include "catalogue/Command_DCS_Zelta.h"
// A table laid out by hand.
// clang-format off

#include "catalogue/CatalogueTable.h"
#include "core/DeviceCommandIds.h"

namespace arvo {
namespace {

using namespace catalogue_terms;

const CommandDefinition kCommands[] = {
    {k_DcsGroup_Zelta | k_DcsArvo_ReadObject, "ReadObject",
     {{0, "nodeId", UInt8}, {1, "index", UInt16}, {2, "subIndex", UInt8},
      {3, "objectLength", UInt32, Hidden}},
     {{0, "errorCode", UInt32}, {1, "data", Void}},
     {{false, 0, 8, 1}}},
    {k_DcsGroup_Zelta | k_DcsArvo_WriteObject, "WriteObject",
     {{0, "nodeId", UInt8}, {1, "index", UInt16}, {2, "subIndex", UInt8}, {3, "data", Void},
      {4, "objectLength", UInt32, Hidden}},
     {{0, "errorCode", UInt32}},
     {{false, 0, 8, 1}}},
    {k_DcsGroup_Zelta | k_DcsArvo_InitiateSegmentedRead, "InitiateSegmentedRead",
     {{0, "nodeId", UInt8}, {1, "index", UInt16}, {2, "subIndex", UInt8}},
     {{0, "errorCode", UInt32}, {1, "objectDataLength", UInt32}},
     {{false, 0, 8, 1}}},
    {k_DcsGroup_Zelta | k_DcsArvo_InitiateSegmentedWrite, "InitiateSegmentedWrite",
     {{0, "nodeId", UInt8}, {1, "index", UInt16}, {2, "subIndex", UInt8}, {3, "objectLength", UInt32}},
     {{0, "errorCode", UInt32}},
     {{false, 0, 8, 1}}},
    {k_DcsGroup_Zelta | k_DcsArvo_SegmentRead, "SegmentRead",
     {{0, "controlByte", UInt8}, {1, "dummyByte", UInt8}},
     {{0, "errorCode", UInt32}, {1, "length", UInt8}, {2, "controlByte", UInt8}, {3, "data", Void},
      {4, "dummyByte", UInt8}}},
    {k_DcsGroup_Zelta | k_DcsArvo_SegmentWrite, "SegmentWrite",
     {{0, "length", UInt8}, {1, "controlByte", UInt8}, {2, "data", Void}, {3, "dummyByte", UInt8}},
     {{0, "errorCode", UInt32}, {1, "lengthWritten", UInt8}, {2, "controlByte", UInt8}}},
    {k_DcsGroup_Zelta | k_DcsArvo_AbortSegmentedTransfer, "AbortSegmentedTransfer",
     {{0, "nodeId", UInt8, Hidden}, {1, "index", UInt16}, {2, "subIndex", UInt8},
      {3, "abortCode", UInt32}},
     {},
     {{false, 0, 8, 1}}},
};

}  // namespace

CCommand_DCS_Zelta::CCommand_DCS_Zelta(uint32_t id)
{
    InitCommand(id);
}

bool CCommand_DCS_Zelta::InitCommand(uint32_t id)
{
    ResetToDeviceLayer();
    return DefineFromTable(*this, id, kCommands);
}

}  // namespace arvo
