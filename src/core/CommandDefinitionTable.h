#pragma once

// The table form in which every command catalogue (application, device, protocol and interface
// layer) defines its commands: one static table per command class, one row per command id.
// A row is applied to a command object by DefineCommandFromTable; tables never hold behaviour.

#include <cstdint>
#include <initializer_list>
#include <span>

namespace arvo {

class CCommandRoot;

// How a parameter was defined: the flags that the defining operation gives it.
enum class ParameterKind : uint8_t {
    Normal,       // input: AddParameter (visible, editable); return: AddReturnParameter (visible)
    Hidden,       // input: AddParameterEx(visible 0, editable 0); return: AddHiddenReturnParameter
    NotVisible,   // input: AddParameterEx(visible 0, editable 1)
    NotEditable,  // input: AddParameterEx(visible 1, editable 0)
    Buffer,       // AddBufferParameter / AddBufferReturnParameter with elementCount elements (type Void)
};

// One argument or return value of a command definition.
struct ParameterDefinition {
    uint32_t index;     // position by which gateways and exports address it
    const char* name;   // exact text, irregular spellings included
    uint16_t typeCode;  // parameter type code (1 Bool .. 27 UInt64)
    ParameterKind kind = ParameterKind::Normal;
    uint32_t elementCount = 1;  // above 1 only where a table says so
    bool sensitive = false;     // a secret (password): traces, journals and XML show "***"
};

// An initial value other than zero / empty, written after all parameters are defined.
struct InitialValue {
    bool isReturnValue;  // false: argument list, true: return-value list
    uint32_t index;
    uint8_t widthBits;                          // 8, 16, 32 or 64; 0 writes the bytes below instead
    uint64_t value;                             // least significant byte first when written
    std::initializer_list<uint8_t> bytes = {};  // for Void / text parameters when widthBits is 0
};

// A shared initial-value step (the writes that commands of one shape share across catalogues and
// layers, such as the object-access and "Init ESM" shapes); indices the command lacks are skipped.
using InitialValueStep = bool (*)(CCommandRoot& command);

// One command of a catalogue table.
struct CommandDefinition {
    uint32_t id;
    const char* name;
    std::initializer_list<ParameterDefinition> arguments;
    std::initializer_list<ParameterDefinition> returnValues;
    std::initializer_list<InitialValue> initialValues = {};
    InitialValueStep initialValueStep = nullptr;  // runs after initialValues; none for most rows
};

// Finds the row of an id in one table; nullptr when the table does not know it.
const CommandDefinition* FindCommandDefinition(std::span<const CommandDefinition> table, uint32_t id);

// Applies a row to a command whose layer is already set: SetCommand(name, layer, id), the
// arguments and return values in index order, then the initial values and the row's shared
// initial-value step. The command is not reset.
void DefineCommandFromTable(CCommandRoot& command, const CommandDefinition& definition);

// Writes one initial value through the parameter's SetValue; an index the command lacks is skipped.
void WriteInitialValue(CCommandRoot& command, const InitialValue& value);

}  // namespace arvo
