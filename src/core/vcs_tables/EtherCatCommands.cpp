// Application-layer group 0x6: EtherCAT registers, state machine and identity.
// A table laid out by hand.
// clang-format off
// One table per definition block, in the order the group asks them; rows in id order.

#include "core/vcs_tables/ApplicationCommandTables.h"

#include "core/InitialValueSteps.h"
#include "core/ParameterTypes.h"

namespace arvo::vcs_tables {

namespace {

constexpr CommandDefinition kRegisterCommands[] = {
    {0x60001, "readEscRegister",
     {{0, "ado", kTypeUInt16}, {1, "length", kTypeUInt16}},
     {{0, "lengthRead", kTypeUInt16}, {1, "data", kTypeVoid}}},
    {0x60002, "writeEscRegister",
     {{0, "ado", kTypeUInt16}, {1, "length", kTypeUInt16}, {2, "data", kTypeVoid}},
     {{0, "lengthWritten", kTypeUInt16}}},
};

constexpr CommandDefinition kStateMachineCommands[] = {
    {0x60011, "Init ESM",
     {{0, "vendorId", kTypeUInt32}, {1, "productCode", kTypeUInt32}, {2, "revisionNo", kTypeUInt32},
      {3, "sm MBoxOut", kTypeUInt64}, {4, "sm MBoxIn", kTypeUInt64}, {5, "sm Outputs", kTypeUInt64},
      {6, "sm Inputs", kTypeUInt64}, {7, "fmmu 0", kTypeVoid, ParameterKind::Buffer, 16},
      {8, "fmmu 1", kTypeVoid, ParameterKind::Buffer, 16}, {9, "eeprom BootStrap", kTypeUInt64}},
     {{0, "errorCode", kTypeUInt32}},
     {}, &InitEsmCommandDefaults},
    {0x60012, "Change ESM State",
     {{0, "state", kTypeUInt16}},
     {{0, "errorCode", kTypeUInt32}},
     {}, &InitChangeEsmStateCommandDefaults},
    {0x60013, "readApplicationLayerStatus",
     {},
     {{0, "status", kTypeUInt16}}},
    {0x60014, "readApplicationLayerStatusCode",
     {},
     {{0, "statusCode", kTypeUInt16}}},
    {0x60015, "getEsmState",
     {},
     {{0, "state", kTypeUInt16}, {1, "errorCode", kTypeUInt32}},
     {}, &InitGetEsmStateCommandDefaults},
};

constexpr CommandDefinition kIdentityCommands[] = {
    {0x60021, "readSoftwareVersion",
     {},
     {{0, "softwareVersion", kTypeUInt16}}},
    {0x60022, "readHardwareVersion",
     {},
     {{0, "hardwareVersion", kTypeUInt16}}},
    {0x60023, "readApplicationNumber",
     {},
     {{0, "applicationNumber", kTypeUInt16}}},
    {0x60024, "readApplicationVersion",
     {},
     {{0, "applicationVersion", kTypeUInt16}}},
    {0x60025, "readVendorId",
     {},
     {{0, "vendorId", kTypeUInt32}}},
};

}  // namespace

std::span<const CommandDefinition> EtherCatRegisterCommands()
{
    return kRegisterCommands;
}

std::span<const CommandDefinition> EtherCatStateMachineCommands()
{
    return kStateMachineCommands;
}

std::span<const CommandDefinition> EtherCatIdentityCommands()
{
    return kIdentityCommands;
}

}  // namespace arvo::vcs_tables
