#include "catalogue/Command_PS.h"
// A table laid out by hand.
// clang-format off

#include "catalogue/CatalogueTable.h"
#include "core/Layer.h"

#include <utility>

namespace arvo {

CCommand_PS::CCommand_PS()
{
    ResetToProtocolLayer();
}

CCommand_PS::~CCommand_PS() = default;

void CCommand_PS::SetCommand(std::string name, uint32_t id)
{
    CCommandRoot::SetCommand(std::move(name), k_Layer_Protocol, id);
}

void CCommand_PS::ResetToProtocolLayer()
{
    ResetCommandToLayer(*this, k_Layer_Protocol);
}

}  // namespace arvo
