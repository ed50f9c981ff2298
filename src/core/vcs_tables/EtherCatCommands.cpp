// Application-layer group 0x6: EtherCAT registers, state machine and identity.
// A table laid out by hand.
// clang-format off
// One table per definition block, in the order the group asks them; rows in id order.

#include "core/vcs_tables/ApplicationCommandTables.h"

#include "core/ApplicationCommandIds.h"
#include "core/InitialValueSteps.h"
#include "core/ParameterTypes.h"

namespace arvo::vcs_tables {

namespace {

constexpr CommandDefinition kRegisterCommands[] = {
    {k_Vcs_ReadEscRegister, "readEscRegister",
     {{0, "ado", kTypeUInt16}, {1, "length", kTypeUInt16}},
     {{0, "lengthRead", kTypeUInt16}, {1, "data", kTypeVoid}}},
    {k_Vcs_WriteEscRegister, "writeEscRegister",
     {{0, "ado", kTypeUInt16}, {1, "length", kTypeUInt16}, {2, "data", kTypeVoid}},
     {{0, "lengthWritten", kTypeUInt16}}},
};

constexpr CommandDefinition kStateMachineCommands[] = {
    {k_Vcs_InitEsm, "Init ESM",
     {{0, "vendorId", kTypeUInt32}, {1, "productCode", kTypeUInt32}, {2, "revisionNo", kTypeUInt32},
      {3, "sm MBoxOut", kTypeUInt64}, {4, "sm MBoxIn", kTypeUInt64}, {5, "sm Outputs", kTypeUInt64},
      {6, "sm Inputs", kTypeUInt64}, {7, "fmmu 0", kTypeVoid, ParameterKind::Buffer, 16},
      {8, "fmmu 1", kTypeVoid, ParameterKind::Buffer, 16}, {9, "eeprom BootStrap", kTypeUInt64}},
     {{0, "errorCode", kTypeUInt32}},
     {}, &InitEsmCommandDefaults},
    {k_Vcs_ChangeEsmState, "Change ESM State",
     {{0, "state", kTypeUInt16}},
     {{0, "errorCode", kTypeUInt32}},
     {}, &InitChangeEsmStateCommandDefaults},
    {k_Vcs_ReadApplicationLayerStatus, "readApplicationLayerStatus",
     {},
     {{0, "status", kTypeUInt16}}},
    {k_Vcs_ReadApplicationLayerStatusCode, "readApplicationLayerStatusCode",
     {},
     {{0, "statusCode", kTypeUInt16}}},
    {k_Vcs_GetEsmState, "getEsmState",
     {},
     {{0, "state", kTypeUInt16}, {1, "errorCode", kTypeUInt32}},
     {}, &InitGetEsmStateCommandDefaults},
};

constexpr CommandDefinition kIdentityCommands[] = {
    {k_Vcs_ReadSoftwareVersion, "readSoftwareVersion",
     {},
     {{0, "softwareVersion", kTypeUInt16}}},
    {k_Vcs_ReadHardwareVersion, "readHardwareVersion",
     {},
     {{0, "hardwareVersion", kTypeUInt16}}},
    {k_Vcs_ReadApplicationNumber, "readApplicationNumber",
     {},
     {{0, "applicationNumber", kTypeUInt16}}},
    {k_Vcs_ReadApplicationVersion, "readApplicationVersion",
     {},
     {{0, "applicationVersion", kTypeUInt16}}},
    {k_Vcs_ReadVendorId, "readVendorId",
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
