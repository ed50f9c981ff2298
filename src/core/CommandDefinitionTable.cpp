#include "core/CommandDefinitionTable.h"

#include "core/CommandRoot.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace arvo {

namespace {

void DefineArgument(CCommandRoot& command, const ParameterDefinition& parameter)
{
    const auto index = static_cast<int32_t>(parameter.index);
    switch (parameter.kind) {
    case ParameterKind::Normal:
        command.AddParameter(index, parameter.name, parameter.typeCode);
        break;
    case ParameterKind::Hidden:
        command.AddParameterEx(index, parameter.name, parameter.typeCode, false, false);
        break;
    case ParameterKind::NotVisible:
        command.AddParameterEx(index, parameter.name, parameter.typeCode, false, true);
        break;
    case ParameterKind::NotEditable:
        command.AddParameterEx(index, parameter.name, parameter.typeCode, true, false);
        break;
    case ParameterKind::Buffer:
        command.AddBufferParameter(index, parameter.name, parameter.elementCount);
        break;
    }
    if (parameter.sensitive) {
        if (CParameter* defined = command.GetParameter(index)) {
            defined->SetSensitive(true);
        }
    }
}

// A return value is never editable, so NotEditable is the plain return value and NotVisible
// the hidden one: the two flags that a return value has are the same either way.
void DefineReturnValue(CCommandRoot& command, const ParameterDefinition& parameter)
{
    const auto index = static_cast<int32_t>(parameter.index);
    switch (parameter.kind) {
    case ParameterKind::Normal:
    case ParameterKind::NotEditable:
        command.AddReturnParameter(index, parameter.name, parameter.typeCode);
        break;
    case ParameterKind::Hidden:
    case ParameterKind::NotVisible:
        command.AddHiddenReturnParameter(index, parameter.name, parameter.typeCode);
        break;
    case ParameterKind::Buffer:
        command.AddBufferReturnParameter(index, parameter.name, parameter.elementCount);
        break;
    }
    if (parameter.sensitive) {
        if (CReturnParameter* defined = command.GetReturnParameter(index)) {
            defined->SetSensitive(true);
        }
    }
}

}  // namespace

const CommandDefinition* FindCommandDefinition(std::span<const CommandDefinition> table, uint32_t id)
{
    const auto row = std::find_if(table.begin(), table.end(),
                                  [id](const CommandDefinition& definition) { return definition.id == id; });
    return row == table.end() ? nullptr : &*row;
}

void WriteInitialValue(CCommandRoot& command, const InitialValue& value)
{
    // Least significant byte first, whatever the machine's order, so that a table reads the same
    // everywhere; the parameter then keeps its bytes in its own order, as every value does.
    std::array<uint8_t, 8> widthBytes{};
    const uint8_t* bytes = nullptr;
    uint32_t length = 0;
    if (value.widthBits != 0) {
        length = std::min<uint32_t>(value.widthBits / 8u, widthBytes.size());
        for (uint32_t i = 0; i < length; ++i) {
            widthBytes[i] = static_cast<uint8_t>(value.value >> (8u * i));
        }
        bytes = widthBytes.data();
    } else if (value.bytes.size() != 0) {
        bytes = value.bytes.begin();
        length = static_cast<uint32_t>(value.bytes.size());
    }
    const auto index = static_cast<int32_t>(value.index);
    if (value.isReturnValue) {
        command.SetReturnParameterData(index, bytes, length);
    } else {
        command.SetParameterData(index, bytes, length);
    }
}

void DefineCommandFromTable(CCommandRoot& command, const CommandDefinition& definition)
{
    command.SetCommand(definition.name, command.GetLayer(), definition.id);
    for (const ParameterDefinition& argument : definition.arguments) {
        DefineArgument(command, argument);
    }
    for (const ParameterDefinition& returnValue : definition.returnValues) {
        DefineReturnValue(command, returnValue);
    }
    for (const InitialValue& value : definition.initialValues) {
        WriteInitialValue(command, value);
    }
    if (definition.initialValueStep != nullptr) {
        definition.initialValueStep(command);
    }
}

}  // namespace arvo
