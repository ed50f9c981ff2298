#include "catalogue/CatalogueTable.h"

#include "core/CommandRoot.h"

#include <array>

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

void WriteZeroValue(CCommandRoot& command, bool isReturnValue, uint32_t index, uint8_t widthBits)
{
    static constexpr std::array<uint8_t, 8> kZeros{};
    const uint32_t length = widthBits / 8u;
    const void* bytes = length == 0 ? nullptr : kZeros.data();
    if (isReturnValue) {
        command.SetReturnParameterData(static_cast<int32_t>(index), bytes, length);
    } else {
        command.SetParameterData(static_cast<int32_t>(index), bytes, length);
    }
}

}  // namespace arvo
