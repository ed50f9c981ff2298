#include "catalogue/Command_I_RS232.h"
// A table laid out by hand.
// clang-format off

#include "catalogue/CatalogueTable.h"
#include "core/InterfaceCommandIds.h"

namespace arvo {
namespace {

using namespace catalogue_terms;

const CommandDefinition kIRS232Commands[] = {
    {k_Interface_Rs232WriteData, "RS232 WriteData",
     {{0, "data", Void}},
     {{0, "nbOfBytesWritten", UInt32, Hidden}}},
    {k_Interface_Rs232ReadData, "RS232 ReadData",
     {{0, "nbOfBytesToRead", UInt32, NotVisible}},
     {{0, "data", Void}}},
};

}  // namespace

CCommand_I_RS232::CCommand_I_RS232(uint32_t id)
{
    InitCommand(id);
}

bool CCommand_I_RS232::InitCommand(uint32_t id)
{
    ResetToInterfaceLayer();
    return DefineFromTable(*this, id, kIRS232Commands);
}

}  // namespace arvo
