#include "core/Command_VCS.h"

#include "core/Layer.h"

#include <initializer_list>
#include <utility>

namespace arvo {

namespace {

void WriteInitialValues(CCommandRoot& command, std::initializer_list<InitialValue> values)
{
    for (const InitialValue& value : values) {
        WriteInitialValue(command, value);
    }
}

}  // namespace

CCommand_VCS::~CCommand_VCS() = default;

void CCommand_VCS::SetCommand(std::string name, uint32_t id)
{
    CCommandRoot::SetCommand(std::move(name), k_Layer_Application, id);
}

void CCommand_VCS::ResetToApplicationLayer()
{
    Reset();
    SetLayer(k_Layer_Application);
}

bool CCommand_VCS::DefineFromTable(std::span<const CommandDefinition> table, uint32_t id)
{
    const CommandDefinition* definition = FindCommandDefinition(table, id);
    if (definition == nullptr) {
        return false;
    }
    // A definition always names an application-layer command, also when a caller skipped the reset.
    SetLayer(k_Layer_Application);
    DefineCommandFromTable(*this, *definition);
    return true;
}

bool CCommand_VCS::InitGetObjectDefaults(CCommandRoot& command)
{
    WriteInitialValues(command,
                       {{false, 0, 16, 0}, {false, 1, 8, 0}, {false, 2, 32, 0}, {true, 0, 0, 0}, {true, 1, 32, 0}});
    return true;
}

bool CCommand_VCS::InitSetObjectDefaults(CCommandRoot& command)
{
    WriteInitialValues(command,
                       {{false, 0, 16, 0}, {false, 1, 8, 0}, {false, 2, 0, 0}, {false, 3, 32, 0}, {true, 0, 32, 0}});
    return true;
}

bool CCommand_VCS::InitWordPairDefaults(CCommandRoot& command)
{
    WriteInitialValues(command, {{false, 0, 16, 0}, {false, 1, 16, 0}});
    return true;
}

bool CCommand_VCS::InitReadLssFrameDefaults(CCommandRoot& command)
{
    WriteInitialValues(command, {{false, 0, 16, 10}, {true, 0, 32, 0}, {true, 1, 0, 0}});
    return true;
}

bool CCommand_VCS::InitResetDeviceDefaults(CCommandRoot& command)
{
    WriteInitialValues(command, {{false, 0, 32, 0}, {false, 1, 32, 0}});
    return true;
}

}  // namespace arvo
