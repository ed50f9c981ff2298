#include "catalogue/Command_PS_DravoSerialV1.h"
// A table laid out by hand.
// clang-format off

#include "catalogue/CatalogueTable.h"
#include "core/ProtocolStackCommandIds.h"

namespace arvo {
namespace {

using namespace catalogue_terms;

const CommandDefinition kPSDravoSerialV1Commands[] = {
    {k_Command_DravoSerialV1Protocol, "Dravo Serial V1 Protocol",
     {{0, "OpCode", UInt8}, {1, "Len-1", UInt8}, {2, "Data", Void}, {3, "Crc", UInt16, NotEditable},
      {4, "KeepLock", UInt8, Hidden}},
     {{0, "OpCode", UInt8}, {1, "Len-1", UInt8}, {2, "Data", Void}, {3, "Crc", UInt16}}},
    {k_Command_DravoSerialV1SendFrame, "Dravo Serial V1 SendFrame",
     {{0, "OpCode", UInt8}, {1, "Len-1", UInt8}, {2, "Data", Void}, {3, "Crc", UInt16, NotEditable}},
     {}},
    {k_Command_DravoSerialV1AbortProtocol, "Dravo Serial V1 Abort Protocol",
     {},
     {}},
};

}  // namespace

CCommand_PS_DravoSerialV1::CCommand_PS_DravoSerialV1() = default;

bool CCommand_PS_DravoSerialV1::InitCommand(uint32_t id)
{
    ResetToProtocolLayer();
    return DefineFromTable(*this, id, kPSDravoSerialV1Commands);
}

}  // namespace arvo
