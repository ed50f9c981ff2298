#include "catalogue/Command_I_Socket.h"
// A table laid out by hand.
// clang-format off

#include "catalogue/CatalogueTable.h"
#include "core/InterfaceCommandIds.h"

namespace arvo {
namespace {

using namespace catalogue_terms;

const CommandDefinition kCommands[] = {
    {k_Interface_SocketWriteFrame, "writeSocketFrame",
     {{0, "length", UInt32}, {1, "data", Void}},
     {{0, "lengthWritten", UInt32}}},
    {k_Interface_SocketReadFrame, "readSocketFrame",
     {{0, "length", UInt32}},
     {{0, "lengthRead", UInt32}, {1, "data", Void}}},
};

}  // namespace

CCommand_I_Socket::CCommand_I_Socket(uint32_t id)
{
    InitCommand(id);
}

bool CCommand_I_Socket::InitCommand(uint32_t id)
{
    ResetToInterfaceLayer();
    return DefineFromTable(*this, id, kCommands);
}

}  // namespace arvo
