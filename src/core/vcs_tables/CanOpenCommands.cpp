// Application-layer group 0x1: object access, object storage, CAN frames, NMT and LSS frames.
// A table laid out by hand.
// clang-format off
// One table per definition block, in the order the group asks them; rows in id order.

#include "core/vcs_tables/ApplicationCommandTables.h"

#include "core/Command_VCS.h"
#include "core/ParameterTypes.h"

namespace arvo::vcs_tables {

namespace {

constexpr CommandDefinition kObjectCommands[] = {
    {0x10001, "GetObject",
     {{0, "objectIndex", kTypeUInt16}, {1, "objectSubIndex", kTypeUInt8}, {2, "nbOfBytesToRead", kTypeUInt32}},
     {{0, "data", kTypeVoid}, {1, "nbOfBytesRead", kTypeUInt32}},
     {}, &CCommand_VCS::InitGetObjectDefaults},
    {0x10002, "SetObject",
     {{0, "objectIndex", kTypeUInt16}, {1, "objectSubIndex", kTypeUInt8}, {2, "data", kTypeVoid},
      {3, "nbOfBytesToWrite", kTypeUInt32}},
     {{0, "nbOfBytesWritten", kTypeUInt32}},
     {}, &CCommand_VCS::InitSetObjectDefaults},
    {0x10003, "Restore", {}, {}},
    {0x10004, "Store", {}, {}},
    {0x10005, "RestoreFactory", {}, {}},
    {0x10006, "Load", {}, {}},
    {0x10007, "StoreAs", {}, {}},
};

constexpr CommandDefinition kCanFrameCommands[] = {
    {0x10011, "RequestCANFrame",
     {{0, "cobId", kTypeUInt16}, {1, "length", kTypeUInt16}},
     {{0, "data", kTypeVoid}}},
    {0x10012, "SendCANFrame",
     {{0, "cobId", kTypeUInt16}, {1, "length", kTypeUInt16}, {2, "data", kTypeVoid}},
     {}},
    {0x10013, "ReadCANFrame",
     {{0, "cobId", kTypeUInt16}, {1, "length", kTypeUInt16}, {2, "timeout", kTypeUInt32}},
     {{0, "data", kTypeVoid}}},
    {0x10014, "SendNMTService",
     {{0, "nodeIdentifier", kTypeUInt16}, {1, "commandSpecifier", kTypeUInt16}},
     {},
     {}, &CCommand_VCS::InitWordPairDefaults},
};

constexpr CommandDefinition kLssCommands[] = {
    {0x10021, "SendLSSFrame",
     {{0, "data", kTypeVoid}},
     {{0, "errorCode", kTypeUInt32}}},
    {0x10022, "ReadLSSFrame",
     {{0, "timeout", kTypeUInt16}},
     {{0, "errorCode", kTypeUInt32}, {1, "data", kTypeVoid}},
     {}, &CCommand_VCS::InitReadLssFrameDefaults},
};

constexpr CommandDefinition kCompleteObjectCommands[] = {
    {0x10031, "GetCompleteObject",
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
