#include "catalogue/Command_PS_CANopen.h"
// A table laid out by hand.
// clang-format off

#include "catalogue/CatalogueTable.h"
#include "core/ProtocolStackCommandIds.h"

namespace arvo {
namespace {

using namespace catalogue_terms;

const CommandDefinition kPSCANopenCommands[] = {
    {k_Command_CANopenInitiateSdoDownload, "Initiate SDO Download",
     {{0, "cobId Client->Server", UInt32}, {1, "cobId Server->Client", UInt32, NotVisible},
      {2, "expeditedTransfer", Bool}, {3, "sizeIndicated", Bool}, {4, "nonValidNbOfBytes", UInt8},
      {5, "index", UInt16}, {6, "subIndex", UInt8}, {7, "data", Void, Buffer, 4}},
     {{0, "cobId Server->Client", UInt32}, {1, "index", UInt16, Hidden}, {2, "subIndex", UInt8, Hidden},
      {3, "abortCode", UInt32}},
     {{false, 2, 32, 1}}},
    {k_Command_CANopenDownloadSdoSegment, "Download SDO Segment",
     {{0, "cobId Client->Server", UInt32}, {1, "cobId Server->Client", UInt32, NotVisible},
      {2, "toggle", Bool}, {3, "nonValidNbOfBytes", UInt8}, {4, "noMoreSegments", Bool},
      {5, "segData", Void, Buffer, 7}},
     {{0, "cobId Server->Client", UInt32}, {1, "toggle", Bool}, {2, "abortCode", UInt32}},
     {{false, 2, 32, 1}, {true, 1, 32, 1}}},
    {k_Command_CANopenInitiateSdoUpload, "Initiate SDO Upload",
     {{0, "cobId Client->Server", UInt32}, {1, "cobId Server->Client", UInt32, NotVisible},
      {2, "index", UInt16}, {3, "subIndex", UInt8}},
     {{0, "cobId Server->Client", UInt32}, {1, "expeditedTransfer", Bool}, {2, "sizeIndicated", Bool},
      {3, "nonValidNbOfBytes", UInt8}, {4, "index", UInt16, Hidden}, {5, "subIndex", UInt8, Hidden},
      {6, "data", Void, Buffer, 4}, {7, "abortCode", UInt32}},
     {{true, 1, 32, 1}}},
    {k_Command_CANopenUploadSdoSegment, "Upload SDO Segment",
     {{0, "cobId Client->Server", UInt32}, {1, "cobId Server->Client", UInt32, NotVisible},
      {2, "toggle", Bool}},
     {{0, "cob-Id Server->Client", UInt32}, {1, "toggle", Bool}, {2, "nonValidNbOfBytes", UInt8},
      {3, "noMoreSegments", Bool}, {4, "segData", Void, Buffer, 7}, {5, "abortCode", UInt32}},
     {{false, 2, 32, 1}, {true, 1, 32, 1}}},
    {k_Command_CANopenAbortSdoTransfer, "Abort SDO Transfer",
     {{0, "cobId Client->Server", UInt32}, {1, "index", UInt16}, {2, "subIndex", UInt8},
      {3, "abortCode", UInt32}},
     {}},
    {k_Command_CANopenNetworkIndication, "Network Indication",
     {{0, "cobId Client->Server", UInt32}, {1, "cobId Server->Client", UInt32, NotVisible},
      {2, "targetNetworkId", UInt16}, {3, "targetNodeId", UInt8}},
     {{0, "cobId Server->Client", UInt32}, {1, "targetNetworkId", UInt16}, {2, "targetNodeId", UInt8},
      {3, "abortCode", UInt32}}},
    {k_Command_CANopenSendNmtService, "Send NMT Service",
     {{0, "commandSpecifier", UInt8}, {1, "nodeId", UInt8}},
     {}},
    {k_Command_CANopenSendCanFrame, "Send CAN Frame",
     {{0, "cobId", UInt32}, {1, "length", UInt8}, {2, "data", Void}},
     {}},
    {k_Command_CANopenRequestCanFrame, "Request CAN Frame",
     {{0, "cobId", UInt32}, {1, "length", UInt8}},
     {{0, "data", Void}}},
    {k_Command_CANopenReadCanFrame, "Read CAN Frame",
     {{0, "cobId", UInt32}, {1, "length", UInt8}, {2, "timeout", UInt32}},
     {{0, "data", Void}}},
    {k_Command_CANopenSendLssFrame, "Send LSS Frame",
     {{0, "data", Void}},
     {}},
    {k_Command_CANopenReadLssFrame, "Read LSS Frame",
     {{0, "timeout", UInt16}},
     {{0, "data", Void}},
     {{false, 0, 16, 100}}},
    {k_Command_CANopenCleanupCommunication, "Cleanup Communication",
     {{0, "cleanupCanPassive", Bool}},
     {}},
};

}  // namespace

CCommand_PS_CANopen::CCommand_PS_CANopen() = default;

bool CCommand_PS_CANopen::InitCommand(uint32_t id)
{
    ResetToProtocolLayer();
    return DefineFromTable(*this, id, kPSCANopenCommands);
}

}  // namespace arvo
