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
    return InitEsmCommandDefaults(command);
}

bool CCommand_DCS::InitChangeEsmStateDefaults(CCommandRoot& command)
{
    return InitChangeEsmStateCommandDefaults(command);
}

bool CCommand_DCS::InitGetEsmStateDefaults(CCommandRoot& command)
{
    return InitGetEsmStateCommandDefaults(command);
}

}  // namespace arvo
