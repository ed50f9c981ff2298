// Application-layer group 0x1: object access, object storage, CAN frames, NMT and LSS frames.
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
    {k_Vcs_GetObject, "GetObject",
     {{0, "objectIndex", kTypeUInt16}, {1, "objectSubIndex", kTypeUInt8}, {2, "nbOfBytesToRead", kTypeUInt32}},
     {{0, "data", kTypeVoid}, {1, "nbOfBytesRead", kTypeUInt32}},
     {}, &CCommand_VCS::InitGetObjectDefaults},
    {k_Vcs_SetObject, "SetObject",
     {{0, "objectIndex", kTypeUInt16}, {1, "objectSubIndex", kTypeUInt8}, {2, "data", kTypeVoid},
      {3, "nbOfBytesToWrite", kTypeUInt32}},
     {{0, "nbOfBytesWritten", kTypeUInt32}},
     {}, &CCommand_VCS::InitSetObjectDefaults},
    {k_Vcs_Restore, "Restore", {}, {}},
    {k_Vcs_Store, "Store", {}, {}},
    {k_Vcs_RestoreFactory, "RestoreFactory", {}, {}},
    {k_Vcs_Load, "Load", {}, {}},
    {k_Vcs_StoreAs, "StoreAs", {}, {}},
};

constexpr CommandDefinition kCanFrameCommands[] = {
    {k_Vcs_RequestCANFrame, "RequestCANFrame",
     {{0, "cobId", kTypeUInt16}, {1, "length", kTypeUInt16}},
     {{0, "data", kTypeVoid}}},
    {k_Vcs_SendCANFrame, "SendCANFrame",
     {{0, "cobId", kTypeUInt16}, {1, "length", kTypeUInt16}, {2, "data", kTypeVoid}},
     {}},
    {k_Vcs_ReadCANFrame, "ReadCANFrame",
     {{0, "cobId", kTypeUInt16}, {1, "length", kTypeUInt16}, {2, "timeout", kTypeUInt32}},
     {{0, "data", kTypeVoid}}},
    {k_Vcs_SendNMTService, "SendNMTService",
     {{0, "nodeIdentifier", kTypeUInt16}, {1, "commandSpecifier", kTypeUInt16}},
     {},
     {}, &CCommand_VCS::InitWordPairDefaults},
};

constexpr CommandDefinition kLssCommands[] = {
    {k_Vcs_SendLSSFrame, "SendLSSFrame",
     {{0, "data", kTypeVoid}},
     {{0, "errorCode", kTypeUInt32}}},
    {k_Vcs_ReadLSSFrame, "ReadLSSFrame",
     {{0, "timeout", kTypeUInt16}},
     {{0, "errorCode", kTypeUInt32}, {1, "data", kTypeVoid}},
     {}, &CCommand_VCS::InitReadLssFrameDefaults},
};

constexpr CommandDefinition kCompleteObjectCommands[] = {
    {k_Vcs_GetCompleteObject, "GetCompleteObject",
     {{0, "objectIndex", kTypeUInt16}, {1, "nbOfBytesToRead", kTypeUInt32}},
     {{0, "data", kTypeVoid}, {1, "nbOfBytesRead", kTypeUInt32}}},
};

}  // namespace

std::span<const CommandDefinition> CanOpenObjectCommands()
{
    return kObjectCommands;
}

std::span<const CommandDefinition> CanOpenCanFrameCommands()
{
    return kCanFrameCommands;
}

std::span<const CommandDefinition> CanOpenLssCommands()
{
    return kLssCommands;
}

std::span<const CommandDefinition> CanOpenCompleteObjectCommands()
{
    return kCompleteObjectCommands;
}

}  // namespace arvo::vcs_tables
