#include "catalogue/Command_PS_DravoSerialV2.h"
// A table laid out by hand.
// clang-format off

#include "catalogue/CatalogueTable.h"
#include "core/ProtocolStackCommandIds.h"

namespace arvo {
namespace {

using namespace catalogue_terms;

const CommandDefinition kPSDravoSerialV2Commands[] = {
    {k_Command_DravoSerialV2Protocol, "Dravo Serial V2 Protocol",
     {{0, "OpCode", UInt8}, {1, "Len", UInt8}, {2, "Data", Void}, {3, "Crc", UInt16, NotEditable},
      {4, "KeepLock", UInt8, Hidden}},
     {{0, "OpCode", UInt8}, {1, "Len", UInt8}, {2, "Data", Void}, {3, "Crc", UInt16}}},
    {k_Command_DravoSerialV2AbortProtocol, "Dravo Serial V2 Abort Protocol",
     {},
     {}},
};

}  // namespace

CCommand_PS_DravoSerialV2::CCommand_PS_DravoSerialV2() = default;

bool CCommand_PS_DravoSerialV2::InitCommand(uint32_t id)
{
    ResetToProtocolLayer();
    return DefineFromTable(*this, id, kPSDravoSerialV2Commands);
}

}  // namespace arvo
