// Application-layer group 0xB: object access and parameter storage.
// A table laid out by hand.
// clang-format off
// One table per definition block, in the order the group asks them; rows in id order.

#include "core/vcs_tables/ApplicationCommandTables.h"

#include "core/ApplicationCommandIds.h"
#include "core/Command_VCS.h"
#include "core/ParameterTypes.h"

namespace arvo::vcs_tables {

namespace {

constexpr CommandDefinition kObjectCommands[] = {
    {k_Vcs_ParameterGetObject, "GetObject",
     {{0, "objectIndex", kTypeUInt16}, {1, "objectSubIndex", kTypeUInt8}, {2, "nbOfBytesToRead", kTypeUInt32}},
     {{0, "data", kTypeVoid}, {1, "nbOfBytesRead", kTypeUInt32}},
     {}, &CCommand_VCS::InitGetObjectDefaults},
    {k_Vcs_ParameterSetObject, "SetObject",
     {{0, "objectIndex", kTypeUInt16}, {1, "objectSubIndex", kTypeUInt8}, {2, "data", kTypeVoid},
      {3, "nbOfBytesToWrite", kTypeUInt32}},
     {{0, "nbOfBytesWritten", kTypeUInt32}},
     {}, &CCommand_VCS::InitSetObjectDefaults},
};

constexpr CommandDefinition kStorageCommands[] = {
    {k_Vcs_ParameterStore, "Store", {}, {}},
    {k_Vcs_ParameterRestore, "Restore", {}, {}},
    {k_Vcs_ParameterRestoreFactory, "RestoreFactory", {}, {}},
    {k_Vcs_StoreAll, "Store All", {}, {}},
    {k_Vcs_RestoreAll, "Restore All", {}, {}},
};

}  // namespace

std::span<const CommandDefinition> ParameterObjectCommands()
{
    return kObjectCommands;
}

std::span<const CommandDefinition> ParameterStorageCommands()
{
    return kStorageCommands;
}

}  // namespace arvo::vcs_tables
