#include "catalogue/Command_I_USB.h"
// A table laid out by hand.
// clang-format off

#include "catalogue/CatalogueTable.h"

namespace arvo {
namespace {

using namespace catalogue_terms;

const CommandDefinition kCommands[] = {
    {0x20001, "USB WriteData",
     {{0, "data", Void}},
     {{0, "nbOfBytesWritten", UInt32, Hidden}}},
    {0x20002, "USB ReadData",
     {{0, "nbOfBytesToRead", UInt32, NotVisible}},
     {{0, "data", Void}}},
    {0x20010, "USB_Rescan",
     {},
     {}},
    {0x20011, "USB_Reload",
     {{0, "vendorId", UInt16}, {1, "productId", UInt16}},
     {}},
    // The FTDI bridge's EEPROM; texts are zero-terminated byte strings.
    {0x21001, "USB ReadEeprom",
     {},
     {{0, "vendorId", UInt16}, {1, "productId", UInt16}, {2, "manufacturer", Void}, {3, "description", Void},
      {4, "serialNumber", Void}, {5, "virtualComPort", UInt8}}},
    {0x21002, "USB ProgramEeprom",
     {{0, "vendorId", UInt16}, {1, "productId", UInt16}, {2, "manufacturer", Void}, {3, "description", Void},
      {4, "serialNumber", Void}, {5, "virtualComPort", UInt32}},
     {}},
};

}  // namespace

CCommand_I_USB::CCommand_I_USB(uint32_t id)
{
    InitCommand(id);
}

bool CCommand_I_USB::InitCommand(uint32_t id)
{
    ResetToInterfaceLayer();
    return DefineFromTable(*this, id, kCommands);
}

}  // namespace arvo
