#include "catalogue/Command_I_TwinCAT.h"
// A table laid out by hand.
// clang-format off

#include "catalogue/CatalogueTable.h"
#include "core/InterfaceCommandIds.h"

namespace arvo {
namespace {

using namespace catalogue_terms;

const CommandDefinition kITwinCATCommands[] = {
    {k_Interface_TwinCatWriteFrame, "writeTwinCatFrame",
     {{0, "address", UInt16}, {1, "index", UInt32}, {2, "subIndex", UInt32}, {3, "length", UInt32},
      {4, "data", Void}},
     {{0, "lengthWritten", UInt32}}},
    {k_Interface_TwinCatReadFrame, "readTwinCatFrame",
     {{0, "address", UInt16}, {1, "index", UInt32}, {2, "subIndex", UInt32}, {3, "length", UInt32}},
     {{0, "lengthRead", UInt32}, {1, "data", Void}}},
};

}  // namespace

CCommand_I_TwinCAT::CCommand_I_TwinCAT(uint32_t id)
{
    InitCommand(id);
}

bool CCommand_I_TwinCAT::InitCommand(uint32_t id)
{
    ResetToInterfaceLayer();
    return DefineFromTable(*this, id, kITwinCATCommands);
}

}  // namespace arvo
