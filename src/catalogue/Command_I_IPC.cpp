#include "catalogue/Command_I_IPC.h"
// A table laid out by hand.
// clang-format off

#include "catalogue/CatalogueTable.h"

namespace arvo {
namespace {

using namespace catalogue_terms;

const CommandDefinition kIIPCCommands[] = {
    {0x60001, "IPC WriteData",
     {{0, "data", Void}},
     {{0, "nbOfBytesWritten", UInt32, Hidden}}},
    {0x60002, "IPC ReadData",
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
