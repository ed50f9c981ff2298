#include "catalogue/Command_I_USB.h"
// A table laid out by hand.
// clang-format off

#include "catalogue/CatalogueTable.h"
#include "core/InterfaceCommandIds.h"

namespace arvo {
namespace {

using namespace catalogue_terms;

const CommandDefinition kIUSBCommands[] = {
    {k_Interface_UsbWriteData, "USB WriteData",
     {{0, "data", Void}},
     {{0, "nbOfBytesWritten", UInt32, Hidden}}},
    {k_Interface_UsbReadData, "USB ReadData",
     {{0, "nbOfBytesToRead", UInt32, NotVisible}},
     {{0, "data", Void}}},
    {k_Interface_UsbRescan, "USB_Rescan",
     {},
     {}},
    {k_Interface_UsbReload, "USB_Reload",
     {{0, "vendorId", UInt16}, {1, "productId", UInt16}},
     {}},
    // The FTDI bridge's EEPROM; texts are zero-terminated byte strings.
    {k_Interface_UsbReadEeprom, "USB ReadEeprom",
     {},
     {{0, "vendorId", UInt16}, {1, "productId", UInt16}, {2, "manufacturer", Void}, {3, "description", Void},
      {4, "serialNumber", Void}, {5, "virtualComPort", UInt8}}},
    {k_Interface_UsbProgramEeprom, "USB ProgramEeprom",
     {{0, "vendorId", UInt16}, {1, "productId", UInt16}, {2, "manufacturer", Void}, {3, "description", Void},
      {4, "serialNumber", Void}, {5, "virtualComPort", UInt32}},
     {}},
    // The USB-to-SPI bridge's own commands; every block is a byte block of at most 60 bytes.
    {k_Interface_McpSendAccessPassword, "MCP SendAccessPassword",
     {{0, "password", Void, Normal, 1, kSecret}},
     {}},
    {k_Interface_McpWriteNvramSettings, "MCP WriteNvramSettings",
     {{0, "chipSettings", Void}, {1, "spiSettings", Void}, {2, "usbKeyParameters", Void},
      {3, "productName", Void}, {4, "manufacturerName", Void}},
     {}},
    {k_Interface_McpReadNvramSettings, "MCP ReadNvramSettings",
     {},
     {{0, "chipSettings", Void}, {1, "spiSettings", Void}, {2, "usbKeyParameters", Void},
      {3, "productName", Void}, {4, "manufacturerName", Void}}},
    {k_Interface_McpWriteSpiSettings, "MCP WriteSpiSettings",
     {{0, "spiSettings", Void}},
     {}},
    {k_Interface_McpReadSpiSettings, "MCP ReadSpiSettings",
     {},
     {{0, "spiSettings", Void}}},
    {k_Interface_McpWriteChipSettings, "MCP WriteChipSettings",
     {{0, "chipSettings", Void}},
     {}},
    {k_Interface_McpReadChipSettings, "MCP ReadChipSettings",
     {},
     {{0, "chipSettings", Void}}},
    {k_Interface_McpWriteGpioDirections, "MCP WriteGpioDirections",
     {{0, "gpioDirections", Void}},
     {}},
    {k_Interface_McpReadGpioDirections, "MCP ReadGpioDirections",
     {},
     {{0, "gpioDirections", Void}}},
    {k_Interface_McpWriteGpioValues, "MCP WriteGpioValues",
     {{0, "gpioValues", Void}},
     {}},
    {k_Interface_McpReadGpioValues, "MCP ReadGpioValues",
     {},
     {{0, "gpioValues", Void}}},
    {k_Interface_McpTransferSpiData, "MCP TransferSpiData",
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
