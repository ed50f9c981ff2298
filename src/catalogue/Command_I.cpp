#include "catalogue/Command_I.h"
// A table laid out by hand.
// clang-format off

#include "catalogue/CatalogueTable.h"
#include "core/Layer.h"

#include <utility>

namespace arvo {

CCommand_I::CCommand_I()
{
    ResetToInterfaceLayer();
}

CCommand_I::~CCommand_I() = default;

void CCommand_I::SetCommand(std::string name, uint32_t id)
{
    CCommandRoot::SetCommand(std::move(name), k_Layer_Interface, id);
}

void CCommand_I::ResetToInterfaceLayer()
{
    ResetCommandToLayer(*this, k_Layer_Interface);
}

}  // namespace arvo
