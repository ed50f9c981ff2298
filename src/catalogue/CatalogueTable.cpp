#include "catalogue/CatalogueTable.h"

#include "core/CommandRoot.h"

namespace arvo {

void ResetCommandToLayer(CCommandRoot& command, int32_t layer)
{
    command.Reset();
    command.SetLayer(layer);
}

bool DefineFromTable(CCommandRoot& command, uint32_t id, std::span<const CommandDefinition> table)
{
    const CommandDefinition* definition = FindCommandDefinition(table, id);
    if (definition == nullptr) {
        return false;
    }
    DefineCommandFromTable(command, *definition);
    return true;
}

}  // namespace arvo
