#include "catalogue/Command_I_USB.h"
// A table laid out by hand.
// clang-format off

#include "catalogue/CatalogueTable.h"

namespace arvo {
namespace {

using namespace catalogue_terms;

const CommandDefinition kIUSBCommands[] = {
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
    // The USB-to-SPI bridge's own commands; every block is a byte block of at most 60 bytes.
    {0x23001, "MCP SendAccessPassword",
     {{0, "password", Void, Normal, 1, kSecret}},
     {}},
    {0x23002, "MCP WriteNvramSettings",
     {{0, "chipSettings", Void}, {1, "spiSettings", Void}, {2, "usbKeyParameters", Void},
      {3, "productName", Void}, {4, "manufacturerName", Void}},
     {}},
    {0x23003, "MCP ReadNvramSettings",
     {},
     {{0, "chipSettings", Void}, {1, "spiSettings", Void}, {2, "usbKeyParameters", Void},
      {3, "productName", Void}, {4, "manufacturerName", Void}}},
    {0x23004, "MCP WriteSpiSettings",
     {{0, "spiSettings", Void}},
     {}},
    {0x23005, "MCP ReadSpiSettings",
     {},
     {{0, "spiSettings", Void}}},
    {0x23006, "MCP WriteChipSettings",
     {{0, "chipSettings", Void}},
     {}},
    {0x23007, "MCP ReadChipSettings",
     {},
     {{0, "chipSettings", Void}}},
    {0x23008, "MCP WriteGpioDirections",
     {{0, "gpioDirections", Void}},
     {}},
    {0x23009, "MCP ReadGpioDirections",
     {},
     {{0, "gpioDirections", Void}}},
    {0x2300A, "MCP WriteGpioValues",
     {{0, "gpioValues", Void}},
     {}},
    {0x2300B, "MCP ReadGpioValues",
     {},
     {{0, "gpioValues", Void}}},
    {0x2300C, "MCP TransferSpiData",
     {{0, "data", Void}, {1, "nbOfBytesToRead", UInt32}},
     {{0, "nbOfBytesSent", UInt32}, {1, "data", Void}}},
};

}  // namespace

CCommand_I_USB::CCommand_I_USB(uint32_t id)
{
    InitCommand(id);
}

bool CCommand_I_USB::InitCommand(uint32_t id)
{
    ResetToInterfaceLayer();
    return DefineFromTable(*this, id, kIUSBCommands);
}

}  // namespace arvo
