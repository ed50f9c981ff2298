#include "catalogue/Command_I_IPC.h"
// A table laid out by hand.
// clang-format off

#include "catalogue/CatalogueTable.h"
#include "core/InterfaceCommandIds.h"

namespace arvo {
namespace {

using namespace catalogue_terms;

const CommandDefinition kIIPCCommands[] = {
    {k_Interface_IpcWriteData, "IPC WriteData",
     {{0, "data", Void}},
     {{0, "nbOfBytesWritten", UInt32, Hidden}}},
    {k_Interface_IpcReadData, "IPC ReadData",
     {{0, "nbOfBytesToRead", UInt32, NotVisible}},
     {{0, "data", Void}}},
};

}  // namespace

CCommand_I_IPC::CCommand_I_IPC(uint32_t id)
{
    InitCommand(id);
}

bool CCommand_I_IPC::InitCommand(uint32_t id)
{
    ResetToInterfaceLayer();
    return DefineFromTable(*this, id, kIIPCCommands);
}

}  // namespace arvo
