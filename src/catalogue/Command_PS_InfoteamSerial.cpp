#include "catalogue/Command_PS_InfoteamSerial.h"
// A table laid out by hand.
// clang-format off

#include "catalogue/CatalogueTable.h"

namespace arvo {
namespace {

using namespace catalogue_terms;

const CommandDefinition kCommands[] = {
    {0x20001, "Infoteam Serial Protocol",
     {{0, "PackageSize", UInt32}, {1, "ChunkSize", UInt16}, {2, "LastChunkFlag", UInt8},
      {3, "Checksum", UInt32}, {4, "Data", Void}},
     {{0, "PackageSize", UInt32}, {1, "Checksum", UInt32}, {2, "Data", Void}}},
    {0x20002, "Infoteam Serial Protocol",
     {{0, "PackageSize", UInt32}, {1, "ChunkSize", UInt16}, {2, "LastChunkFlag", UInt8},
      {3, "Checksum", UInt32}, {4, "PackageType", UInt8}, {5, "OpCode", UInt8}, {6, "Data", Void},
      {7, "KeepLock", UInt8, Hidden}},
     {{0, "PackageSize", UInt32}, {1, "Checksum", UInt32}, {2, "PackageType", UInt8}, {3, "Data", Void}}},
    {0x20003, "Infoteam Serial Abort Protocol",
     {},
     {}},
    {0x20004, "Infoteam Serial Protocol SendChunk",
     {{0, "PackageSize", UInt32}, {1, "ChunkSize", UInt16}, {2, "LastChunkFlag", UInt8},
      {3, "Checksum", UInt32}, {4, "Data", Void}},
     {}},
    {0x20005, "Infoteam Serial Protocol ReceiveData",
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
