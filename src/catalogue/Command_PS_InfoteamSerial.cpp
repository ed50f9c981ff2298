#include "catalogue/Command_PS_InfoteamSerial.h"
// A table laid out by hand.
// clang-format off

#include "catalogue/CatalogueTable.h"
#include "core/ProtocolStackCommandIds.h"

namespace arvo {
namespace {

using namespace catalogue_terms;

const CommandDefinition kCommands[] = {
    {k_Command_InfoteamSerialProtocol, "Infoteam Serial Protocol",
     {{0, "PackageSize", UInt32}, {1, "ChunkSize", UInt16}, {2, "LastChunkFlag", UInt8},
      {3, "Checksum", UInt32}, {4, "Data", Void}},
     {{0, "PackageSize", UInt32}, {1, "Checksum", UInt32}, {2, "Data", Void}}},
    {k_Command_InfoteamSerialOpCodeProtocol, "Infoteam Serial Protocol",
     {{0, "PackageSize", UInt32}, {1, "ChunkSize", UInt16}, {2, "LastChunkFlag", UInt8},
      {3, "Checksum", UInt32}, {4, "PackageType", UInt8}, {5, "OpCode", UInt8}, {6, "Data", Void},
      {7, "KeepLock", UInt8, Hidden}},
     {{0, "PackageSize", UInt32}, {1, "Checksum", UInt32}, {2, "PackageType", UInt8}, {3, "Data", Void}}},
    {k_Command_InfoteamSerialAbortProtocol, "Infoteam Serial Abort Protocol",
     {},
     {}},
    {k_Command_InfoteamSerialSendChunk, "Infoteam Serial Protocol SendChunk",
     {{0, "PackageSize", UInt32}, {1, "ChunkSize", UInt16}, {2, "LastChunkFlag", UInt8},
      {3, "Checksum", UInt32}, {4, "Data", Void}},
     {}},
    {k_Command_InfoteamSerialReceiveData, "Infoteam Serial Protocol ReceiveData",
     {},
     {{0, "PackageSize", UInt32}, {1, "Checksum", UInt32}, {2, "Data", Void}}},
};

}  // namespace

CCommand_PS_InfoteamSerial::CCommand_PS_InfoteamSerial() = default;

bool CCommand_PS_InfoteamSerial::InitCommand(uint32_t id)
{
    ResetToProtocolLayer();
    return DefineFromTable(*this, id, kCommands);
}

void CCommand_PS_InfoteamSerial::InitReceiveDataValues()
{
    WriteZeroValue(*this, true, 0, 32);
    WriteZeroValue(*this, true, 1, 32);
    WriteZeroValue(*this, true, 2, 0);
}

}  // namespace arvo
