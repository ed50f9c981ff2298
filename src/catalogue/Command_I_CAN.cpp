#include "catalogue/Command_I_CAN.h"
// A table laid out by hand.
// clang-format off

#include "catalogue/CatalogueTable.h"
#include "core/InterfaceCommandIds.h"

namespace arvo {
namespace {

using namespace catalogue_terms;

const CommandDefinition kICANCommands[] = {
    {k_Interface_CanTransmitFrame, "Transmit CAN-Frame",
     {{0, "cobId", UInt32}, {1, "rtr", Bool}, {2, "dlc", UInt8}, {3, "data", Void, Buffer, 8}},
     {}},
    {k_Interface_CanReceiveFrame, "Receive CAN-Frame",
     {},
     {{0, "cobId", UInt32}, {1, "rtr", Bool}, {2, "dlc", UInt8}, {3, "data", Void, Buffer, 8}}},
    {k_Interface_CanReceiveFrameFiltered, "Receive CAN-Frame",
     {{0, "cobIdFilter", UInt32, NotVisible}, {1, "rtrFilter", Bool, NotVisible}},
     {{0, "cobId", UInt32}, {1, "rtr", Bool}, {2, "dlc", UInt8}, {3, "data", Void, Buffer, 8}}},
    {k_Interface_CanTransmitFrameEx, "Transmit CAN-FrameEx",
     {{0, "cobId", UInt32}, {1, "rtr", Bool}, {2, "dlc", UInt8}, {3, "data", Void, Buffer, 8}},
     {}},
    {k_Interface_CanReceiveFrameEx, "Receive CAN-FrameEx",
     {},
     {{0, "cobId", UInt32}, {1, "rtr", Bool}, {2, "dlc", UInt8}, {3, "data", Void, Buffer, 8}}},
    {k_Interface_CanReceiveFrameFilteredEx, "Receive CAN-FrameEx",
     {{0, "cobIdFilter", UInt32, NotVisible}, {1, "rtrFilter", Bool, NotVisible}},
     {{0, "cobId", UInt32}, {1, "rtr", Bool}, {2, "dlc", UInt8}, {3, "data", Void, Buffer, 8}}},
};

}  // namespace

CCommand_I_CAN::CCommand_I_CAN(uint32_t id)
{
    InitCommand(id);
}

bool CCommand_I_CAN::InitCommand(uint32_t id)
{
    ResetToInterfaceLayer();
    return DefineFromTable(*this, id, kICANCommands);
}

void CCommand_I_CAN::InitParameterValues()
{
    WriteZeroValue(*this, false, 0, 32);
    WriteZeroValue(*this, false, 1, 32);
    InitReturnValues();
}

void CCommand_I_CAN::InitReturnValues()
{
    WriteZeroValue(*this, true, 0, 32);
    WriteZeroValue(*this, true, 1, 32);
    WriteZeroValue(*this, true, 2, 8);
    WriteZeroValue(*this, true, 3, 0);
}

}  // namespace arvo
