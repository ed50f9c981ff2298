#include "catalogue/Command_DCS.h"
// A table laid out by hand.
// clang-format off

#include "catalogue/CatalogueTable.h"
#include "core/Layer.h"

#include <utility>

namespace arvo {

CCommand_DCS::~CCommand_DCS() = default;

void CCommand_DCS::SetCommand(std::string name, uint32_t id)
{
    CCommandRoot::SetCommand(std::move(name), k_Layer_Device, id);
}

void CCommand_DCS::ResetToDeviceLayer()
{
    ResetCommandToLayer(*this, k_Layer_Device);
}

bool CCommand_DCS::InitEsmDefaults(CCommandRoot& command)
{
    for (uint32_t index : {0u, 1u, 2u}) {
        WriteZeroValue(command, false, index, 32);
    }
    for (uint32_t index : {3u, 4u, 5u, 6u, 9u}) {
        WriteZeroValue(command, false, index, 64);
    }
    for (uint32_t index : {7u, 8u}) {
        WriteZeroValue(command, false, index, 0);
    }
    WriteZeroValue(command, true, 0, 32);
    return true;
}

bool CCommand_DCS::InitChangeEsmStateDefaults(CCommandRoot& command)
{
    WriteZeroValue(command, false, 0, 16);
    WriteZeroValue(command, true, 0, 32);
    return true;
}

bool CCommand_DCS::InitGetEsmStateDefaults(CCommandRoot& command)
{
    WriteZeroValue(command, true, 0, 16);
    WriteZeroValue(command, true, 1, 32);
    return true;
}

}  // namespace arvo
